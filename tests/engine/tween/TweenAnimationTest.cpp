/*
 * Tests TweenAnimation, the component that builds tweens from a list of entries when it wakes and
 * then plays, reverses, restarts or kills them, together or by id. The fixture fills the fields on
 * an inactive object and activates it, so the tweens are built from complete data. Tests then step
 * the engine by known times and compare positions; with linear easing the expected values are
 * simple fractions of the distance. The last test reads the entries from JSON and clones the
 * object.
 */
#include "engine/tween/TweenAnimation.h"

#include <gtest/gtest.h>

#include "engine/asset/Registry.h"
#include "engine/core/Core.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "tests/support/LogLines.h"

using namespace engine;

namespace {

constexpr float kDt = 1.0f / 60;

TweenAnimationEntry MoveTo(Vector3 to, float duration, float delay = 0) {
    TweenAnimationEntry e;
    e.type = TweenAnimationType::Move;
    e.endValueV3 = to;
    e.duration = duration;
    e.delay = delay;
    // Linear makes the value proportional to time, which the midpoint checks rely on.
    e.easeType = Ease::Linear;
    return e;
}

class TweenAnimationTest : public ::testing::Test {
protected:
    void SetUp() override { LogSink::Get().Clear(); }

    // Built the way scene data arrives: fields first, then wake on activation.
    TweenAnimation* Make(std::vector<TweenAnimationEntry> tweens, bool autoPlay = true, bool autoKill = true,
                         GameObject* obj = nullptr) {
        if (!obj) obj = engine.CreateObject("Kettle");
        // The component must not wake while it is added, or it would see an empty tweens list.
        // Activation below wakes it with every field set.
        obj->SetActive(false);
        auto* a = obj->AddComponent<TweenAnimation>();
        a->tweens = std::move(tweens);
        a->autoPlay = autoPlay;
        a->autoKill = autoKill;
        obj->SetActive(true);
        return a;
    }
    static float X(const TweenAnimation* a) { return a->transform()->position().x; }

    Engine engine;
};

// Activates its target in its own update, as game code does mid-frame.
struct ActivateInUpdate : Component {
    Ref<GameObject> target;
    void Update() override {
        if (GameObject* t = target.Get()) t->SetActive(true);
        // Cleared so that the target is activated once and not again in each later update.
        target = nullptr;
    }
};

TEST_F(TweenAnimationTest, AutoPlayAppliesNothingUntilTheNextFrame) {
    GameObject* obj = engine.CreateObject("Manager");
    obj->SetActive(false);
    auto* a = obj->AddComponent<TweenAnimation>();
    a->tweens = {MoveTo({6, 0, 0}, 1)};
    engine.CreateObject("Switch")->AddComponent<ActivateInUpdate>()->target = Ref<GameObject>(obj);
    engine.Step(kDt);
    ASSERT_TRUE(obj->activeSelf());
    EXPECT_EQ(X(a), 0.0f) << "woken in this frame's update, still untouched after its tween phase";
    engine.Step(kDt);
    // The first frame that counts is the one after activation: 6 units a second for 1/60 s is 0.1.
    EXPECT_NEAR(X(a), 6 * kDt, 1e-5);
}

TEST_F(TweenAnimationTest, WithoutAutoPlayItWaitsPausedForPlay) {
    // The tween is built but held, so the ten frames below use up none of its time.
    auto* a = Make({MoveTo({6, 0, 0}, 1)}, /*autoPlay=*/false);
    engine.StepFrames(10);
    EXPECT_EQ(X(a), 0.0f);
    a->Play();
    engine.StepSeconds(0.5f);
    EXPECT_NEAR(X(a), 3, 1e-3);
}

TEST_F(TweenAnimationTest, PlayBackwardsReturnsToTheStartValue) {
    GameObject* obj = engine.CreateObject("Lid");
    obj->transform()->SetPosition({1, 2, 0});
    // The position set above is the start value. autoKill is off because the tween is played again
    // after it has reached an end.
    auto* a = Make({MoveTo({9, 2, 0}, 1)}, true, /*autoKill=*/false, obj);
    engine.StepSeconds(0.5f);
    // Half of the 8 units from 1 to 9, added to 1.
    EXPECT_NEAR(X(a), 5, 1e-3);
    a->PlayBackwards();
    // Only half a second is needed to get back; the rest shows that the tween stops at its start
    // and does not run past it.
    engine.StepSeconds(1);
    EXPECT_EQ(a->transform()->position(), (Vector3{1, 2, 0}));
    EXPECT_FALSE(a->builtTweens()[0].IsPlaying());
    a->PlayForward();
    engine.StepSeconds(1.1f);
    EXPECT_EQ(X(a), 9.0f);
}

TEST_F(TweenAnimationTest, RestartWaitsOutTheDelayAgain) {
    auto* a = Make({MoveTo({4, 0, 0}, 0.5f, /*delay=*/0.5f)}, true, /*autoKill=*/false);
    engine.StepSeconds(0.25f);
    EXPECT_EQ(X(a), 0.0f) << "in the delay";
    // Now 1.15 s in all, past the 0.5 s delay and the 0.5 s move.
    engine.StepSeconds(0.9f);
    EXPECT_EQ(X(a), 4.0f);
    a->Restart();
    EXPECT_EQ(X(a), 0.0f) << "back at the start value at once";
    engine.StepSeconds(0.45f);
    EXPECT_EQ(X(a), 0.0f) << "the delay runs again";
    engine.StepSeconds(0.3f);
    // 0.75 s after the restart less the 0.5 s delay is 0.25 s, half of the move. The tolerance is
    // wider than one frame, which moves it by about 0.13.
    EXPECT_NEAR(X(a), 2, 0.2f);
}

TEST_F(TweenAnimationTest, FromTweenJumpsAtCreationThenPlaysBack) {
    GameObject* obj = engine.CreateObject("Spatula");
    obj->transform()->SetPosition({2, 0, 0});
    TweenAnimationEntry e = MoveTo({10, 0, 0}, 0.5f);
    e.isFrom = true;
    auto* a = Make({e}, true, true, obj);
    // No frame has been stepped: the object jumps to the from-value on activation and then travels
    // back to 2, where it stood.
    EXPECT_EQ(X(a), 10.0f);
    engine.StepSeconds(0.6f);
    EXPECT_EQ(X(a), 2.0f);

    GameObject* rel = engine.CreateObject("Relative");
    rel->transform()->SetPosition({2, 0, 0});
    e.isRelative = true;
    auto* b = Make({e}, true, true, rel);
    // The start 2 plus the offset 10.
    EXPECT_EQ(X(b), 12.0f) << "a relative from-value is an offset from where it is";
}

TEST_F(TweenAnimationTest, OperationsByIdReachOnlyTheirTweens) {
    GameObject* other = engine.CreateObject("Other");
    TweenAnimationEntry a = MoveTo({6, 0, 0}, 1);
    a.id = "slide";
    TweenAnimationEntry b = MoveTo({6, 0, 0}, 1);
    b.id = "other";
    b.target = Ref<GameObject>(other);
    // The first entry has no target and so moves the component's own object; the second moves
    // Other.
    auto* anim = Make({a, b});
    anim->PauseById("slide");
    engine.StepSeconds(0.5f);
    EXPECT_EQ(X(anim), 0.0f);
    EXPECT_NEAR(other->transform()->position().x, 3, 1e-3) << "the target reference is tweened";
    anim->KillById("other");
    anim->PlayById("slide");
    engine.StepSeconds(0.5f);
    // Still at 3, where KillById left it; a live tween would have reached 6.
    EXPECT_NEAR(other->transform()->position().x, 3, 1e-3);
    EXPECT_GT(X(anim), 2.5f);
    // An unknown id is reported as a warning that names the object and the id.
    anim->RestartById("nope");
    EXPECT_TRUE(HasLogLine(LogLevel::Warning, "TweenAnimation.RestartById on Kettle: no tween with id \"nope\""));
}

TEST_F(TweenAnimationTest, DestroyingTheComponentStopsItsTweensOnOtherObjects) {
    GameObject* other = engine.CreateObject("Other");
    TweenAnimationEntry e = MoveTo({6, 0, 0}, 1);
    e.target = Ref<GameObject>(other);
    auto* anim = Make({e});
    engine.StepSeconds(0.25f);
    engine.Destroy(anim);
    // Lets the destruction take effect before the position is sampled, so that movement in this
    // frame is not held against it.
    engine.Step(kDt);
    float x = other->transform()->position().x;
    engine.StepSeconds(0.25f);
    // A tween that was still running would have carried Other on towards 6.
    EXPECT_EQ(other->transform()->position().x, x);
}

TEST_F(TweenAnimationTest, ColourFadeAndFillReachTheirComponents) {
    GameObject* sprite = engine.CreateObject("Sprite");
    auto* sr = sprite->AddComponent<SpriteRenderer>();
    GameObject* ui = engine.CreateObject("Bar");
    auto* img = ui->AddComponent<Image>();
    // Starts empty, so 0.75 at the end can only come from the tween.
    img->SetFillAmount(0);

    TweenAnimationEntry colour;
    colour.type = TweenAnimationType::Color;
    colour.endValueColor = {1, 0, 0, 0.5f};
    colour.target = Ref<GameObject>(sprite);
    TweenAnimationEntry fade;
    fade.type = TweenAnimationType::Fade;
    fade.endValueFloat = 0.25f;
    fade.target = Ref<GameObject>(ui);
    TweenAnimationEntry fill;
    fill.type = TweenAnimationType::FillAmount;
    fill.endValueFloat = 0.75f;
    fill.target = Ref<GameObject>(ui);
    for (auto* e : {&colour, &fade, &fill}) e->duration = 0.5f;
    // Copied after the loop so that it has a duration too. Its target has a SpriteRenderer but no
    // Image, which is the failure wanted here.
    TweenAnimationEntry missing = fill;
    missing.target = Ref<GameObject>(sprite);

    auto* a = Make({colour, fade, fill, missing});
    EXPECT_TRUE(HasLogLine(LogLevel::Error, "Sprite has no image to tween the fill of"));
    // The failed entry keeps its place as an inactive tween, so builtTweens still lines up with
    // tweens by index, and the other three run on.
    EXPECT_FALSE(a->builtTweens()[3].IsActive());
    engine.StepSeconds(0.6f);
    EXPECT_EQ(sr->color, (Color{1, 0, 0, 0.5f}));
    // Fade changes the alpha and leaves the colour white.
    EXPECT_EQ(img->color(), (Color{1, 1, 1, 0.25f}));
    EXPECT_EQ(img->fillAmount(), 0.75f);
}

TEST_F(TweenAnimationTest, SceneDataReadsAndCopiesRemapTargets) {
    RegisterTweenAnimationTypes();
    const TypeInfo* info = ComponentRegistry::Get().Find("TweenAnimation");
    ASSERT_NE(info, nullptr);
    GameObject* kettle = engine.CreateObject("Kettle");
    GameObject* lid = engine.CreateObject("Lid", kettle->transform());
    // Kettle stays inactive to the end, so its own tweens never move the original lid.
    kettle->SetActive(false);
    auto* a = kettle->AddComponent<TweenAnimation>();
    ReadContext ctx;
    ctx.ids["lid"] = lid;
    Json data = Json::parse(R"([{"target": {"ref": "lid"}, "type": "LocalMove", "endValueV3": [0, 1], "duration": 0.5,
                                 "easeType": 1, "loops": -1, "loopType": "Yoyo", "id": "bob", "colour": 1}])");
    ASSERT_TRUE(info->FindField("tweens")->read(*a, data, ctx));
    // References are resolved only here, once the read is over, so the target must not be checked
    // earlier.
    for (auto& f : ctx.fixups) f();
    ASSERT_EQ(a->tweens.size(), 1u);
    const TweenAnimationEntry& e = a->tweens[0];
    EXPECT_EQ(e.target.Get(), lid);
    EXPECT_EQ(e.type, TweenAnimationType::LocalMove);
    EXPECT_EQ(e.easeType, Ease::Linear);
    EXPECT_EQ(e.loops, -1);
    EXPECT_EQ(e.loopType, LoopType::Yoyo);
    // Two numbers were given for the vector; the missing z is 0.
    EXPECT_EQ(e.endValueV3, (Vector3{0, 1, 0}));
    // The unknown key is recorded as a problem, and the rest of the entry is still read.
    ASSERT_EQ(ctx.problems.size(), 1u);
    EXPECT_NE(ctx.problems[0].find("unknown tween key \"colour\""), std::string::npos);
    // A target is written as the path of the object in the scene, not as the id it was read from.
    EXPECT_EQ(info->FindField("tweens")->write(*a)[0]["target"], "Kettle/Lid");

    GameObject* copy = object::Instantiate(kettle);
    auto* c = copy->GetComponent<TweenAnimation>();
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->tweens.size(), 1u);
    // A reference to an object inside the cloned tree must point at the clone's own child.
    EXPECT_EQ(c->tweens[0].target.Get(), copy->transform()->Find("Lid")->gameObject());
    copy->SetActive(true);
    // One loop of the Yoyo, so the lid is at the top; running longer would bring it down again.
    engine.StepSeconds(0.5f);
    EXPECT_NEAR(copy->transform()->Find("Lid")->localPosition().y, 1, 1e-3) << "the copy tweens its own lid";
    // Would have moved if the copy still held the original target.
    EXPECT_EQ(lid->transform()->localPosition().y, 0.0f);
}

}  // namespace
