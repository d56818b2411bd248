#pragma once
// Tweens: a property moved from its value at the start toward an end value over a duration, after a
// delay, along an ease, once, n times or forever (restarting or going back and forth), and sequences of
// them laid out on a time line with intervals and callbacks.
//
//   Tweens::To([&] { return group->Alpha(); }, [&](float a) { group->SetAlpha(a); }, 1.0f, 1.2f)
//       .SetEase(Ease::OutQuad)
//       .SetTarget(group)                 // killed, untouched, when the group is destroyed
//       .OnComplete([] { ... });
//
// The engine steps every playing tween in the simulate phase (after routines), with game time unless
// told to use real time. The start value is read when the tween starts, after its delay. A completed
// tween is killed unless SetAutoKill(false) keeps it for Restart. Kill by handle or by target.

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/EngineObject.h"
#include "engine/core/Math.h"

namespace engine {
class Engine;
}

namespace engine::anim {

enum class LoopType { Restart = 0, Yoyo = 1 };

namespace detail {

class TweenNode : public std::enable_shared_from_this<TweenNode> {
public:
    virtual ~TweenNode() = default;

    double delay = 0;
    double duration = 0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool autoKill = true;
    bool unscaledTime = false;
    std::weak_ptr<EngineObject> target;
    const EngineObject* targetId = nullptr;
    std::function<void()> onStart, onUpdate, onComplete;

    double position = 0;  // from the start, delay included
    bool started = false;
    bool completed = false;
    bool killed = false;
    bool playing = true;
    bool nested = false;  // driven by a sequence, not by the engine

    double TotalSpan() const;
    // Alive unless it has a target that was destroyed.
    bool TargetAlive() const;
    // Moves to `p` (clamped to the span), firing start, update and complete callbacks on the way.
    void GoTo(double p);
    // Back to the start: values as they were when it started, callbacks armed again.
    virtual void ResetToStart();

protected:
    // Called once, when the tween first starts: read start values.
    virtual void Capture() {}
    // Applies the state at `local` seconds into loop number `loop`.
    virtual void ApplyLocal(double local, int loop) = 0;
};

template <typename T>
T LerpUnclamped(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}
template <>
inline Color LerpUnclamped<Color>(const Color& a, const Color& b, float t) {
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

template <typename T>
class Tweener final : public TweenNode {
public:
    std::function<T()> get;
    std::function<void(const T&)> set;
    T from{};
    T to{};
    bool hasFrom = false;
    bool captured = false;

    void ResetToStart() override {
        if (captured && TargetAlive())
            set(from);
        TweenNode::ResetToStart();
    }

protected:
    void Capture() override {
        if (captured)
            return;
        captured = true;
        if (!hasFrom)
            from = get();
    }
    void ApplyLocal(double local, int) override {
        const float fraction = duration > 0 ? static_cast<float>(local / duration) : 1.0f;
        set(LerpUnclamped(from, to, Evaluate(ease, fraction)));
    }
};

}  // namespace detail

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenNode> node) : node_(std::move(node)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // `loops` plays (1 = once); -1 repeats forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Ties the tween to `target`: it stops, without touching anything, once the target is destroyed, and
    // KillTweensOf(target) finds it.
    Tween& SetTarget(EngineObject* target);
    Tween& SetAutoKill(bool autoKill);
    Tween& SetUnscaledTime(bool unscaled);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    Tween& Pause();
    Tween& Play();
    // Back to the start and playing.
    void Restart();
    // Back to the start, paused.
    void Rewind();
    // Jumps to `seconds` from the start (delay included), firing the callbacks passed on the way.
    void Goto(double seconds);
    // Jumps to the end (firing on-complete); forever-looping tweens cannot complete.
    void Complete();
    // Stops it for good; with `complete` it first jumps to the end.
    void Kill(bool complete = false);

    bool Valid() const { return node_ != nullptr; }
    bool IsActive() const { return node_ && !node_->killed; }
    bool IsPlaying() const { return IsActive() && node_->playing && !node_->completed; }
    bool IsComplete() const { return node_ && node_->completed; }
    double Elapsed() const { return node_ ? node_->position : 0; }
    // Delay plus every loop (infinite for forever).
    double Duration() const { return node_ ? node_->TotalSpan() : 0; }

    const std::shared_ptr<detail::TweenNode>& Node() const { return node_; }

protected:
    std::shared_ptr<detail::TweenNode> node_;
};

// A time line of tweens. Appended tweens play one after another, joined ones alongside the last
// appended, inserted ones at a given time. Tweens put into a sequence are played by it, not on their own.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenNode> node) : Tween(std::move(node)) {}

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(double at, const Tween& tween);
    Sequence& AppendInterval(double seconds);
    Sequence& PrependInterval(double seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(double at, std::function<void()> callback);
};

struct Tweens {
    // A tween of a float, vector or colour property; it starts playing in the engine's next simulate
    // phase. Without an engine argument it goes to the current engine.
    static Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    static Tween To(std::function<Vec2()> get, std::function<void(const Vec2&)> set, Vec2 end,
                    float duration);
    static Tween To(std::function<Vec3()> get, std::function<void(const Vec3&)> set, Vec3 end,
                    float duration);
    static Tween To(std::function<Vec4()> get, std::function<void(const Vec4&)> set, Vec4 end,
                    float duration);
    static Tween To(std::function<Color()> get, std::function<void(const Color&)> set, Color end,
                    float duration);
    static Sequence NewSequence();

    static Tween To(Engine& engine, std::function<float()> get, std::function<void(float)> set, float end,
                    float duration);
    static Sequence NewSequence(Engine& engine);

    // Kills every tween tied to `target`; returns how many.
    static int KillTweensOf(const EngineObject* target, bool complete = false);
    static int KillAll();
    // Tweens the engine is playing or keeping (nested ones not counted).
    static size_t ActiveCount();
};

// The engine's tweens, stepped in the simulate phase.
class TweenSystem {
public:
    explicit TweenSystem(Engine& engine) : engine_(engine) {}
    static TweenSystem& For(Engine& engine);
    void Add(std::shared_ptr<detail::TweenNode> node);
    void Step();
    int KillTweensOf(const EngineObject* target, bool complete);
    int KillAll();
    size_t ActiveCount() const;

private:
    Engine& engine_;
    std::vector<std::shared_ptr<detail::TweenNode>> tweens_;
};

}  // namespace engine::anim
