// The broad phase must not change a query's answer: every query is compared
// with a walk of every collider on seeded random scenes that keep changing
// between queries (moves, direct shape writes, switches, tied distances).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"

using namespace engine;

namespace {

// Holds the colliders in the order they were made. The pointers do not own anything: the objects
// belong to the fixture's engine and stay valid as long as it lives. The 2D and 3D colliders are
// kept apart because they are queried through separate interfaces.
struct Scene {
    std::vector<Collider2D*> flat;
    std::vector<BoxCollider*> boxes;
};

std::string Name(const Component* c) { return c ? c->gameObject()->name() : "none"; }

template <class Hit>
std::vector<std::string> Names(const std::vector<Hit>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(Name(h.collider.Get()) + "@" + std::to_string(h.distance));
    return out;
}

// Point queries return bare colliders, so here only identity and order are compared.
std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
    std::vector<std::string> out;
    for (const auto* c : cs) out.push_back(Name(c));
    return out;
}

// The mask -1 has all bits set, to match the AllLayers argument that the compared queries get.
bool Queryable(const Component* c) { return c->isActiveAndEnabled() && InLayerMask(c->gameObject(), -1); }

// Orders hits through SortHitOrder instead of a plain sort by distance. Tied distances are common
// in these scenes, and they must come out in the same order as in the query. The two vectors run
// parallel to hits, and the returned indices pick from it.
template <class Hit>
std::vector<Hit> Sorted(std::vector<Hit> hits) {
    std::vector<float> d;
    std::vector<const Component*> owners;
    for (const auto& h : hits) {
        d.push_back(h.distance);
        owners.push_back(h.collider.Get());
    }
    std::vector<Hit> out;
    for (std::size_t i : SortHitOrder(d, owners)) out.push_back(hits[i]);
    return out;
}

// The answers of a walk over every collider, with the same shape tests.
std::vector<RaycastHit2D> Walk2DRay(const Scene& s, Vector2 o, Vector2 d, float reach) {
    std::vector<RaycastHit2D> hits;
    for (Collider2D* c : s.flat) {
        // Switched-off colliders and shapes without size are passed over before the shape test.
        if (!Queryable(c) || !c->CachedShape().HasSize()) continue;
        RaycastHit2D h;
        if (!c->CachedShape().Raycast(o, d, reach, h.distance, h.point, h.normal)) continue;
        h.collider = Ref<Collider2D>(c);
        hits.push_back(h);
    }
    return Sorted(hits);
}

// These hits keep their default distance, which is the same for each of them, so their order rests
// on the owners alone. Whether a switched-off collider may answer is left to OverlapPoint.
std::vector<Collider2D*> Walk2DPoint(const Scene& s, Vector2 p) {
    std::vector<RaycastHit2D> hits;
    for (Collider2D* c : s.flat)
        if (c->OverlapPoint(p)) {
            RaycastHit2D h;
            h.collider = Ref<Collider2D>(c);
            hits.push_back(h);
        }
    std::vector<Collider2D*> out;
    for (const auto& h : Sorted(hits)) out.push_back(h.collider.Get());
    return out;
}

std::vector<RaycastHit2D> Walk2DOnRay(const Scene& s, const Ray& ray, float reach) {
    std::vector<RaycastHit2D> hits;
    // Normalized so that t below is a true distance and can be compared with reach. A slanted
    // direction such as (0.3, 0.3, 1) is longer than 1.
    Vector3 dir = ray.direction.Normalized();
    for (Collider2D* c : s.flat) {
        // A ray that runs parallel to the z planes never crosses one at a single point, and the
        // division below would blow up.
        if (!Queryable(c) || std::fabs(dir.z) < 1e-9f) continue;
        // A 2D shape is treated as lying flat in the plane of its transform's z. From z = -10
        // straight along +z, a shape at z = 2 is met at t = 12; the point reached there is then
        // tested in x and y only.
        float t = (c->transform()->position().z - ray.origin.z) / dir.z;
        if (t < 0 || t > reach) continue;
        Vector3 p = ray.origin + dir * t;
        if (!c->OverlapPoint({p.x, p.y})) continue;
        RaycastHit2D h;
        h.collider = Ref<Collider2D>(c);
        h.distance = t;
        hits.push_back(h);
    }
    return Sorted(hits);
}

// There is no Queryable test here: Change switches only 2D colliders on and off, so the 3D boxes
// stay enabled throughout.
std::vector<RaycastHit> Walk3DRay(const Scene& s, const Ray& ray, float reach) {
    std::vector<RaycastHit> hits;
    for (BoxCollider* b : s.boxes) {
        RaycastHit h;
        if (b->Raycast(ray, h, reach)) hits.push_back(h);
    }
    return Sorted(hits);
}

// One row of the scene table. The same seed repeats the same scene, the same changes and the same
// queries.
struct Layout {
    const char* name;
    unsigned seed;
    int colliders;
    float spread;  // half width of the area they are strewn over
    bool floor;    // a wide edge under everything
};

// The test framework builds a new fixture for each layout, so neither objects nor random state
// carry over. Scene, changes and queries all draw from the one generator in sequence; an added or
// removed draw therefore alters whatever follows it. The standard leaves the distributions'
// algorithms open, so a seed repeats a scene only with the same standard library.
class BroadPhaseTest : public ::testing::TestWithParam<Layout> {
public:
    Engine engine;
    std::mt19937 rng{GetParam().seed};

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    // Gives 0 to n - 1. The range is invalid for n = 0, so callers must make sure that a list is
    // not empty before they pick from it.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    // Positions on a coarse lattice now and then, so distances tie.
    float Coord(float spread) { return Pick(3) == 0 ? std::round(Uniform(-spread, spread)) : Uniform(-spread, spread); }

    // Strews the colliders over the root and four groups, two of them rotated, so that world poses
    // come from parent and child together. The shape is chosen at random, and each collider lands
    // in the list of its kind.
    Scene Build(const Layout& l) {
        Scene s;
        // The null entry stands for no parent. With the four groups it makes five entries, which
        // the Pick(5) below has to match.
        std::vector<Transform*> parents{nullptr};
        for (int i = 0; i < 4; ++i) {
            GameObject* p = engine.CreateObject("Group" + std::to_string(i));
            p->transform()->SetPosition({Coord(l.spread / 2), Coord(l.spread / 2), 0});
            if (i % 2) p->transform()->SetLocalEulerAngles({0, 0, Uniform(0, 90)});
            parents.push_back(p->transform());
        }
        for (int i = 0; i < l.colliders; ++i) {
            GameObject* o = engine.CreateObject("C" + std::to_string(i), parents[static_cast<std::size_t>(Pick(5))]);
            // A z of 0, 1 or 2 puts the 2D shapes in different planes, so a ray along z meets them
            // at different distances.
            o->transform()->SetLocalPosition({Coord(l.spread), Coord(l.spread), static_cast<float>(Pick(3))});
            if (Pick(3) == 0) o->transform()->SetLocalEulerAngles({0, 0, Uniform(0, 360)});
            switch (Pick(5)) {
                case 0:
                    o->AddComponent<BoxCollider2D>()->size = Vector2{Uniform(0.1f, 2), Uniform(0.1f, 2)};
                    break;
                case 1:
                    o->AddComponent<CircleCollider2D>()->radius = Uniform(0.1f, 1);
                    break;
                case 2:
                    o->AddComponent<EdgeCollider2D>()->points =
                        std::vector<Vector2>{{-1, 0}, {0, Uniform(-1, 1)}, {1, 0}};
                    break;
                case 3:
                    o->AddComponent<PolygonCollider2D>();
                    break;
                default: {
                    auto* b = o->AddComponent<BoxCollider>();
                    b->SetSize({Uniform(0.1f, 2), Uniform(0.1f, 2), Uniform(0.1f, 2)});
                    s.boxes.push_back(b);
                    // Goes on with the next collider, not just out of the switch; the line after
                    // the switch would look for a 2D collider that this object lacks.
                    continue;
                }
            }
            s.flat.push_back(o->GetComponent<Collider2D>());
        }
        if (l.floor) {
            auto* e = engine.CreateObject("Floor")->AddComponent<EdgeCollider2D>();
            // Three times the spread to each side: with a spread of 8 the edge runs from x = -24
            // to 24 at y = -8. It is far wider than the other shapes and has no height.
            e->points = std::vector<Vector2>{{-l.spread * 3, -l.spread}, {l.spread * 3, -l.spread}};
            s.flat.push_back(e);
        }
        return s;
    }

    // Something changes between query rounds, the way a frame changes things.
    void Change(Scene& s, const Layout& l) {
        // The layout with one collider may have drawn a 3D box. Then there is no 2D collider to
        // pick, and the scene stays as it was built.
        if (s.flat.empty()) return;
        for (int k = 0; k < 6; ++k) {
            std::size_t i = static_cast<std::size_t>(Pick(static_cast<int>(s.flat.size())));
            Collider2D* c = s.flat[i];
            switch (Pick(6)) {
                case 0:
                    c->transform()->SetLocalPosition({Coord(l.spread), Coord(l.spread), 0});
                    break;
                case 1:
                    // A plain field write with no setter call, so the next query has to notice the
                    // new shape by itself.
                    c->offset = Vector2{Uniform(-1, 1), Uniform(-1, 1)};
                    break;
                case 2:
                    // Toggles, so a collider can drop out of the answers in one round and come
                    // back in a later one.
                    c->SetEnabled(!c->enabled());
                    break;
                case 3:
                    if (auto* box = dynamic_cast<BoxCollider2D*>(c)) box->size = Vector2{Uniform(0.1f, 4), 0.5f};
                    break;
                case 4:
                    if (!s.boxes.empty()) {
                        BoxCollider* b = s.boxes[static_cast<std::size_t>(Pick(static_cast<int>(s.boxes.size())))];
                        b->SetSize({Uniform(0.1f, 3), Uniform(0.1f, 3), 1});
                        b->transform()->SetLocalPosition({Coord(l.spread), Coord(l.spread), 1});
                    }
                    break;
                default:
                    // Moves the whole group by half a unit without touching the children's own
                    // local poses; their world positions change all the same. Colliders at the
                    // root are left alone.
                    if (Transform* p = c->transform()->parent()) p->SetLocalPosition(p->localPosition() + Vector3{0.5f, 0, 0});
                    break;
            }
        }
    }
};

// Asks four kinds of query from the same spot, each next to its plain walk, and changes the scene
// after each of the 12 rounds. A stale entry in the broad phase would show as a missing, extra or
// misplaced name.
TEST_P(BroadPhaseTest, QueriesAnswerAsAWalkOfEveryCollider) {
    const Layout& l = GetParam();
    Scene s = Build(l);
    // All four have length 1 (0.36 + 0.64 = 1 for the last), so the walk can hand them to the
    // shape test as they are and still get matching distances.
    const Vector2 dirs[] = {{0, -1}, {0, 1}, {1, 0}, {0.6f, -0.8f}};
    for (int round = 0; round < 12; ++round) {
        for (int q = 0; q < 10; ++q) {
            // Drawn from an area half as wide again as the scene, so some queries start outside
            // it.
            Vector2 o{Coord(l.spread * 1.5f), Coord(l.spread * 1.5f)};
            Vector2 d = dirs[Pick(4)];
            float reach = Pick(2) ? Physics2D::Infinity : Uniform(0, l.spread * 2);
            std::string at = std::string(l.name) + " round " + std::to_string(round) + " query " + std::to_string(q);
            EXPECT_EQ(Names(Physics2D::RaycastAll(o, d, reach, Physics2D::AllLayers)), Names(Walk2DRay(s, o, d, reach)))
                << at << ": 2D ray";
            EXPECT_EQ(Names(Physics2D::OverlapPointAll(o, Physics2D::AllLayers)), Names(Walk2DPoint(s, o)))
                << at << ": point";
            // Straight in as an orthographic camera looks, and slanted as a perspective one.
            Vector3 along = Pick(2) ? Vector3{0, 0, 1} : Vector3{Uniform(-0.3f, 0.3f), Uniform(-0.3f, 0.3f), 1};
            Ray ray{{o.x, o.y, -10}, along};
            // A straight ray meets the 2D planes at 10, 11 and 12, so a reach between 5 and 20 may
            // end before, among or behind them.
            float far = Pick(2) ? Physics::Infinity : Uniform(5, 20);
            EXPECT_EQ(Names(Physics2D::GetRayIntersectionAll(ray, far, Physics2D::AllLayers)),
                      Names(Walk2DOnRay(s, ray, far)))
                << at << ": 3D ray on 2D shapes";
            EXPECT_EQ(Names(Physics::RaycastAll(ray, far, Physics::AllLayers)), Names(Walk3DRay(s, ray, far)))
                << at << ": 3D ray";
        }
        Change(s, l);
    }
}

// clang-format off
const Layout kLayouts[] = {
    {"sparse", 1, 40, 10, false},
    {"crowded", 2, 400, 6, false},
    {"crowded with a floor", 3, 300, 8, true},
    {"one", 4, 1, 2, false},
    {"wide area", 5, 200, 60, true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Scenes, BroadPhaseTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // Test names may hold only letters, digits and underscores, so "wide
                             // area" becomes "wide_area".
                             std::replace(n.begin(), n.end(), ' ', '_');
                             return n;
                         });

}  // namespace

namespace {

// A holder that moved while it held nothing, then takes a collider: the
// collider answers where the holder now puts it, both when it keeps its own
// local pose and when a second move follows.
TEST(BroadPhaseMoves, AColliderTakenByAHolderThatMovedEarlierIsFoundThere) {
    Engine engine;
    auto* c = engine.CreateObject("Cup")->AddComponent<BoxCollider2D>();
    c->size = Vector2{1, 1};
    Transform* holder = engine.CreateObject("Holder")->transform();
    ASSERT_EQ(Physics2D::OverlapPoint({0, 0}), c);
    holder->SetLocalPosition({5, 0, 0});
    // This query comes after the holder's move but before the cup joins it, so the move is already
    // old news when the parent changes. The cup has to be placed anew because of SetParent alone.
    ASSERT_EQ(Physics2D::OverlapPoint({0, 0}), c);
    // With false the cup keeps its local pose of (0, 0), so its world position jumps to the
    // holder's (5, 0).
    c->transform()->SetParent(holder, false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), c);
    holder->SetLocalPosition({-5, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({-5, 0}), c);
}

}  // namespace

namespace {

// Colliders found through the moves logged since the last query: a 2D box, a
// second 2D shape and a 3D box on one object, moved, are found where they
// went by either kind of query first, whatever else happened to the log.
struct LogCase {
    const char* name;
    // Runs after the object moved and before it is looked for.
    void (*between)(Engine& engine, std::vector<GameObject*>& crowd);
    int crowd;  // colliders moved along with it
};

// The lambdas capture nothing, which lets them convert to the plain function pointer in LogCase.
const LogCase kLogCases[] = {
    {"a plain move", [](Engine&, std::vector<GameObject*>&) {}, 0},
    {"the log cleared by another reader", [](Engine&, std::vector<GameObject*>&) { Transform::ClearMoveLog(); }, 0},
    {"more moves than the log holds", [](Engine&, std::vector<GameObject*>&) {}, 2100},
    {"a moved neighbour freed before the query",
     [](Engine& engine, std::vector<GameObject*>& crowd) {
         engine.DestroyImmediate(crowd.front());
         // Drops the freed object's pointer, since the test goes on to move and count the crowd.
         // The case runs at both stops, so the crowd goes from 3 to 2 to 1 and is never empty.
         crowd.erase(crowd.begin());
     },
     3},
};

TEST(BroadPhaseMoves, CollidersMovedSinceTheLastQueryAreFoundWhereTheyWent) {
    for (const LogCase& lc : kLogCases) {
        SCOPED_TRACE(lc.name);
        Engine engine;
        GameObject* o = engine.CreateObject("Shelf");
        o->AddComponent<BoxCollider2D>()->size = Vector2{1, 1};
        // Box and circle share the object's centre, so a point query there finds two 2D colliders,
        // and the ray finds the one 3D box.
        o->AddComponent<CircleCollider2D>()->radius = 0.4f;
        o->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
        std::vector<GameObject*> crowd;
        for (int i = 0; i < lc.crowd; ++i) {
            GameObject* c = engine.CreateObject("Crowd");
            // Far from the points where the shelf is looked for, so the crowd cannot add to those
            // counts.
            c->transform()->SetPosition({0, 20, 0});
            c->AddComponent<CircleCollider2D>()->radius = 0.1f;
            crowd.push_back(c);
        }
        auto flat = [](Vector2 p) { return Physics2D::OverlapPointAll(p, Physics2D::AllLayers).size(); };
        auto deep = [](Vector2 p) {
            return Physics::RaycastAll({{p.x, p.y, -10}, {0, 0, 1}}, Physics::Infinity, Physics::AllLayers).size();
        };
        // Besides checking the start, these queries make both kinds of lookup see the colliders at
        // their old places before anything moves.
        ASSERT_EQ(flat({0, 0}), 2u);
        ASSERT_EQ(deep({0, 0}), 1u);
        const Vector2 stops[] = {{5, 0}, {-5, 3}};
        for (int k = 0; k < 2; ++k) {
            Vector2 at = stops[k];
            o->transform()->SetLocalPosition({at.x, at.y, 0});
            // The shelf moves first, so with a crowd of 2100 its move is the oldest of 2101. The
            // crowd gathers at x = 35 and then at x = 25.
            for (GameObject* c : crowd) c->transform()->SetLocalPosition({at.x + 30, 20, 0});
            lc.between(engine, crowd);
            // The 2D grid reads the log first on the first stop, the 3D one on the second.
            if (k == 0) {
                EXPECT_EQ(flat(at), 2u);
                EXPECT_EQ(deep(at), 1u);
            } else {
                EXPECT_EQ(deep(at), 1u);
                EXPECT_EQ(flat(at), 2u);
            }
            // The counts are unsigned, so a sum of 0 means that neither kind of query still finds
            // the shelf at its starting place.
            EXPECT_EQ(flat({0, 0}) + deep({0, 0}), 0u);
            if (!crowd.empty()) {
                // The crowd circles all lie on one spot, so a single point query must count each
                // of those left.
                EXPECT_EQ(flat({at.x + 30, 20}), crowd.size());
            }
        }
    }
}

}  // namespace
