/*
 * Plays tweens by moving a node's position along its time line and turning that into a value. A
 * handle shares its node with the engine's TweenSystem, whose Step adds the frame time and calls
 * GoTo; GoTo captures the start on first entry, works out loop and local time, calls ApplyLocal
 * and fires callbacks. A sequence is itself a node that passes its local time on to its children,
 * which Step then leaves alone. Killing sets a flag, and Step drops flagged nodes from its list
 * when it ends. Callbacks may kill or restart a tween midway, so flags are read again after them.
 */
#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PerEngine.h"

namespace engine::anim {

namespace detail {

namespace {
// Frame times add up in floats; a tween this close to its end is at its end.
constexpr double kEndSnap = 1e-6;
}  // namespace

// The delay counts once, not per loop: delay 1, duration 2 and 3 loops give 7. Callers test for
// infinity before jumping to the end.
double TweenNode::TotalSpan() const {
    if (loops < 0)
        return std::numeric_limits<double>::infinity();
    return delay + duration * std::max(loops, 1);
}

bool TweenNode::TargetAlive() const {
    // targetId tells a tween that never had a target from one whose target is gone; the weak
    // pointer alone is empty in both cases.
    if (!targetId)
        return true;
    auto t = target.lock();
    return t && !t->IsDestroyed();
}

void TweenNode::GoTo(double p) {
    if (killed)
        return;
    if (!TargetAlive()) {
        killed = true;
        return;
    }
    const double total = TotalSpan();
    p = std::clamp(p, 0.0, total);
    // With a span of 1, a position of 0.9999995 counts as 1, so the tween completes now instead of
    // a frame later. An infinite span has no end to snap to.
    if (std::isfinite(total) && total - p < kEndSnap)
        p = total;
    position = p;
    // Inside the delay just the position moves; nothing is captured or applied yet.
    if (p < delay)
        return;
    if (!started) {
        // Set before the callback, so a Goto made from on-start does not start the tween again.
        started = true;
        Capture();
        if (onStart)
            onStart();
        // On-start may have killed the tween or destroyed its target, and applying a value would
        // then touch an object that is gone.
        if (killed || !TargetAlive())
            return;
    }
    const double t = p - delay;
    const int plays = std::max(loops, 1);
    bool done = false;
    int loop = 0;
    double local = 0;
    // Avoids dividing by zero below. The tween finishes on its first step past the delay, and a
    // Tweener treats zero duration as fraction 1.
    if (duration <= 0) {
        done = loops >= 0;
        loop = plays - 1;
        local = 0;
    } else if (loops >= 0 && p >= total) {
        // The end needs its own case: with duration 2 and 3 loops, t = 6 would otherwise give loop
        // 3 at local 0, which is the start value instead of the end.
        done = true;
        loop = plays - 1;
        local = duration;
    } else {
        // With duration 2, t = 5 is loop 2 (counted from 0) at local 1.
        loop = static_cast<int>(std::floor(t / duration));
        local = t - loop * duration;
    }
    // Odd loops run backwards: with duration 2, t = 3.5 is loop 1 at local 1.5, mirrored to 0.5.
    // An even number of yoyo loops therefore ends at the start value.
    if (loopType == LoopType::Yoyo && loop % 2 == 1)
        local = duration - local;
    ApplyLocal(local, loop);
    if (killed)
        return;
    if (onUpdate)
        onUpdate();
    if (done && !completed) {
        // Set before the callback because on-complete may call Restart, which clears it; Step then
        // sees an uncompleted tween and keeps it.
        completed = true;
        if (onComplete)
            onComplete();
    }
}

void TweenNode::ResetToStart() {
    position = 0;
    started = false;
    completed = false;
}

// Children on a time line; the sequence's own time maps linearly onto it.
class SequenceNode final : public TweenNode {
public:
    struct Child {
        double at;
        std::shared_ptr<TweenNode> node;
    };
    std::vector<Child> children;
    double length = 0;
    double lastAppendAt = 0;

    SequenceNode() { ease = Ease::Linear; }

    // Takes over a node and grows the time line to cover it: with length 2, a child of span 3
    // placed at 1 makes it 4. The span is read here once, so a child's delay and loops must be set
    // before it is added.
    void Place(double at, const std::shared_ptr<TweenNode>& node) {
        if (node->loops < 0) {
            log::Warning("A tween that loops forever cannot be part of a sequence; it plays once there");
            node->loops = 1;
        }
        // Makes Step skip the node and drop it from the system's list; from here on this
        // sequence's pointer keeps it alive.
        node->nested = true;
        children.push_back({at, node});
        // The stable sort keeps children with equal times in the order they were added.
        std::stable_sort(children.begin(), children.end(),
                         [](const Child& a, const Child& b) { return a.at < b.at; });
        length = std::max(length, at + node->TotalSpan());
        duration = length;
    }

    void ResetToStart() override {
        // Latest child first: when several drive the same property, the earliest one writes its
        // start value last and that value stays.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            it->node->ResetToStart();
        lastLoop_ = 0;
        lastLocal_ = 0;
        TweenNode::ResetToStart();
    }

protected:
    void ApplyLocal(double local, int loop) override {
        if (loop != lastLoop_) {
            if (loopType == LoopType::Restart && loop > lastLoop_) {
                // With duration 2, a step from 1.9 to 2.1 first brings the children to 2, so their
                // ends and callbacks are not skipped, then resets them and applies 0.1. Yoyo loops
                // need no reset, since local time itself turns round.
                ApplyChildren(duration);  // finish the loop that ended, then start over
                for (auto it = children.rbegin(); it != children.rend(); ++it)
                    it->node->ResetToStart();
                lastLocal_ = 0;
            }
            lastLoop_ = loop;
        }
        ApplyChildren(local);
    }

private:
    void ApplyChildren(double local) {
        const bool backwards = local < lastLocal_;
        auto visit = [&](Child& c) {
            TweenNode& n = *c.node;
            if (n.killed || killed)
                return;
            // A destroyed target ends just this child; the rest of the sequence plays on.
            if (!n.TargetAlive()) {
                n.killed = true;
                return;
            }
            const double childTime = local - c.at;
            if (childTime < 0) {
                // A child not yet reached is left alone, so its start value is read when the line
                // gets to it and reflects what earlier children did.
                if (n.started)
                    n.GoTo(0);
                return;
            }
            n.GoTo(std::min(childTime, n.TotalSpan()));
        };
        if (backwards) {
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                visit(*it);
        } else {
            for (size_t i = 0; i < children.size(); ++i)
                visit(children[i]);
        }
        lastLocal_ = local;
    }

    int lastLoop_ = 0;
    double lastLocal_ = 0;
};

// A zero-length child that applies nothing; its callback sits in onStart, so it fires once when
// the line reaches it and again only after a reset.
class CallbackNode final : public TweenNode {
protected:
    void ApplyLocal(double, int) override {}
};

}  // namespace detail

// ---------------------------------------------------------------- Tween

Tween& Tween::SetEase(Ease ease) {
    if (node_)
        node_->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (node_)
        node_->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (node_) {
        // Zero loops become one, and any negative count becomes -1.
        node_->loops = loops < 0 ? -1 : std::max(loops, 1);
        node_->loopType = type;
    }
    return *this;
}
Tween& Tween::SetTarget(EngineObject* target) {
    if (node_) {
        // The raw pointer serves for comparison and is not dereferenced. Liveness comes from the
        // weak pointer, so an object not held by a shared_ptr counts as destroyed at once.
        node_->targetId = target;
        node_->target = target ? target->weak_from_this() : std::weak_ptr<EngineObject>();
    }
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (node_)
        node_->autoKill = autoKill;
    return *this;
}
Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (node_)
        node_->unscaledTime = unscaled;
    return *this;
}
Tween& Tween::OnStart(std::function<void()> callback) {
    if (node_)
        node_->onStart = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (node_)
        node_->onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (node_)
        node_->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::Pause() {
    if (node_)
        node_->playing = false;
    return *this;
}
Tween& Tween::Play() {
    if (node_)
        node_->playing = true;
    return *this;
}
void Tween::Restart() {
    if (!IsActive())
        return;
    // The captured start value survives the reset, so a replay begins from the value first read,
    // even if the property has changed since. A killed tween cannot come back this way.
    node_->ResetToStart();
    node_->playing = true;
}
void Tween::Rewind() {
    if (!IsActive())
        return;
    node_->ResetToStart();
    node_->playing = false;
}
void Tween::Goto(double seconds) {
    if (IsActive())
        node_->GoTo(seconds);
}
void Tween::Complete() {
    if (!IsActive() || !std::isfinite(node_->TotalSpan()))
        return;
    node_->GoTo(node_->TotalSpan());
    // A nested tween stays usable, because its sequence may still replay it.
    if (node_->autoKill && !node_->nested)
        node_->killed = true;
}
void Tween::Kill(bool complete) {
    if (!IsActive())
        return;
    // Jumping to the end runs on-complete unless the tween had already completed; the flag is set
    // afterwards because GoTo ignores killed nodes.
    if (complete && std::isfinite(node_->TotalSpan()))
        node_->GoTo(node_->TotalSpan());
    node_->killed = true;
}

// ---------------------------------------------------------------- Sequence

namespace {
detail::SequenceNode* AsSequence(const std::shared_ptr<detail::TweenNode>& node) {
    // The cast is unchecked: a Sequence handle must hold a SequenceNode, as NewSequence makes it.
    return static_cast<detail::SequenceNode*>(node.get());
}
bool CanNest(const Tween& tween) {
    if (!tween.IsActive() || tween.Node()->nested) {
        log::Warning("A killed tween, or one already in a sequence, cannot be added to a sequence");
        return false;
    }
    return true;
}
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    if (!node_ || !CanNest(tween))
        return *this;
    auto* s = AsSequence(node_);
    // Saved before Place grows the length, so a later Join finds where this tween begins.
    // Appending 2 s, then 1 s, then joining 3 s puts the last two at 2 and makes the length 5.
    s->lastAppendAt = s->length;
    s->Place(s->length, tween.Node());
    return *this;
}
Sequence& Sequence::Join(const Tween& tween) {
    if (!node_ || !CanNest(tween))
        return *this;
    auto* s = AsSequence(node_);
    s->Place(s->lastAppendAt, tween.Node());
    return *this;
}
Sequence& Sequence::Insert(double at, const Tween& tween) {
    if (!node_ || !CanNest(tween))
        return *this;
    AsSequence(node_)->Place(std::max(0.0, at), tween.Node());
    return *this;
}
Sequence& Sequence::AppendInterval(double seconds) {
    if (!node_)
        return *this;
    auto* s = AsSequence(node_);
    // lastAppendAt stays put, so a Join after an interval still lines up with the last appended
    // tween.
    s->length += std::max(0.0, seconds);
    s->duration = s->length;
    return *this;
}
Sequence& Sequence::PrependInterval(double seconds) {
    if (!node_)
        return *this;
    auto* s = AsSequence(node_);
    seconds = std::max(0.0, seconds);
    // Shifting every child equally keeps them sorted; lastAppendAt has to move along or a later
    // Join would start too early.
    for (auto& c : s->children)
        c.at += seconds;
    s->lastAppendAt += seconds;
    s->length += seconds;
    s->duration = s->length;
    return *this;
}
Sequence& Sequence::InsertCallback(double at, std::function<void()> callback) {
    if (!node_)
        return *this;
    auto node = std::make_shared<detail::CallbackNode>();
    node->onStart = std::move(callback);
    AsSequence(node_)->Place(std::max(0.0, at), node);
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (!node_)
        return *this;
    return InsertCallback(AsSequence(node_)->length, std::move(callback));
}

// ---------------------------------------------------------------- Tweens

namespace {
// Builds the node without calling the getter, which waits until the tween starts. The system holds
// its own pointer, so the tween plays on when the caller drops the handle.
template <typename T, typename Get, typename Set>
Tween Make(Engine& engine, Get get, Set set, const T& end, float duration) {
    auto node = std::make_shared<detail::Tweener<T>>();
    node->get = std::move(get);
    node->set = std::move(set);
    node->to = end;
    node->duration = std::max(0.0f, duration);
    TweenSystem::For(engine).Add(node);
    return Tween(node);
}
}  // namespace

Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return To(Engine::Current(), std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(Engine& engine, std::function<float()> get, std::function<void(float)> set, float end,
                 float duration) {
    return Make<float>(
        engine, std::move(get), [set = std::move(set)](const float& v) { set(v); }, end, duration);
}
Tween Tweens::To(std::function<Vec2()> get, std::function<void(const Vec2&)> set, Vec2 end, float duration) {
    return Make<Vec2>(Engine::Current(), std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(std::function<Vec3()> get, std::function<void(const Vec3&)> set, Vec3 end, float duration) {
    return Make<Vec3>(Engine::Current(), std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(std::function<Vec4()> get, std::function<void(const Vec4&)> set, Vec4 end, float duration) {
    return Make<Vec4>(Engine::Current(), std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(std::function<Color()> get, std::function<void(const Color&)> set, Color end,
                 float duration) {
    return Make<Color>(Engine::Current(), std::move(get), std::move(set), end, duration);
}

Sequence Tweens::NewSequence() {
    return NewSequence(Engine::Current());
}
Sequence Tweens::NewSequence(Engine& engine) {
    auto node = std::make_shared<detail::SequenceNode>();
    TweenSystem::For(engine).Add(node);
    return Sequence(node);
}

int Tweens::KillTweensOf(const EngineObject* target, bool complete) {
    return TweenSystem::For(Engine::Current()).KillTweensOf(target, complete);
}
int Tweens::KillAll() {
    return TweenSystem::For(Engine::Current()).KillAll();
}
size_t Tweens::ActiveCount() {
    return TweenSystem::For(Engine::Current()).ActiveCount();
}

// ---------------------------------------------------------------- TweenSystem

TweenSystem& TweenSystem::For(Engine& engine) {
    return engine::detail::PerEngine<TweenSystem>::For(engine, FrameStep::Tweens);
}

void TweenSystem::Add(std::shared_ptr<detail::TweenNode> node) {
    tweens_.push_back(std::move(node));
}

void TweenSystem::Step() {
    const TimeState& time = engine_.GetTime();
    // Tweens made by callbacks during this step start in the next one.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy, since a callback may add tweens and reallocate the vector while this node is
        // running.
        std::shared_ptr<detail::TweenNode> node = tweens_[i];
        if (node->killed || node->nested)
            continue;
        if (!node->TargetAlive()) {
            node->killed = true;
            continue;
        }
        // A completed tween kept by SetAutoKill(false) idles here until it is restarted or killed.
        if (!node->playing || node->completed)
            continue;
        const double dt = node->unscaledTime ? time.unscaledDeltaTime : time.deltaTime;
        node->GoTo(node->position + dt);
        if (node->completed && node->autoKill)
            node->killed = true;
    }
    // Removal waits until the loop is over so that its indices stay valid.
    std::erase_if(tweens_, [](const auto& n) { return n->killed || n->nested; });
}

int TweenSystem::KillTweensOf(const EngineObject* target, bool complete) {
    int killed = 0;
    // Completing a tween runs callbacks that may add others, which would invalidate iteration over
    // the live vector. A null target matches nothing.
    const auto snapshot = tweens_;
    for (const auto& node : snapshot) {
        if (node->killed || node->nested || !target || node->targetId != target)
            continue;
        Tween(node).Kill(complete);
        ++killed;
    }
    return killed;
}

// Sets flags without running callbacks, so the live vector can be walked directly.
int TweenSystem::KillAll() {
    int killed = 0;
    for (const auto& node : tweens_) {
        if (!node->killed && !node->nested) {
            node->killed = true;
            ++killed;
        }
    }
    return killed;
}

size_t TweenSystem::ActiveCount() const {
    // Killed nodes linger until the end of the next step, so the vector's size would overcount.
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(),
                                             [](const auto& n) { return !n->killed && !n->nested; }));
}

}  // namespace engine::anim
