/*
 * Exercises the dependency container and its signal bus through small local types. A test binds
 * types to classes, instances or factories, optionally under an id and with a scope, then resolves
 * them and compares identity, values, order or captured log lines. Several types record what
 * happens to them in a shared vector of strings, so the order of making, initialising and
 * disposing can be compared as one list. Faults are expected as null results plus log messages, so
 * LogCapture has to exist before the calls it observes.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"

namespace {

using engine::di::Container;
using engine::di::Installer;

struct IAds {
    virtual ~IAds() = default;
    virtual std::string Name() const = 0;
};
struct IAdsEvents {
    virtual ~IAdsEvents() = default;
};
struct AdsSimulator : IAds, IAdsEvents {
    std::string Name() const override { return "simulator"; }
};
struct MoPubAds : IAds {
    std::string Name() const override { return "mopub"; }
};

TEST(ContainerTest, ScopesDecideHowManyObjectsAreMade) {
    Container c;
    c.Bind<IAds, IAdsEvents>().To<AdsSimulator>().AsSingle();
    c.Bind<AdsSimulator>().AsSingle();
    c.Bind<MoPubAds>().AsCached();
    c.Bind<std::string>().FromInstance(std::string("text"));
    struct Counter {};
    // Without a scope, two calls to Resolve give two different objects, which the EXPECT_NE below
    // relies on.
    c.Bind<Counter>();  // transient
    auto ads = c.Resolve<IAds>();
    ASSERT_TRUE(ads);
    // One object per concrete class across every AsSingle binding of it.
    EXPECT_EQ(dynamic_cast<AdsSimulator*>(ads.get()), c.Resolve<AdsSimulator>().get());
    // IAds and IAdsEvents are separate bases, so pointers to them inside one object may differ.
    // Casting both back to AdsSimulator makes the addresses comparable.
    EXPECT_EQ(dynamic_cast<AdsSimulator*>(c.Resolve<IAdsEvents>().get()), c.Resolve<AdsSimulator>().get());
    EXPECT_EQ(c.Resolve<MoPubAds>(), c.Resolve<MoPubAds>());
    EXPECT_NE(c.Resolve<Counter>(), c.Resolve<Counter>());
    EXPECT_EQ(*c.Resolve<std::string>(), "text");
}

TEST(ContainerTest, ValuesUnderIds) {
    Container c;
    // The id is part of the key: the same type bound with and without an id holds two independent
    // values, false and true here. An unused id counts as unbound and does not fall back to the
    // plain binding.
    c.Bind<bool>().WithId("AutoStartWaiters").FromInstance(false);
    c.Bind<bool>().FromInstance(true);
    EXPECT_FALSE(*c.Resolve<bool>("AutoStartWaiters"));
    EXPECT_TRUE(*c.Resolve<bool>());
    EXPECT_FALSE(c.HasBinding<bool>("Other"));
}

struct IWaiter {
    virtual ~IWaiter() = default;
    virtual int Order() const = 0;
};
// The number is part of the type, so Waiter<1> and Waiter<2> are different concrete classes and
// AsSingle gives them separate objects, which list tests can tell apart by Order.
template <int N>
struct Waiter : IWaiter {
    int Order() const override { return N; }
};

// Takes no constructor arguments. The container makes it first and then calls Inject, so the
// fields hold their defaults until that call.
struct WaitersController {
    std::vector<std::shared_ptr<IWaiter>> waiters;
    bool autoStart = true;
    bool initCalled = false;
    // Resolves what it needs once made, as the container's injection step.
    void Inject(Container& c) {
        waiters = c.ResolveAll<IWaiter>();
        // TryResolve leaves the flag optional: with no binding autoStart stays true. The test
        // binds false, so that a false result proves the value was really read.
        if (auto flag = c.TryResolve<bool>("AutoStartWaiters"))
            autoStart = *flag;
        initCalled = true;
    }
};

TEST(ContainerTest, ListsInjectEveryBindingInBindingOrder) {
    Container c;
    c.Bind<IWaiter>().To<Waiter<-45>>().AsSingle();
    c.Bind<IWaiter>().To<Waiter<-100>>().AsSingle();
    c.Bind<IWaiter>().To<Waiter<-70>>().AsSingle();
    c.Bind<bool>().WithId("AutoStartWaiters").FromInstance(false);
    c.Bind<WaitersController>().AsSingle();
    auto controller = c.Resolve<WaitersController>();
    ASSERT_TRUE(controller->initCalled);
    EXPECT_FALSE(controller->autoStart);
    std::vector<int> orders;
    for (auto& w : controller->waiters)
        orders.push_back(w->Order());
    // The order of binding is kept, not the value of Order: sorting would have given -100, -70,
    // -45.
    EXPECT_EQ(orders, (std::vector<int>{-45, -100, -70}));
    EXPECT_TRUE(Container().ResolveAll<IWaiter>().empty());
}

struct CoreInstaller : Installer {
    void InstallBindings(Container& c) override { c.Bind<IAds>().To<AdsSimulator>().AsCached(); }
};
// Has to run after CoreInstaller. Rebind removes only what is already bound, so running first
// would leave the later Bind as a second IAds binding, and Resolve would warn.
struct MoPubInstaller : Installer {
    int Order() const override { return 10; }
    void InstallBindings(Container& c) override { c.Rebind<IAds>().To<MoPubAds>().AsSingle(); }
};
// Borrows the log, so the vector must outlive the installer.
struct EarlyInstaller : Installer {
    std::vector<std::string>* log;
    explicit EarlyInstaller(std::vector<std::string>* l) : log(l) {}
    int Order() const override { return -100; }
    void InstallBindings(Container&) override { log->push_back("early"); }
};

TEST(ContainerTest, ALaterInstallerRebindsAndInstallersSortByOrder) {
    std::vector<std::string> log;
    std::vector<std::shared_ptr<Installer>> installers = {std::make_shared<MoPubInstaller>(),
                                                          std::make_shared<CoreInstaller>(),
                                                          std::make_shared<EarlyInstaller>(&log)};
    // The list starts as 10, default, -100 and must end as -100, default, 10. CoreInstaller does
    // not override Order, so its default has to lie between the other two.
    engine::di::SortByOrder(installers);
    EXPECT_NE(dynamic_cast<EarlyInstaller*>(installers[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<CoreInstaller*>(installers[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<MoPubInstaller*>(installers[2].get()), nullptr);
    Container c;
    engine::LogCapture logs;
    c.InstallAll(installers);
    EXPECT_EQ(log, std::vector<std::string>{"early"});
    EXPECT_EQ(c.Resolve<IAds>()->Name(), "mopub");
    EXPECT_EQ(c.ResolveAll<IAds>().size(), 1u);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning), 0u);
}

// The container comes first in the constructor, followed by the arguments handed to
// Factory::Create. The factory supplies the container itself, so callers pass only the action.
struct ActionCommand {
    std::function<void(std::function<void(bool)>)> action;
    Container* made = nullptr;
    ActionCommand(Container& c, std::function<void(std::function<void(bool)>)> a)
        : action(std::move(a)), made(&c) {}
    using Factory = engine::di::Factory<ActionCommand, std::function<void(std::function<void(bool)>)>>;
};

TEST(ContainerTest, RebindReplacesOnlyTheBindingsWithTheSameId) {
    Container c;
    c.Bind<bool>().WithId("AutoStartWaiters").FromInstance(true);
    c.Bind<bool>().WithId("Other").FromInstance(true);
    c.Bind<bool>().FromInstance(true);
    c.Bind<IWaiter>().To<Waiter<1>>().AsSingle();
    c.Bind<IWaiter>().To<Waiter<2>>().AsSingle();
    // Only the binding with this id is replaced. The one under "Other" and the one without an id
    // keep their value of true.
    c.Rebind<bool>().WithId("AutoStartWaiters").FromInstance(false);
    EXPECT_FALSE(*c.Resolve<bool>("AutoStartWaiters"));
    EXPECT_TRUE(*c.Resolve<bool>("Other"));
    EXPECT_TRUE(*c.Resolve<bool>());
    c.Rebind<IWaiter>().To<Waiter<3>>().AsSingle();  // a list replaced as a whole
    auto waiters = c.ResolveAll<IWaiter>();
    ASSERT_EQ(waiters.size(), 1u);
    EXPECT_EQ(waiters[0]->Order(), 3);
}

TEST(ContainerTest, FactoriesMakeNewWiredObjectsWithArguments) {
    Container c;
    c.Bind<ActionCommand::Factory>().AsSingle();
    auto factory = c.Resolve<ActionCommand::Factory>();
    ASSERT_TRUE(factory);
    bool result = false;
    auto a = factory->Create([](std::function<void(bool)> done) { done(true); });
    auto b = factory->Create([](std::function<void(bool)> done) { done(false); });
    EXPECT_NE(a, b);
    EXPECT_EQ(a->made, &c);
    a->action([&](bool r) { result = r; });
    EXPECT_TRUE(result);
    b->action([&](bool r) { result = r; });
    EXPECT_FALSE(result);
}

struct Service : engine::di::IInitializable, engine::di::IDisposable {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void Initialize() override { log->push_back(name + ".Initialize"); }
    void Dispose() override { log->push_back(name + ".Dispose"); }
};
// Fetches the log from the container while being constructed, so the vector must be bound before
// an instance is made. It keeps a raw pointer, which stays valid because the test holds its own
// shared_ptr beyond the container's life.
template <int N>
struct NamedService : Service {
    NamedService(Container& c) {
        log = c.Resolve<std::vector<std::string>>().get();
        name = "s" + std::to_string(N);
        log->push_back(name + ".made");
    }
};

TEST(ContainerTest, BuildMakesNonLazyObjectsAndInitialisesOnceDisposeReverses) {
    auto log = std::make_shared<std::vector<std::string>>();
    {
        Container c;
        c.Bind<std::vector<std::string>>().FromInstance(log);
        c.Bind<NamedService<1>, engine::di::IInitializable>().To<NamedService<1>>().AsSingle();
        c.Bind<NamedService<2>>().AsSingle().NonLazy();
        // A second route to the s1 object. It must not cause a second making, Initialize or
        // Dispose.
        c.Bind<engine::di::IInitializable>().To<NamedService<1>>().AsSingle();  // the same object again
        EXPECT_TRUE(log->empty());
        c.Build();
        // Building again must add nothing to the log.
        c.Build();
    }
    // NonLazy makes s2 first, then collecting the IInitializable bindings makes s1. s2 is not
    // bound as IInitializable, so it gets no Initialize, yet it is still disposed. Leaving the
    // block destroys the container, which disposes in reverse order of making: s1, then s2.
    EXPECT_EQ(*log,
              (std::vector<std::string>{"s2.made", "s1.made", "s1.Initialize", "s1.Dispose", "s2.Dispose"}));
}

struct Abstract {
    virtual ~Abstract() = default;
    virtual void F() = 0;
};
// Declared ahead because the two types name each other. Making either one asks for the other from
// within its constructor, which forms the cycle.
struct NeedsB;
struct NeedsA {
    explicit NeedsA(Container& c) { b = c.Resolve<NeedsB>(); }
    std::shared_ptr<NeedsB> b;
};
struct NeedsB {
    explicit NeedsB(Container& c) { a = c.Resolve<NeedsA>(); }
    std::shared_ptr<NeedsA> a;
};

TEST(ContainerTest, FaultsAreLoggedNotThrown) {
    Container c;
    engine::LogCapture logs;
    EXPECT_EQ(c.Resolve<IAds>(), nullptr);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "nothing is bound to"));
    EXPECT_EQ(c.TryResolve<MoPubAds>(), nullptr);
    // Bound to itself with no concrete class named, so there is nothing to construct and Resolve
    // gives null.
    c.Bind<Abstract>();
    EXPECT_EQ(c.Resolve<Abstract>(), nullptr);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "names no class"));
    c.Bind<NeedsA>().AsSingle();
    c.Bind<NeedsB>().AsSingle();
    // NeedsA asks for NeedsB, whose constructor asks for NeedsA again while it is still being
    // made. The container has to notice this and log it rather than recurse without end.
    auto a = c.Resolve<NeedsA>();
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "cycle"));
    c.Bind<IAds>().To<AdsSimulator>();
    c.Bind<IAds>().To<MoPubAds>();
    // With two bindings for one type, a single Resolve takes the later one and warns.
    EXPECT_EQ(c.Resolve<IAds>()->Name(), "mopub");
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "2 bindings"));
}

TEST(ContainerTest, AChildContainerFallsBackToItsParent) {
    Container project;
    project.Bind<IAds>().To<AdsSimulator>().AsSingle();
    project.Bind<IWaiter>().To<Waiter<1>>().AsSingle();
    // Declared after the parent, so it is destroyed before the parent whose address it was given.
    Container scene(&project);
    scene.Bind<IWaiter>().To<Waiter<2>>().AsSingle();
    EXPECT_EQ(scene.Resolve<IAds>(), project.Resolve<IAds>());
    // A list joins both levels, one waiter from the child and one from the parent, whereas the
    // single IAds comes from the parent as the very same object.
    EXPECT_EQ(scene.ResolveAll<IWaiter>().size(), 2u);
}

struct ShowPanelSignal {
    std::string panel;
};
struct HidePanelSignal {};

TEST(SignalBusTest, DeclaredSignalsReachTheirSubscribers) {
    Container c;
    engine::di::InstallSignalBus(c);
    auto bus = c.Resolve<engine::di::SignalBus>();
    ASSERT_TRUE(bus);
    EXPECT_EQ(bus, c.Resolve<engine::di::SignalBus>());
    bus->DeclareSignal<ShowPanelSignal>();
    bus->Fire(ShowPanelSignal{"nobody listens"});  // allowed
    std::vector<std::string> seen;
    auto first =
        bus->Subscribe<ShowPanelSignal>([&](const ShowPanelSignal& s) { seen.push_back("1:" + s.panel); });
    bus->Subscribe<ShowPanelSignal>([&](const ShowPanelSignal& s) {
        seen.push_back("2:" + s.panel);
        // Disconnecting another subscriber in the middle of a Fire must be harmless. The first
        // handler has already run for "Main", so the effect shows only from "Shop" on.
        first.Disconnect();
    });
    bus->Fire(ShowPanelSignal{"Main"});
    bus->Fire(ShowPanelSignal{"Shop"});
    EXPECT_EQ(seen, (std::vector<std::string>{"1:Main", "2:Main", "2:Shop"}));

    engine::LogCapture logs;
    bus->Fire<HidePanelSignal>();
    auto none = bus->Subscribe<HidePanelSignal>([](const HidePanelSignal&) {});
    EXPECT_FALSE(none.Connected());
    // One error from firing an undeclared signal and one from subscribing to it. The capture
    // starts just before these two calls, so nothing earlier is counted.
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 2u);
}

}  // namespace
