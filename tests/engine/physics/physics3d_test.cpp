/*
 * Checks 3D box colliders: their world bounds, ray hits against the turned box, the order of hits,
 * and how colliders join and leave the physics world. The usual ray starts at z = -10 and runs
 * along +z, so a unit box at the origin is met at distance 9.5. Changes to a collider or transform
 * are queried without stepping the engine; only deferred destruction needs a step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestKit.h"

using namespace engine;
using physics_test::BoundsRenderer;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

// A ray along +z through (x, y), starting at z = -10.
Ray Forward(float x = 0, float y = 0) { return {{x, y, -10}, {0, 0, 1}}; }

}  // namespace

class Physics3DTest : public ::testing::Test {
protected:
    Engine engine;

    // SetSize comes after AddComponent because adding the collider picks a size by itself; pos is
    // a world position even under a parent.
    BoxCollider* Box(const std::string& name, Vector3 pos, Vector3 size = {1, 1, 1},
                     Transform* parent = nullptr) {
        GameObject* o = engine.CreateObject(name, parent);
        o->transform()->SetPosition(pos);
        auto* b = o->AddComponent<BoxCollider>();
        b->SetSize(size);
        return b;
    }
    static std::string Name(const RaycastHit& h) {
        return h.collider ? h.collider->gameObject()->name() : "none";
    }
};

TEST_F(Physics3DTest, BoundsAreTheWorldBoxOfTheOrientedCorners) {
    // For a 1 degree turn, sides of 2 and 1 give a width of 2 * c1 + 1 * s1, about 2.017: each
    // world extent sums what the local axes contribute. In the row turned about x, with no depth,
    // height 1 gives c1 of height and s1 of depth.
    const float c1 = std::cos(kDeg2Rad), s1 = std::sin(kDeg2Rad);
    struct Case {
        const char* name;
        // The collider's centre goes through the transform too: in the second row 1 + 0.5 * 2 = 2,
        // and the quarter turn takes (1, 0, 0) to (0, 1, 0).
        Vector3 position, euler, scale, center, size;
        Vector3 wantCenter, wantSize;
    };
    // clang-format off
    const Case cases[] = {
        {"plain", {1, 2, 3}, {}, {1, 1, 1}, {}, {2, 4, 6}, {1, 2, 3}, {2, 4, 6}},
        {"scale moves the centre", {1, 0, 0}, {}, {2, 1, 1}, {0.5f, 0, 0}, {1, 1, 1}, {2, 0, 0}, {2, 1, 1}},
        {"quarter turn", {}, {0, 0, 90}, {1, 1, 1}, {1, 0, 0}, {2, 4, 6}, {0, 1, 0}, {4, 2, 6}},
        {"1° tilt widens", {}, {0, 0, 1}, {1, 1, 1}, {}, {2, 1, 1}, {}, {2 * c1 + s1, 2 * s1 + c1, 1}},
        {"lift tilt about x widens depth", {}, {1, 0, 0}, {1, 1, 1}, {}, {1, 1, 0}, {}, {1, c1, s1}},
        {"zero scale has no size", {4, 0, 0}, {}, {0, 0, 0}, {}, {1, 1, 1}, {4, 0, 0}, {0, 0, 0}},
    };
    // clang-format on
    for (const auto& c : cases) {
        BoxCollider* b = Box(c.name, c.position);
        b->transform()->SetLocalEulerAngles(c.euler);
        b->transform()->SetLocalScale(c.scale);
        b->SetCenter(c.center);
        b->SetSize(c.size);
        Bounds bb = b->bounds();
        ExpectNear(bb.center, c.wantCenter, 1e-4f, c.name);
        ExpectNear(bb.size(), c.wantSize, 1e-4f, c.name);
    }
}

TEST_F(Physics3DTest, BoundsFollowTheParentChain) {
    GameObject* parent = engine.CreateObject("Parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    BoxCollider* b = Box("Child", {}, {1, 3, 1}, parent->transform());
    // The parent scales this offset to (2, 0, 0), turns it to (0, 2, 0) and adds (10, 0, 0). The
    // size (1, 3, 1) doubles to (2, 6, 2), and the turn swaps x and y.
    b->transform()->SetLocalPosition({1, 0, 0});
    Bounds bb = b->bounds();
    ExpectNear(bb.center, {10, 2, 0}, 1e-4f, "centre");
    ExpectNear(bb.size(), {6, 2, 2}, 1e-4f, "size");
}

TEST_F(Physics3DTest, TheBoxFollowsEveryTransformOfTheChain) {
    GameObject* parent = engine.CreateObject("Parent");
    parent->transform()->SetPosition({1, -2, 3});
    parent->transform()->SetLocalEulerAngles({30, 40, 50});
    // Uneven scale above a turned child skews the box, which no single position, rotation and
    // scale can express; the expected box is therefore built from the eight corners.
    parent->transform()->SetLocalScale({1, 2, 0.5f});
    BoxCollider* b = Box("Child", {}, {1, 2, 3}, parent->transform());
    b->transform()->SetLocalPosition({0.5f, 0, 1});
    b->transform()->SetLocalEulerAngles({-20, 10, 70});
    b->SetCenter({0.2f, 0.1f, -0.3f});
    Bounds want(b->transform()->TransformPoint(b->center() - b->size() * 0.5f), {});
    for (int i = 0; i < 8; ++i) {
        Vector3 u{(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f};
        want.Encapsulate(b->transform()->TransformPoint(b->center() + Vector3::Scale(u, b->size())));
    }
    ExpectNear(b->bounds().min(), want.min(), 1e-4f, "min");
    ExpectNear(b->bounds().max(), want.max(), 1e-4f, "max");
    // The box's own centre is met by a ray through it, and a ray just past a corner is not.
    Vector3 centre = b->transform()->TransformPoint(b->center());
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({centre - Vector3(0, 0, 20), {0, 0, 1}}, hit));
    EXPECT_FALSE(Physics::Raycast({want.max() + Vector3(0.01f, 0.01f, -20), {0, 0, 1}}, hit));
}

TEST_F(Physics3DTest, RaysMeetTheOrientedBoxNotItsBounds) {
    BoxCollider* diamond = Box("Diamond", {}, {2, 2, 2});
    diamond->transform()->SetLocalEulerAngles({0, 0, 45});
    // Inside the bounds (half width √2) but outside the turned square.
    RaycastHit hit;
    // The turned square holds points with |x| + |y| up to √2, about 1.41: 1.2 + 1.2 is outside,
    // 0.5 + 0.5 inside.
    EXPECT_FALSE(Physics::Raycast(Forward(1.2f, 1.2f), hit));
    EXPECT_TRUE(Physics::Raycast(Forward(0.5f, 0.5f), hit));

    // Turned about y the front is a corner edge: met √2 nearer than the face.
    diamond->transform()->SetLocalEulerAngles({0, 45, 0});
    ASSERT_TRUE(Physics::Raycast(Forward(), hit));
    EXPECT_NEAR(hit.distance, 10 - std::sqrt(2.0f), 1e-4);
    ASSERT_TRUE(Physics::Raycast(Forward(0.5f, 0), hit));
    // Away from the edge the 45 degree face recedes one for one, so at x = 0.5 it stands at z =
    // -(1.414 - 0.5) = -0.914.
    EXPECT_NEAR(hit.distance, 10 - (std::sqrt(2.0f) - 0.5f), 1e-4);
    ExpectNear(hit.normal, Vector3(std::sqrt(0.5f), 0, -std::sqrt(0.5f)), 1e-4f, "normal of the turned face");
}

TEST_F(Physics3DTest, RaycastAllSortsByEntryDistanceAndRaycastTakesTheNearest) {
    Box("Far", {0, 0, 10});
    Box("Beside", {5, 0, 0});
    Box("Near", {0, 0, 0});
    // Its centre is at 5 but its front at z = 3, so the distance is 13, not 15. The boxes are
    // created out of order so that creation order cannot pass for sorting.
    Box("Middle", {0.3f, 0, 5}, {1, 1, 4});
    auto hits = Physics::RaycastAll(Forward());
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(Name(hits[0]), "Near");
    EXPECT_NEAR(hits[0].distance, 9.5f, 1e-4);
    ExpectNear(hits[0].point, {0, 0, -0.5f}, 1e-4f, "entry point");
    ExpectNear(hits[0].normal, {0, 0, -1}, 1e-5f, "entry normal");
    EXPECT_EQ(Name(hits[1]), "Middle");
    EXPECT_NEAR(hits[1].distance, 13, 1e-4);
    EXPECT_EQ(Name(hits[2]), "Far");

    RaycastHit nearest;
    ASSERT_TRUE(Physics::Raycast(Forward(), nearest));
    EXPECT_EQ(Name(nearest), "Near");
    EXPECT_EQ(nearest.transform(), hits[0].collider->transform());
    // Direction length does not change distances.
    ASSERT_TRUE(Physics::Raycast({{0, 0, -10}, {0, 0, 7}}, nearest));
    EXPECT_NEAR(nearest.distance, 9.5f, 1e-4);
}

TEST_F(Physics3DTest, ShapesThatCannotBeHitAreNeverReported) {
    using Setup = std::function<void(BoxCollider*)>;
    const float inf = Physics::Infinity;
    const int def = Physics::DefaultRaycastLayers;
    using B = BoxCollider;
    const Setup none = [](B*) {};
    struct Case {
        const char* name;
        Setup setup;
        // The box's face is at 9.5, so the row with 9.4 stops just short. An origin inside the box
        // or on its face gives no hit, unlike in 2D.
        float maxDistance;
        int mask;
        bool hitAlone;  // collider.Raycast ignores layers
    };
    // clang-format off
    const Case cases[] = {
        {"reference", none, inf, def, true},
        {"disabled", [](B* b) { b->SetEnabled(false); }, inf, def, false},
        {"inactive object", [](B* b) { b->gameObject()->SetActive(false); }, inf, def, false},
        {"scale zero", [](B* b) { b->transform()->SetLocalScale({0, 0, 0}); }, inf, def, false},
        {"size zero", [](B* b) { b->SetSize({0, 0, 0}); }, inf, def, false},
        {"two flat axes", [](B* b) { b->transform()->SetLocalScale({0, 1, 0}); }, inf, def, false},
        {"ignore-raycast layer", [](B* b) { b->gameObject()->SetLayer(2); }, inf, def, true},
        {"masked out", [](B* b) { b->gameObject()->SetLayer(5); }, inf, ~(1 << 5), true},
        {"out of reach", none, 9.4f, def, false},
        {"holds the origin", [](B* b) { b->SetSize({30, 30, 30}); }, inf, def, false},
        {"origin on its face", [](B* b) { b->transform()->SetPosition({0, 0, -9.5f}); }, inf, def, false},
        {"behind the origin", [](B* b) { b->transform()->SetPosition({0, 0, -20}); }, inf, def, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        BoxCollider* b = Box(c.name, {});
        c.setup(b);
        RaycastHit hit;
        // The world queries find just the row named "reference", so that name matters. The direct
        // call below also finds the two layer rows, since it takes no mask.
        bool expectQuery = std::string(c.name) == "reference";
        EXPECT_EQ(Physics::Raycast(Forward(), hit, c.maxDistance, c.mask), expectQuery) << c.name;
        EXPECT_EQ(Physics::RaycastAll(Forward(), c.maxDistance, c.mask).size(), expectQuery ? 1u : 0u)
            << c.name;
        EXPECT_EQ(b->Raycast(Forward(), hit, c.maxDistance), c.hitAlone) << c.name;
        engine.DestroyImmediate(b->gameObject());
    }
}

TEST_F(Physics3DTest, AFlatBoxIsAFaceThatCanBeHit) {
    // Sprite-sized boxes have no depth.
    BoxCollider* flat = Box("Flat", {0, 0, 2}, {2, 1, 0});
    RaycastHit hit;
    // The ray is inside the half sizes 1 and 0.5. A box flat on one axis is still a face; flat on
    // two, as in the table above, it is only a line and is not hit.
    ASSERT_TRUE(Physics::Raycast(Forward(0.9f, 0.4f), hit));
    EXPECT_NEAR(hit.distance, 12, 1e-4);
    ExpectNear(hit.normal, {0, 0, -1}, 1e-5f, "normal");
    EXPECT_FALSE(Physics::Raycast(Forward(1.1f, 0), hit));
    // Along its plane there is nothing to meet.
    EXPECT_FALSE(Physics::Raycast({{-5, 0, 2}, {1, 0, 0}}, hit));
    flat->transform()->SetLocalScale({1, 1, 0});
    EXPECT_TRUE(Physics::Raycast(Forward(), hit)) << "zero z scale of a face keeps the face";
}

TEST_F(Physics3DTest, OneColliderIsTestedOnItsOwn) {
    Box("Front", {0, 0, 0});
    BoxCollider* back = Box("Back", {0, 0, 5});
    RaycastHit hit;
    // Front stands in the way at 9.5 and is ignored; Back's face at z = 4.5 gives 14.5.
    ASSERT_TRUE(back->Raycast(Forward(), hit, 100));
    EXPECT_EQ(hit.collider.Get(), back);
    EXPECT_NEAR(hit.distance, 14.5f, 1e-4);
    EXPECT_FALSE(back->Raycast(Forward(), hit, 14)) << "max distance still applies";
}

TEST_F(Physics3DTest, EqualDistancesComeInWorldZThenHierarchyThenComponentOrder) {
    // Every box's front face is at z = -0.5, so all entry distances are 9.5.
    // Creation (registration) order is the reverse of the expected order.
    GameObject* root = engine.CreateObject("Root");
    BoxCollider* persistent = Box("Persistent", {0, 0, 0});
    // Objects kept across loads sort after the scene's, so this one comes last although it was
    // made before Second.
    engine.DontDestroyOnLoad(persistent->gameObject());
    BoxCollider* second = Box("Second", {0, 0, 0});
    BoxCollider* child = Box("Child", {0, 0, 0}, {1, 1, 1}, root->transform());
    // Added after the child's box, yet sorted before it, since an object comes before its
    // children.
    BoxCollider* rootBox = root->AddComponent<BoxCollider>();
    BoxCollider* rootBox2 = root->AddComponent<BoxCollider>();
    root->transform()->SetAsFirstSibling();
    // Deeper centre, same front face, smaller world z: first of all.
    BoxCollider* deep = Box("Deep", {0, 0, -0.25f}, {1, 1, 0.5f});

    auto hits = Physics::RaycastAll(Forward());
    std::vector<const Collider*> got;
    for (auto& h : hits) got.push_back(h.collider.Get());
    std::vector<const Collider*> want = {deep, rootBox, rootBox2, child, second, persistent};
    EXPECT_EQ(got, want);
    RaycastHit first;
    ASSERT_TRUE(Physics::Raycast(Forward(), first));
    EXPECT_EQ(first.collider.Get(), deep);
}

TEST_F(Physics3DTest, AnAddedBoxTakesTheRendererBoundsOrAUnitCube) {
    struct Case {
        const char* name;
        bool renderer;
        Bounds local;
        Vector3 wantCenter, wantSize;
    };
    // clang-format off
    const Case cases[] = {
        {"no renderer", false, {}, {0, 0, 0}, {1, 1, 1}},
        {"sprite renderer", true, Bounds({0, 0.5f, 0}, {2, 3, 0}), {0, 0.5f, 0}, {2, 3, 0}},
        {"renderer with nothing to draw", true, Bounds(), {0, 0, 0}, {1, 1, 1}},
    };
    // clang-format on
    for (const auto& c : cases) {
        GameObject* o = engine.CreateObject(c.name);
        // A scale of 2 must not show in the expected values: centre and size are taken in local
        // space.
        o->transform()->SetLocalScale({2, 2, 2});
        // The renderer has to be there before the collider is added, which takes over its bounds.
        // Empty bounds, as in the third row, fall back to the unit cube, while a single flat axis
        // is kept.
        if (c.renderer) o->AddComponent<BoundsRenderer>()->local = c.local;
        auto* b = o->AddComponent<BoxCollider>();
        ExpectNear(b->center(), c.wantCenter, 1e-6f, c.name);
        ExpectNear(b->size(), c.wantSize, 1e-6f, c.name);
    }
}

TEST_F(Physics3DTest, ASizeSetBeforeWakingIsKept) {
    GameObject* o = engine.CreateObject("Sleeper");
    o->SetActive(false);
    o->AddComponent<BoundsRenderer>()->local = Bounds({0, 1, 0}, {4, 4, 4});
    auto* b = o->AddComponent<BoxCollider>();
    // Set between adding and waking. Waking must not replace it with the renderer's 4 units; the
    // centre was not set by hand and stays the renderer's.
    b->SetSize({0.5f, 0.5f, 1});
    o->SetActive(true);
    ExpectNear(b->size(), {0.5f, 0.5f, 1}, 1e-6f, "size");
    ExpectNear(b->center(), {0, 1, 0}, 1e-6f, "centre from the renderer is kept");
}

TEST_F(Physics3DTest, DestroyedCollidersLeaveTheQueries) {
    BoxCollider* a = Box("A", {0, 0, 0});
    BoxCollider* b = Box("B", {0, 0, 3});
    engine.Destroy(a->gameObject());
    EXPECT_EQ(Physics::RaycastAll(Forward()).size(), 2u) << "removal waits for the flush";
    engine.Step(1.0f / 60);
    auto hits = Physics::RaycastAll(Forward());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider.Get(), b);
    // Removes the component alone; its object stays, and the collider must still leave the world.
    engine.DestroyImmediate(b);
    EXPECT_TRUE(Physics::RaycastAll(Forward()).empty());
    ASSERT_NE(PhysicsWorld::Find(), nullptr);
    EXPECT_EQ(PhysicsWorld::Find()->count3D(), 0u);
}

TEST_F(Physics3DTest, DegenerateRaysFindNothing) {
    // Forward() without a limit would hit this box, so the misses come from the rays: one has no
    // direction, the other a negative reach.
    Box("A", {});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({{0, 0, -10}, {0, 0, 0}}, hit));
    EXPECT_FALSE(Physics::Raycast(Forward(), hit, -1));
}

// A plain TEST, because the fixture's engine would be the current one and hide the case.
TEST(Physics3DNoEngineTest, QueriesOutsideAnEngineLogAndFindNothing) {
    ASSERT_FALSE(Engine::HasCurrent());
    LogSink::Get().Clear();
    EXPECT_FALSE(Physics::Raycast(Forward()));
    // The expected text names RaycastAll although the call is Raycast.
    EXPECT_TRUE(LogSink::Get().Contains("Physics.RaycastAll: no engine is running", LogLevel::Error));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, -1}));
}
