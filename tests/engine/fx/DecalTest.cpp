// Decals: the material's alpha, and a lifetime that fades the mark out and then removes its object.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/fx/Decal.h"
#include "support/EngineFixture.h"

namespace {

using engine::Decal;

// Ages decals in two ways, by calling Advance with chosen steps and by letting the engine's frames
// run. The visible alpha starts from the alpha that was set and shrinks near the end of a
// lifetime. A handle taken while the object lives reads false once the object is gone, which is
// how removal is seen.
class DecalTest : public testing_support::EngineTest {};

TEST_F(DecalTest, AlphaIsTheMaterialsUnderItsPropertyName) {
    auto* d = Make("Crack")->AddComponent<Decal>();
    EXPECT_TRUE(d->SetFloat("_Alpha", 0.6f));
    EXPECT_FLOAT_EQ(d->Alpha(), 0.6f);
    // A name other than _Alpha is refused and must leave the stored alpha as it was.
    EXPECT_FALSE(d->SetFloat("_Color", 0.1f));
    EXPECT_FLOAT_EQ(d->Alpha(), 0.6f);
    d->SetAlpha(1.7f);
    EXPECT_FLOAT_EQ(d->Alpha(), 1.0f) << "clamped";
    d->SetAlpha(-1);
    EXPECT_FLOAT_EQ(d->VisibleAlpha(), 0.0f);
}

TEST_F(DecalTest, EachDecalFadesOnItsOwn) {
    auto* a = Make("A")->AddComponent<Decal>();
    auto* b = Make("B")->AddComponent<Decal>();
    a->SetAlpha(0.6f);
    b->SetAlpha(0.3f);
    EXPECT_FLOAT_EQ(a->VisibleAlpha(), 0.6f);
    EXPECT_FLOAT_EQ(b->VisibleAlpha(), 0.3f);
}

TEST_F(DecalTest, LifetimeFadesOverItsLastSecondsThenRemovesTheObject) {
    auto* d = Make("Crack")->AddComponent<Decal>();
    d->_lifetime = 5;
    d->_fadeTime = 2;
    d->SetAlpha(0.8f);
    const struct {
        float age;
        float alpha;
    } table[] = {{0, 0.8f}, {2.9f, 0.8f}, {3.0f, 0.8f}, {4.0f, 0.4f}, {4.5f, 0.2f}};
    float at = 0;
    for (const auto& row : table) {
        // Advance takes a step, not an age, so each row passes the difference from the last. With
        // lifetime 5 and fade 2 the fade begins at 3; at age 4 it gives 0.8 * (5 - 4) / 2 = 0.4.
        d->Advance(row.age - at);
        at = row.age;
        EXPECT_NEAR(d->VisibleAlpha(), row.alpha, 1e-5f) << "at " << row.age << " s";
    }
    engine::Handle<engine::SceneObject> object(d->Object());
    // 4.5 + 0.5 reaches the lifetime exactly: the mark is invisible at once, but its object goes
    // only with the next frame.
    d->Advance(0.5f);
    EXPECT_FLOAT_EQ(d->VisibleAlpha(), 0.0f);
    Step(1);
    EXPECT_FALSE(object) << "destroyed at the end of the frame its lifetime ran out";
}

TEST_F(DecalTest, WithoutALifetimeItStays) {
    auto* d = Make("Mark")->AddComponent<Decal>();
    engine::Handle<engine::SceneObject> object(d->Object());
    StepSeconds(10);
    EXPECT_TRUE(object);
    EXPECT_FLOAT_EQ(d->VisibleAlpha(), d->Alpha());
    EXPECT_NEAR(d->Age(), 10, 0.02);
}

TEST_F(DecalTest, TheEngineAgesDecalsWithGameTime) {
    auto* d = Make("Crack")->AddComponent<Decal>();
    d->_lifetime = 1;
    engine::Handle<engine::SceneObject> object(d->Object());
    StepSeconds(0.5);
    EXPECT_TRUE(object);
    StepSeconds(0.6);
    EXPECT_FALSE(object);
}

}  // namespace
