/*
 * Turns Bullet's contact manifolds into events for the moment two colliders begin to touch. After
 * a step, Collect maps contact points to collider pairs, compares them with the pairs already
 * known and queues an event for each new one; Deliver later sends the queue to the objects on both
 * sides. A pair is known by its entry in touching_ and by its key in the touching list of both
 * colliders, and these must change together. Step numbers, not removal, decide whether a pair has
 * parted.
 */
#include "engine/physics/Contacts.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/World.h"

namespace engine::physics_internal {
namespace {

// A pair counts as touching once its closest points are this near (Bullet keeps points a little apart).
constexpr float kTouchSlop = 0.01f;

// The velocity a body came into the step with: after the step a landing has already been absorbed.
Vec3 VelocityOf(const ObjectTag* tag) {
    // Static and kinematic sides count as standing still, so a moving kinematic body adds nothing
    // to the relative velocity.
    if (!tag || !tag->body || tag->body->IsKinematic())
        return Vec3(0);
    return tag->body->State().stepStartVelocity;
}
// Touching: near enough, or pushed apart by the solver in this step (a fast body stopped just short).
bool Touching(const btManifoldPoint& p) {
    // A gap of 0.03 with no impulse is not touching; the same gap with an impulse of 2 is.
    return p.getDistance() <= kTouchSlop || p.getAppliedImpulse() > 0;
}
bool IsDynamic(const ObjectTag* tag) {
    return tag && tag->body && !tag->body->IsKinematic();
}

}  // namespace

Collider* World::ColliderOf(const btCollisionObject* object, int childIndex) {
    const auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
    if (!tag)
        return nullptr;
    // A tag naming a collider settles it; otherwise the tag stands for a body, and the child index
    // picks from its solids, whose order must therefore match the compound's children. An index
    // out of range falls back to the first solid.
    if (tag->collider)
        return tag->collider;
    if (!tag->body)
        return nullptr;
    const auto& solids = tag->body->State().solids;
    if (solids.empty())
        return nullptr;
    if (solids.size() == 1)
        return solids[0];
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < solids.size())
        return solids[static_cast<size_t>(childIndex)];
    return solids[0];
}

// Tells whether a missing contact can be put down to sleep, since Collect skips manifolds whose
// sides are both inactive and lastSeen stops advancing.
bool ContactTracker::AsleepThroughout(const Collider* c, uint64_t lastSeen) const {
    const Rigidbody* body = c->State().body;
    if (!body)
        return true;  // static colliders never move
    if (body->IsKinematic())
        return false;
    const auto& s = body->State();
    // Asleep by the step after the last contact, and not woken since, except in the current step.
    // With lastSeen 10 and sleptAt 11, a wake at 50 still passes when step_ is 50, but a wake at
    // 30 does not.
    return s.sleptAt <= lastSeen + 1 && (s.wokeAt < s.sleptAt || s.wokeAt >= step_);
}

// Drops all pairs of the given colliders without sending anything; if they still touch, the next
// Collect that finds them starts the pair anew.
void ContactTracker::Forget(const std::vector<Collider*>& colliders) {
    for (Collider* c : colliders) {
        // The list is taken out first, so c's side is emptied at once and only the other
        // collider's list needs a key erased per pair.
        const auto keys = std::move(c->State().touching);
        c->State().touching.clear();
        for (const auto& [a, b] : keys) {
            auto it = touching_.find(PairKey{a, b});
            if (it == touching_.end())
                continue;
            Collider* other = it->second.a == c ? it->second.b : it->second.a;
            std::erase(other->State().touching, std::pair{a, b});
            touching_.erase(it);
        }
    }
}

void ContactTracker::ErasePair(PairMap::iterator it) {
    const std::pair key{it->first.a, it->first.b};
    std::erase(it->second.a->State().touching, key);
    std::erase(it->second.b->State().touching, key);
    touching_.erase(it);
}

void ContactTracker::Collect(btDispatcher& dispatcher, uint64_t step) {
    // Set before anything else because AsleepThroughout compares wake times with it.
    step_ = step;
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0)
            continue;
        // Bullet leaves a pair whose sides both sleep as it was.
        if (!m->getBody0()->isActive() && !m->getBody1()->isActive())
            continue;
        const auto* tagA = static_cast<const ObjectTag*>(m->getBody0()->getUserPointer());
        const auto* tagB = static_cast<const ObjectTag*>(m->getBody1()->getUserPointer());
        // No one hears this pair begin, so it is not followed (a ragdoll's bones on the ground).
        if (!tagA || !tagB || !(tagA->heard || tagB->heard))
            continue;
        // A manifold may hold the points of several child pairs of a compound: each pair on its own.
        Collider* lastA = nullptr;
        Collider* lastB = nullptr;
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            if (!Touching(pt))
                continue;
            Collider* a = World::ColliderOf(m->getBody0(), pt.m_index0);
            Collider* b = World::ColliderOf(m->getBody1(), pt.m_index1);
            // Points of one pair often follow each other, so a repeat of the last pair is skipped
            // before the map lookup.
            if (!a || !b || a == b || (a == lastA && b == lastB))
                continue;
            lastA = a;
            lastB = b;
            const bool trigger = a->IsTrigger() || b->IsTrigger();
            // A trigger pair needs a body of any kind on one side; a solid pair needs one that is
            // not kinematic. A kinematic body thus sets off a trigger but gets no contact from a
            // static wall.
            if (trigger ? (!tagA->body && !tagB->body) : (!IsDynamic(tagA) && !IsDynamic(tagB)))
                continue;
            // Ordering the ids makes one key whichever side Bullet puts first: 7 and 3 give {3, 7}
            // both ways.
            const PairKey key{std::min(a->InstanceId(), b->InstanceId()),
                              std::max(a->InstanceId(), b->InstanceId())};
            auto [entry, inserted] = touching_.try_emplace(key, PairState{step_, a, b});
            if (inserted) {
                a->State().touching.emplace_back(key.a, key.b);
                b->State().touching.emplace_back(key.a, key.b);
            }
            // Read before it is overwritten, as the test below needs the earlier step. Seen at 10
            // and again at 12, the pair goes on; seen next at 13, it begins again unless both
            // sides slept. A second manifold of the same pair in one step finds lastSeen equal to
            // step_ and adds no event.
            const uint64_t lastSeen = entry->second.lastSeen;
            entry->second.lastSeen = step_;
            // Bullet drops a compound child's contact for a step now and then while it rests: a pair
            // ends only after two steps apart, or stays while both sides slept.
            if (!inserted &&
                (lastSeen + 2 >= step_ || (AsleepThroughout(a, lastSeen) && AsleepThroughout(b, lastSeen))))
                continue;
            PendingContact ev;
            // Holds both objects until delivery, so one let go by an earlier callback still exists
            // when its event is reached.
            ev.keepA = a->Object()->shared_from_this();
            ev.keepB = b->Object()->shared_from_this();
            ev.a = a;
            ev.b = b;
            ev.trigger = trigger;
            if (!trigger) {
                Vec3 impulse(0);
                // Starting at p loses nothing: an earlier touching point of this pair would have
                // registered it already, and this line would not be reached.
                for (int q = p; q < points; ++q) {
                    const btManifoldPoint& cp = m->getContactPoint(q);
                    if (!Touching(cp) || World::ColliderOf(m->getBody0(), cp.m_index0) != a ||
                        World::ColliderOf(m->getBody1(), cp.m_index1) != b)
                        continue;
                    const Vec3 n = FromBt(cp.m_normalWorldOnB);
                    ev.pointsOnA.push_back(
                        {FromBt((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f), n,
                         cp.getDistance()});
                    // Bullet's normal points from B towards A, so the sum is the push on A.
                    impulse += n * cp.getAppliedImpulse();
                }
                ev.impulseOnA = impulse;
                ev.relativeVelocityA = VelocityOf(tagA) - VelocityOf(tagB);
            }
            pending_.push_back(std::move(ev));
        }
    }
    // Parted pairs linger until this sweep, every 64 steps; that does no harm to events, since a
    // return is judged by lastSeen. The condition mirrors the one above, so a pair that would
    // still count as going on is kept.
    if (step_ % 64 == 0) {
        for (auto it = touching_.begin(); it != touching_.end();) {
            const PairState& p = it->second;
            const bool apart = p.lastSeen + 2 < step_ &&
                               !(AsleepThroughout(p.a, p.lastSeen) && AsleepThroughout(p.b, p.lastSeen));
            if (apart)
                ErasePair(it++);
            else
                ++it;
        }
    }
}

void ContactTracker::Deliver(Engine& engine) {
    if (pending_.empty())
        return;
    // Callbacks run during the loop, so it walks its own list and leaves pending_ free to change.
    auto events = std::move(pending_);
    pending_.clear();
    auto bodyObjectOf = [](Collider* c) -> SceneObject* {
        Rigidbody* body = c->State().body;
        // Null when the body sits on the collider's own object, which would otherwise be told
        // twice.
        if (!body || !body->Object() || body->Object() == c->Object())
            return nullptr;
        return body->Object();
    };
    for (const PendingContact& ev : events) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = side == 0 ? ev.a : ev.b;
            Collider* other = side == 0 ? ev.b : ev.a;
            SceneObject* targets[2] = {self->Object(), bodyObjectOf(self)};
            if (ev.trigger) {
                for (SceneObject* t : targets) {
                    if (t)
                        engine.SendContact(*t, *other);
                }
                continue;
            }
            Contact contact;
            contact.thisCollider = self;
            contact.collider = other;
            contact.object = other->Object();
            contact.body = other->State().body;
            contact.points = ev.pointsOnA;
            contact.relativeVelocity = ev.relativeVelocityA;
            contact.impulse = ev.impulseOnA;
            // The event is stored as seen from A; for B the normals, velocity and impulse change
            // sign, while positions and distances stay.
            if (side == 1) {
                for (auto& p : contact.points)
                    p.normal = -p.normal;
                contact.relativeVelocity = -contact.relativeVelocity;
                contact.impulse = -contact.impulse;
            }
            for (SceneObject* t : targets) {
                if (t)
                    engine.SendContact(*t, contact);
            }
        }
    }
}

}  // namespace engine::physics_internal
