// The bundled snow kingdom's movers: the cart keeps to its rail, the sun
// follows a pan to the right end, the draggable fish is let go outside any
// container and swims on, the swimmer and the snowflakes stay in their areas.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/Scenario.h"
#include "frame/MyHelper.h"
#include "tests/support/ScenarioLines.h"

namespace {

// The pond's outline as the template gives it, in the pond's space; the pond sits at (14, -2.8).
const std::vector<engine::Vector2> kPond{{-2.5f, -0.9f}, {2.5f, -0.9f}, {2.8f, 0}, {2, 0.9f}, {-2, 0.9f}, {-2.8f, 0}};

engine::Vector3 At(const nlohmann::json& q, const char* what) {
    const auto& v = q[what];
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

bool InPond(engine::Vector3 local) { return MyHelper::IsInPolygon(local, kPond); }

}  // namespace

TEST(MoversScenario, TheCartTheSunTheFishAndTheSnowflakesMoveAsTheyShould) {
    std::ostringstream out, err;
    const int rc = app::RunScenario(std::string(PP_ASSETS_DIR) + "/scenarios/movers.json", out, err);
    ASSERT_EQ(rc, 0) << err.str();
    auto q = TraceLinesOfKind(out.str(), "query");
    ASSERT_EQ(q.size(), 15u) << out.str();
    for (const auto& line : q) ASSERT_TRUE(line["found"].get<bool>()) << line.dump();
    EXPECT_EQ(out.str().find("found no random point"), std::string::npos);

    // The sun took its start at the location's loading screen: six units of sun for 10.4 of camera.
    EXPECT_EQ(q[0]["fields"]["isInit"], true);
    EXPECT_EQ(q[0]["fields"]["nameType"], "GroundBase");
    EXPECT_NEAR(q[0]["fields"]["moveSpeed"].get<double>(), 6 / 10.4, 1e-5);
    EXPECT_NEAR(At(q[0], "position").x, 0, 1e-5);

    // Dragged right and up, the cart stays on its rail, depth following height; its wheels turned together.
    const engine::Vector3 cart = At(q[2], "position");
    EXPECT_NEAR(cart.x, -2, 1e-4);
    EXPECT_NEAR(cart.y, -3.6 + 4.0 / 14 * 0.7, 1e-4);
    EXPECT_NEAR(cart.z, cart.y, 1e-4);
    EXPECT_NEAR(q[3]["euler"][2].get<double>(), 60, 1e-3);
    EXPECT_NEAR(q[4]["euler"][2].get<double>(), 60, 1e-3);

    // Panned ten units right, the sun moved on its path.
    const float camX = At(q[5], "position").x;
    EXPECT_NEAR(camX, 10, 1e-3);
    const engine::Vector3 sun = At(q[6], "position");
    EXPECT_NEAR(sun.x, camX * 6 / 10.4, 1e-4);
    EXPECT_NEAR(sun.y, 0.4 - (sun.x - 5) / 7 * 0.4, 1e-4);

    // The fish, dragged left, faces left at the lifted size and keeps the facing at size 1.
    EXPECT_EQ(q[8]["scale"], nlohmann::json::array({-1.2, 1.2, 1.2}));
    EXPECT_EQ(q[9]["scale"], nlohmann::json::array({-1.0, 1.0, 1.0}));
    // No container took it: it lies loose in the location where it was let go, and stays there a while.
    EXPECT_EQ(q[9]["parent"], "MyGlobal/GroundBase(Clone)");
    const engine::Vector3 let = At(q[9], "position");
    EXPECT_NEAR(let.x, At(q[7], "position").x - 1.5, 1e-3);
    EXPECT_EQ(At(q[10], "position"), let);
    // Then it swims back into the pond.
    const engine::Vector3 later = At(q[13], "position");
    EXPECT_NE(later, let);
    EXPECT_TRUE(InPond(later - engine::Vector3(14, -2.8f, 0))) << later.x << ", " << later.y;

    // The swimmer moved within the pond; the snowflakes drifted into their rectangle.
    EXPECT_TRUE(InPond(At(q[1], "localPosition")));
    EXPECT_TRUE(InPond(At(q[14], "localPosition")));
    EXPECT_NE(At(q[1], "localPosition"), At(q[14], "localPosition"));
    for (int i : {11, 12}) {
        const engine::Vector3 flake = At(q[i], "position");
        EXPECT_GE(flake.x, 10);
        EXPECT_LE(flake.x, 18);
        EXPECT_GE(flake.y, 0.5);
        EXPECT_LE(flake.y, 2.5);
    }
}
