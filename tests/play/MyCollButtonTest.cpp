/*
 * Drives a MyCollButton with simulated touches and checks which callbacks it raises and which
 * sounds get played. SetUp boots the play world, builds the button on an object called Lamp and
 * hooks callbacks that append to events. Touch and Tap then feed the input and step the engine,
 * and a test reads events or SoundsPlayed afterwards. Both records keep growing, so a test that
 * runs several gestures must empty them in between or know that they are still empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputFeed.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/UI.h"
#include "play/MyCollButton.h"
#include "tests/play/PlayWorld.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Orthographic size 5.4 on 1080 rows: 100 pixels per world unit, origin at the centre.
Vector2 Px(float x, float y) { return {960 + 100 * x, 540 + 100 * y}; }

class MyCollButtonTest : public PlayWorld {
protected:
    engine::Ref<MyCollButton> button;
    std::vector<std::string> events;

    void SetUp() override {
        PlayWorld::SetUp();
        active = {SceneNameType::ElvesHole};
        Boot();
        engine::GameObject* o = Obj("Lamp");
        o->transform()->SetPosition({0, 0, 2});
        auto* box = o->AddComponent<engine::BoxCollider>();
        // The box spans -1 to 1 in x and y around the origin, so the tests can tap at small
        // offsets and still hit it. It is added before the button, which would otherwise get a box
        // of its own when it starts.
        box->SetSize({2, 2, 1});
        MyCollButton* b = o->AddComponent<MyCollButton>();
        b->OnMouseDown_.Add("t", [this] { events.push_back("down"); });
        b->OnMouseUp_.Add("t", [this] { events.push_back("up"); });
        b->OnMouseClick.Add("t", [this] { events.push_back("click"); });
        button = b;
        // One frame lets the button start before the first touch; clearing the trace afterwards
        // keeps records made while booting out of SoundsPlayed.
        e.Step(1.0f / 60);
        engine::Trace::Get().Clear();
    }

    // Feeds one touch of finger 0 and runs one frame on it, so that press, move and release arrive
    // in separate frames.
    void Touch(engine::TouchPhase phase, Vector2 world) {
        engine::InputFeed::Get().touches.push_back({0, phase, Px(world.x, world.y), {}});
        e.Step(1.0f / 60);
    }
    void Tap(Vector2 from, Vector2 to) {
        Touch(engine::TouchPhase::Began, from);
        Touch(engine::TouchPhase::Moved, to);
        Touch(engine::TouchPhase::Ended, to);
    }
    // Reads the trace since its last Clear. Looping plays are left out, and a record without a
    // "loop" entry counts as a one-shot.
    static std::vector<std::string> SoundsPlayed() {
        std::vector<std::string> out;
        for (const auto& r : engine::Trace::Get().OfKind("sound"))
            if (r.value("op", "") == "play" && r.value("loop", false) == false) out.push_back(r.value("clip", ""));
        return out;
    }
    // An interface element covering the whole screen.
    void CoverWithUi(const std::string& name) {
        engine::GameObject* canvasObj = Obj("Canvas");
        canvasObj->AddComponent<engine::Canvas>();
        canvasObj->AddComponent<engine::GraphicRaycaster>();
        engine::GameObject* panel = Obj(name, canvasObj);
        engine::RectData& r = panel->transform()->EnsureRect();
        // 4000 by 4000 is larger than the 1920 by 1080 screen, so any tap position lies under the
        // panel.
        r.sizeDelta = {4000, 4000};
        engine::RectTransform::ApplyLayout(panel->transform());
        panel->AddComponent<engine::Image>();
        e.Step(1.0f / 60);
    }
};

struct ClickCase {
    float distance;
    std::vector<std::string> events;
};

TEST_F(MyCollButtonTest, AClickIsAReleaseCloserThanCanClickDisToThePress) {
    // The limit is strict: 0.29 clicks and 0.30 does not. The longest drag ends at x 0.1 + 0.8 =
    // 0.9, still on the box, so it is the distance and not leaving the collider that drops the
    // click.
    const ClickCase cases[] = {
        {0.0f, {"down", "up", "click"}},
        {0.29f, {"down", "up", "click"}},
        {0.30f, {"down", "up"}},
        {0.8f, {"down", "up"}},
    };
    for (const ClickCase& c : cases) {
        events.clear();
        Tap({0.1f, 0.2f}, {0.1f + c.distance, 0.2f});
        EXPECT_EQ(events, c.events) << c.distance;
    }
    // The click point: the release's x and y, the button's own z.
    events.clear();
    // A drag of 0.2 stays below the limit, so it counts as a click and sets clickPos_W.
    // mouseDownPos stays in pixels: (0.1, 0.2) gives (970, 560).
    Tap({0.1f, 0.2f}, {0.3f, 0.2f});
    EXPECT_NEAR(button->clickPos_W.x, 0.3f, 1e-4);
    EXPECT_NEAR(button->clickPos_W.y, 0.2f, 1e-4);
    EXPECT_FLOAT_EQ(button->clickPos_W.z, 2);
    EXPECT_EQ(button->mouseDownPos, Px(0.1f, 0.2f));
}

TEST_F(MyCollButtonTest, ACameraMoveBetweenPressAndReleaseDoesNotCount) {
    Touch(engine::TouchPhase::Began, {0, 0});
    // The release uses the same pixel as the press, (960, 540), but that pixel now shows world x
    // 5. Comparing world points taken at the two moments would give a distance of 5 and no click.
    cam->transform()->SetPosition({5, 0, -10});
    Touch(engine::TouchPhase::Ended, {0, 0});
    std::vector<std::string> expected{"down", "up", "click"};
    EXPECT_EQ(events, expected);
}

TEST_F(MyCollButtonTest, APressOverTheInterfaceSoundsButRaisesNothing) {
    CoverWithUi("Panel");
    // Drops anything recorded while the panel was built, so the single sound counted below comes
    // from the tap.
    engine::Trace::Get().Clear();
    Tap({0, 0}, {0, 0});
    EXPECT_TRUE(events.empty());
    ASSERT_EQ(SoundsPlayed().size(), 1u);
    // rfind with position 0 is a prefix test: it returns 0 only if the clip name starts with
    // "click".
    EXPECT_EQ(SoundsPlayed()[0].rfind("click", 0), 0u);
    // With ignoreUI the interface does not stop it.
    button->ignoreUI = true;
    Tap({0, 0}, {0, 0});
    std::vector<std::string> expected{"down", "up", "click"};
    EXPECT_EQ(events, expected);
}

TEST_F(MyCollButtonTest, InterfaceNamedIgnoreUIDoesNotBlock) {
    CoverWithUi("Frame_IgnoreUI");
    Tap({0, 0}, {0, 0});
    std::vector<std::string> expected{"down", "up", "click"};
    EXPECT_EQ(events, expected);
}

TEST_F(MyCollButtonTest, ALockedButtonIsSilentAndOnlyReportsTheRelease) {
    button->canClick = false;
    Tap({0, 0}, {0, 0});
    std::vector<std::string> expected{"up"};
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(SoundsPlayed().empty());
}

struct SoundCase {
    bool clickPlaySound;
    bool isOne;
    const char* expected;  // prefix of the clip, "" for silence
};

// clickPlaySound is looked at first and gives the standard click whatever sounds holds; isOne
// matters only without it, and then the clip comes from sounds, here click2. With both flags set
// there is still one sound, not two.
TEST_F(MyCollButtonTest, ThePressSoundFollowsClickPlaySoundThenIsOne) {
    const SoundCase cases[] = {
        {true, false, "click"},
        {true, true, "click"},
        {false, true, "click2"},
        {false, false, ""},
    };
    button->sounds = SoundType::click2;
    for (const SoundCase& c : cases) {
        button->clickPlaySound = c.clickPlaySound;
        button->isOne = c.isOne;
        engine::Trace::Get().Clear();
        Touch(engine::TouchPhase::Began, {0, 0});
        Touch(engine::TouchPhase::Ended, {0, 0});
        std::vector<std::string> played = SoundsPlayed();
        if (std::string(c.expected).empty()) {
            EXPECT_TRUE(played.empty()) << c.clickPlaySound << c.isOne;
        } else {
            ASSERT_EQ(played.size(), 1u) << c.clickPlaySound << c.isOne;
            EXPECT_EQ(played[0].rfind(c.expected, 0), 0u) << played[0];
        }
    }
}

TEST_F(MyCollButtonTest, AButtonWithoutColliderGetsABoxWhenItStarts) {
    engine::GameObject* bare = Obj("Bare");
    bare->AddComponent<MyCollButton>();
    engine::GameObject* flat = Obj("Flat");
    flat->AddComponent<engine::BoxCollider2D>();
    flat->AddComponent<MyCollButton>();
    // The box is added at start, not by AddComponent, so a frame has to run first. A BoxCollider2D
    // already counts as a collider, which is why the flat object gets no 3D box.
    e.Step(1.0f / 60);
    EXPECT_NE(bare->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(flat->GetComponent<engine::BoxCollider>(), nullptr);
}

}  // namespace
