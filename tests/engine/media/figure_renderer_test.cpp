/*
 * Exercises the link between figure components and what draws or hangs on them. Small JSON texts
 * are parsed into skeleton or armature data and handed to a component, mostly while its object is
 * switched off. The tests then read the MeshRenderer the component offers, or step the engine and
 * read the transforms that follow bones. Materials are shared with the data until a renderer asks
 * for its own list, while a property block stays with one renderer. A closing table feeds
 * malformed look data straight to the parser.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Core.h"
#include "engine/media/Media.h"
#include "engine/render/Render.h"

using namespace engine;
using OJson = nlohmann::ordered_json;

namespace {

constexpr float kDt = 1.0f / 60;

// A refused text is a non-fatal failure that prints the parser's reason; the asset is returned
// either way, so the caller never gets null.
std::shared_ptr<SkeletonDataAsset> Skeleton(const char* text) {
    auto d = std::make_shared<SkeletonDataAsset>();
    std::string why;
    EXPECT_TRUE(ParseSkeletonData(OJson::parse(text), *d, why)) << why;
    return d;
}

std::shared_ptr<ArmatureData> Armature(const char* text) {
    auto d = std::make_shared<ArmatureData>();
    std::string why;
    EXPECT_TRUE(ParseArmatureData(OJson::parse(text), *d, why)) << why;
    return d;
}

// The hand names no parent, so its place is measured from the figure itself, and its rotation is
// in degrees.
constexpr const char* kChef = R"({ "animations": { "idle": { "duration": 1 } },
  "bones": { "root": {}, "hand": { "x": 2, "y": 1, "rotation": 30 } },
  "materials": ["Spine/Skeleton", "Spine/Skeleton Tint"],
  "bounds": { "center": [0, 1], "size": [2, 4] } })";

class FigureRendererTest : public ::testing::Test {
protected:
    void SetUp() override { LogSink::Get().Clear(); }

    // Gives the object its place and data while it is off, so the component has its data when it
    // wakes. The data type picks the setter at compile time, since the two kinds of component name
    // it differently.
    template <class T, class D>
    T* Figure(const std::string& name, std::shared_ptr<D> data, Vector3 pos = {}) {
        GameObject* o = engine.CreateObject(name);
        o->SetActive(false);
        o->transform()->SetPosition(pos);
        T* f = o->AddComponent<T>();
        if constexpr (std::is_same_v<D, SkeletonDataAsset>) f->SetSkeletonDataAsset(data);
        else f->SetArmatureData(data);
        o->SetActive(true);
        return f;
    }

    Engine engine;
};

TEST_F(FigureRendererTest, SkeletonDrawsThroughAMeshRendererWithTheDataMaterialsAndBounds) {
    auto data = Skeleton(kChef);
    auto* a = Figure<SkeletonAnimation>("A", data, {10, 0, 0});
    auto* b = Figure<SkeletonAnimation>("B", data);
    MeshRenderer* ra = a->meshRenderer();
    ASSERT_NE(ra, nullptr);
    EXPECT_EQ(a->gameObject()->GetComponents<MeshRenderer>().size(), 1u);
    ASSERT_EQ(ra->sharedMaterials().size(), 2u);
    EXPECT_EQ(ra->sharedMaterials()[1]->shaderName(), "Spine/Skeleton Tint");
    // The data centre (0, 1) is moved by the figure's position (10, 0, 0) to (10, 1, 0); the
    // two-number size leaves a depth of 0.
    EXPECT_EQ(ra->bounds().center, (Vector3{10, 1, 0}));
    EXPECT_EQ(ra->bounds().size(), (Vector3{2, 4, 0}));

    // Copy the list, fade the first: only this figure's copy changes.
    auto own = ra->materials();
    // The call to materials() switched this renderer to its own copies, so even its shared getter
    // now returns the faded one.
    own[0]->SetColor({1, 1, 1, 0.5f});
    EXPECT_EQ(ra->sharedMaterial()->color().a, 0.5f);
    EXPECT_EQ(b->meshRenderer()->sharedMaterial()->color().a, 1.0f);
    EXPECT_EQ(data->materials[0]->color().a, 1.0f);

    MaterialPropertyBlock tint;
    tint.SetColor("_Color", {0.4f, 0.6f, 1, 1});
    ra->SetPropertyBlock(tint);
    EXPECT_TRUE(ra->HasPropertyBlock());
    EXPECT_FALSE(b->meshRenderer()->HasPropertyBlock());

    auto* plain = Figure<SkeletonAnimation>("Plain", Skeleton(R"({ "animations": {} })"));
    ASSERT_EQ(plain->meshRenderer()->sharedMaterials().size(), 1u);
    EXPECT_EQ(plain->meshRenderer()->sharedMaterial()->shaderName(), kSpritesDefaultShader);
    EXPECT_NE(plain->meshRenderer()->sharedMaterial(), data->materials[0]);
}

TEST_F(FigureRendererTest, BoneFollowerMovesToTheBoneAndRebindsOnSetBone) {
    auto* chef = Figure<SkeletonAnimation>("Chef", Skeleton(kChef), {10, 0, 0});
    chef->transform()->SetEulerAngles({0, 0, 90});
    GameObject* spoon = engine.CreateObject("Spoon");
    spoon->transform()->SetPosition({0, 0, -2});
    auto* follower = spoon->AddComponent<BoneFollower>();
    follower->skeletonRenderer = chef;
    follower->boneName = "hand";
    engine.Step(kDt);
    // hand (2, 1) turned 90 degrees about the figure at (10, 0).
    Vector3 p = spoon->transform()->position();
    // Turning (2, 1) by 90 degrees gives (-1, 2), and adding (10, 0) gives (9, 2). The angle is
    // the figure's 90 plus the bone's own 30.
    EXPECT_NEAR(p.x, 9, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    EXPECT_EQ(p.z, -2) << "its own depth is kept";
    EXPECT_NEAR(spoon->transform()->eulerAngles().z, 120, 1e-3);

    // The root posed at (0, -1) turns into (1, 0), so the follower lands at (11, 0). With rotation
    // following off, the 5 degrees set by hand must survive the step.
    chef->SetBonePose("root", {0, -1, 0});
    ASSERT_TRUE(follower->SetBone("root"));
    follower->followBoneRotation = false;
    spoon->transform()->SetEulerAngles({0, 0, 5});
    engine.Step(kDt);
    p = spoon->transform()->position();
    EXPECT_NEAR(p.x, 11, 1e-4);
    EXPECT_NEAR(p.y, 0, 1e-4);
    EXPECT_NEAR(spoon->transform()->eulerAngles().z, 5, 1e-3);

    chef->SetBonePose("ghost", {});
    EXPECT_FALSE(follower->SetBone("ghost"));
    EXPECT_EQ(follower->boneName, "root");
    // The log was last cleared in SetUp, so two lines cover the whole test: the unknown pose and
    // the refused rebind.
    EXPECT_EQ(LogSink::Get().Lines().size(), 2u);
}

TEST_F(FigureRendererTest, ArmatureDrawsThroughAMeshRendererAndBoneNamedChildrenFollowTheAnimatedPose) {
    // Armature rotations are in radians, unlike the degrees of the skeleton text above: 1.5707964
    // is a quarter turn.
    auto data = Armature(R"({ "animations": { "fly": { "duration": 1, "playTimes": 0 } },
      "atlases": [ { "name": "guai" } ],
      "bones": { "root": {}, "jiao": { "parent": "root", "x": 0, "y": 0, "rotation": 0,
                 "poses": { "fly": [ { "time": 0, "x": 0, "rotation": 0 }, { "time": 1, "x": 4, "rotation": 1.5707964 } ] } } } })");
    GameObject* o = engine.CreateObject("UL_FlyGuai");
    o->SetActive(false);
    auto* arm = o->AddComponent<ArmatureComponent>();
    arm->SetArmatureData(data);
    arm->animationName = "fly";
    arm->sortingOrder = 7;
    // A child is driven when its name matches a bone: jiao does, star merely hangs below it, and
    // tail has no bone.
    GameObject* jiao = engine.CreateObject("jiao", o->transform());
    jiao->transform()->SetLocalPosition({0, 0, -0.5f});
    GameObject* star = engine.CreateObject("star", jiao->transform());
    GameObject* other = engine.CreateObject("tail", o->transform());
    other->transform()->SetLocalPosition({7, 7, 0});
    o->SetActive(true);

    MeshRenderer* r = arm->meshRenderer();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->sharedMaterials().size(), 1u);
    EXPECT_EQ(r->sharedMaterial(), arm->AtlasMaterial(0)) << "the atlas material, shared";

    engine.StepSeconds(0.5f, kDt);
    EXPECT_EQ(r->sortingOrder, 7);
    Vector3 p = jiao->transform()->localPosition();
    // Half of the one-second pose gives x 2 and 45 degrees. One frame adds about 0.07 and 1.5
    // degrees, so the tolerances absorb a step of drift.
    EXPECT_NEAR(p.x, 2, 0.1f);
    EXPECT_EQ(p.z, -0.5f);
    EXPECT_NEAR(jiao->transform()->localEulerAngles().z, 45, 5);
    EXPECT_NEAR(star->transform()->position().x, p.x, 1e-4) << "what hangs under it goes along";
    EXPECT_EQ(other->transform()->localPosition(), (Vector3{7, 7, 0})) << "no bone of that name";

    MaterialPropertyBlock dark;
    dark.SetColor("_Black", {0.2f, 0.2f, 0.2f, 1});
    for (MeshRenderer* m : o->GetComponentsInChildren<MeshRenderer>(true)) m->SetPropertyBlock(dark);
    EXPECT_EQ(r->propertyBlock().GetColor("_Black"), (Color{0.2f, 0.2f, 0.2f, 1}));
}

TEST_F(FigureRendererTest, BadFigureLookDataIsRefused) {
    // Each text breaks one rule. Among them: materials must be a non-empty list, bounds need both
    // center and a size that is not negative, and a bone must be an object with numeric fields.
    const char* bodies[] = {
        R"({ "animations": {}, "materials": [] })",
        R"({ "animations": {}, "materials": [""] })",
        R"({ "animations": {}, "materials": "Spine/Skeleton" })",
        R"({ "animations": {}, "bounds": { "center": [0, 0] } })",
        R"({ "animations": {}, "bounds": { "center": [0, 0], "size": [-1, 2] } })",
        R"({ "animations": {}, "bounds": { "center": [0, "a"], "size": [1, 2] } })",
        R"({ "animations": {}, "bones": { "hand": { "x": "left" } } })",
        R"({ "animations": {}, "bones": { "hand": 3 } })",
    };
    for (const char* body : bodies) {
        SkeletonDataAsset d;
        std::string why;
        EXPECT_FALSE(ParseSkeletonData(OJson::parse(body), d, why)) << body;
        EXPECT_FALSE(why.empty()) << body;
    }
}

}  // namespace
