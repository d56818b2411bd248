// Waiters complete on the frame after Complete, run as one sequence in ascending Order, and the sequence
// is made once.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/Container.h"
#include "framework/core/loader/AbstractWaiter.h"
#include "framework/core/loader/CoreInstaller.h"
#include "framework/core/loader/WaitersController.h"
#include "support/EngineFixture.h"

namespace framework_testing {

using namespace Zemra::Core;

// Completes with `result` inside Execute when `atOnce`, else when the test says so.
class TestWaiter : public AbstractWaiter {
public:
    // The journal is only pointed to, so it must live as long as the waiter can still run. The
    // result is used only when the waiter completes by itself.
    TestWaiter(int32_t order, std::vector<std::string>* journal, bool atOnce = true, bool result = true)
        : m_orderValue(order), m_journal(journal), m_atOnce(atOnce), m_resultValue(result) {}
    int32_t Order() const override { return m_orderValue; }
    // Lets a test complete the waiter from outside, at a moment it chooses.
    void Finish(bool result) { Complete(result); }

protected:
    // Writes its order first, so the journal shows each waiter that was started, even one that
    // then fails. Without `atOnce` it returns still pending and waits for Finish.
    void Execute() override {
        m_journal->push_back("run " + std::to_string(m_orderValue));
        if (m_atOnce)
            Complete(m_resultValue);
    }

private:
    int32_t m_orderValue;
    std::vector<std::string>* m_journal;
    bool m_atOnce;
    bool m_resultValue;
};

class WaitersTest : public testing_support::EngineTest {
protected:
    // Runs the two core installers straight on a bare container, without a project context. The
    // tests still have to add their waiters and call Build.
    WaitersTest() {
        CoreInstaller core;
        core.InstallBindings(container);
        CoreLoadingInstaller loading;
        loading.InstallBindings(container);
    }
    // Several waiters are bound to the same interface, and the controller collects them from
    // there, so add them before it is resolved. The returned pointer lets the test finish a waiter
    // later.
    template <typename... Args>
    std::shared_ptr<TestWaiter> AddWaiter(Args&&... args) {
        auto waiter = std::make_shared<TestWaiter>(std::forward<Args>(args)...);
        waiter->Inject(container);
        container.Bind<IWaiter>().FromInstance(waiter);
        return waiter;
    }
    // Call this before Execute. Each call makes a new list, and the callback keeps its own share
    // of it, so a late signal from an earlier command cannot land in the list of the current one.
    void Watch(const Commands::AbstractCommandPtr& command) {
        results = std::make_shared<std::vector<bool>>();
        command->AddCompleted([r = results](Commands::ICommand&, bool ok) { r->push_back(ok); });
    }

    engine::di::Container container;
    std::vector<std::string> journal;
    std::shared_ptr<std::vector<bool>> results;
};

// The first waiter completes inside Execute, the second only after three idle frames and a Finish.
// In both cases the callback must wait for the next Step, and two more frames must not bring it a
// second time.
TEST_F(WaitersTest, AWaiterCompletesOnTheFrameAfterComplete) {
    auto atOnce = AddWaiter(-1, &journal, true);
    auto later = AddWaiter(0, &journal, false);
    for (auto& waiter : {atOnce, later}) {
        auto command = waiter->GetWaiter();
        Watch(command);
        command->Execute();
        EXPECT_TRUE(results->empty()) << "never inside Execute or Complete";
        if (waiter == later) {
            Step(3);
            EXPECT_TRUE(results->empty());
            later->Finish(true);
            EXPECT_TRUE(results->empty());
        }
        Step();
        EXPECT_EQ(*results, (std::vector<bool>{true})) << "seen at the next frame's check";
        Step(2);
        EXPECT_EQ(results->size(), 1u);
    }
}

// Added as -45, -100, -70 and expected as -100, -70, -45, so the order of adding plays no part.
TEST_F(WaitersTest, WaitersRunInAscendingOrderAndTheSequenceIsMadeOnce) {
    for (int order : {-45, -100, -70})
        AddWaiter(order, &journal);
    container.Build();
    auto controller = container.Resolve<IWaitersController>();
    ASSERT_NE(controller, nullptr);
    auto sequence = controller->GetWaitersLoader();
    EXPECT_EQ(controller->GetWaitersLoader(), sequence);
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Info, "Return existing waiter"));
    Watch(sequence);
    sequence->Execute();
    // Each waiter's completion is seen one frame later, so three waiters take several frames; five
    // leave some to spare.
    Step(5);
    EXPECT_EQ(journal, (std::vector<std::string>{"run -100", "run -70", "run -45"}));
    EXPECT_EQ(*results, (std::vector<bool>{true}));
}

// The waiter at -90 completes with false, so the one at -60 must never write to the journal and
// the whole sequence reports false once.
TEST_F(WaitersTest, AFailingWaiterStopsTheRestAndIsLogged) {
    AddWaiter(-90, &journal, true, false);
    AddWaiter(-60, &journal);
    container.Build();
    auto sequence = container.Resolve<IWaitersController>()->GetWaitersLoader();
    Watch(sequence);
    sequence->Execute();
    Step(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"run -90"}));
    EXPECT_EQ(*results, (std::vector<bool>{false}));
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error,
                               "Error on execute command ActionCommand. Sequence command failed."));
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error,
                               "Start-up waiter framework_testing::TestWaiter (Order -90) failed"))
        << logs_.All();
}

// The flag is a bool bound under an id and must be set before the controller is made. The first
// explicit request already logs "existing", which shows that the controller had built the sequence
// by itself.
TEST_F(WaitersTest, AutoStartMakesTheSequenceWhenTheControllerIsSetUp) {
    container.Rebind<bool>().WithId(WaitersController::AUTO_START_WAITERS_ID).FromInstance(true);
    AddWaiter(0, &journal);
    container.Build();
    container.Resolve<IWaitersController>()->GetWaitersLoader();
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Info, "Return existing waiter"));
}

}  // namespace framework_testing
