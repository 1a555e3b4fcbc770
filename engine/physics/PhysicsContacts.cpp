// Trigger contacts: gathered from Bullet's manifolds after a step, and told to the components
// of both sides as begin, stay and end.

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/physics/internal/PhysicsImpl.h"

namespace engine {

using phys::BodyRec;
using phys::BodyState;
using phys::ColliderRec;
using phys::CompoundProxy;
using phys::ProxyBase;
using phys::ProxyKind;
using phys::ProxyOf;

namespace {

// Contact points within this distance count as touching; Bullet keeps points a little
// beyond contact, which must not count as an overlap.
constexpr float kTouchSlop = 1e-3f;

// The smaller id fills the high half, so the key does not depend on argument order: ids 7 and 3
// give (3 << 32) | 7 either way.
uint64_t KeyOf(const ColliderRec* a, const ColliderRec* b) {
    uint32_t lo = std::min(a->id, b->id), hi = std::max(a->id, b->id);
    return (static_cast<uint64_t>(lo) << 32) | hi;
}

}  // namespace

// Leaves `current` sorted by key with one entry per pair, which the merge in DispatchContacts
// relies on. On the way it stamps touchedAt with the step count on bodies that touch something
// solid.
void PhysicsWorld::Impl::GatherContacts() {
    current.clear();
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const ProxyBase* pa = ProxyOf(m->getBody0());
        const ProxyBase* pb = ProxyOf(m->getBody1());
        if (!pa || !pb) continue;
        // A dynamic body touching something solid.
        for (const auto& [p, other] : {std::pair{pa, pb}, std::pair{pb, pa}}) {
            if (p->kind != ProxyKind::Body) continue;
            // A trigger is not solid, so overlapping one leaves touchedAt alone.
            if (other->kind == ProxyKind::Collider && static_cast<const ColliderRec*>(other)->trigger) continue;
            for (int k = 0; k < points; ++k)
                if (m->getContactPoint(k).getDistance() <= kTouchSlop) {
                    const_cast<BodyRec*>(static_cast<const BodyRec*>(p))->touchedAt = steps;
                    break;
                }
        }
        if (pa->kind != ProxyKind::Collider && pb->kind != ProxyKind::Collider) continue;
        if (pa->kind == ProxyKind::Collider && pb->kind == ProxyKind::Collider) {
            auto* a = const_cast<ColliderRec*>(static_cast<const ColliderRec*>(pa));
            auto* b = const_cast<ColliderRec*>(static_cast<const ColliderRec*>(pb));
            // Two plain colliders make no pair; one trigger among the two is enough.
            if (!a->trigger && !b->trigger) continue;
            bool touching = false;
            for (int k = 0; k < points && !touching; ++k) touching = m->getContactPoint(k).getDistance() <= kTouchSlop;
            if (!touching) continue;
            // The lower id goes first, so a pair has the same a and b from step to step, whichever
            // way round Bullet holds the manifold.
            if (a->id > b->id) std::swap(a, b);
            current.push_back(Pair{KeyOf(a, b), a, b, false});
            continue;
        }
        // A trigger against a body or a group: each touching point names the child collider
        // (never one on the trigger's own body).
        const bool compoundFirst = pa->kind != ProxyKind::Collider;
        auto* trig = const_cast<ColliderRec*>(static_cast<const ColliderRec*>(compoundFirst ? pb : pa));
        // Anything that is not a Collider proxy is a compound, and the check above has ruled out
        // two of them, so exactly one side is the trigger candidate.
        auto* compound = static_cast<const CompoundProxy*>(compoundFirst ? pa : pb);
        if (!trig->trigger) continue;
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (pt.getDistance() > kTouchSlop) continue;
            // Index 0 belongs to the manifold's first body and index 1 to its second, so the
            // choice follows the side the compound is on.
            ColliderRec* a = compound->Child(compoundFirst ? pt.m_index0 : pt.m_index1);
            // Layers are tested per child, as children of one compound may differ. The null test
            // on trig->body keeps two colliders without a body from counting as parts of the same
            // one.
            if (!a || !LayersCollide(a->layer, trig->layer) || (trig->body && a->body == trig->body)) continue;
            ColliderRec* b = trig;
            if (a->id > b->id) std::swap(a, b);
            current.push_back(Pair{KeyOf(a, b), a, b, false});
        }
    }
    // Several points can name the same child, so three points on one collider push three equal
    // keys. Sorting makes them neighbours, which std::unique needs to cut them to one.
    std::sort(current.begin(), current.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    current.erase(std::unique(current.begin(), current.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                  current.end());
    haveCurrent = true;
}

// Binary search, so `pairs` must stay sorted by key. The pointer is into the vector and holds only
// until the list next changes.
PhysicsWorld::Impl::Pair* PhysicsWorld::Impl::FindPair(uint64_t key) {
    auto it = std::lower_bound(pairs.begin(), pairs.end(), key, [](const Pair& p, uint64_t k) { return p.key < k; });
    return (it != pairs.end() && it->key == key) ? &*it : nullptr;
}

// Each side hears of the other collider on its own object and, when its live body sits on a
// different object, there too. Sharing one object must not deliver the same event twice.
void PhysicsWorld::Impl::Deliver(Event kind, ColliderRec* a, ColliderRec* b) {
    // Taken before any hook runs; a later difference in either epoch shows that a hook changed
    // that side in the middle of delivery.
    const uint32_t ea = a->epoch, eb = b->epoch;
    // Begin and stay stop as soon as a hook disables either side; its end has gone out then.
    auto stillOn = [&] { return kind == Event::End || (a->epoch == ea && b->epoch == eb); };
    auto toObject = [&](SceneObject& obj, Collider& other) {
        if (!(obj.ComponentHooks() & Component::kContactHooks)) return;
        const auto& comps = obj.Components();
        for (size_t i = 0; i < comps.size(); ++i) {  // hooks may add components
            if (!stillOn()) return;
            Component* c = comps[i].get();
            if (!(c->HooksOfClass() & Component::kContactHooks) || !c->IsActiveAndEnabled()) continue;
            switch (kind) {
                case Event::Begin: c->OnContactBegin(other); break;
                case Event::Stay: c->OnContactStay(other); break;
                case Event::End: c->OnContactEnd(other); break;
            }
        }
    };
    auto toSide = [&](ColliderRec* self, ColliderRec* other) {
        SceneObject& obj = self->collider->object();
        toObject(obj, *other->collider);
        BodyRec* body = self->body;
        if (body && body->Live() && &body->rigidbody->object() != &obj)
            toObject(body->rigidbody->object(), *other->collider);
    };
    toSide(a, b);
    toSide(b, a);
}

// Walks the previous and the new pairs together, both sorted by key. With previous keys 5 and 8
// (both begun) and new keys 8 and 9, it queues an end for 5, a stay for 8 and a begin for 9, and
// keeps 8 and 9. Hooks run only after the walk is complete.
void PhysicsWorld::DispatchContacts() {
    Impl& m = *impl_;
    // One gather is dispatched once; a second call before the next gather does nothing.
    if (!m.haveCurrent) return;
    m.haveCurrent = false;
    m.events.clear();
    m.next.clear();
    using Event = Impl::Event;
    size_t i = 0, j = 0;
    auto& prev = m.pairs;
    auto& cur = m.current;
    while (i < prev.size() || j < cur.size()) {
        // A side may have gone since the gather. Skipping the new entry makes a pair known from
        // before fall through to the end branch, as if the two had parted.
        if (j < cur.size() && !(cur[j].a->live && cur[j].a->inWorld && cur[j].b->live && cur[j].b->inWorld)) {
            ++j;
            continue;
        }
        if (j == cur.size() || (i < prev.size() && prev[i].key < cur[j].key)) {
            // An end is owed only where a begin went out.
            if (prev[i].begun) m.events.push_back({Event::End, prev[i].key, prev[i].a, prev[i].b});
            ++i;
        } else if (i == prev.size() || cur[j].key < prev[i].key) {
            m.events.push_back({Event::Begin, cur[j].key, cur[j].a, cur[j].b});
            m.next.push_back(cur[j]);
            ++j;
        } else {
            if (prev[i].begun) m.events.push_back({Event::Stay, prev[i].key, prev[i].a, prev[i].b});
            // The old entry is kept, not the new one, because it carries `begun`; a gathered pair
            // always has it false.
            m.next.push_back(prev[i]);
            ++i;
            ++j;
        }
    }
    // Swapped in before the first hook, so that FindPair below searches the new set.
    m.pairs.swap(m.next);
    // Ends first, so leaving one trigger is heard before entering the next.
    for (Event kind : {Event::End, Event::Begin, Event::Stay}) {
        for (size_t k = 0; k < m.events.size(); ++k) {
            const Impl::PendingEvent e = m.events[k];
            if (e.kind != kind) continue;
            if (kind != Event::End) {
                // Looked up afresh for each event, since earlier hooks may have changed the list.
                // An end needs no lookup: its pair has already left the list.
                Impl::Pair* p = m.FindPair(e.key);
                if (!p) continue;  // a hook disabled one side; its end has been delivered
                if (kind == Event::Begin) {
                    // Set before delivery, as p may not outlive the hooks.
                    p->begun = true;
                    for (ColliderRec* side : {e.a, e.b})
                        if (side->body && side->body->state == BodyState::Simulated) side->body->Wake();
                }
            }
            m.Deliver(kind, e.a, e.b);
        }
    }
}

}  // namespace engine
