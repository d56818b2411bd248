// Sequences stop at their first failure, parallel groups report each failure and succeed once, members
// may complete inside their own Execute, and a running command lives exactly as long as something can
// still complete it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/core/commands/ActionCommand.h"
#include "framework/core/commands/MacroCommandsFactory.h"
#include "framework/core/commands/ParallelCommand.h"
#include "framework/core/commands/SequenceCommand.h"

namespace {

using namespace Modules::Core::Modules::Scripts::Commands;
using Zemra::Core::Commands::AbstractCommand;
using Zemra::Core::Commands::custom::ActionCommand;

// A command the test completes by hand; it notes when it starts. With `immediate` it completes inside
// its own Execute.
class ManualCommand : public AbstractCommand {
public:
    // The journal is borrowed and must outlive the command. An empty `immediate` means that the
    // test completes the command itself.
    ManualCommand(std::string name, std::vector<std::string>* journal, std::optional<bool> immediate = {})
        : m_name(std::move(name)), m_journal(journal), m_immediate(immediate) {}
    void Execute() override {
        // Noted before completing, because Complete can start the next member from inside this
        // call; the other order would write the journal backwards.
        m_journal->push_back("start " + m_name);
        // Tests whether a result was given, not what it is, so an immediate false also completes.
        if (m_immediate)
            Complete(*m_immediate);
    }
    // Makes the protected completion callable from outside, also a second time or after the group
    // has let the member go, which the sequence test uses.
    void Complete(bool result) { OnCompleted(result); }
    // Composites put this text in their error messages, as in "Error on execute command B."
    std::string ToString() const override { return m_name; }

private:
    std::string m_name;
    std::vector<std::string>* m_journal;
    std::optional<bool> m_immediate;
};

// Collects each completion report of a command in order, so a test can check how often it reported
// as well as the outcome.
struct Results {
    std::vector<bool> reports;
    // The handler captures `this`, so the object must not be moved or copied once it watches, and
    // it must outlive any report still to come.
    void Watch(AbstractCommand& command) {
        connection =
            command.AddCompleted([this](Zemra::Core::Commands::ICommand&, bool r) { reports.push_back(r); });
    }
    engine::Connection connection;
};

// An empty group has no member whose completion could finish it, so Execute has to report success
// itself. Otherwise a group nested in another would hold it up forever.
TEST(CommandsTest, EmptyCompositesSucceedAsSoonAsTheyAreExecuted) {
    for (MacroCommandPtr group : {MacroCommandPtr(std::make_shared<SequenceCommand>()),
                                  MacroCommandPtr(std::make_shared<ParallelCommand>())}) {
        Results results;
        // Watching comes before Execute because the report is made inside that call; a later
        // subscriber would miss it.
        results.Watch(*group);
        group->Execute();
        EXPECT_EQ(results.reports, (std::vector<bool>{true}));
        EXPECT_TRUE(group->IsCompleted());
    }
}

// A succeeds and lets B start; B fails, so the sequence reports false and leaves C unstarted.
// Members start one at a time, which is why only A is in the journal after Execute.
TEST(CommandsTest, ASequenceStopsAtItsFirstFailure) {
    engine::LogCapture logs;
    std::vector<std::string> journal;
    auto a = std::make_shared<ManualCommand>("A", &journal);
    auto b = std::make_shared<ManualCommand>("B", &journal);
    auto c = std::make_shared<ManualCommand>("C", &journal);
    auto sequence = std::make_shared<SequenceCommand>();
    for (auto& m : {a, b, c})
        sequence->Add(m);
    Results results;
    results.Watch(*sequence);
    sequence->Execute();
    EXPECT_EQ(journal, (std::vector<std::string>{"start A"}));
    a->Complete(true);
    b->Complete(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"start A", "start B"})) << "C never starts";
    EXPECT_EQ(results.reports, (std::vector<bool>{false}));
    EXPECT_TRUE(
        logs.Contains(engine::LogLevel::Error, "Error on execute command B. Sequence command failed."));
    // A and B left the queue when they were started, so of three members just C remains.
    EXPECT_EQ(sequence->QueuedCount(), 1u) << "the unrun member stays queued";
    // B completes a second time, now with true. The sequence has already failed and must neither
    // report again nor go on to C.
    b->Complete(true);
    EXPECT_EQ(results.reports, (std::vector<bool>{false})) << "a member that was let go of calls nobody";
}

// A completes within its own Execute, so the sequence is re-entered while it is still starting A.
// It has to be ready for that before it calls the member, or B would be skipped or the end missed.
TEST(CommandsTest, AMemberThatCompletesInsideItsExecuteMovesTheSequenceOnAtOnce) {
    std::vector<std::string> journal;
    auto sequence = std::make_shared<SequenceCommand>();
    sequence->Add(std::make_shared<ManualCommand>("A", &journal, true));
    sequence->Add(std::make_shared<ManualCommand>("B", &journal, true));
    Results results;
    results.Watch(*sequence);
    sequence->Execute();
    EXPECT_EQ(journal, (std::vector<std::string>{"start A", "start B"}));
    EXPECT_EQ(results.reports, (std::vector<bool>{true})) << "done before Execute returns";
}

// The members finish in the order C, A, B. The group only cares whether one is still outstanding,
// so the report comes with B and not with the member that was added last.
TEST(CommandsTest, AParallelGroupStartsAllAndSucceedsOnceAfterTheLast) {
    std::vector<std::string> journal;
    std::vector<std::shared_ptr<ManualCommand>> members;
    auto group = std::make_shared<ParallelCommand>();
    for (const char* name : {"A", "B", "C"}) {
        members.push_back(std::make_shared<ManualCommand>(name, &journal));
        group->Add(members.back());
    }
    Results results;
    results.Watch(*group);
    group->Execute();
    EXPECT_EQ(journal, (std::vector<std::string>{"start A", "start B", "start C"}));
    members[2]->Complete(true);
    members[0]->Complete(true);
    EXPECT_TRUE(results.reports.empty());
    members[1]->Complete(true);
    EXPECT_EQ(results.reports, (std::vector<bool>{true}));
}

// Traced: A fails and gives the first false, B succeeds silently and leaves the list, C fails and
// gives the second false. Two failed members remain pending, so the list never empties and success
// is never reported. Watchers must therefore expect more than one report from a failing group.
TEST(CommandsTest, AParallelGroupReportsEachFailureAndNeverSucceeds) {
    engine::LogCapture logs;
    std::vector<std::string> journal;
    std::vector<std::shared_ptr<ManualCommand>> members;
    auto group = std::make_shared<ParallelCommand>();
    for (const char* name : {"A", "B", "C"}) {
        members.push_back(std::make_shared<ManualCommand>(name, &journal));
        group->Add(members.back());
    }
    Results results;
    results.Watch(*group);
    group->Execute();
    members[0]->Complete(false);
    members[1]->Complete(true);
    EXPECT_EQ(results.reports, (std::vector<bool>{false})) << "one failure so far, the others keep running";
    members[2]->Complete(false);
    EXPECT_EQ(results.reports, (std::vector<bool>{false, false})) << "each failing member is reported";
    EXPECT_TRUE(
        logs.Contains(engine::LogLevel::Error, "Error on execute command A. Parallel command failed."));
    EXPECT_TRUE(
        logs.Contains(engine::LogLevel::Error, "Error on execute command C. Parallel command failed."));
    EXPECT_EQ(group->PendingCount(), 2u) << "failed members stay in the list";
}

// A is already done before B and C have started. The group must not take that moment for the end,
// so exactly one success is expected after all three have run.
TEST(CommandsTest, AParallelGroupWhoseMembersCompleteAtOnceSucceedsInsideExecute) {
    std::vector<std::string> journal;
    auto group = std::make_shared<ParallelCommand>();
    for (const char* name : {"A", "B", "C"})
        group->Add(std::make_shared<ManualCommand>(name, &journal, true));
    Results results;
    results.Watch(*group);
    group->Execute();
    EXPECT_EQ(journal.size(), 3u);
    EXPECT_EQ(results.reports, (std::vector<bool>{true}));
}

// The command completes only through the callback handed to its action, and passes the given
// outcome on unchanged. With a null action nobody receives that callback, so Execute returns
// without a report and the command stays incomplete, which would stall a sequence containing it.
TEST(CommandsTest, AnActionCommandReportsWhatItsCallbackSaysAndWithoutOneNeverCompletes) {
    for (bool outcome : {true, false}) {
        auto command =
            std::make_shared<ActionCommand>([outcome](ActionCommand::Completion done) { done(outcome); });
        Results results;
        results.Watch(*command);
        command->Execute();
        EXPECT_EQ(results.reports, (std::vector<bool>{outcome}));
    }
    auto idle = std::make_shared<ActionCommand>(nullptr);
    Results results;
    results.Watch(*idle);
    idle->Execute();
    EXPECT_TRUE(results.reports.empty());
    EXPECT_FALSE(idle->IsCompleted());
}

// Only the completion callback is kept: the running chain stays alive through it, finishes when it is
// called, and is freed once it has finished (or once nothing can complete it any more).
TEST(CommandsTest, ARunningChainLivesAsLongAsSomethingCanCompleteIt) {
    // Declared outside the block so that it survives the shared pointers inside it. The weak
    // pointers observe the commands without keeping them alive.
    ActionCommand::Completion pending;
    std::weak_ptr<AbstractCommand> sequenceAlive, memberAlive;
    std::vector<bool> reports;
    {
        // The action keeps a copy of its completion callback and captures no command, so the
        // action itself adds no ownership cycle.
        auto member =
            std::make_shared<ActionCommand>([&](ActionCommand::Completion done) { pending = done; });
        auto sequence = std::make_shared<SequenceCommand>();
        sequence->Add(member);
        sequence->AddCompleted([&](Zemra::Core::Commands::ICommand&, bool r) { reports.push_back(r); });
        sequence->Execute();
        sequenceAlive = sequence;
        memberAlive = member;
    }
    EXPECT_FALSE(sequenceAlive.expired()) << "the caller let go, the pending callback keeps it";
    pending(true);
    // A second call of the same callback must be harmless: the chain has finished and reports
    // nothing more.
    pending(true);
    EXPECT_EQ(reports, (std::vector<bool>{true})) << "reported once";
    // Drops the last outside copy of the callback before the expiry checks, since that copy may
    // itself hold the member.
    pending = nullptr;
    EXPECT_TRUE(sequenceAlive.expired());
    EXPECT_TRUE(memberAlive.expired());

    {
        // The same chain again, but this time its callback is discarded without being called.
        // Release must not depend on completion, or an abandoned chain would leak.
        auto member =
            std::make_shared<ActionCommand>([&](ActionCommand::Completion done) { pending = done; });
        auto sequence = std::make_shared<SequenceCommand>();
        sequence->Add(member);
        sequence->Execute();
        sequenceAlive = sequence;
    }
    pending = nullptr;  // whoever would have completed it is gone
    EXPECT_TRUE(sequenceAlive.expired()) << "nothing is left holding a chain that can never finish";
}

TEST(CommandsTest, TheMacroFactoryMakesFreshCompositesByType) {
    engine::di::Container container;
    container.Bind<SequenceCommand::Factory>().AsSingle();
    container.Bind<ParallelCommand::Factory>().AsSingle();
    CustomMacroCommandsFactory factory(container.Resolve<SequenceCommand::Factory>(),
                                       container.Resolve<ParallelCommand::Factory>());
    auto first = factory.Create(MacroCommandType::Sequence);
    EXPECT_NE(std::dynamic_pointer_cast<SequenceCommand>(first), nullptr);
    // `first` is still held, so its address cannot have been reused and unequal pointers prove
    // separate objects.
    EXPECT_NE(first, factory.Create(MacroCommandType::Sequence)) << "a new object per Create";
    EXPECT_NE(std::dynamic_pointer_cast<ParallelCommand>(factory.Create(MacroCommandType::Parallel)),
              nullptr);
    // A value outside the two known types gives null, not a default composite, so callers passing
    // a converted number must check the result.
    EXPECT_EQ(factory.Create(static_cast<MacroCommandType>(2)), nullptr);
}

}  // namespace
