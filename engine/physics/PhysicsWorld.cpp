/*
 * Mirrors registered colliders, bodies and hinge joints into a Box2D world, steps it, writes the
 * poses back to the transforms and delivers enter, stay and exit callbacks. Most registrations and
 * setting changes just set dirty_; Reconcile later rebuilds what differs. PhysicsStep keeps a
 * fixed order: CatchUp matches Box2D to the transforms, Step simulates, and DeliverStepEvents runs
 * game code once Box2D has finished, since its world is locked during a step. ColliderState ties a
 * collider to its fixtures, and FixtureData leads Box2D callbacks back to the collider. Queries
 * use queryList and queryIndex instead of Box2D.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/CompositeCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/QueryIndex.h"
#include "engine/physics/Rigidbody2D.h"

namespace hamroll {
namespace {

constexpr Vector2 kDefaultGravity{0, -9.81f};
// Box2D keeps polygons and chains this far apart; shapes are built smaller by it so that
// bodies rest on each other's authored outlines.
constexpr float kSkin = b2_polygonRadius;
// Solver passes per step: more of them make contacts and joints stiffer and cost more time.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

b2Vec2 B2(Vector2 v) { return {v.x, v.y}; }
Vector2 V2(b2Vec2 v) { return {v.x, v.y}; }

// Angles above 180 become negative, so 270 degrees gives -90, about -1.571 radians.
float AngleRadians(const Quaternion& q) {
    float deg = q.AngleZDegrees();
    if (deg > 180) deg -= 360;
    return deg * Mathf::Deg2Rad;
}

// The frame of a Box2D body, which has no scale. Multiplying by its inverse therefore leaves the
// object's scale in the relative matrix, from where it goes into the fixture's points.
Matrix4x4 Pose(Vector2 p, float angleRad) {
    return Matrix4x4::TRS({p.x, p.y, 0}, Quaternion::AngleZ(angleRad * Mathf::Rad2Deg), {1, 1, 1});
}

// Inverse of the x-y part of a transform. Objects placed from map files carry a z scale of 0,
// which leaves the full 3D inverse undefined; the plane needs only x and y.
Matrix4x4 InversePlanar(const Matrix4x4& m) {
    const float a = m.At(0, 0), b = m.At(0, 1), c = m.At(1, 0), d = m.At(1, 1);
    const float det = a * d - b * c;
    Matrix4x4 r = Matrix4x4::Identity();
    // A transform flattened to no area has no inverse in the plane; identity is returned instead
    // of dividing by almost nothing.
    if (std::fabs(det) < 1e-12f) return r;
    r.At(0, 0) = d / det;
    r.At(0, 1) = -b / det;
    r.At(1, 0) = -c / det;
    r.At(1, 1) = a / det;
    const float tx = m.At(0, 3), ty = m.At(1, 3);
    // The inverse has to undo the translation after the scale and turn: for a scale of 2 and a
    // translation of 6 this is -(0.5 * 6) = -3, so that 6 maps back to 0.
    r.At(0, 3) = -(r.At(0, 0) * tx + r.At(0, 1) * ty);
    r.At(1, 3) = -(r.At(1, 0) * tx + r.At(1, 1) * ty);
    return r;
}

// Relative matrices are recomputed from world transforms and come out slightly different as a body
// moves. The tolerance keeps that rounding from rebuilding fixtures.
bool MatrixNear(const Matrix4x4& a, const Matrix4x4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::fabs(a.m[c][r] - b.m[c][r]) > 1e-5f) return false;
    return true;
}

// Moves every edge of a closed outline (solid on its left) inwards by r.
std::vector<Vector2> OffsetInward(const std::vector<Vector2>& loop, float r) {
    const size_t n = loop.size();
    std::vector<Vector2> out(n);
    for (size_t i = 0; i < n; ++i) {
        const Vector2 prev = loop[(i + n - 1) % n], cur = loop[i], next = loop[(i + 1) % n];
        const Vector2 e1 = (cur - prev).Normalized(), e2 = (next - cur).Normalized();
        const Vector2 n1{e1.y, -e1.x}, n2{e2.y, -e2.x};  // outward
        // Shifting the corner along n1 + n2, scaled by this value, moves both edges by exactly r.
        // At the corner (1, 0) of a unit square the normals are (0, -1) and (1, 0), their dot
        // product is 0, and the corner goes to (1 - r, r).
        const float denom = 1 + Vector2::Dot(n1, n2);
        // Opposite normals mean the outline doubles back on itself. The shared shift would then
        // grow without bound, so the corner follows the first edge alone.
        out[i] = denom < 1e-3f ? cur - n1 * r : cur - (n1 + n2) * (r / denom);
    }
    return out;
}

// Smallest width of a convex polygon, across any of its edges.
float MinWidth(const ConvexShape& s) {
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < s.count; ++i) {
        const Vector2 e = (s.vertices[(i + 1) % s.count] - s.vertices[i]).Normalized();
        // The left of an edge is its inside, which relies on the vertices running
        // counter-clockwise.
        const Vector2 inward{-e.y, e.x};
        // The farthest vertex gives the width across this edge, and the smallest over the edges
        // wins: a 2 by 1 box measures 1, 2, 1, 2 and returns 1.
        float far = 0;
        for (int k = 0; k < s.count; ++k) far = std::max(far, Vector2::Dot(inward, s.vertices[k] - s.vertices[i]));
        best = std::min(best, far);
    }
    return best;
}

// A box turned by 90 degrees still passes and one turned by 30 does not. Rounded shapes are
// refused because Reconcile keeps nothing but the bounds of what passes.
bool AxisAlignedBox(const ConvexShape& s) {
    if (s.count != 4 || s.radius != 0) return false;
    for (int i = 0; i < 4; ++i) {
        const Vector2 e = s.vertices[(i + 1) % 4] - s.vertices[i];
        if (std::fabs(e.x) > 1e-4f && std::fabs(e.y) > 1e-4f) return false;
    }
    return true;
}

// A root has depth 0. Sorting by this value places parents before their children.
int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

// What a fixture's user data points at.
struct FixtureData {
    Collider2D* collider = nullptr;
    int layer = 0;
    bool oneWay = false;
    Vector2 up{0, 1};
    // Cosine of half the surface arc, so PreSolve can compare it with a dot product directly: an
    // arc of 180 degrees gives about 0, one of 90 about 0.707.
    float cosHalfArc = 0;
};

// What the world remembers about one collider: the body carrying its fixtures and the inputs they
// were built from. Reconcile compares these with the present values to decide on a rebuild. The
// host is either the body of hostRigidbody or ownBody.
struct ColliderState {
    Collider2D* collider = nullptr;
    b2Body* host = nullptr;     // carries the fixtures
    b2Body* ownBody = nullptr;  // static body of a collider without a Rigidbody2D
    Rigidbody2D* hostRigidbody = nullptr;
    std::vector<b2Fixture*> fixtures;
    // Fixtures keep this address as user data, so it has to stay put and outlive them; a separate
    // allocation holds it still even if the state is moved.
    std::unique_ptr<FixtureData> data = std::make_unique<FixtureData>();
    // From the collider's space to the host body's, as used in the last build.
    Matrix4x4 relative = Matrix4x4::Zero();
    std::uint64_t stamp = 0;
    int layer = -1;
    // The pose last given to ownBody; a difference from the transform means the collider has
    // moved.
    Vector3 ownPosition;
    Quaternion ownRotation;
    // What the world last caught up with: the shape, the layer (the transform: notedVersion).
    std::uint64_t seenGeometry = 0;
    int seenLayer = -1;
    bool merged = false;
    // Separate from having fixtures: a collider whose shapes were all left out counts as built and
    // is not tried again until something changes.
    bool built = false;
    bool warned = false;
};

struct BodyEntry {
    Rigidbody2D* body;
    Rigidbody2D* carrier;  // the nearest body above it in the hierarchy
    int depth;
    int carrierIndex = -1;  // the carrier's place in the order, if it has one
};

// Everything between two colliders in one step; contacts of their several fixtures are merged into
// one pair, so game code gets one callback per pair.
struct Pair {
    Ref<Collider2D> a, b;  // a joined the world first
    bool trigger = false;
    std::vector<ContactPoint2D> points;  // normals from a towards b
    Vector2 beginVelocity;               // b's velocity minus a's when the contact began
    bool hasBeginVelocity = false;
    Vector2 velocity;                    // the same, now
};

using PairKey = std::pair<std::uint64_t, std::uint64_t>;

enum class EventKind { Enter, Stay, Exit };

// A self-contained snapshot. It is delivered after the pairs were collected, when earlier
// callbacks may already have destroyed a collider, so it holds Refs and its own contact list.
struct Event {
    EventKind kind;
    bool trigger;
    Ref<Collider2D> self, other;
    Vector2 relativeVelocity;
    std::vector<ContactPoint2D> contacts;  // normals towards self
};

}  // namespace

// Holds the Box2D world and the bookkeeping around it. It is itself the contact filter, contact
// listener and destruction listener, so those callbacks work directly on the sets and maps below.
struct PhysicsWorld::Impl : public b2ContactFilter, public b2ContactListener, public b2DestructionListener {
    PhysicsWorld& owner;
    std::unique_ptr<b2World> world;
    b2Body* ground = nullptr;
    Vector2 gravity = kDefaultGravity;
    // One row per layer, one bit per partner, kept symmetric: ignoring 3 and 5 sets bit 5 in row 3
    // and bit 3 in row 5.
    std::array<std::uint32_t, 32> ignore{};
    bool refilterAll = false;

    // Starts at 1 because an order_ of 0 marks a collider as not registered.
    std::uint64_t nextOrder = 1;
    std::vector<Collider2D*> colliders;  // registration order; null once removed
    std::unordered_map<const Collider2D*, ColliderState> states;
    std::vector<Rigidbody2D*> bodies;
    std::vector<BodyEntry> bodyOrder;  // parents before children
    std::vector<b2Transform> before;   // per bodyOrder entry: where the step found it
    std::vector<HingeJoint2D*> joints;
    std::vector<Collider2D*> queryList;
    std::uint64_t queryGeneration = 0;  // grows whenever queryList's contents change
    QueryIndex queryIndex;
    // The pairs of the last step, keyed by joining order with the lower first. The sorted map
    // makes the order of events the same on every run, which pointer keys would not.
    std::map<PairKey, Pair> touching;
    // Transform::LastVersion() when the colliders' transforms were last matched: any collider
    // whose transform's world version is above it has moved since.
    std::uint64_t notedVersion = 0;

    // One-way contacts: waiting for their first solve, and those let through until they end.
    std::unordered_set<b2Contact*> undecided, passing;
    // Recorded as a contact starts, before the solver changes the velocities, so that Enter events
    // can report the speed of impact.
    std::unordered_map<b2Contact*, Vector2> beginVelocity;

    explicit Impl(PhysicsWorld& o) : owner(o) { MakeWorld(); }

    void MakeWorld() {
        world = std::make_unique<b2World>(B2(gravity));
        // A room holds a few dozen bodies, most of them driven every frame; never sleeping
        // keeps every body answering to changed ground, teleports and carrying platforms.
        world->SetAllowSleeping(false);
        world->SetContactFilter(this);
        world->SetContactListener(this);
        world->SetDestructionListener(this);
        b2BodyDef def;
        // A static body at the origin. Hinges without a connected body hang on it, and BodyCount
        // leaves it out.
        ground = world->CreateBody(&def);
    }

    static FixtureData* Data(b2Fixture* f) { return reinterpret_cast<FixtureData*>(f->GetUserData().pointer); }

    // ---- Box2D callbacks (no game code runs in here) ----

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // One row is enough, since IgnoreLayerCollision writes both. Box2D keeps its answer for an
        // existing contact, so a change of layer or ignored pairs needs Refilter to be asked
        // again.
        const FixtureData* da = Data(a);
        const FixtureData* db = Data(b);
        if (!da || !db) return true;
        return (ignore[da->layer & 31] & (1u << (db->layer & 31))) == 0;
    }

    void BeginContact(b2Contact* c) override {
        b2Body* ba = c->GetFixtureA()->GetBody();
        b2Body* bb = c->GetFixtureB()->GetBody();
        // In Box2D's fixture order, B minus A; CollectPairs turns the sign when it swaps the
        // colliders.
        beginVelocity[c] = V2(bb->GetLinearVelocity() - ba->GetLinearVelocity());
        const FixtureData* da = Data(c->GetFixtureA());
        const FixtureData* db = Data(c->GetFixtureB());
        // Sensor contacts are not solved, so PreSolve would never decide on them.
        if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) return;
        if ((da && da->oneWay) || (db && db->oneWay)) undecided.insert(c);
    }

    void EndContact(b2Contact* c) override {
        // Box2D reuses the memory of ended contacts. An address left in passing could let an
        // unrelated later contact through.
        undecided.erase(c);
        passing.erase(c);
        beginVelocity.erase(c);
    }

    void PreSolve(b2Contact* c, const b2Manifold*) override {
        // Box2D enables a contact again at each update, so one that is let through has to be
        // disabled every step.
        if (passing.count(c)) {
            c->SetEnabled(false);
            return;
        }
        // The decision falls once, at the first solve. A body that has landed is not dropped later
        // because it starts to move upwards.
        if (!undecided.erase(c)) return;
        const FixtureData* da = Data(c->GetFixtureA());
        const bool platformIsA = da && da->oneWay;
        const FixtureData* platform = platformIsA ? da : Data(c->GetFixtureB());
        b2Body* platformBody = platformIsA ? c->GetFixtureA()->GetBody() : c->GetFixtureB()->GetBody();
        b2Body* otherBody = platformIsA ? c->GetFixtureB()->GetBody() : c->GetFixtureA()->GetBody();
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        // Box2D's normal points from fixture A to B; here it has to point from the platform to the
        // other body.
        const Vector2 towardsOther = platformIsA ? V2(wm.normal) : -V2(wm.normal);
        const b2Vec2 at = c->GetManifold()->pointCount > 0 ? wm.points[0] : otherBody->GetWorldCenter();
        const Vector2 relative = V2(otherBody->GetLinearVelocityFromWorldPoint(at) - platformBody->GetLinearVelocityFromWorldPoint(at));
        // Landing on top gives a dot product of 1 and counts as the surface. With an arc of 180
        // degrees a side hit gives 0, which is not above the margin, so the body passes.
        const bool facesSurface = Vector2::Dot(towardsOther, platform->up) > platform->cosHalfArc + 1e-3f;
        // Measured relative to the platform, so a moving platform is allowed for: falling onto it
        // at (0, -3) gives -3 with up at (0, 1), and the contact stays solid.
        const bool risingThrough = Vector2::Dot(relative, platform->up) > 1e-3f;
        if (!facesSurface || risingThrough) {
            // Stays in the set until EndContact, so a body halfway through is not pushed out when
            // it begins to fall.
            passing.insert(c);
            c->SetEnabled(false);
        }
    }

    void SayGoodbye(b2Joint* joint) override {
        // Box2D calls this when a joint goes down with one of its bodies. Clearing the pointer
        // prevents later use of freed memory, and dirty_ asks for a new joint.
        if (auto* hinge = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer)) {
            hinge->joint_ = nullptr;
            hinge->dirty_ = true;
        }
    }

    // Nothing to do, because the code that destroys a single body first calls DestroyFixtures for
    // the colliders on it.
    void SayGoodbye(b2Fixture*) override {}

    // ---- bodies ----

    void EnsureBody(Rigidbody2D& rb) {
        Transform& t = rb.transform();
        const Vector3 pos = t.position();
        const Quaternion rot = t.rotation();
        if (!rb.body_) {
            b2BodyDef def;
            def.type = rb.bodyType_ == Rigidbody2D::BodyType::Dynamic     ? b2_dynamicBody
                       : rb.bodyType_ == Rigidbody2D::BodyType::Kinematic ? b2_kinematicBody
                                                                          : b2_staticBody;
            def.position = B2(pos);
            def.angle = AngleRadians(rot);
            def.linearVelocity = B2(rb.velocity_);
            def.angularVelocity = rb.angularVelocity_ * Mathf::Deg2Rad;
            def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
            rb.body_ = world->CreateBody(&def);
            // The pose both sides agree on. Without recording it, the next comparison would take
            // the unchanged transform for a teleport.
            rb.writtenPosition_ = pos;
            rb.writtenRotation_ = rot;
            rb.propertiesDirty_ = true;
            rb.massDirty_ = true;
        } else if (!(pos == rb.writtenPosition_) || !(rot == rb.writtenRotation_)) {
            // Moved by the game (or with its parent): teleport.
            rb.body_->SetTransform(B2(pos), AngleRadians(rot));
            rb.body_->SetAwake(true);
            rb.writtenPosition_ = pos;
            rb.writtenRotation_ = rot;
        }
        // A new body passes through here too, since it was marked just above; settings absent from
        // its definition are applied this way.
        if (rb.propertiesDirty_) {
            b2Body* b = rb.body_;
            const b2BodyType type = rb.bodyType_ == Rigidbody2D::BodyType::Dynamic     ? b2_dynamicBody
                                    : rb.bodyType_ == Rigidbody2D::BodyType::Kinematic ? b2_kinematicBody
                                                                                       : b2_staticBody;
            if (b->GetType() != type) b->SetType(type);
            b->SetGravityScale(rb.gravityScale_);
            b->SetFixedRotation(rb.freezeRotation_);
            b->SetLinearDamping(rb.drag_);
            b->SetAngularDamping(rb.angularDrag_);
            if (b->IsEnabled() != rb.simulated_) b->SetEnabled(rb.simulated_);
            rb.propertiesDirty_ = false;
        }
    }

    void ApplyMass(Rigidbody2D& rb) {
        // Cleared before the early return, or a kinematic body would count as changed at every
        // step.
        rb.massDirty_ = false;
        b2Body* b = rb.body_;
        if (!b || b->GetType() != b2_dynamicBody) return;
        // Box2D first derives mass, centre and inertia from the fixtures' densities; mass and
        // inertia are then scaled to the wanted mass. If the densities give mass 4 and inertia 2
        // and mass_ is 8, the factor is 2 and the inertia becomes 4.
        b->ResetMassData();
        b2MassData md;
        b->GetMassData(&md);
        const float factor = md.mass > 0 ? rb.mass_ / md.mass : 1;
        md.mass = rb.mass_;
        md.I *= factor;
        b->SetMassData(&md);
    }

    // ---- fixtures ----

    void DestroyFixtures(ColliderState& st) {
        // The host must still exist here, so fixtures go before the body that carries them.
        for (b2Fixture* f : st.fixtures) st.host->DestroyFixture(f);
        st.fixtures.clear();
        // Losing fixtures changes the centre and inertia of the body. The comparison makes sure
        // the host is still that body's current one.
        if (st.hostRigidbody && st.hostRigidbody->body_ == st.host) st.hostRigidbody->massDirty_ = true;
        st.host = nullptr;
        st.hostRigidbody = nullptr;
        st.built = false;
    }

    void DestroyOwnBody(ColliderState& st) {
        if (!st.ownBody) return;
        // Destroying the body would free its fixtures as well and leave dead pointers in the list,
        // so they are removed first.
        if (st.host == st.ownBody) DestroyFixtures(st);
        world->DestroyBody(st.ownBody);
        st.ownBody = nullptr;
    }

    void Warn(ColliderState& st, const std::string& what) {
        if (st.warned) return;
        st.warned = true;
        Log::Warning("physics: collider on \"", st.collider->gameObject().name(), "\": ", what);
    }

    // Replaces the collider's fixtures: each contact shape or loop is brought into the host's
    // space and becomes a circle, polygon or chain. DestroyFixtures clears the host fields, so
    // they are set after it. The inputs are recorded even if shapes are left out, which keeps a
    // hopeless shape from being rebuilt on each pass.
    void BuildFixtures(ColliderState& st, b2Body* host, Rigidbody2D* rb, const Matrix4x4& rel) {
        DestroyFixtures(st);
        Collider2D& c = *st.collider;
        st.host = host;
        st.hostRigidbody = rb;
        st.relative = rel;
        st.stamp = c.GeometryStamp();
        st.built = true;
        const ColliderGeometry& g = c.LocalGeometry();
        b2FixtureDef def;
        def.friction = c.friction();
        def.restitution = c.bounciness();
        def.density = c.density();
        def.isSensor = c.isTrigger();
        // The collider's fixtures share one FixtureData, so Reconcile can change the one-way
        // settings without building them again.
        def.userData.pointer = reinterpret_cast<uintptr_t>(st.data.get());
        for (const ConvexShape& local : g.contactShapes) {
            const ConvexShape s = local.Transformed(rel);
            if (s.count == 1) {
                if (s.radius < 2 * b2_linearSlop) { Warn(st, "circle too small for contacts; left out"); continue; }
                b2CircleShape circle;
                circle.m_p = B2(s.vertices[0]);
                // The full radius is used: the skin applies to polygons and chains, not to
                // circles.
                circle.m_radius = s.radius;
                def.shape = &circle;
                st.fixtures.push_back(host->CreateFixture(&def));
            } else if (s.count >= 3) {
                const float width = MinWidth(s);
                if (width < 4 * b2_linearSlop) { Warn(st, "shape too thin for contacts; left out"); continue; }
                std::vector<Vector2> pts(s.vertices.begin(), s.vertices.begin() + s.count);
                // Limiting the shift to a quarter of the width leaves a thin shape at least half
                // as wide as it was.
                pts = OffsetInward(pts, std::min(kSkin, width * 0.25f));
                b2Vec2 verts[b2_maxPolygonVertices];
                for (size_t i = 0; i < pts.size(); ++i) verts[i] = B2(pts[i]);
                b2PolygonShape poly;
                poly.Set(verts, static_cast<int32>(pts.size()));
                def.shape = &poly;
                st.fixtures.push_back(host->CreateFixture(&def));
            }
        }
        const float det = rel.At(0, 0) * rel.At(1, 1) - rel.At(0, 1) * rel.At(1, 0);
        for (const std::vector<Vector2>& localLoop : g.contactLoops) {
            std::vector<Vector2> pts;
            for (Vector2 p : localLoop) pts.push_back(rel.MultiplyPoint(p));
            // Mirroring, such as a scale of (-1, 1) with determinant -1, reverses the direction of
            // the outline. Turning it back keeps the solid side on the left, as OffsetInward
            // expects.
            if (det < 0) std::reverse(pts.begin(), pts.end());
            pts = OffsetInward(pts, kSkin);
            // Checked after the shift, because moving the outline inwards can shorten its edges,
            // and Box2D does not accept loop points that nearly coincide.
            bool ok = pts.size() >= 3;
            for (size_t i = 0; ok && i < pts.size(); ++i)
                ok = (pts[(i + 1) % pts.size()] - pts[i]).Magnitude() > 2 * b2_linearSlop;
            if (!ok) { Warn(st, "an outline piece is too small for contacts; left out"); continue; }
            std::vector<b2Vec2> verts;
            for (Vector2 p : pts) verts.push_back(B2(p));
            b2ChainShape chain;
            chain.CreateLoop(verts.data(), static_cast<int32>(verts.size()));
            def.shape = &chain;
            // CreateFixture copies the shape, so the chain and its points may go out of scope
            // here.
            st.fixtures.push_back(host->CreateFixture(&def));
        }
        st.layer = -1;  // filter data set below
        if (rb) rb->massDirty_ = true;
    }

    // ---- catching up with the components ----

    void Compact() {
        // Unregister leaves null entries behind. They are dropped first because the loops of
        // Reconcile use their entries without a check.
        std::erase(colliders, nullptr);
        std::erase(bodies, nullptr);
        std::erase(joints, nullptr);
    }

    // Whether anything the bodies and fixtures are built from changed since the last catch-up:
    // the structure (registrations, settings: MarkDirty), a transform, a shape, a layer.
    bool Changed() {
        if (owner.dirty_) return true;
        for (Rigidbody2D* rb : bodies)
            if (!rb || rb->propertiesDirty_ || rb->massDirty_ || rb->seenTransform_ != rb->transform().worldVersion()) return true;
        // World versions come from one growing counter, so a single number serves all colliders:
        // with notedVersion at 120, a collider at 125 has moved since.
        for (const auto& [c, st] : states)
            if (c->transform().worldVersion() > notedVersion || st.seenGeometry != c->GeometryStamp() ||
                st.seenLayer != c->gameObject().layer())
                return true;
        return false;
    }

    // Notes the transforms as they are now as matched.
    void NoteTransforms() {
        for (Rigidbody2D* rb : bodies)
            if (rb) rb->seenTransform_ = rb->transform().worldVersion();
        notedVersion = Transform::LastVersion();
    }

    // Brings the Box2D side up to date, when something changed.
    void CatchUp() {
        if (Changed()) Reconcile();
    }

    // The order matters. Bodies come first, because colliders need a host; composites get their
    // members before fixtures are built from them; mass is set once the fixtures exist; joints
    // come last, because they need their bodies. What this pass itself changed is noted at the
    // end, so it does not count as a new change at the next step.
    void Reconcile() {
        Compact();
        for (Rigidbody2D* rb : bodies) EnsureBody(*rb);

        // Which colliders merge into which composite, and their shapes in its space.
        std::map<std::uint64_t, std::vector<Collider2D*>> members;
        for (Collider2D* c : colliders) {
            ColliderState& st = states[c];
            CompositeCollider2D* comp = c->composite();
            // A collider joins its composite only while that is registered; otherwise it keeps
            // fixtures of its own.
            st.merged = comp != nullptr && comp->order_ != 0;
            c->mergedInto_ = st.merged ? comp : nullptr;
            if (st.merged) members[comp->order_].push_back(c);
        }
        // A second pass, since a composite may have joined before some of its members.
        for (Collider2D* c : colliders) {
            auto* comp = dynamic_cast<CompositeCollider2D*>(c);
            if (!comp) continue;
            // Indexing gives an empty list to a composite without members, so SetMembers still
            // runs and clears what it held before.
            const auto& list = members[comp->order_];
            const Matrix4x4 toComposite = InversePlanar(comp->transform().localToWorldMatrix());
            std::vector<Rect> rects;
            std::vector<ConvexShape> polygons;
            for (Collider2D* m : list) {
                const Matrix4x4 rel = toComposite * m->transform().localToWorldMatrix();
                for (const ConvexShape& s : m->LocalGeometry().contactShapes) {
                    ConvexShape t = s.Transformed(rel);
                    if (AxisAlignedBox(t)) rects.push_back(t.Bounds());
                    else polygons.push_back(t);
                }
            }
            comp->SetMembers(static_cast<int>(list.size()), std::move(rects), std::move(polygons));
        }

        std::vector<Collider2D*> queried;
        for (Collider2D* c : colliders) {
            ColliderState& st = states[c];
            if (st.merged) {
                // This already removes fixtures on the collider's own body; a host still set
                // afterwards belongs to a Rigidbody2D.
                DestroyOwnBody(st);
                if (st.host) DestroyFixtures(st);
                continue;
            }
            Rigidbody2D* rb = c->attachedRigidbody();
            if (rb && !rb->body_) rb = nullptr;  // not registered yet; static until it is
            b2Body* host;
            Matrix4x4 frame;
            if (rb) {
                if (st.ownBody) DestroyOwnBody(st);
                host = rb->body_;
                // EnsureBody has just matched the body to this transform, so the frame also
                // describes the Box2D body.
                frame = Pose(rb->transform().position(), AngleRadians(rb->transform().rotation()));
            } else {
                const Vector3 pos = c->transform().position();
                const Quaternion rot = c->transform().rotation();
                if (!st.ownBody) {
                    // The collider has lost its Rigidbody2D, so its fixtures leave that body
                    // before it gets a static one.
                    if (st.host) DestroyFixtures(st);
                    b2BodyDef def;
                    def.position = B2(pos);
                    def.angle = AngleRadians(rot);
                    st.ownBody = world->CreateBody(&def);
                    st.ownPosition = pos;
                    st.ownRotation = rot;
                } else if (!(pos == st.ownPosition) || !(rot == st.ownRotation)) {
                    // Moving the static body keeps its fixtures, because the relative matrix stays
                    // the same.
                    st.ownBody->SetTransform(B2(pos), AngleRadians(rot));
                    st.ownPosition = pos;
                    st.ownRotation = rot;
                }
                host = st.ownBody;
                frame = Pose(pos, AngleRadians(rot));
            }
            const Matrix4x4 rel = InversePlanar(frame) * c->transform().localToWorldMatrix();
            // A child that moves rigidly with its body keeps the same rel and so its fixtures. A
            // new host, shape, scale or offset leads to a rebuild.
            if (!st.built || st.host != host || st.hostRigidbody != rb || st.stamp != c->GeometryStamp() ||
                !MatrixNear(st.relative, rel))
                BuildFixtures(st, host, rb, rel);

            const int layer = c->gameObject().layer();
            const PlatformEffector2D* effector = nullptr;
            // The first active one-way effector on the collider's own object counts; effectors on
            // a parent are not looked at.
            for (PlatformEffector2D* e : c->gameObject().GetComponents<PlatformEffector2D>())
                if (e->isActiveAndEnabled() && e->useOneWay()) { effector = e; break; }
            FixtureData& data = *st.data;
            data.collider = c;
            data.oneWay = effector != nullptr;
            if (effector) {
                data.up = effector->SurfaceUp();
                data.cosHalfArc = std::cos(effector->surfaceArc() * 0.5f * Mathf::Deg2Rad);
            }
            // New fixtures have st.layer at -1, which no layer matches, so they arrive here as
            // well. Refilter has Box2D ask ShouldCollide again for contacts that already exist.
            if (st.layer != layer || refilterAll) {
                data.layer = layer;
                st.layer = layer;
                for (b2Fixture* f : st.fixtures) f->Refilter();
            }
            if (!rb || rb->simulated()) queried.push_back(c);
        }
        // The generation rises only if the list really differs, so the query index can tell an
        // unchanged list from a new one.
        if (queried != queryList) {
            queryList = std::move(queried);
            ++queryGeneration;
        }
        refilterAll = false;

        bodyOrder.clear();
        for (Rigidbody2D* rb : bodies) {
            if (rb->massDirty_) ApplyMass(*rb);
            Rigidbody2D* carrier = nullptr;
            // Walks up until an ancestor has a body in Box2D. The break leaves just the inner
            // loop; the test of carrier ends the outer one.
            for (const Transform* t = rb->transform().parent(); t && !carrier; t = t->parent())
                for (Rigidbody2D* other : t->gameObject().GetComponents<Rigidbody2D>())
                    if (other->body_) { carrier = other; break; }
            bodyOrder.push_back({rb, carrier, Depth(rb->transform())});
        }
        // Parents must be written back first, because moving them moves their children. Equal
        // depths keep the order of registration.
        std::stable_sort(bodyOrder.begin(), bodyOrder.end(), [](const BodyEntry& a, const BodyEntry& b) { return a.depth < b.depth; });
        // Built after the sort, since carrierIndex has to point at the final places, which are
        // also the places in before.
        std::unordered_map<const Rigidbody2D*, int> orderOf;
        for (size_t i = 0; i < bodyOrder.size(); ++i) orderOf[bodyOrder[i].body] = static_cast<int>(i);
        for (BodyEntry& e : bodyOrder)
            if (auto it = e.carrier ? orderOf.find(e.carrier) : orderOf.end(); it != orderOf.end()) e.carrierIndex = it->second;

        bool waiting = false;
        // The |= still calls EnsureJoint for every joint, where a short-circuiting || would stop
        // at the first one waiting.
        for (HingeJoint2D* j : joints) waiting |= !EnsureJoint(*j);
        for (Collider2D* c : colliders) {
            ColliderState& st = states[c];
            st.seenGeometry = c->GeometryStamp();
            st.seenLayer = c->gameObject().layer();
        }
        NoteTransforms();
        // A joint waiting for its other body looks again at every step.
        owner.dirty_ = waiting;
    }

    // False while the joint waits for a body.
    bool EnsureJoint(HingeJoint2D& j) {
        Rigidbody2D* own = nullptr;
        for (Rigidbody2D* rb : j.gameObject().GetComponents<Rigidbody2D>())
            if (rb->body_) { own = rb; break; }
        // The path is looked up from the root of the hierarchy and tried again on later passes, so
        // the named object may appear after the joint.
        if (!j.connectedBody_ && !j.connectedPath_.empty()) {
            Transform* root = &j.transform();
            while (root->parent()) root = root->parent();
            if (Transform* t = root->Find(j.connectedPath_)) j.connectedBody_ = t->gameObject().GetComponent<Rigidbody2D>();
        }
        Rigidbody2D* other = j.connectedBody_.Get();
        // Three reasons to wait: no body of its own, a connected body not yet in Box2D, or a path
        // that leads to no body. With neither a path nor a connected body, the hinge is fixed to
        // the ground.
        const bool waiting = !own || (other && !other->body_) || (!other && !j.connectedPath_.empty());
        b2Body* bodyA = other && other->body_ ? other->body_ : ground;
        // waiting is tested first because own may be null in that case, and the last comparison
        // would then read through it.
        if (j.joint_ && (waiting || j.dirty_ || j.joint_->GetBodyA() != bodyA || j.joint_->GetBodyB() != own->body_)) {
            world->DestroyJoint(j.joint_);
            j.joint_ = nullptr;
        }
        if (waiting) return false;
        if (!j.joint_) {
            const Vector2 worldAnchor = j.transform().TransformPoint(j.anchor_);
            b2RevoluteJointDef def;
            def.bodyA = bodyA;
            def.bodyB = own->body_;
            def.localAnchorB = own->body_->GetLocalPoint(B2(worldAnchor));
            if (j.autoConfigure_) {
                // Both anchors come from the same world point, so the joint starts without any
                // pull.
                def.localAnchorA = bodyA->GetLocalPoint(B2(worldAnchor));
                j.connectedAnchor_ = V2(def.localAnchorA);
            } else {
                def.localAnchorA = B2(j.connectedAnchor_);
            }
            // Makes the present pose angle 0, from which the limits count: with the connected body
            // at 10 degrees and its own at 30, the reference is 20.
            def.referenceAngle = def.bodyB->GetAngle() - def.bodyA->GetAngle();
            def.collideConnected = j.enableCollision_;
            def.userData.pointer = reinterpret_cast<uintptr_t>(&j);
            j.joint_ = static_cast<b2RevoluteJoint*>(world->CreateJoint(&def));
            j.referenceAngle_ = def.referenceAngle * Mathf::Rad2Deg;
            j.dirty_ = false;
            // A new Box2D joint knows nothing of the limits, so they are applied again below.
            j.limitsDirty_ = true;
        }
        if (j.limitsDirty_) {
            j.joint_->SetLimits(j.limits_.min * Mathf::Deg2Rad, j.limits_.max * Mathf::Deg2Rad);
            j.joint_->EnableLimit(j.useLimits_);
            j.limitsDirty_ = false;
        }
        return true;
    }

    // ---- the step ----

    void Step(float dt) {
        // Velocities set aside while a requested move borrows them. Moving by velocity instead of
        // by teleport lets the body push what is in its way.
        struct Saved { Rigidbody2D* rb; b2Vec2 velocity; float angular; bool moved, turned; };
        std::vector<Saved> saved;
        before.resize(bodyOrder.size());
        for (size_t i = 0; i < bodyOrder.size(); ++i) {
            Rigidbody2D& rb = *bodyOrder[i].body;
            b2Body* b = rb.body_;
            // Taken before the simulation, to measure afterwards how far a carrier went and
            // whether a body turned.
            before[i] = b->GetTransform();
            // A body that is not simulated keeps its pending forces and moves until it takes part
            // again.
            if (!rb.simulated_) continue;
            if (rb.pendingForce_.SqrMagnitude() > 0) b->ApplyForceToCenter(B2(rb.pendingForce_), true);
            if (rb.pendingImpulse_.SqrMagnitude() > 0) b->ApplyLinearImpulseToCenter(B2(rb.pendingImpulse_), true);
            rb.pendingForce_ = rb.pendingImpulse_ = {};
            if ((rb.hasMove_ || rb.hasMoveRotation_) && b->GetType() != b2_staticBody) {
                saved.push_back({&rb, b->GetLinearVelocity(), b->GetAngularVelocity(), rb.hasMove_, rb.hasMoveRotation_});
                // The speed that covers the way in exactly one step: 0.5 units with dt 0.02 gives
                // 25 units per second.
                if (rb.hasMove_) b->SetLinearVelocity(B2((rb.movePosition_ - V2(b->GetPosition())) / dt));
                if (rb.hasMoveRotation_) {
                    // The remainder picks the shorter way round: from 350 to 10 degrees is a turn
                    // of +20, not -340.
                    float delta = std::remainder(rb.moveRotation_ * Mathf::Deg2Rad - b->GetAngle(), 2 * Mathf::PI);
                    b->SetAngularVelocity(delta / dt);
                }
                b->SetAwake(true);
            }
            rb.hasMove_ = rb.hasMoveRotation_ = false;
        }

        world->Step(dt, kVelocityIterations, kPositionIterations);

        // Puts the earlier velocity back, or the body would drift on at the borrowed speed in the
        // next step.
        for (const Saved& s : saved) {
            if (s.moved) s.rb->body_->SetLinearVelocity(s.velocity);
            if (s.turned) s.rb->body_->SetAngularVelocity(s.angular);
        }
        // Write bodies back, parents first; a body under a kinematic body rides along with it.
        for (size_t i = 0; i < bodyOrder.size(); ++i) {
            const BodyEntry& e = bodyOrder[i];
            Rigidbody2D& rb = *e.body;
            b2Body* b = rb.body_;
            if (b->GetType() == b2_staticBody || !rb.simulated_) continue;
            if (e.carrierIndex >= 0 && e.carrier->body_ && e.carrier->body_->GetType() == b2_kinematicBody) {
                // The carrier's pose before and after the step. Parents are handled first, so the
                // later pose already includes any ride the carrier had itself.
                const b2Transform k0 = before[e.carrierIndex], k1 = e.carrier->body_->GetTransform();
                // Expressing the position in the carrier's old frame and reading it in the new one
                // adds the carrier's motion to the body's own. If the carrier moves by (1, 0)
                // while the body goes from (3, 2) to (3.1, 2), it ends at (4.1, 2).
                const b2Vec2 local = b2MulT(k0, b->GetPosition());
                const float turn = k1.q.GetAngle() - k0.q.GetAngle();
                if (!(k0.p == k1.p) || turn != 0) b->SetTransform(b2Mul(k1, local), b->GetAngle() + turn);
            }
            Transform& t = rb.transform();
            const b2Vec2 p = b->GetPosition();
            // Box2D has no depth, so z is kept from the transform.
            t.SetPosition({p.x, p.y, t.position().z});
            // Comparing sine and cosine exactly leaves the rotation untouched when the body did
            // not turn, instead of rewriting it with rounding.
            const b2Rot q0 = before[i].q, q1 = b->GetTransform().q;
            if (q0.s != q1.s || q0.c != q1.c) t.SetRotation(Quaternion::AngleZ(b->GetAngle() * Mathf::Rad2Deg));
            // Read back from the transform, so that the exact comparison in EnsureBody does not
            // take this write for a teleport.
            rb.writtenPosition_ = t.position();
            rb.writtenRotation_ = t.rotation();
        }
        // Only the simulation moved anything since the catch-up.
        NoteTransforms();
    }

    // ---- callbacks ----

    std::map<PairKey, Pair> CollectPairs() {
        std::map<PairKey, Pair> now;
        for (b2Contact* c = world->GetContactList(); c; c = c->GetNext()) {
            if (!c->IsTouching()) continue;
            const FixtureData* da = Data(c->GetFixtureA());
            const FixtureData* db = Data(c->GetFixtureB());
            if (!da || !db || !da->collider || !db->collider) continue;
            const bool sensor = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
            // A disabled contact is one a one-way platform let through; it must not be reported as
            // a collision.
            if (!sensor && !c->IsEnabled()) continue;
            Collider2D* a = da->collider;
            Collider2D* b = db->collider;
            // The lower joining order always becomes a. With fixture A's collider at order 7 and
            // B's at 3, the key is {3, 7} and sign is -1, which turns velocities and normals round
            // to match.
            const bool swap = a->order_ > b->order_;
            if (swap) std::swap(a, b);
            const float sign = swap ? -1.0f : 1.0f;
            // Indexing finds the entry made by an earlier contact of the same two colliders, so
            // its points add up in one pair.
            Pair& pair = now[{a->order_, b->order_}];
            pair.a = a;
            pair.b = b;
            pair.trigger = sensor;
            b2Body* ba = c->GetFixtureA()->GetBody();
            b2Body* bb = c->GetFixtureB()->GetBody();
            pair.velocity = V2(bb->GetLinearVelocity() - ba->GetLinearVelocity()) * sign;
            if (auto it = beginVelocity.find(c); it != beginVelocity.end() && !pair.hasBeginVelocity) {
                pair.beginVelocity = it->second * sign;
                pair.hasBeginVelocity = true;
            }
            if (sensor) continue;
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            pair.points.reserve(pair.points.size() + c->GetManifold()->pointCount);
            for (int i = 0; i < c->GetManifold()->pointCount; ++i)
                pair.points.push_back({V2(wm.points[i]), V2(wm.normal) * sign, wm.separations[i]});
        }
        return now;
    }

    // Makes one event for each side. The velocity is the other's minus one's own: if b falls at
    // (0, -5) onto a resting a, a hears (0, -5) and b hears (0, 5). Normals are turned to point
    // towards the receiver, and Exit events carry no contacts.
    static void AddEvents(std::vector<Event>& out, EventKind kind, const Pair& p, bool useBegin) {
        const Vector2 v = useBegin && p.hasBeginVelocity ? p.beginVelocity : p.velocity;
        Event forA{kind, p.trigger, p.a, p.b, v, {}};
        Event forB{kind, p.trigger, p.b, p.a, -v, {}};
        if (kind != EventKind::Exit && !p.points.empty()) {
            forA.contacts.reserve(p.points.size());
            forB.contacts.reserve(p.points.size());
            for (const ContactPoint2D& cp : p.points) {
                forA.contacts.push_back({cp.point, -cp.normal, cp.separation});
                forB.contacts.push_back(cp);
            }
        }
        out.push_back(std::move(forA));
        out.push_back(std::move(forB));
    }

    // Hands the event to the components of self's object and of its body's, if another; the
    // event's contacts go with it (each event is delivered once).
    static void Deliver(Event& e) {
        Collider2D* self = e.self.Get();
        Collider2D* other = e.other.Get();
        // An earlier callback may have destroyed either collider; the event is then dropped.
        if (!self || !other) return;
        Collision2D collision;
        collision.collider = other;
        collision.otherCollider = self;
        collision.rigidbody = other->attachedRigidbody();
        collision.otherRigidbody = self->attachedRigidbody();
        collision.relativeVelocity = e.relativeVelocity;
        collision.contacts = std::move(e.contacts);
        GameObject* const own = &self->gameObject();
        GameObject* const body = collision.otherRigidbody ? &collision.otherRigidbody->gameObject() : nullptr;
        // When the collider sits on the body's own object, its components must not be told twice.
        const bool both = body && body != own;
        // The list's storage is kept for the next event (a callback that delivers events of its
        // own finds it taken and makes another).
        static std::vector<Ref<Component>> spare;
        std::vector<Ref<Component>> targets = std::move(spare);
        targets.clear();
        targets.reserve(own->components().size() + (both ? body->components().size() : 0));
        // Callbacks may add or remove components, so a list of Refs is walked instead of the
        // object's own.
        for (const auto& c : own->components()) targets.emplace_back(c.get());
        if (both)
            for (const auto& c : body->components()) targets.emplace_back(c.get());
        for (const Ref<Component>& ref : targets) {
            Component* c = ref.Get();
            // Checked for each component, since the one before it may have destroyed or disabled
            // this one, or destroyed the other collider.
            if (!c || !c->isActiveAndEnabled() || !e.other.Get()) continue;
            Collider2D& otherRef = *e.other.Get();
            switch (e.kind) {
                case EventKind::Enter: e.trigger ? c->OnTriggerEnter2D(otherRef) : c->OnCollisionEnter2D(collision); break;
                case EventKind::Stay: e.trigger ? c->OnTriggerStay2D(otherRef) : c->OnCollisionStay2D(collision); break;
                case EventKind::Exit: e.trigger ? c->OnTriggerExit2D(otherRef) : c->OnCollisionExit2D(collision); break;
            }
        }
        targets.clear();
        spare = std::move(targets);
    }

    void DeliverStepEvents() {
        std::map<PairKey, Pair> now = CollectPairs();
        std::vector<Event> events;
        events.reserve(2 * (now.size() + touching.size()));
        for (const auto& [key, pair] : now) {
            auto prev = touching.find(key);
            // A collider switched between trigger and solid while touching: the old kind ends and
            // the new kind begins, so Enter and Exit callbacks stay paired.
            if (prev != touching.end() && prev->second.trigger != pair.trigger) {
                AddEvents(events, EventKind::Exit, prev->second, false);
                AddEvents(events, EventKind::Enter, pair, true);
            } else {
                AddEvents(events, prev == touching.end() ? EventKind::Enter : EventKind::Stay, pair, prev == touching.end());
            }
        }
        for (const auto& [key, pair] : touching)
            if (!now.count(key)) AddEvents(events, EventKind::Exit, pair, false);
        // Replaced before any callback runs, so Touching answers for the present step and an
        // Unregister from a callback edits the current pairs.
        touching = std::move(now);
        for (Event& e : events) Deliver(e);
    }
};

// ---- PhysicsWorld ----

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld world;
    // The static initialiser adds the hook once, on the first call, after the world has been
    // built.
    static const bool hooked = (Runtime::AddHook(&world), true);
    (void)hooked;
    return world;
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>(*this)) {}

// Defined here because destroying impl_ needs the complete Impl type.
PhysicsWorld::~PhysicsWorld() = default;

// A step of zero or negative length still catches up with the components but neither simulates,
// which would divide by dt, nor delivers events.
void PhysicsWorld::PhysicsStep(float dt) {
    impl_->CatchUp();
    if (dt <= 0) return;
    impl_->Step(dt);
    impl_->DeliverStepEvents();
}

void PhysicsWorld::OnReset() {
    Impl& m = *impl_;
    // Components may outlive the reset, so their links into the old world are cut first; an order_
    // of 0 allows them to register again.
    for (Collider2D* c : m.colliders)
        if (c) { c->order_ = 0; c->mergedInto_.Reset(); }
    for (Rigidbody2D* rb : m.bodies)
        if (rb) rb->body_ = nullptr;
    for (HingeJoint2D* j : m.joints)
        if (j) j->joint_ = nullptr;
    m.colliders.clear();
    m.states.clear();
    m.bodies.clear();
    m.bodyOrder.clear();
    m.joints.clear();
    m.queryList.clear();
    ++m.queryGeneration;
    m.touching.clear();
    m.undecided.clear();
    m.passing.clear();
    m.beginVelocity.clear();
    // Frees the remaining bodies, fixtures and joints at once. Gravity is restored before
    // MakeWorld, which reads it.
    m.world.reset();
    m.gravity = kDefaultGravity;
    m.ignore.fill(0);
    m.refilterAll = false;
    m.MakeWorld();
    queriesHitTriggers = true;
    queriesStartInColliders = true;
    dirty_ = true;
}

Vector2 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(Vector2 gravity) {
    // Kept outside Box2D as well, because MakeWorld needs it; the live world takes it at once,
    // without a reconcile.
    impl_->gravity = gravity;
    impl_->world->SetGravity(B2(gravity));
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // The layers serve as array index and shift count, so values outside 0..31 must not get any
    // further.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Log::Error("Physics2D.IgnoreLayerCollision: layers must be 0..31, not ", layer1, " and ", layer2);
        return;
    }
    auto set = [&](int a, int b) {
        if (ignore) impl_->ignore[a] |= 1u << b;
        else impl_->ignore[a] &= ~(1u << b);
    };
    set(layer1, layer2);
    set(layer2, layer1);
    // Contacts that already exist were accepted under the old rule; Reconcile has them tested
    // again.
    impl_->refilterAll = true;
    dirty_ = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return (impl_->ignore[layer1] & (1u << layer2)) != 0;
}

void PhysicsWorld::Register(Collider2D& collider) {
    // A second registration changes nothing, so the collider keeps its place in the order.
    if (collider.order_ != 0) return;
    collider.order_ = impl_->nextOrder++;
    impl_->colliders.push_back(&collider);
    // Creates the entry only; fixtures follow at the next Reconcile.
    impl_->states[&collider].collider = &collider;
    dirty_ = true;
}

void PhysicsWorld::Unregister(Collider2D& collider) {
    if (collider.order_ == 0) return;
    Impl& m = *impl_;
    // Whatever it was touching hears of the parting now, while the collider still exists.
    std::vector<Event> exits;
    for (auto it = m.touching.begin(); it != m.touching.end();) {
        if (it->second.a.Get() == &collider || it->second.b.Get() == &collider) {
            Pair& p = it->second;
            const bool selfIsA = p.a.Get() == &collider;
            // The event goes to the collider that stays, with the leaving one as other. The pair's
            // velocity is b minus a, so it changes sign when a is the one leaving.
            exits.push_back({EventKind::Exit, p.trigger, selfIsA ? p.b : p.a, Ref<Collider2D>(&collider),
                             selfIsA ? -p.velocity : p.velocity, {}});
            it = m.touching.erase(it);
        } else {
            ++it;
        }
    }
    if (auto it = m.states.find(&collider); it != m.states.end()) {
        if (it->second.host) m.DestroyFixtures(it->second);
        m.DestroyOwnBody(it->second);
        m.states.erase(it);
    }
    // A null keeps the other places unchanged until Compact removes it.
    std::replace(m.colliders.begin(), m.colliders.end(), &collider, static_cast<Collider2D*>(nullptr));
    // Taken out at once, as a query before the next Reconcile must not meet the removed collider.
    std::erase(m.queryList, &collider);
    ++m.queryGeneration;
    collider.order_ = 0;
    collider.mergedInto_.Reset();
    dirty_ = true;
    // Game code runs last, when the collider is fully out of the world, because a callback may
    // register or unregister others.
    for (Event& e : exits) Impl::Deliver(e);
}

void PhysicsWorld::Register(Rigidbody2D& body) {
    if (std::find(impl_->bodies.begin(), impl_->bodies.end(), &body) != impl_->bodies.end()) return;
    impl_->bodies.push_back(&body);
    body.propertiesDirty_ = true;
    dirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody2D& body) {
    Impl& m = *impl_;
    std::replace(m.bodies.begin(), m.bodies.end(), &body, static_cast<Rigidbody2D*>(nullptr));
    // The carrierIndex values that remain may now be off; dirty_ makes Reconcile rebuild the list
    // before the next step.
    std::erase_if(m.bodyOrder, [&body](const BodyEntry& e) { return e.body == &body; });
    if (body.body_) {
        // Keep what the game set, for when the body comes back.
        body.velocity_ = V2(body.body_->GetLinearVelocity());
        body.angularVelocity_ = body.body_->GetAngularVelocity() * Mathf::Rad2Deg;
        // In joining order, so the engine sees the same calls on every run.
        for (Collider2D* c : m.colliders) {
            if (!c) continue;
            ColliderState& st = m.states[c];
            // Done before the body is destroyed, since that would free the fixtures. The colliders
            // get a new host at the next Reconcile.
            if (st.host == body.body_) m.DestroyFixtures(st);
        }
        m.world->DestroyBody(body.body_);  // joints on it say goodbye
        body.body_ = nullptr;
    }
    dirty_ = true;
}

void PhysicsWorld::Register(HingeJoint2D& joint) {
    if (std::find(impl_->joints.begin(), impl_->joints.end(), &joint) == impl_->joints.end()) impl_->joints.push_back(&joint);
    dirty_ = true;
}

void PhysicsWorld::Unregister(HingeJoint2D& joint) {
    std::replace(impl_->joints.begin(), impl_->joints.end(), &joint, static_cast<HingeJoint2D*>(nullptr));
    if (joint.joint_) {
        impl_->world->DestroyJoint(joint.joint_);
        joint.joint_ = nullptr;
    }
    // Makes EnsureJoint build afresh if the joint is registered again.
    joint.dirty_ = true;
}

const std::vector<Collider2D*>& PhysicsWorld::QueryColliders() {
    // Looks at dirty_ alone: a moved transform does not change which colliders are in the list.
    if (dirty_) impl_->Reconcile();
    return impl_->queryList;
}

const std::vector<Collider2D*>& PhysicsWorld::QueryCandidates(const Rect& area) {
    // Fetched first, because a reconcile can raise the generation passed on below.
    const std::vector<Collider2D*>& list = QueryColliders();
    return impl_->queryIndex.Candidates(list, impl_->queryGeneration, area);
}

void PhysicsWorld::Reshaped(Collider2D& collider) {
    dirty_ = true;
    // The index is told directly, as the generation follows the contents of the list and not the
    // shapes.
    impl_->queryIndex.Reshaped(collider);
}

namespace {
// Pairs are recorded under the composite, so a question about a merged collider has to be asked in
// its name.
const Collider2D* Resolve(const Collider2D& c) {
    const CompositeCollider2D* comp = c.composite();
    return comp ? comp : &c;
}
}  // namespace

// Answers from the pairs of the last step, in either order; a member of a composite touches
// whatever its composite touches.
bool PhysicsWorld::Touching(const Collider2D& a, const Collider2D& b) const {
    for (const auto& [key, pair] : impl_->touching) {
        const Collider2D* pa = pair.a.Get();
        const Collider2D* pb = pair.b.Get();
        const Collider2D* ra = Resolve(a);
        const Collider2D* rb = Resolve(b);
        if ((pa == ra && pb == rb) || (pa == rb && pb == ra)) return true;
    }
    return false;
}

bool PhysicsWorld::TouchingLayers(const Collider2D& collider, int layerMask) const {
    const Collider2D* self = Resolve(collider);
    for (const auto& [key, pair] : impl_->touching) {
        // Null when this pair does not involve the collider at all.
        const Collider2D* other = pair.a.Get() == self ? pair.b.Get() : (pair.b.Get() == self ? pair.a.Get() : nullptr);
        if (other && ((layerMask >> (other->gameObject().layer() & 31)) & 1)) return true;
    }
    return false;
}

// Leaves out the ground but includes the static bodies made for colliders without a Rigidbody2D.
int PhysicsWorld::BodyCount() const { return impl_->world->GetBodyCount() - 1; }

// Counts Box2D contacts, sensors and let-through ones included, so two colliders with several
// fixtures can count more than once.
int PhysicsWorld::ContactCount() const {
    int n = 0;
    for (b2Contact* c = impl_->world->GetContactList(); c; c = c->GetNext()) n += c->IsTouching() ? 1 : 0;
    return n;
}

// Rebuilds bodies and fixtures in a separate world, without joints, user data or callbacks;
// ignored layers and one-way platforms therefore have no effect in the copy.
std::unique_ptr<b2World> PhysicsWorld::BareCopy() const {
    const b2World& from = *impl_->world;
    auto copy = std::make_unique<b2World>(from.GetGravity());
    copy->SetAllowSleeping(from.GetAllowSleeping());
    for (const b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.gravityScale = b->GetGravityScale();
        def.fixedRotation = b->IsFixedRotation();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.enabled = b->IsEnabled();
        b2Body* to = copy->CreateBody(&def);
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.density = f->GetDensity();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            to->CreateFixture(&fd);
        }
        // Set after the fixtures, because adding one with a density makes Box2D recompute the mass
        // and would overwrite it.
        b2MassData md;
        b->GetMassData(&md);
        if (def.type == b2_dynamicBody) to->SetMassData(&md);
    }
    return copy;
}

}  // namespace hamroll
