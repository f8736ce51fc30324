/*
 * Exercises small helpers on real engine objects: child search, coordinate and colour setters,
 * bounds tests, container clearing, motion, a sprite used as a button, a list of sound sources and
 * enum names. Most tests build a few objects, call a helper and compare the result with values
 * worked out by hand. Those that depend on time or input also step the engine, because a movement
 * or a press is measured by the frame.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Core.h"
#include "engine/data/AppInfo.h"
#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "frame/AudionManager.h"
#include "frame/CommonUtil.h"
#include "frame/EnumHelper.h"
#include "frame/Extensions.h"
#include "frame/FindHelper.h"
#include "frame/LToolStatesEnum.h"
#include "frame/MyUtil.h"
#include "frame/UI_Util.h"

using namespace engine;

namespace {

// Carries no data. Tests use it to see whether a helper adds a component or returns the one
// already there.
struct Marker : Component {};

class FrameHelpersTest : public ::testing::Test {
protected:
    Engine engine;
    GameObject* Child(GameObject* parent, const std::string& name) {
        return engine.CreateObject(name, parent ? parent->transform() : nullptr);
    }
};

TEST_F(FrameHelpersTest, FindChildSearchesDepthFirstInChildOrder) {
    GameObject* root = Child(nullptr, "Root");
    GameObject* body = Child(root, "Body");
    GameObject* arm = Child(body, "Arm");
    // There are two objects named Head: this one three levels down under Body, and another two
    // levels down under Legs. Body is the first child, so a depth-first search meets the deeper
    // one first, while a level-by-level search would return the other.
    GameObject* deepHead = Child(arm, "Head");
    GameObject* legs = Child(root, "Legs");
    Child(legs, "Head");
    body->SetActive(false);

    EXPECT_EQ(FindHelper::FindChild(root->transform(), "Head"), deepHead->transform())
        << "the first subtree wins over a shallower match later; inactive children count";
    EXPECT_EQ(FindHelper::FindChild(root->transform(), "Legs"), legs->transform());
    EXPECT_EQ(FindHelper::FindChild(root->transform(), "Body/Arm"), arm->transform());
    EXPECT_EQ(FindHelper::FindChild(root->transform(), "Tail"), nullptr);
    EXPECT_EQ(FindHelper::FindChild(nullptr, "Head"), nullptr);

    // Legs has no Marker yet, so the typed form adds one. The second call must return that same
    // component, and the count stays at 1.
    Marker* m = FindHelper::FindChild<Marker>(root->transform(), "Legs");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(FindHelper::FindChild<Marker>(root->transform(), "Legs"), m);
    EXPECT_EQ(legs->GetComponents<Marker>().size(), 1u);
    EXPECT_EQ(FindHelper::FindChild<Marker>(root->transform(), "Tail"), nullptr);
}

TEST_F(FrameHelpersTest, CoordinateSettersKeepTheOtherTwo) {
    GameObject* parent = Child(nullptr, "P");
    parent->transform()->SetPosition({10, 20, 30});
    GameObject* obj = Child(parent, "O");
    // Local (1, 2, 3) under a parent at (10, 20, 30) is world (11, 22, 33). SetX works on the
    // world position and changes only the 11.
    obj->transform()->SetLocalPosition({1, 2, 3});
    MyUtil::SetX(obj->transform(), 0);
    EXPECT_EQ(obj->transform()->position(), (Vector3{0, 22, 33}));
    MyUtil::SetLocalY(obj->transform(), 5);
    // World x 0 under a parent at 10 is local -10, which SetLocalY has to keep.
    EXPECT_EQ(obj->transform()->localPosition(), (Vector3{-10, 5, 3}));
    MyUtil::SetZ(nullptr, 1);  // logs, no crash

    // Bounds take a centre and a size. This box spans -1 to 1 on each axis, and the next spans 0
    // to 2 in x and y but 49 to 51 in z, so the two overlap only when z is ignored.
    Bounds near({0, 0, 0}, {2, 2, 2});
    Bounds farBehind({1, 1, 50}, {2, 2, 2});
    EXPECT_FALSE(near.Intersects(farBehind));
    EXPECT_TRUE(MyUtil::Intersects_IgnoreZ(near, farBehind));
    EXPECT_FALSE(MyUtil::Intersects_IgnoreZ(near, Bounds({5, 0, 0}, {2, 2, 2})));
    EXPECT_TRUE(MyUtil::Contains_IgnoreZ(near, {0.5f, 0.5f, -40}));
    // The centre moved up by half the height; the down point mirrors it.
    EXPECT_EQ(MyUtil::GetUpPoint(near), (Vector3{0, 1, 0}));
    EXPECT_EQ(MyUtil::GetDownPoint(near), (Vector3{0, -1, 0}));
    Marker* m = MyUtil::AddOrGetComponent<Marker>(obj);
    EXPECT_EQ(MyUtil::AddOrGetComponent<Marker>(obj), m);

    // SetColorA handles a type with a public color field as well as one with a color() and
    // SetColor pair. In both, only the alpha may change.
    struct Tinted {
        Color color{0.2f, 0.4f, 0.6f, 1};
    } field;
    MyUtil::SetColorA(&field, 0.5f);
    EXPECT_EQ(field.color, (Color{0.2f, 0.4f, 0.6f, 0.5f}));
    struct Accessed {
        Color c{1, 1, 1, 1};
        Color color() const { return c; }
        void SetColor(Color v) { c = v; }
    } accessed;
    MyUtil::SetColorA(&accessed, 0);
    EXPECT_EQ(accessed.c, (Color{1, 1, 1, 0}));
    // A null target is accepted. The cast only gives the template a type to work with.
    MyUtil::SetColorA(static_cast<Tinted*>(nullptr), 1);
}

// Counts Dispose calls in an int owned by the test, so the count can still be read after the
// object itself is gone.
struct Res {
    int* disposed;
    void Dispose() { ++*disposed; }
};

TEST(ExtensionsTest, EmptinessAndDisposeAndClear) {
    std::vector<int> none;
    std::vector<int> some{1};
    std::vector<int>* missing = nullptr;
    struct Case {
        const char* name;
        const std::vector<int>* source;
        bool empty;
    };
    const Case cases[] = {{"none", missing, true}, {"no elements", &none, true}, {"one element", &some, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(Extensions::isNullOrEmpty(c.source), c.empty) << c.name;
        EXPECT_EQ(Extensions::isEmpty(c.source), c.empty) << c.name;
    }
    EXPECT_TRUE(Extensions::isNullOrDefault(static_cast<int*>(nullptr)));
    EXPECT_FALSE(Extensions::isNullOrDefault(&some));

    int disposed = 0;
    Res a{&disposed}, b{&disposed};
    // The null entry in the middle must be skipped: three entries, two Dispose calls. The objects
    // live on the stack, so clearing may dispose them but must not delete them.
    std::vector<Res*> list{&a, nullptr, &b};
    Extensions::ContainerClear(&list);
    EXPECT_EQ(disposed, 2);
    EXPECT_TRUE(list.empty());
    // For a map the values are disposed. The count goes from 2 to 3, because the null value under
    // key 2 is passed over.
    std::map<int, std::unique_ptr<Res>> map;
    map[1] = std::make_unique<Res>(Res{&disposed});
    map[2] = nullptr;
    Extensions::ContainerClear(&map);
    EXPECT_EQ(disposed, 3);
    EXPECT_TRUE(map.empty());
    Extensions::ContainerClear(static_cast<std::vector<Res*>*>(nullptr));
}

TEST_F(FrameHelpersTest, UiMotion) {
    GameObject* obj = Child(nullptr, "Mover");
    struct Case {
        const char* name;
        Vector3 from, to;
        float speed;
        Vector3 expected;
    };
    // Speed is the longest distance covered in one call: 1 out of 3 units, or the full 0.5 when
    // the target is nearer. A negative speed moves away from the target, but at the target itself
    // there is no direction to take, so the object stays.
    const Case cases[] = {
        {"within reach lands exactly", {0, 0, 0}, {0.5f, 0, 0}, 1, {0.5f, 0, 0}},
        {"one step towards", {0, 0, 0}, {3, 0, 0}, 1, {1, 0, 0}},
        {"negative speed moves away", {0, 0, 0}, {3, 0, 0}, -1, {-1, 0, 0}},
        {"already there", {2, 2, 0}, {2, 2, 0}, -1, {2, 2, 0}},
    };
    for (const auto& c : cases) {
        obj->transform()->SetPosition(c.from);
        Util::UI_Util::MoveToPiont(obj->transform(), c.to, c.speed);
        EXPECT_EQ(obj->transform()->position(), c.expected) << c.name;
    }

    // One world unit per second whatever the speed.
    obj->transform()->SetPosition({0, 0, 0});
    struct Mover : Component {
        void Update() override { Util::UI_Util::Move(transform(), 99, Util::UI_Util::Direction::left); }
    };
    obj->AddComponent<Mover>();
    // 30 frames of 0.1 s make 3 seconds, hence x = -3. The 99 passed as speed has no effect.
    engine.StepFrames(30, 0.1f);
    EXPECT_NEAR(obj->transform()->position().x, -3, 1e-4);
}

// A 2 x 2 picture centred on its object.
struct Picture : Renderer {
    Bounds localBounds() const override { return Bounds({0, 0, 0}, {2, 2, 0}); }
};

TEST_F(FrameHelpersTest, SpriteButtonFiresOnlyOnTheFrameThePointerWentDownOverIt) {
    Screen::Set(1920, 1080);
    GameObject* camObj = Child(nullptr, "Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition({0, 0, -10});
    // A size of 5.4 shows 10.8 units over 1080 pixels, so 100 pixels are one unit. The picture
    // reaches 1 unit to each side of the centre: an offset of 50 pixels hits it and 300 pixels
    // miss it.
    camObj->AddComponent<Camera>()->orthographicSize = 5.4f;
    GameObject* picObj = Child(nullptr, "Button");
    picObj->transform()->SetPosition({0, 0, 3});
    auto* pic = picObj->AddComponent<Picture>();

    InputSystem::Get();  // reads the feed from the next frame on
    InputFeed& feed = InputFeed::Get();
    feed.mousePresent = true;
    feed.mousePosition = {960 + 50, 540};  // 0.5 world units right of the centre
    feed.mouseButton[0] = true;
    engine.Step(1.0f / 60);
    EXPECT_TRUE(Util::CommonUtil::SpriteBtn(pic));
    engine.Step(1.0f / 60);
    EXPECT_FALSE(Util::CommonUtil::SpriteBtn(pic)) << "held is not a new press";
    // The button is released and a frame stepped before it goes down again. Otherwise the second
    // press would count as held, and the check would pass without testing the position.
    feed.mouseButton[0] = false;
    feed.mousePosition = {960 + 300, 540};  // 3 units right: outside
    engine.Step(1.0f / 60);
    feed.mouseButton[0] = true;
    engine.Step(1.0f / 60);
    EXPECT_FALSE(Util::CommonUtil::SpriteBtn(pic));

    EXPECT_FALSE(Util::CommonUtil::SpriteBtn(nullptr));
    EXPECT_TRUE(LogSink::Get().Contains(
        "你调用了精灵按钮，但是精灵参数为空，请检查，你是否传进了一个空的SpriteRender组件", LogLevel::Error));

    // Only x counts: 0.9 lies within -1 to 1 although y and z are far off, while 1.1 lies outside.
    EXPECT_TRUE(Util::CommonUtil::PointBoxSameColumn(pic, {0.9f, 40, -7}));
    EXPECT_FALSE(Util::CommonUtil::PointBoxSameColumn(pic, {1.1f, 0, 3}));
}

TEST(CommonUtilTest, ChineseIsDecidedByTheSystemLanguage) {
    const std::pair<const char*, bool> cases[] = {{"Chinese", true},     {"ChineseSimplified", true},
                                                  {"ChineseTraditional", true}, {"English", false},
                                                  {"chinese", false}, {"Japanese", false}};
    for (const auto& [lang, chinese] : cases) {
        AppInfo::Get().systemLanguage = lang;
        EXPECT_EQ(Util::CommonUtil::IsChinese(), chinese) << lang;
    }
    // The language is global, so it is put back for the tests that run afterwards.
    AppInfo::Reset();
}

TEST_F(FrameHelpersTest, AudionManagerKeepsAListOfSources) {
    AudionManager* m = AudionManager::GetInstance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->name(), "AudionManager");
    // The first call made the object that carries the manager; later calls return the same
    // manager.
    EXPECT_EQ(AudionManager::GetInstance(), m);
    auto clip = AudioClip::Create("click1", 0.5);
    AudioSource* s = m->AddSound(clip);
    EXPECT_EQ(s->clip(), clip);
    ASSERT_EQ(m->GetSoundPoolList().size(), 1u);
    auto other = AudioClip::Create("bing1", 1);
    m->ChangeClip(s, other);
    EXPECT_EQ(s->clip(), other);
    // Takes the source off the list only, so code that needs the component gone must remove it
    // separately.
    m->RemoveScound(s);
    EXPECT_TRUE(m->GetSoundPoolList().empty());
    EXPECT_EQ(m->gameObject()->GetComponent<AudioSource>(), s) << "the component stays";
}

TEST(EnumHelperTest, NamesAndValuesInOrder) {
    // Names and values come in declaration order, which is why the last value is WasUsed.
    EXPECT_EQ(EnumHelper::GetNames<LToolStatesEnum>(),
              (std::vector<std::string>{"Hide", "ToUse", "IsUsing", "WasUsed"}));
    EXPECT_EQ(EnumHelper::GetValues<LToolStatesEnum>().back(), LToolStatesEnum::WasUsed);
}

}  // namespace
