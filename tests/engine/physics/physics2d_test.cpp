/*
 * Checks how 2D colliders answer bounds, ray and point queries, and how several hits are ordered.
 * Tests build objects through the fixture's helpers, change them in place and query straight away;
 * the engine is never stepped, so a new size, transform, layer or enabled state has to count at
 * once. Tables share one engine, so rows that query the whole world destroy their object before
 * the next row, while the bounds rows ask only their own collider.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

void ExpectNear(Vector2 a, Vector2 b, float eps, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
}

const Vector2 kDown{0, -1};

}  // namespace

class Physics2DTest : public ::testing::Test {
public:
    // Public, like the helpers below: the table lambdas receive a Physics2DTest& inside a derived
    // test class, and C++ does not allow protected access through a base reference there.
    Engine engine;

    template <class T>
    T* Add(const std::string& name, Vector3 pos, Transform* parent = nullptr) {
        GameObject* o = engine.CreateObject(name, parent);
        o->transform()->SetPosition(pos);
        return o->AddComponent<T>();
    }
    BoxCollider2D* Box(const std::string& name, Vector3 pos, Vector2 size = {1, 1},
                       Transform* parent = nullptr) {
        auto* b = Add<BoxCollider2D>(name, pos, parent);
        b->size = size;
        return b;
    }
    static std::string Name(const RaycastHit2D& h) { return h ? h.collider->gameObject()->name() : "none"; }
    static std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(Name(h));
        return out;
    }
};

TEST_F(Physics2DTest, BoundsAreTheWorldBoxAtTheObjectsZ) {
    struct Case {
        const char* name;
        std::function<Collider2D*(Physics2DTest&)> make;
        Vector2 wantMin, wantMax;
    };
    // clang-format off
    const Case cases[] = {
        {"box, offset, turned a quarter and scaled",
         [](Physics2DTest& t) {
             // Before the transform the box spans x 0 to 2 and y -0.5 to 0.5. Scale stretches x to
             // 0 to 4, the quarter turn makes that the y span, and moving by (1, 1) gives x 0.5 to
             // 1.5 and y 1 to 5. Turning before scaling would give a different box.
             auto* b = t.Box("Box", {1, 1, 3}, {2, 1});
             b->offset = {1, 0};
             b->transform()->SetLocalEulerAngles({0, 0, 90});
             b->transform()->SetLocalScale({2, 1, 1});
             return b;
         },
         {0.5f, 1},
         {1.5f, 5}},
        {"polygon, every path",
         [](Physics2DTest& t) {
             auto* p = t.Add<PolygonCollider2D>("Polygon", {0, 0, 3});
             // The second path supplies the minimum corner and the first the maximum, so leaving
             // either out shows.
             p->SetPaths({{{0, 0}, {2, 0}, {1, 1}}, {{-3, -1}, {-2, -1}, {-2, 0}}});
             return p;
         },
         {-3, -1},
         {2, 1}},
        {"edge",
         [](Physics2DTest& t) {
             auto* e = t.Add<EdgeCollider2D>("Edge", {0, 5, 3});
             e->points = {{-4, 0}, {0, -1}, {4, 0.5f}};
             return e;
         },
         {-4, 4},
         {4, 5.5f}},
        {"circle grows with the larger scale",
         [](Physics2DTest& t) {
             auto* c = t.Add<CircleCollider2D>("Circle", {2, 0, 3});
             // A circle stays round under uneven scale: the default radius 0.5 grows by the larger
             // factor 3 to 1.5, giving x 0.5 to 3.5 around 2.
             c->transform()->SetLocalScale({2, 3, 1});
             return c;
         },
         {0.5f, -1.5f},
         {3.5f, 1.5f}},
    };
    // clang-format on
    for (const auto& c : cases) {
        Collider2D* coll = c.make(*this);
        Bounds b = coll->bounds();
        ExpectNear({b.min().x, b.min().y}, c.wantMin, 1e-4f, c.name);
        ExpectNear({b.max().x, b.max().y}, c.wantMax, 1e-4f, c.name);
        EXPECT_FLOAT_EQ(b.center.z, 3) << c.name;
        EXPECT_FLOAT_EQ(b.extents.z, 0) << c.name;
    }
}

TEST_F(Physics2DTest, TwoDAndThreeDCollidersAreSeparateKinds) {
    GameObject* o = engine.CreateObject("Vessel");
    auto* box3 = o->AddComponent<BoxCollider>();
    auto* first = o->AddComponent<PolygonCollider2D>();
    auto* second = o->AddComponent<BoxCollider2D>();
    // The two base types do not find each other's colliders, and several 2D ones come in the order
    // they were added.
    EXPECT_EQ(o->GetComponent<Collider2D>(), first);
    EXPECT_EQ(o->GetComponents<Collider2D>(), (std::vector<Collider2D*>{first, second}));
    EXPECT_EQ(o->GetComponents<Collider>(), (std::vector<Collider*>{box3}));
}

TEST_F(Physics2DTest, RaycastAllGoesDownInDistanceOrder) {
    Box("Low", {0, -6, 0});
    Box("High", {0, -2, 0}, {4, 1});
    auto* ground = Add<EdgeCollider2D>("GroundLine", {0, -4, 0});
    // At x = 0 this line is at y = -4 + 0.5 = -3.5. High's top is at -1.5 and Low's at -5.5, so
    // the distances are 1.5, 3.5 and 5.5. Aside starts at x = 2.5 and Above is behind the ray.
    ground->points = {{-10, 0}, {10, 1}};
    Box("Aside", {3, -2, 0}, {1, 1});
    Box("Above", {0, 2, 0});
    auto hits = Physics2D::RaycastAll({0, 0}, kDown);
    EXPECT_EQ(Names(hits), (std::vector<std::string>{"High", "GroundLine", "Low"}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[0].distance, 1.5f, 1e-5);
    ExpectNear(hits[0].point, {0, -1.5f}, 1e-5f, "top edge");
    ExpectNear(hits[0].normal, {0, 1}, 1e-5f, "normal faces the ray");
    EXPECT_NEAR(hits[1].distance, 3.5f, 1e-5);
    EXPECT_NEAR(hits[2].distance, 5.5f, 1e-5);

    RaycastHit2D first = Physics2D::Raycast({0, 0}, {0, -5});
    EXPECT_EQ(Name(first), "High");
    EXPECT_EQ(first.transform(), hits[0].collider->transform());
    // The limit equals GroundLine's distance, and a hit exactly at the limit still counts.
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0}, kDown, 3.5f)),
              (std::vector<std::string>{"High", "GroundLine"}));
}

TEST_F(Physics2DTest, AShapeHoldingTheOriginIsHitAtDistanceZero) {
    struct Case {
        const char* name;
        std::function<Collider2D*(Physics2DTest&)> make;
        Vector2 origin;
    };
    // clang-format off
    const Case cases[] = {
        {"box",
         [](Physics2DTest& t) {
             return t.Box("Box", {0, 0, 0}, {2, 2});
         },
         {0.5f, 0.9f}},
        {"box, origin on its top edge",
         [](Physics2DTest& t) {
             return t.Box("Box", {0, 0, 0}, {2, 2});
         },
         {0.3f, 1}},
        {"turned box",
         [](Physics2DTest& t) {
             auto* b = t.Box("Box", {0, 0, 0}, {4, 0.5f});
             b->transform()->SetLocalEulerAngles({0, 0, 90});
             return b;
         },
         {0.1f, 1.8f}},
        {"polygon",
         [](Physics2DTest& t) {
             auto* p = t.Add<PolygonCollider2D>("Polygon", {1, 0, 0});
             p->SetPoints({{-1, -1}, {1, -1}, {0, 2}});
             return p;
         },
         {1, 1}},
        {"circle",
         [](Physics2DTest& t) {
             return t.Add<CircleCollider2D>("Circle", {0, 0, 0});
         },
         {0.2f, 0.3f}},
        {"edge through the origin",
         [](Physics2DTest& t) {
             auto* e = t.Add<EdgeCollider2D>("Edge", {0, 0, 0});
             e->points = {{-1, -1}, {1, 1}};
             return e;
         },
         {0.25f, 0.25f}},
    };
    // clang-format on
    for (const auto& c : cases) {
        Collider2D* coll = c.make(*this);
        // The reach of 0.1 is too short to meet a far side, so a hit can only come from the shape
        // holding the origin. Its outline counts as inside, and an edge holds just the points on
        // its line. 3D rays differ: a box around the origin is not hit.
        RaycastHit2D hit = Physics2D::Raycast(c.origin, kDown, 0.1f);
        ASSERT_TRUE(hit) << c.name;
        EXPECT_EQ(hit.collider.Get(), coll) << c.name;
        EXPECT_FLOAT_EQ(hit.distance, 0) << c.name;
        ExpectNear(hit.point, c.origin, 1e-6f, c.name);
        engine.DestroyImmediate(coll->gameObject());
    }
}

TEST_F(Physics2DTest, AnOriginInAHoleIsOutside) {
    auto* ring = Add<PolygonCollider2D>("Ring", {0, 0, 0});
    // The second path lies inside the first and cuts a hole from -1 to 1, so the solid part is the
    // band between 1 and 3. A ray from the middle crosses the hole and meets its border at
    // distance 1.
    ring->SetPaths({{{-3, -3}, {3, -3}, {3, 3}, {-3, 3}}, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}});
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, kDown);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 1, 1e-5) << "met where the hole ends";
    EXPECT_TRUE(ring->OverlapPoint({2, 0}));
    EXPECT_FALSE(ring->OverlapPoint({0, 0}));
    EXPECT_TRUE(ring->OverlapPoint({1, 0})) << "the hole's outline belongs to the shape";
    EXPECT_FALSE(ring->OverlapPoint({3.5f, 0}));
}

TEST_F(Physics2DTest, EqualDistancesComeInWorldZThenHierarchyThenComponentOrder) {
    // All hold the origin; creation order is the reverse of the expected order.
    auto* persistent = Box("Persistent", {0, 0, 0});
    // Objects kept across loads sort after those of the scene, although this one was created
    // first.
    engine.DontDestroyOnLoad(persistent->gameObject());
    auto* later = Box("Later", {0, 0, 0});
    GameObject* parent = engine.CreateObject("Parent");
    auto* child = Box("Child", {0, 0, 0}, {1, 1}, parent->transform());
    auto* own = parent->AddComponent<CircleCollider2D>();
    auto* own2 = parent->AddComponent<BoxCollider2D>();
    // Puts Parent ahead of Later among the roots. An object's own colliders come before its
    // child's, so own and own2 precede child although child was created earlier.
    parent->transform()->SetAsFirstSibling();
    auto* nearer = Box("Nearer", {0, 0, -1});

    auto hits = Physics2D::RaycastAll({0, 0}, kDown, 0.5f);
    std::vector<const Collider2D*> got;
    for (const auto& h : hits) got.push_back(h.collider.Get());
    EXPECT_EQ(got, (std::vector<const Collider2D*>{nearer, own, own2, child, later, persistent}));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nearer);
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 6u);
}

TEST_F(Physics2DTest, ShapesThatCannotBeHitAreSkipped) {
    const float inf = Physics2D::Infinity;
    const int def = Physics2D::DefaultRaycastLayers, all = Physics2D::AllLayers;
    using B = BoxCollider2D;
    // Each row changes one thing from the reference row, whose hit shows that the change alone
    // decides the result.
    struct Case {
        const char* name;
        std::function<void(B*)> setup;
        float distance;
        int mask;
        // The point test has no reach, so it gets its own column: at 2.4 the ray stops short of
        // the box's top at y = -2.5, while the point (0, -3) is still inside.
        bool hit, overlap;
    };
    // clang-format off
    const Case cases[] = {
        {"reference", [](B*) {}, inf, def, true, true},
        {"disabled", [](B* b) { b->SetEnabled(false); }, inf, def, false, false},
        {"inactive", [](B* b) { b->gameObject()->SetActive(false); }, inf, def, false, false},
        {"ignore-raycast layer", [](B* b) { b->gameObject()->SetLayer(2); }, inf, def, false, false},
        {"layer 2 asked for", [](B* b) { b->gameObject()->SetLayer(2); }, inf, all, true, true},
        {"masked out", [](B* b) { b->gameObject()->SetLayer(7); }, inf, ~(1 << 7), false, false},
        {"out of reach", [](B*) {}, 2.4f, def, false, true},
        {"scale zero", [](B* b) { b->transform()->SetLocalScale({0, 0, 1}); }, inf, def, false, false},
        {"no width", [](B* b) { b->size = {0, 1}; }, inf, def, false, false},
        {"above the origin", [](B* b) { b->transform()->SetPosition({0, 3, 0}); }, inf, def, false, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        auto* b = Box(c.name, {0, -3, 0});
        c.setup(b);
        EXPECT_EQ(static_cast<bool>(Physics2D::Raycast({0, 0}, kDown, c.distance, c.mask)), c.hit) << c.name;
        EXPECT_EQ(Physics2D::RaycastAll({0, 0}, kDown, c.distance, c.mask).size(), c.hit ? 1u : 0u) << c.name;
        EXPECT_EQ(Physics2D::OverlapPoint({0, -3}, c.mask) != nullptr, c.overlap) << c.name;
        engine.DestroyImmediate(b->gameObject());
    }
}

TEST_F(Physics2DTest, RaysMeetEdgesOnTheirSegmentsOnly) {
    auto* edge = Add<EdgeCollider2D>("Edge", {0, 0, 0});
    edge->points = {{-2, -1}, {0, -3}, {2, -1}};
    RaycastHit2D hit = Physics2D::Raycast({1, 0}, kDown);
    ASSERT_TRUE(hit);
    // At x = 1 the right arm, from (0, -3) to (2, -1), is at y = -2. The arm runs along (1, 1),
    // and of its two perpendiculars the one pointing against the ray, (-1, 1), is reported.
    EXPECT_NEAR(hit.distance, 2, 1e-5);
    ExpectNear(hit.normal, Vector2(-1, 1).Normalized(), 1e-5f, "normal");
    EXPECT_FALSE(Physics2D::Raycast({3, 0}, kDown)) << "past the end point";
    EXPECT_FALSE(edge->OverlapPoint({0, -2})) << "an edge holds no inside";
    // Along a segment's own line the nearer end is met.
    edge->points = {{0, -1}, {0, -4}};
    hit = Physics2D::Raycast({0, 0}, kDown);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 1, 1e-5);
}

TEST_F(Physics2DTest, CirclesAreMetOnTheirRim) {
    auto* circle = Add<CircleCollider2D>("Circle", {0, -5, 0});
    circle->radius = 1;
    // The centre moves to (0.5, -5), so the rim's top is at y = -4 and the circle spans x -0.5 to
    // 1.5: x = 1.4 is inside, while 1.6 and the ray at 2 are outside.
    circle->offset = {0.5f, 0};
    RaycastHit2D hit = Physics2D::Raycast({0.5f, 0}, kDown);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 4, 1e-5);
    ExpectNear(hit.normal, {0, 1}, 1e-5f, "rim normal");
    EXPECT_FALSE(Physics2D::Raycast({2, 0}, kDown));
    EXPECT_TRUE(circle->OverlapPoint({1.4f, -5}));
    EXPECT_TRUE(circle->OverlapPoint({0.5f, -4})) << "the rim belongs to it";
    EXPECT_FALSE(circle->OverlapPoint({1.6f, -5}));
}

TEST_F(Physics2DTest, OverlapPointFollowsTheTurnedShape) {
    auto* b = Box("Plank", {5, 0, 0}, {4, 0.5f});
    b->transform()->SetLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(b->OverlapPoint({5, 1.9f}));
    // The unturned plank would reach from x = 3 to 7 and hold this point.
    EXPECT_FALSE(b->OverlapPoint({6.9f, 0}));
    EXPECT_EQ(Physics2D::OverlapPoint({5, -1.9f}), b);
    EXPECT_EQ(Physics2D::OverlapPoint({7, 0}), nullptr);
    b->SetEnabled(false);
    EXPECT_FALSE(b->OverlapPoint({5, 0}));
}

TEST_F(Physics2DTest, BoundsContainAndIntersectAtTheObjectsPlane) {
    auto* shelf = Box("Shelf", {0, 0, 2}, {4, 1});
    Bounds b = shelf->bounds();
    EXPECT_TRUE(b.Contains({1.9f, 0.4f, 2}));
    EXPECT_FALSE(b.Contains({1.9f, 0.4f, 0})) << "flat in z: other planes are outside";
    EXPECT_FALSE(b.Contains({2.1f, 0, 2}));

    GameObject* toy = engine.CreateObject("Toy");
    toy->transform()->SetPosition({2, 0.5f, 0});
    auto* box3 = toy->AddComponent<BoxCollider>();
    // From z = 0 the box reaches exactly z = 2, the shelf's plane, and touching counts as
    // intersecting; with depth 1 it ends at 0.5.
    box3->SetSize({1, 1, 4});
    EXPECT_TRUE(b.Intersects(box3->bounds()));
    box3->SetSize({1, 1, 1});
    EXPECT_FALSE(b.Intersects(box3->bounds())) << "the 3D box no longer reaches z = 2";
}

TEST_F(Physics2DTest, PolygonPathMisuseLogsAndChangesNothing) {
    auto* p = Add<PolygonCollider2D>("Polygon", {0, 0, 0});
    EXPECT_EQ(p->pathCount(), 1);
    // The sink is reached through a global accessor and can hold earlier messages, which must not
    // satisfy the checks below.
    LogSink::Get().Clear();
    EXPECT_TRUE(p->GetPath(3).empty());
    EXPECT_TRUE(
        LogSink::Get().Contains("PolygonCollider2D.GetPath: index 3 is out of range", LogLevel::Error));
    p->SetPath(-1, {{0, 0}, {1, 0}, {0, 1}});
    EXPECT_TRUE(
        LogSink::Get().Contains("PolygonCollider2D.SetPath: index -1 is out of range", LogLevel::Error));
    // Path 1 has to exist before it can be set; without this the call would be out of range like
    // the ones above.
    p->SetPathCount(2);
    p->SetPath(1, {{0, 0}, {1, 0}});
    EXPECT_TRUE(LogSink::Get().Contains("PolygonCollider2D on Polygon: path 1 has 2 points; it is ignored",
                                        LogLevel::Warning));
    EXPECT_TRUE(p->OverlapPoint({0, 0})) << "the short path does not spoil the usable one";
    // The short path is left out of the shape but stays stored: 5 points of the default path plus
    // its 2.
    EXPECT_EQ(p->GetTotalPointCount(), 7);
}
