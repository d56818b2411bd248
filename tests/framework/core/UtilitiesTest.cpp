// The framework's small shared pieces: ordering, keyed subscriptions, root singletons, the device
// watcher, the service locator, and the stateless helpers with their guards.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/reactive/Observable.h"
#include "engine/render/MeshRenderer.h"
#include "framework/core/utils/ArrayExt.h"
#include "framework/core/utils/DeviceChange.h"
#include "framework/core/utils/IOrder.h"
#include "framework/core/utils/MIServiceLocator.h"
#include "framework/core/utils/PredictableRandom.h"
#include "framework/core/utils/RootSingletonManager.h"
#include "framework/core/utils/StringUtils.h"
#include "framework/core/utils/SubscribersContainer.h"
#include "framework/core/utils/TransformTools.h"
#include "support/EngineFixture.h"

namespace framework_testing {

using namespace Zemra::Core;

// Takes its order from the constructor, so one class can stand on either side of zero.
struct Ordered : IOrder {
    explicit Ordered(int32_t order) : m_order(order) {}
    int32_t Order() const override { return m_order; }
    int32_t m_order;
};
// The virtual destructor makes the type polymorphic without giving it an order, so whether it is
// an IOrder can be asked at run time.
struct Plain {
    virtual ~Plain() = default;
};

// Only the sign of the result counts. An object without an order ranks as 0 would, above -1 and
// below 1, and a null pointer ties with it. The cast gives the null a pointer type.
TEST(OrderTest, AnObjectWithoutAnOrderSitsBetweenMinusOneAndOne) {
    Ordered minus(-1), plus(1);
    Plain plain;
    EXPECT_LT(OrderExtension::Sorter(&minus, &plain), 0);
    EXPECT_GT(OrderExtension::Sorter(&plus, &plain), 0);
    EXPECT_EQ(OrderExtension::Sorter(&plain, static_cast<Plain*>(nullptr)), 0);
}

enum class Stage { None, Inactive, Show };

// Two subscriptions have a Stage key and one has none. All three see 1; once Show is freed, only
// "inactive" and "self" see 2. That makes five entries, and the 3 sent after everything is freed
// must not add a sixth.
TEST(SubscribersContainerTest, KeysCompareByValueAndFreeingTwiceDoesNothing) {
    engine::Subject<int> source;
    std::vector<std::string> seen;
    SubscribersContainer container;
    EXPECT_TRUE(container.IsEmpty());
    container.Subscribe(
        source, [&](int v) { seen.push_back("show " + std::to_string(v)); }, Stage::Show);
    container.Subscribe(
        source, [&](int v) { seen.push_back("inactive " + std::to_string(v)); }, Stage::Inactive);
    container.Subscribe(source, [&](int v) { seen.push_back("self " + std::to_string(v)); });
    source.OnNext(1);
    container.FreeSubscribers(Stage::Show);  // another value of the same enum is the same key
    container.FreeSubscribers(Stage::Show);
    container.FreeSubscribers(Stage::None);  // never used: nothing
    source.OnNext(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"show 1", "inactive 1", "self 1", "inactive 2", "self 2"}));
    EXPECT_FALSE(container.IsEmpty());
    // This call and the one for Inactive together end the last two subscriptions.
    container.FreeSubscribers();
    container.FreeSubscribers(Stage::Inactive);
    EXPECT_TRUE(container.IsEmpty()) << "keys left with empty lists count as empty";
    source.OnNext(3);
    EXPECT_EQ(seen.size(), 5u);
}

class SomeManager : public RootSingletonManager<SomeManager> {
    TITAN_CLASS(SomeManager)
};

class FrameworkUtilitiesTest : public testing_support::EngineTest {};

// The first manager is made under a parent on purpose, since the checks want it renamed after its
// class, taken out to the root and placed in the persistent scene. None of this needs a frame to
// pass.
TEST_F(FrameworkUtilitiesTest, ASecondRootSingletonDestroysItselfAndTheFirstKeepsInstance) {
    engine::SceneObject* parent = Make("Holder");
    SomeManager* first = Make("A", parent)->AddComponent<SomeManager>();
    EXPECT_EQ(SomeManager::Instance(), first);
    EXPECT_EQ(first->Object()->Name(), "SomeManager");
    EXPECT_EQ(first->Object()->Parent(), nullptr) << "moved to the root";
    EXPECT_EQ(first->Object()->GetScene(), &Eng().PersistentScene()) << "kept across scene loads";
    // A handle and not a raw pointer, because the object is destroyed during this test and the
    // handle can still be asked about it afterwards.
    engine::Handle<engine::SceneObject> second(Make("B"));
    second->AddComponent<SomeManager>();
    EXPECT_FALSE(second->ActiveSelf()) << "out of the game at once";
    // The duplicate is only switched off at first; the object itself goes away when the frame
    // runs.
    Step();
    EXPECT_FALSE(second) << "destroyed";
    EXPECT_EQ(SomeManager::Instance(), first);
}

// The sensor is a local variable read through a lambda, so the test turns the phone by assigning
// to it and then lets time pass for the watcher to notice.
TEST_F(FrameworkUtilitiesTest, TurningThePhoneFlatIsNoChangeAndTurningItSidewaysIsOne) {
    DeviceOrientation sensor = DeviceOrientation::Portrait;
    DeviceChange::SetOrientationSource([&] { return sensor; });
    std::vector<DeviceOrientation> changes;
    std::vector<engine::Vec2> sizes;
    // The event is static and outlives the test. The scoped connection ends the subscription
    // before the vector it fills is gone.
    engine::ScopedConnection a =
        DeviceChange::OnOrientationChange.Subscribe([&](DeviceOrientation o) { changes.push_back(o); });
    engine::ScopedConnection b =
        DeviceChange::OnResolutionChange.Subscribe([&](engine::Vec2 s) { sizes.push_back(s); });
    auto* first = Make("Watcher")->AddComponent<DeviceChange>();
    Step();
    sensor = DeviceOrientation::FaceUp;
    // A full second, longer than the waits that do report a change below, so the silence is not
    // just a check that has not come round yet.
    StepSeconds(1.0);
    EXPECT_TRUE(changes.empty());
    sensor = DeviceOrientation::LandscapeLeft;
    // The screen changes together with the sensor, so one wait must give exactly one entry in each
    // list.
    Eng().GetScreen() = engine::ScreenState{1280, 720, 160};
    StepSeconds(0.5);
    EXPECT_EQ(changes, (std::vector<DeviceOrientation>{DeviceOrientation::LandscapeLeft}));
    EXPECT_EQ(sizes, (std::vector<engine::Vec2>{engine::Vec2(1280, 720)}));

    // One watcher going away leaves another running.
    auto* second = Make("Watcher2")->AddComponent<DeviceChange>();
    Step();
    // The two watchers share static events and one sensor source, so destroying the first must not
    // take these away from the second.
    engine::Destroy(first->Object());
    Step();
    EXPECT_TRUE(second->IsAlive());
    sensor = DeviceOrientation::Portrait;
    StepSeconds(0.6);
    EXPECT_EQ(changes.back(), DeviceOrientation::Portrait);
    // The source still refers to the local `sensor`, so it has to be dropped before the test
    // returns.
    DeviceChange::SetOrientationSource(nullptr);
}

struct Service {
    int value = 7;
};

// The locator is asked before and after injection. Before it there is no container, so it returns
// null and logs an error; afterwards it hands out the bound service, known by its 7.
TEST_F(FrameworkUtilitiesTest, TheServiceLocatorResolvesFromTheContainerThatInjectedIt) {
    auto* locator = Make("Locator")->AddComponent<MIServiceLocator>();
    EXPECT_EQ(locator->GetService<Service>(), nullptr) << "not injected yet";
    EXPECT_TRUE(logs_.Contains(engine::LogLevel::Error, "MIServiceLocator"));
    engine::di::Container container;
    container.Bind<Service>().AsSingle();
    // No project context runs here, so the test does the injection itself.
    locator->Inject(container);
    EXPECT_EQ(MIServiceLocator::Instance(), locator);
    ASSERT_NE(MIServiceLocator::Instance()->GetService<Service>(), nullptr);
    EXPECT_EQ(MIServiceLocator::Instance()->GetService<Service>()->value, 7);
}

// Seeds the game's generator with 42 twice. Both scopes must give the same two numbers, and the
// first draw after the first scope must be the one that would have come without it.
TEST_F(FrameworkUtilitiesTest, ARepeatableScopeLeavesTheGameSequenceAsIfItHadNotBeenThere) {
    // A copy, so looking ahead for the expected number does not advance the game's own sequence.
    engine::Random reference = engine::GameRandom();
    const uint32_t expected = reference.NextU32();
    std::vector<uint32_t> first, second;
    {
        PredictableRandom scope(42);
        // A braced list is evaluated from left to right, so the two draws are stored in the order
        // they were made.
        first = {engine::GameRandom().NextU32(), engine::GameRandom().NextU32()};
    }
    EXPECT_EQ(engine::GameRandom().NextU32(), expected);
    {
        PredictableRandom scope(42);
        second = {engine::GameRandom().NextU32(), engine::GameRandom().NextU32()};
        // Ends the scope by hand, and the destructor still runs after it, so ending twice has to
        // be harmless.
        scope.Dispose();
    }
    EXPECT_EQ(first, second);
}

// The box is centred at x = 10 and covers 9.5 to 10.5. The pillar sits 2 further, at 12, and
// covers 11.5 to 12.5. Together they span 9.5 to 12.5, and the cylinder's height gives the 2 in y.
TEST_F(FrameworkUtilitiesTest, BoundsCoverEveryMeshAndTheScaleFitsThemInABorder) {
    engine::SceneObject* root = Make("Model");
    root->SetPosition(engine::Vec3(10, 0, 0));
    Make("Box", root)->AddComponent<engine::MeshRenderer>();
    engine::SceneObject* tall = Make("Pillar", root);
    tall->SetLocalPosition(engine::Vec3(2, 0, 0));
    tall->AddComponent<engine::MeshRenderer>()->_primitive = engine::PrimitiveType::Cylinder;
    const Bounds bounds = SceneObjectTools::GetSceneObjectBounds(*root);
    EXPECT_NEAR(bounds.Min().x, 9.5f, 1e-5);
    EXPECT_NEAR(bounds.Max().x, 12.5f, 1e-5);
    EXPECT_NEAR(bounds.size.y, 2.0f, 1e-5);
    // The width is 3 and the border 1.5, which gives 0.5. The height would allow 1.5 / 2 = 0.75,
    // so the tightest axis decides.
    EXPECT_FLOAT_EQ(TransformTools::Calculate3DObjectScale(bounds, Bounds{{}, {1.5f, 1.5f, 1.5f}}), 0.5f);
    EXPECT_FLOAT_EQ(TransformTools::Calculate3DObjectScale(Bounds{{}, {0, 2, 0}}, Bounds{{}, {1, 1, 1}}),
                    0.5f)
        << "axes without size do not limit the scale";
    // With no size on any axis there is nothing to fit, and the scale stays 1.
    EXPECT_FLOAT_EQ(TransformTools::Calculate3DObjectScale(Bounds{}, Bounds{{}, {1, 1, 1}}), 1.0f);
    EXPECT_TRUE(SceneObjectTools::GetSceneObjectBounds(*Make("Empty")).IsEmpty());

    // The children are hidden first and leave the tree with the next frame, so Child(0) can still
    // be read before Step.
    TransformTools::RemoveAllChildren(*root);
    EXPECT_FALSE(root->Child(0)->ActiveSelf()) << "hidden at once";
    Step();
    EXPECT_EQ(root->ChildCount(), 0u);
}

// The suffix is chosen before rounding: 999999 is below a million, so it becomes 999.999 thousand
// and rounds to "1000.00K". Values under 1000 get no suffix, which is why -1500 stays as it is.
TEST(StringUtilsTest, FormattedValues) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c : std::initializer_list<Case>{{999, "999"},
                                                     {1000, "1.00K"},
                                                     {1500, "1.50K"},
                                                     {999999, "1000.00K"},
                                                     {2500000, "2.50M"},
                                                     {1005, "1.00K"},  // 1.005f is a little below 1.005
                                                     {1499.99, "1.50K"},
                                                     {-1500, "-1500"}}) {
        EXPECT_EQ(StringUtils::ToFormatedValue(c.value), c.text) << c.value;
    }
    EXPECT_EQ(StringUtils::ToFormatedValue(int32_t{1500}), "1.50K");
    // M is the largest suffix, so three billion is shown as 3000 million.
    EXPECT_EQ(StringUtils::ToFormatedValue(int64_t{3000000000}), "3000.00M");
    // 0.125 is exact in binary and so a true half; rounding halves to the even digit would give
    // 0.12.
    EXPECT_EQ(StringUtils::FormatTwoDecimals(0.125), "0.13") << "halves go away from zero";
    EXPECT_EQ(StringUtils::FormatTwoDecimals(-0.125), "-0.13");
    EXPECT_EQ(StringUtils::FormatTwoDecimals(9.999), "10.00");
    // Rounds to zero, and the minus sign must go with it.
    EXPECT_EQ(StringUtils::FormatTwoDecimals(-0.001), "0.00");
}

// A run of capitals stays one word, except that its last capital starts the next word if a small
// letter follows: "myURLParser" splits into my, URL and Parser. In the spaced text the outer
// blanks are dropped and the inner one stays, with a dash before each word.
TEST(StringUtilsTest, PascalToKebabAndTheOtherTextHelpers) {
    for (auto [in, out] :
         std::initializer_list<std::pair<const char*, const char*>>{{"UIPanel", "ui-panel"},
                                                                    {"LoadingPanel", "loading-panel"},
                                                                    {"myURLParser", "my-url-parser"},
                                                                    {"ABC", "abc"},
                                                                    {"A", "a"},
                                                                    {"", ""},
                                                                    {" Spaced Words ", "-spaced -words"}}) {
        EXPECT_EQ(StringUtils::PascalToKebabCase(in), out) << in;
    }
    EXPECT_EQ(StringUtils::ReplaceSubstr("abcdef", 1, 3, "XY"), "aXYdef");
    // Only one character is left after index 2, so the length of 99 is cut to 1.
    EXPECT_EQ(StringUtils::ReplaceSubstr("abc", 2, 99, "!"), "ab!");
    EXPECT_EQ(StringUtils::RemoveSuffix("Panel.json", ".JSON", StringComparison::OrdinalIgnoreCase), "Panel");
    // Without the third argument the case has to match, so nothing is removed.
    EXPECT_EQ(StringUtils::RemoveSuffix("Panel.json", ".JSON"), "Panel.json");
    EXPECT_EQ(StringUtils::RemovePrefix("ui_panel", "ui_"), "panel");
    // A prefix longer than the text cannot match, and the text comes back whole.
    EXPECT_EQ(StringUtils::RemovePrefix("ui", "ui_panel"), "ui");
}

// The arguments are a start index and a count. From index 6 only two of the five elements asked
// for exist, and index 9 lies past the eight elements, so the result is empty.
TEST(ArrayExtTest, SlicesAndSeededShuffles) {
    const std::vector<int> data{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(ArrayExt::SubArray(data, 2, 3), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(ArrayExt::SubArray(data, 6, 5), (std::vector<int>{7, 8})) << "kept inside the data";
    EXPECT_TRUE(ArrayExt::SubArray(data, 9, 1).empty());
    // The same seed must give the same order and another seed a different one. Sorting the result
    // shows that no element was lost or doubled.
    const auto a = ArrayExt::Shuffle(data, 5);
    EXPECT_EQ(a, ArrayExt::Shuffle(data, 5));
    EXPECT_NE(a, ArrayExt::Shuffle(data, 6));
    auto sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, data);
    // Without a seed the order is not fixed, so only the size can be checked.
    EXPECT_EQ(ArrayExt::Shuffle(data).size(), data.size());
}

}  // namespace framework_testing
