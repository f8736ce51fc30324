/*
 * Checks that colliders can be made and filled from data: single fields set by name, whole objects
 * built from a scene node, and bad values in such a node. The first test makes its components
 * through the registry's factories, the others through SceneReader::BuildNode, whose result
 * belongs to no engine until Adopt takes it. Casts against the adopted object then show that the
 * loaded numbers reach the physics queries. Both routes look types up by name, so the fixture
 * registers them first.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/asset/Registry.h"
#include "engine/asset/SceneReader.h"
#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestKit.h"

using namespace engine;

class PhysicsTypesTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPhysicsTypes();
        // The log sink is shared by the whole process, so lines left by an earlier test could
        // satisfy a Contains check.
        LogSink::Get().Clear();
    }
    Engine engine;
};

TEST_F(PhysicsTypesTest, EverySceneFieldIsSettableByName) {
    struct Case {
        const char* type;
        const char* field;
        Json value;
    };
    // clang-format off
    const Case cases[] = {
        {"BoxCollider", "center", Json::array({1, 2, 3})},
        {"BoxCollider", "size", Json::array({4, 5, 0})},
        {"BoxCollider", "enabled", false},
        {"BoxCollider2D", "offset", Json::array({0.5, -1})},
        {"BoxCollider2D", "size", Json::array({2, 3})},
        {"BoxCollider2D", "enabled", false},
        {"PolygonCollider2D", "offset", Json::array({1, 1})},
        {"PolygonCollider2D", "points", Json::parse("[[0,0],[2,0],[0,2]]")},
        {"PolygonCollider2D", "paths", Json::parse("[[[0,0],[2,0],[0,2]],[[5,5],[6,5],[5,6]]]")},
        {"PolygonCollider2D", "enabled", false},
        {"EdgeCollider2D", "offset", Json::array({0, 2})},
        {"EdgeCollider2D", "points", Json::parse("[[-3,0],[0,1],[3,0]]")},
        {"EdgeCollider2D", "enabled", false},
        {"CircleCollider2D", "offset", Json::array({1, 0})},
        {"CircleCollider2D", "radius", 2.5},
        {"CircleCollider2D", "enabled", false},
    };
    // clang-format on
    for (const auto& c : cases) {
        std::string what = std::string(c.type) + "." + c.field;
        const TypeInfo* info = ComponentRegistry::Get().Find(c.type);
        ASSERT_NE(info, nullptr) << what;
        GameObject* o = engine.CreateObject(what);
        Component* comp = o->AttachComponent(info->factory());
        std::string error;
        ASSERT_TRUE(SetFieldByName(*comp, c.field, c.value, &error)) << what << ": " << error;
        bool found = false;
        Json back = GetFieldByName(*comp, c.field, &found);
        EXPECT_TRUE(found) << what;
        // Exact equality works because the table holds only whole numbers and halves, which a
        // float stores without rounding.
        EXPECT_EQ(back, c.value) << what;
    }
}

TEST_F(PhysicsTypesTest, ASceneNodeBuildsWorkingColliders) {
    Json node = Json::parse(R"({
        "name": "Shelf",
        "t": {"p": [0, -2, 0]},
        "components": [
            {"type": "BoxCollider", "f": {"center": [0, 0.5, 0], "size": [3, 1, 0.2]}},
            {"type": "PolygonCollider2D",
             "f": {"paths": [[[-1, -1], [1, -1], [1, 1], [-1, 1]]], "offset": [0, 0.5]}},
            {"type": "CircleCollider2D", "enabled": false, "f": {"radius": 4}}
        ]
    })");
    ReadContext ctx;
    auto built = SceneReader::BuildNode(node, ctx);
    ASSERT_NE(built, nullptr);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(ctx.problems.empty()) << ctx.problems.front();
    EXPECT_EQ(engine.FindService<ColliderPointer>(), nullptr);
    GameObject* shelf = engine.Adopt(std::move(built), nullptr);
    EXPECT_NE(engine.FindService<ColliderPointer>(), nullptr)
        << "waking the scene's colliders starts the events";

    auto* box = shelf->GetComponent<BoxCollider>();
    EXPECT_EQ(box->size(), Vector3(3, 1, 0.2f));
    RaycastHit hit;
    // The node's y of -2 plus the centre's 0.5 puts the box at y = -1.5, so it spans x from -1.5
    // to 1.5 and y from -2 to -1. The ray at (1.4, -1.1) passes just inside a corner, which tests
    // the loaded centre and size as well.
    ASSERT_TRUE(Physics::Raycast({{1.4f, -1.1f, -10}, {0, 0, 1}}, hit));
    EXPECT_EQ(hit.collider.Get(), box);

    RaycastHit2D down = Physics2D::Raycast({0, 5}, {0, -1});
    ASSERT_TRUE(down);
    EXPECT_EQ(down.collider.Get(), shelf->GetComponent<PolygonCollider2D>());
    // The path's top edge is at 1 + 0.5 - 2 = -0.5, which is 5.5 below the ray's start. An enabled
    // circle would be met first, at y = -2 + 4 = 2 and distance 3.
    EXPECT_NEAR(down.distance, 5.5f, 1e-5) << "offset moves the path; the disabled circle is skipped";

    GameObject* copy = object::Instantiate(shelf);
    auto* copyBox = copy->GetComponent<BoxCollider>();
    EXPECT_EQ(copyBox->center(), Vector3(0, 0.5f, 0));
    EXPECT_EQ(copyBox->size(), Vector3(3, 1, 0.2f));
    EXPECT_EQ(copy->GetComponent<PolygonCollider2D>()->paths(),
              shelf->GetComponent<PolygonCollider2D>()->paths());
    EXPECT_FALSE(copy->GetComponent<CircleCollider2D>()->enabled());
}

TEST_F(PhysicsTypesTest, MalformedFieldsAreReportedAndLeaveDefaults) {
    Json node = Json::parse(R"({
        "name": "Broken",
        "components": [
            {"type": "CircleCollider2D", "f": {"radius": "big"}},
            {"type": "PolygonCollider2D", "f": {"points": [[0, 0], [1, 0]]}}
        ]
    })");
    ReadContext ctx;
    auto built = SceneReader::BuildNode(node, ctx);
    ASSERT_NE(built, nullptr);
    EXPECT_FALSE(ctx.problems.empty());
    EXPECT_FLOAT_EQ(built->GetComponent<CircleCollider2D>()->radius, 0.5f);
    // The short path is reported through the log with the object's name, although no engine has
    // adopted the object.
    EXPECT_TRUE(LogSink::Get().Contains("PolygonCollider2D on Broken: path 0 has 2 points; it is ignored",
                                        LogLevel::Warning));
}
