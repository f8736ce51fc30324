/*
 * Plays scripted touches and mouse positions into an engine and checks which pointer events reach
 * which object, and in what order. Targets carry a probe that appends lines such as "A:Down" to
 * one shared log, so a single comparison covers both the receivers and the order between them. A
 * test queues input, steps a frame and reads the log, or asks ColliderPointer::Pick directly for
 * the object under a pixel. Input must be queued before the frame meant to see it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestKit.h"

using namespace engine;
using physics_test::PointerProbe;
using EventLog = std::vector<std::string>;

namespace {

// Records its Update into the same log, to show the events come first.
class UpdateProbe : public Component {
public:
    EventLog* log = nullptr;
    void Update() override { log->push_back("Update"); }
};

}  // namespace

// gtest builds a new fixture for each test, so the log starts empty. Members die in reverse order,
// log before engine, so a probe must not write to the log while the engine is torn down.
class ColliderPointerTest : public ::testing::Test {
protected:
    Engine engine;
    Camera* cam = nullptr;
    EventLog log;

    void SetUp() override {
        Screen::Set(1920, 1080);
        GameObject* o = engine.CreateObject("Main Camera");
        o->SetTag("MainCamera");
        o->transform()->SetPosition({0, 0, -10});
        cam = o->AddComponent<Camera>();
    }

    // Orthographic size 5 on 1080 rows: 108 pixels per world unit, origin at the centre.
    static Vector2 Px(float x, float y) { return {960 + 108 * x, 540 + 108 * y}; }

    // The collider keeps its default size, which reaches half a unit to each side of pos; the
    // pointer positions in the tests are chosen around that.
    template <class C = BoxCollider>
    PointerProbe* Target(const std::string& name, Vector3 pos, Transform* parent = nullptr) {
        GameObject* o = engine.CreateObject(name, parent);
        o->transform()->SetPosition(pos);
        o->AddComponent<C>();
        auto* p = o->AddComponent<PointerProbe>();
        p->log = &log;
        return p;
    }
    // Queues one phase for the next frame. Later calls with the same finger continue that touch,
    // and a frame with nothing queued leaves the finger held where it was.
    void Touch(TouchPhase phase, Vector2 worldXY, int finger = 0) {
        InputFeed::Get().touches.push_back({finger, phase, Px(worldXY.x, worldXY.y), {}});
    }
    // Unlike Touch this sets a state: the position stays for later frames until the next call.
    void Mouse(Vector2 worldXY, bool button = false) {
        InputFeed& f = InputFeed::Get();
        f.mousePresent = true;
        f.mousePosition = Px(worldXY.x, worldXY.y);
        f.mouseButton[0] = button;
    }
    void Frame() { engine.Step(1.0f / 60); }
    // The log without hover events.
    EventLog Presses() const {
        EventLog out;
        for (const auto& e : log)
            if (e.find(":Enter") == std::string::npos && e.find(":Over") == std::string::npos &&
                e.find(":Exit") == std::string::npos)
                out.push_back(e);
        return out;
    }
    static std::string Name(const PointerTarget& t) { return t ? t.object->name() : "none"; }
};

// The first frame fixes the receiver: drags and the release go to A wherever the pointer is, and B
// gets nothing. In the first row the touch wanders to B at x = 3 and returns, and the click still
// comes, since only the place of release decides it. Click is sent before Up.
TEST_F(ColliderPointerTest, DragAndReleaseGoToThePressedColliderClickOnlyOverIt) {
    struct Case {
        const char* name;
        Vector2 dragTo, releaseAt;
        EventLog want;
    };
    // clang-format off
    const Case cases[] = {
        {"released over it", {3, 0}, {0, 0}, {"A:Down", "A:Drag", "A:Drag", "A:Click", "A:Up"}},
        {"released over nothing", {0, 0}, {-4, 3}, {"A:Down", "A:Drag", "A:Drag", "A:Up"}},
        {"released over another", {0, 0}, {3, 0}, {"A:Down", "A:Drag", "A:Drag", "A:Up"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        log.clear();
        PointerProbe* a = Target("A", {0, 0, 0});
        PointerProbe* b = Target("B", {3, 0, 0});
        Touch(TouchPhase::Began, {0, 0});
        Frame();
        Touch(TouchPhase::Moved, c.dragTo);
        Frame();
        Frame();  // held still: still a drag
        Touch(TouchPhase::Ended, c.releaseAt);
        Frame();
        Frame();  // released: nothing more
        EXPECT_EQ(Presses(), c.want) << c.name;
        engine.DestroyImmediate(a->gameObject());
        engine.DestroyImmediate(b->gameObject());
    }
}

TEST_F(ColliderPointerTest, APressOverNothingGivesNoPressEventsLater) {
    Target("A", {0, 0, 0});
    Touch(TouchPhase::Began, {-5, 0});
    Frame();
    Touch(TouchPhase::Moved, {0, 0});
    Frame();
    Touch(TouchPhase::Ended, {0, 0});
    Frame();
    EXPECT_TRUE(Presses().empty());
    EXPECT_EQ(std::count(log.begin(), log.end(), "A:Enter"), 1) << "hover still works";
}

// Traced by frame: Enter and Over, then Over, then A's Exit before B's Enter and Over, then B's
// Exit, then nothing. The frame of entering already counts as one over the object.
TEST_F(ColliderPointerTest, HoverEntersOverEachFrameAndExits) {
    Target("A", {0, 0, 0});
    Target("B", {3, 0, 0});
    Mouse({0, 0});
    Frame();
    Frame();
    Mouse({3, 0});
    Frame();
    Mouse({-5, 0});
    Frame();
    Frame();
    EXPECT_EQ(log, (EventLog{"A:Enter", "A:Over", "A:Over", "A:Exit", "B:Enter", "B:Over", "B:Exit"}));
}

// The hover pick is kept while nothing changed; a shape or layer written under
// a resting pointer, with no transform moving, is such a change.
TEST_F(ColliderPointerTest, AShapeOrLayerWrittenUnderARestingPointerEndsTheHover) {
    struct Case {
        const char* change;
        void (*apply)(GameObject* target);
    };
    // The pointer rests at (0.4, 0.4), inside a unit box that reaches 0.5. Shrunk to 0.2 the box
    // reaches only 0.1, and with offset 3 it starts at x = 2.5, so both leave the pointer outside.
    // The third row keeps the shape but takes the object out of picking.
    const Case cases[] = {
        {"2D box shrunk", [](GameObject* o) { o->GetComponent<BoxCollider2D>()->size = Vector2{0.2f, 0.2f}; }},
        {"2D offset moved", [](GameObject* o) { o->GetComponent<BoxCollider2D>()->offset = Vector2{3, 0}; }},
        {"layer set to ignore ray casts", [](GameObject* o) { o->SetLayer(2); }},
    };
    for (const auto& k : cases) {
        log.clear();
        PointerProbe* a = Target<BoxCollider2D>("A", {0, 0, 0});
        Mouse({0.4f, 0.4f});
        Frame();
        Frame();
        k.apply(a->gameObject());
        Frame();
        EXPECT_EQ(log, (EventLog{"A:Enter", "A:Over", "A:Over", "A:Exit"})) << k.change;
        engine.DestroyImmediate(a->gameObject());
        Frame();
    }
}

TEST_F(ColliderPointerTest, EventsRunBeforeUpdateInTheSameFrame) {
    Target("A", {0, 0, 0});
    engine.CreateObject("Watcher")->AddComponent<UpdateProbe>()->log = &log;
    Touch(TouchPhase::Began, {0, 0});
    Frame();
    EXPECT_EQ(Presses(), (EventLog{"A:Down", "Update"}));
}

TEST_F(ColliderPointerTest, OnlyEnabledComponentsOfTheHitObjectGetThem) {
    PointerProbe* a = Target("A", {0, 0, 0});
    a->hover = false;
    auto* off = a->gameObject()->AddComponent<PointerProbe>();
    off->log = &log;
    // This probe sits on the same object and logs under the same name; if it were served too, each
    // press entry would appear twice.
    off->SetEnabled(false);
    GameObject* child = engine.CreateObject("Child", a->transform());
    child->AddComponent<PointerProbe>()->log = &log;  // no collider of its own
    Touch(TouchPhase::Began, {0, 0});
    Frame();
    Touch(TouchPhase::Ended, {0, 0});
    Frame();
    EXPECT_EQ(log, (EventLog{"A:Down", "A:Click", "A:Up"}));
}

TEST_F(ColliderPointerTest, ARowDetachedWhileDraggedStillGetsDragAndRelease) {
    GameObject* list = engine.CreateObject("List");
    PointerProbe* row = Target("Row", {0, 0, 0}, list->transform());
    Touch(TouchPhase::Began, {0, 0});
    Frame();
    row->transform()->SetParent(nullptr);
    // The row now spans x = 19.5 to 20.5 while the pointer is at 1. Drag and Up therefore come
    // from the remembered press, and Click is missing because the release is not over the row.
    row->transform()->SetPosition({20, 0, 0});
    Touch(TouchPhase::Moved, {1, 0});
    Frame();
    Touch(TouchPhase::Ended, {1, 0});
    Frame();
    EXPECT_EQ(Presses(), (EventLog{"Row:Down", "Row:Drag", "Row:Up"}));
}

TEST_F(ColliderPointerTest, APressedObjectDestroyedWhileHeldIsForgotten) {
    PointerProbe* a = Target("A", {0, 0, 0});
    Touch(TouchPhase::Began, {0, 0});
    Frame();
    // Destroy waits until the events of the coming frame have run, so that frame still delivers
    // one Drag. The release after it finds no receiver.
    engine.Destroy(a->gameObject());
    Frame();
    Touch(TouchPhase::Ended, {0, 0});
    Frame();
    EXPECT_EQ(Presses(), (EventLog{"A:Down", "A:Drag"}));
    EXPECT_FALSE(ColliderPointer::Get().pressed());
    Target("B", {0, 0, 0});
    Touch(TouchPhase::Began, {0, 0}, 1);
    Frame();
    EXPECT_EQ(Presses().back(), "B:Down");
}

TEST_F(ColliderPointerTest, TwoDCollidersTakePartAtTheirObjectsPlane) {
    PointerProbe* flat = Target<BoxCollider2D>("Flat", {0, 0, 0});
    flat->hover = false;
    Touch(TouchPhase::Began, {0.4f, 0.4f});
    Frame();
    Touch(TouchPhase::Ended, {0.4f, 0.4f});
    Frame();
    EXPECT_EQ(log, (EventLog{"Flat:Down", "Flat:Click", "Flat:Up"}));

    // Mixed picks: the nearer along the camera ray wins, equal ones by world z.
    PointerProbe* box = Target("Box", {0, 0, 2});
    // Distances from the camera at z = -10: Flat lies at 10, Box's front face at 11.5, then 8.5
    // once moved to z = -1, then 10. In that tie world z decides, 0 for Flat against 0.5 for Box.
    EXPECT_EQ(Name(ColliderPointer::Pick(Px(0, 0))), "Flat");
    box->transform()->SetPosition({0, 0, -1});
    EXPECT_EQ(Name(ColliderPointer::Pick(Px(0, 0))), "Box");
    box->transform()->SetPosition({0, 0, 0.5f});  // front face at z = 0, as the flat one
    EXPECT_EQ(Name(ColliderPointer::Pick(Px(0, 0))), "Flat");
    flat->transform()->SetPosition({0, 0, 1});
    EXPECT_EQ(Name(ColliderPointer::Pick(Px(0, 0))), "Box");
}

TEST_F(ColliderPointerTest, ThePickGoesThroughCamerasFromTheHighestDepth) {
    // A second camera over the left half of the screen, looking at its own
    // corner of the world; a box there and one in front of the main camera.
    GameObject* mapObj = engine.CreateObject("Map Camera");
    mapObj->transform()->SetPosition({100, 0, -10});
    Camera* map = mapObj->AddComponent<Camera>();
    map->rect = {0, 0, 0.5f, 1};
    map->depth = 1;
    Target("MapBox", {100, 0, 0})->gameObject()->SetLayer(8);
    // Where the map camera's ray would go for a pointer right of its viewport.
    Target("OffViewport", {108.44f, 0, 0});
    // The centre of the left half is pixel 480, which is (480 - 960) / 108 = -4.44 for the main
    // camera, just inside this box's left side at -4.5.
    Target("MainBox", {-4, 0, 0});
    // Px(4, 0) is pixel 1392, outside the map camera's 0 to 960. Its ray would pass (1392 - 480) /
    // 108 = 8.44 units right of x = 100, through OffViewport, so a pick that forgot the viewport
    // would name that box.
    Target("RightBox", {4, 0, 0});
    const Vector2 leftCentre{480, 540};  // the map camera's centre, main's (-4.44, 0)

    struct Case {
        const char* name;
        // Layer bit masks: -1 lets every layer through and ~(1 << 8) drops only MapBox's layer.
        // Either mask alone hides the box from this camera.
        int culling, event;
        bool mapEnabled;
        Vector2 pointer;
        const char* want;
    };
    // clang-format off
    const Case cases[] = {
        {"the higher depth decides", -1, -1, true, leftCentre, "MapBox"},
        {"its viewport must hold the pointer", -1, -1, true, Px(4, 0), "RightBox"},
        {"culled layer falls through", ~(1 << 8), -1, true, leftCentre, "MainBox"},
        {"event mask too", -1, ~(1 << 8), true, leftCentre, "MainBox"},
        {"disabled camera", -1, -1, false, leftCentre, "MainBox"},
        {"nothing under either", -1, -1, true, {100, 1000}, "none"},
    };
    // clang-format on
    for (const auto& c : cases) {
        map->cullingMask = c.culling;
        map->eventMask = c.event;
        map->SetEnabled(c.mapEnabled);
        EXPECT_EQ(Name(ColliderPointer::Pick(c.pointer)), c.want) << c.name;
    }

    map->SetEnabled(true);
    map->cullingMask = map->eventMask = -1;
    // leftCentre is already in pixels, so it goes in directly; Touch would convert it a second
    // time.
    InputFeed::Get().touches.push_back({0, TouchPhase::Began, leftCentre, {}});
    Frame();
    EXPECT_EQ(Presses(), (EventLog{"MapBox:Down"}));
}

TEST_F(ColliderPointerTest, TheIgnoreRaycastLayerIsNeverPicked) {
    cam->cullingMask = cam->eventMask = -1;
    Target("Hidden", {0, 0, 0})->gameObject()->SetLayer(2);
    Target("Behind", {0, 0, 3});
    EXPECT_EQ(Name(ColliderPointer::Pick(Px(0, 0))), "Behind");
}

TEST_F(ColliderPointerTest, TheLoadingMaskBlocksPicksWhileEnabled) {
    Target("Toy", {0, 0, 0});
    GameObject* mask = engine.CreateObject("LoadingMask", cam->transform());
    mask->transform()->SetLocalPosition({0, 0, 1});
    auto* maskBox = mask->AddComponent<BoxCollider>();
    // The view is 1920 / 108 = 17.8 units wide and 10 high, so this box covers all of it.
    maskBox->SetSize({20, 12, 0.1f});
    EXPECT_EQ(Name(ColliderPointer::Pick(Px(0, 0))), "LoadingMask");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay({960, 540, 0}), hit));
    EXPECT_EQ(hit.collider.Get(), maskBox);
    maskBox->SetEnabled(false);
    EXPECT_EQ(Name(ColliderPointer::Pick(Px(0, 0))), "Toy");
}

TEST_F(ColliderPointerTest, TheFirstColliderToWakeStartsTheEvents) {
    // FindService only looks and does not create, so the test can watch for the moment the service
    // appears.
    EXPECT_EQ(engine.FindService<ColliderPointer>(), nullptr);
    GameObject* o = engine.CreateObject("Late");
    // Deactivated before the collider is added, otherwise adding it would wake it at once.
    o->SetActive(false);
    o->AddComponent<BoxCollider>();
    o->AddComponent<PointerProbe>()->log = &log;
    EXPECT_EQ(engine.FindService<ColliderPointer>(), nullptr) << "nothing woke yet";
    o->SetActive(true);
    EXPECT_NE(engine.FindService<ColliderPointer>(), nullptr);
    Touch(TouchPhase::Began, {0, 0});
    Frame();
    EXPECT_EQ(Presses(), (EventLog{"Late:Down"}));
}
