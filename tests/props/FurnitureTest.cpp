/*
 * Works shelves, cupboards, drawers, screens, toilets, paper rolls and cameras by taps and drags
 * and checks what they show, play and report. Most props follow one order: Prop makes the object,
 * parts, buttons and fields are added, and SetActive followed by a Frame starts it with everything
 * in place. Sounds are counted from the engine's trace, which the tests clear before the stretch
 * they count. The paper roll and the camera have their own fixtures, because their copies come
 * from the shared object pool and are looked up in its cache by the template's name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "frame/GameObjectPool.h"
#include "props/furniture/OpenCloseDrawer.h"
#include "props/furniture/OpenCloseShelf.h"
#include "props/furniture/OpenCloseShelf_Coll.h"
#include "props/furniture/SwitchScreen.h"
#include "props/furniture/TakePicture.h"
#include "props/furniture/ToiletChair.h"
#include "props/furniture/ToiletPaper.h"
#include "props/furniture/ToiletPaperItem.h"
#include "tests/props/FurnitureWorld.h"
#include "tests/support/LogLines.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Short readers and a button maker shared by the furniture tests, and the base of the paper and
// camera fixtures.
class FurnitureTest : public FurnitureWorld {
protected:
    // A missing object counts as off. The overload below needs the child to exist, since it uses
    // the result of Find directly.
    static bool On(engine::GameObject* o) { return o && o->activeSelf(); }
    static bool On(engine::Transform* root, const char* child) { return On(root->Find(child)->gameObject()); }
    // A button on its own child, so parts can carry buttons of their own.
    static MyCollButton* ButtonOn(engine::GameObject* o) { return o->AddComponent<MyCollButton>(); }
};

// Runs the same opening and closing twice, once with a button on the shelf and once with a button
// on each part. Which button is tapped matters in the second run, because the visible part changes
// with the state.
TEST_F(FurnitureTest, AShelfOpensAndClosesOnATapOfItsOwnButtonOrOfEitherPart) {
    for (bool ownButton : {true, false}) {
        SCOPED_TRACE(ownButton ? "its own button" : "buttons on the parts");
        engine::GameObject* o = Prop("Shelf");
        MakeObject("Opened", o);
        MakeObject("Closed", o);
        MyCollButton* own = ownButton ? ButtonOn(o) : nullptr;
        MyCollButton* onOpened = ownButton ? nullptr : ButtonOn(o->transform()->Find("Opened")->gameObject());
        MyCollButton* onClosed = ownButton ? nullptr : ButtonOn(o->transform()->Find("Closed")->gameObject());
        auto* shelf = o->AddComponent<OpenCloseShelf>();
        shelf->openShlf_Sound = SoundType::openShelf;
        shelf->closeShlf_Sound = SoundType::closeShelf;
        std::vector<bool> told;
        shelf->onOpenCloseShelf.AddListener("told", [&told](bool s) { told.push_back(s); });
        // Cleared before the shelf is switched on, so that a sound played by the start itself
        // would be counted.
        engine::Trace::Get().Clear();
        o->SetActive(true);
        Frame();
        EXPECT_FALSE(On(o->transform(), "Opened"));
        EXPECT_TRUE(On(o->transform(), "Closed"));
        EXPECT_EQ(Played("openShelf") + Played("closeShelf"), 0) << "the start shows its state silently";

        // A closed shelf shows its Closed part, so that part's button opens it and the Opened
        // part's button closes it again.
        Click(ownButton ? own : onClosed);
        EXPECT_TRUE(shelf->isOpened);
        EXPECT_TRUE(On(o->transform(), "Opened"));
        EXPECT_FALSE(On(o->transform(), "Closed"));
        EXPECT_EQ(Played("openShelf"), 1);
        Click(ownButton ? own : onOpened);
        EXPECT_FALSE(shelf->isOpened);
        EXPECT_TRUE(On(o->transform(), "Closed"));
        EXPECT_EQ(Played("closeShelf"), 1);
        EXPECT_EQ(told, (std::vector<bool>{true, false}));
        e.Destroy(o);
        Frame();
    }
}

// A tap on a locked shelf still reaches the listeners, with the state as it is. A change made from
// code goes the other way: it shows and sounds, but tells nobody.
TEST_F(FurnitureTest, AShelfThatCannotBeUsedChangesNothingOnATapButTellsItsListeners) {
    engine::GameObject* o = Prop("Curtain");
    MakeObject("Opened", o);
    MyCollButton* button = ButtonOn(o);
    auto* shelf = o->AddComponent<OpenCloseShelf>();
    shelf->canUse = false;
    shelf->openShlf_Sound = SoundType::openShelf;
    std::vector<bool> told;
    shelf->onOpenCloseShelf.AddListener("told", [&told](bool s) { told.push_back(s); });
    o->SetActive(true);
    Frame();
    // The sound count starts after the set-up, so that it covers the tap alone.
    engine::Trace::Get().Clear();

    Click(button);
    EXPECT_FALSE(shelf->isOpened);
    EXPECT_FALSE(On(o->transform(), "Opened"));
    EXPECT_EQ(Played("openShelf"), 0);
    EXPECT_EQ(told, std::vector<bool>{false}) << "the unchanged state";

    // The lock is lifted first, then the state is set directly. The list of told states has to
    // keep its single entry from the tap.
    shelf->SetCanUse(true);
    shelf->ChangeState(true);
    EXPECT_TRUE(On(o->transform(), "Opened")) << "opened from code, without a Closed part";
    EXPECT_EQ(Played("openShelf"), 1);
    EXPECT_EQ(told.size(), 1u) << "only taps tell the listeners";
}

// Unlike the plain shelf, this one keeps its Opened object active when closed and hides just the
// picture. The items lie under that object, and switching it off would take them along; instead
// they are made untouchable.
TEST_F(FurnitureTest, AClosedCupboardLocksItsContentsInPlaceUntilItIsOpened) {
    GroundLine(-3);
    engine::GameObject* o = Prop("Cupboard");
    engine::GameObject* inside = MakeObject("Opened", o);
    auto* back = inside->AddComponent<engine::SpriteRenderer>();
    MakeObject("Closed", o);
    MyCollButton* button = ButtonOn(o);
    // The board hangs under Opened and the mug under the board, so the lock has to reach through
    // several levels.
    Vessel* shelf = Box("Board", _MyTitleEnum::shelf, {0, 0, 0}, {4, 1}, inside);
    Toys* cup = NewToy("Mug", {0, 0.2f, 0}, shelf->gameObject());
    auto* cupboard = o->AddComponent<OpenCloseShelf_Coll>();
    cupboard->openShifSound = SoundType::openShelf;
    cupboard->closeShifSound = SoundType::closeShelf;
    o->SetActive(true);
    Frame();
    Toys* ball = NewToy("Ball", {-6, 0, 0});

    EXPECT_TRUE(On(inside)) << "the contents stay where they are";
    EXPECT_FALSE(back->enabled());
    EXPECT_FALSE(cup->canTouch);
    Drag(cup, {{4, 2}});
    EXPECT_EQ(Holder(cup), "Board") << "a closed cupboard's contents cannot be taken";
    // Aimed at the spot where the mug lies, so the lock and not a miss keeps the ball out.
    Drag(ball, {{0, 0.2f}});
    EXPECT_NE(Holder(ball), "Board") << "nor anything put in";

    engine::Trace::Get().Clear();
    Click(button);
    EXPECT_TRUE(back->enabled());
    EXPECT_FALSE(On(o->transform(), "Closed"));
    EXPECT_TRUE(cup->canTouch);
    EXPECT_EQ(Played("openShelf"), 1);
    Seconds(1);
    Drag(ball, {{0, 0.2f}});
    EXPECT_EQ(Holder(ball), "Board");
    // The ball was not there at the start. Closing therefore has to gather the contents anew
    // rather than lock a list made once.
    Click(button);
    EXPECT_FALSE(ball->canTouch) << "what was put in is locked too";
    EXPECT_EQ(Played("closeShelf"), 1);

    // Without its parts the component logs an error that names the object.
    engine::GameObject* bare = Prop("Bare");
    bare->AddComponent<OpenCloseShelf_Coll>();
    bare->SetActive(true);
    Frame();
    EXPECT_TRUE(HasLogLine(engine::LogLevel::Error, "OpenCloseShelf_Coll Bare"));
}

// Opening switches the parts as the slide begins, closing switches them when it ends. A tap in the
// middle of closing therefore has to cancel that end, or the drawer would stand open while showing
// its closed part.
TEST_F(FurnitureTest, ADrawerSlidesOutAndInAndATapDuringTheClosingSlideLeavesItOpen) {
    // The closed position keeps its default and the open one lies 1 lower, so the drawer's local y
    // runs from 0 to -1.
    auto newDrawer = [this](bool opened) {
        engine::GameObject* o = Prop("Desk");
        MakeObject("Drawer", o);
        MakeObject("Opened", o);
        MakeObject("Closed", o);
        ButtonOn(o);
        auto* d = o->AddComponent<OpenCloseDrawer>();
        d->isOpened = opened;
        d->openStateLocalPos = {0, -1, 0};
        o->SetActive(true);
        Frame();
        return d;
    };
    auto drawerY = [](OpenCloseDrawer* d) { return d->drawerObj->transform()->localPosition().y; };

    engine::Trace::Get().Clear();
    OpenCloseDrawer* open = newDrawer(true);
    EXPECT_TRUE(On(open->opened_Obj.Get()));
    EXPECT_FALSE(On(open->closed_Obj.Get()));
    // One frame after the start the drawer is still on its way: a drawer that starts open slides
    // there too instead of jumping.
    EXPECT_GT(drawerY(open), -0.9f) << "still sliding";
    Seconds(0.2f);
    EXPECT_NEAR(drawerY(open), -1, 1e-4);
    EXPECT_EQ(Played("ChouTi"), 0) << "no sound at start";
    e.Destroy(open->gameObject());

    OpenCloseDrawer* d = newDrawer(false);
    MyCollButton* button = d->GetComponent<MyCollButton>();
    EXPECT_TRUE(On(d->closed_Obj.Get()));
    Click(button);
    EXPECT_TRUE(On(d->opened_Obj.Get())) << "shown as the slide begins";
    EXPECT_FALSE(On(d->closed_Obj.Get()));
    EXPECT_EQ(Played("openChouTi"), 1);
    Seconds(0.25f);
    EXPECT_NEAR(drawerY(d), -1, 1e-4);

    Click(button);
    EXPECT_EQ(Played("closeChouTi"), 1);
    // The closing slide is cut at 0.1 s, about halfway.
    Seconds(0.1f);
    EXPECT_TRUE(On(d->opened_Obj.Get())) << "open until the closing slide ends";
    Click(button);
    // Longer than the whole slide, so an end left over from the cancelled closing would have run
    // by now.
    Seconds(0.3f);
    EXPECT_TRUE(d->isOpened);
    EXPECT_NEAR(drawerY(d), -1, 1e-4);
    EXPECT_TRUE(On(d->opened_Obj.Get())) << "the cut-short closing slide does not run its end";
    EXPECT_FALSE(On(d->closed_Obj.Get()));

    // The counterpart: a closing slide that is left alone does run its end and swaps the parts.
    Click(button);
    Seconds(0.25f);
    EXPECT_NEAR(drawerY(d), 0, 1e-4);
    EXPECT_FALSE(On(d->opened_Obj.Get()));
    EXPECT_TRUE(On(d->closed_Obj.Get()));
}

// The list holds a picture, an empty entry and another picture. Starting at index 0, three taps go
// to 1 (empty, with the eye), to 2 (picture b) and past the end back to 0 (picture a).
TEST_F(FurnitureTest, AScreenStepsThroughItsPicturesAndShowsTheEyeOnAnEmptyOne) {
    auto a = engine::Sprite::Create(engine::Texture2D::Create(2, 2), {0, 0, 2, 2});
    auto b = engine::Sprite::Create(engine::Texture2D::Create(2, 2), {0, 0, 2, 2});
    engine::GameObject* o = Prop("Telly");
    auto* sr = MakeObject("Glass", o)->AddComponent<engine::SpriteRenderer>();
    engine::GameObject* eye = MakeObject("Eye", o);
    // The screen takes the clicks itself, so no separate button is added here.
    auto* screen = o->AddComponent<SwitchScreen>();
    screen->screenSprs = {a, nullptr, b};
    screen->screen_SR = sr;
    screen->eye_Obj = eye;
    o->SetActive(true);
    Frame();
    EXPECT_FALSE(o->GetComponent<engine::Collider>()) << "the collider comes from the scene";
    EXPECT_FALSE(On(eye));
    EXPECT_EQ(sr->sprite(), a);

    struct Step {
        std::shared_ptr<engine::Sprite> shown;
        bool eye;
    };
    for (const Step& s : {Step{nullptr, true}, Step{b, false}, Step{a, false}}) {
        Click(screen);
        EXPECT_EQ(sr->sprite(), s.shown) << screen->nowIndex;
        EXPECT_EQ(On(eye), s.eye) << screen->nowIndex;
    }

    // With two pictures the valid indices are 0 and 1. An index of 5 is reported and put back to 0
    // at the start.
    engine::GameObject* odd = Prop("Odd");
    auto* oddScreen = odd->AddComponent<SwitchScreen>();
    oddScreen->screenSprs = {a, b};
    oddScreen->screen_SR = sr;
    oddScreen->nowIndex = 5;
    odd->SetActive(true);
    Frame();
    EXPECT_TRUE(HasLogLine(engine::LogLevel::Warning, "nowIndex 5"));
    EXPECT_EQ(oddScreen->nowIndex, 0);
    EXPECT_EQ(sr->sprite(), a);
}

// The button sits on the toilet and the chair component on the seat below it, so taking or losing
// an item on the seat has to reach up to the parent.
TEST_F(FurnitureTest, AToiletsButtonTakesNoClicksWhileSomebodySitsOnIt) {
    engine::GameObject* toilet = Prop("Toilet");
    MyCollButton* lid = ButtonOn(toilet);
    Vessel* seat = Box("Seat", _MyTitleEnum::shelf, {0, 0, 0}, {2, 2}, toilet);
    seat->gameObject()->AddComponent<ToiletChair>();
    toilet->SetActive(true);
    Frame();
    Toys* bear = NewToy("Bear", {-5, 0, 0});

    Drag(bear, {{0, 0.5f}});
    ASSERT_EQ(Holder(bear), "Seat");
    EXPECT_FALSE(lid->canClick);
    Seconds(1);
    Drag(bear, {{-5, 0}});
    // Taking the bear off gives the button back; the lock lasts just as long as the seat is held.
    EXPECT_TRUE(lid->canClick);
}

// Builds a paper roll with its sheet template and records what the roll reports. The sheets are
// found through the pool, because the roll itself points just to the one hanging out.
class ToiletPaperTest : public FurnitureTest {
protected:
    ToiletPaper* roll = nullptr;
    // The counts told by the roll, in order. Repeated values are kept, so the tests also see how
    // often it spoke.
    std::vector<int> left;

    // The template lies under a parent that is not switched on, so it is not a sheet in play
    // itself. The listener is added before SetActive, because the first sheet comes out at the
    // start and its count would be missed otherwise.
    void NewRoll(int maxCount) {
        engine::GameObject* hidden = Prop("Templates");
        engine::GameObject* sheet = ItemObj("Sheet", {0, 0, 0}, 1, hidden);
        auto* g = sheet->AddComponent<Goods>();
        g->Reset();
        // Sheets may land on the ground and, by the next line, in the trash, which are the two
        // places the test takes them to.
        g->hitTitles = {_MyTitleEnum::ground};
        g->canInTrash = true;
        sheet->AddComponent<ToiletPaperItem>();

        engine::GameObject* o = Prop("Roll");
        o->transform()->SetPosition({-2, 2, 0});
        roll = o->AddComponent<ToiletPaper>();
        roll->toCreate_Obj = sheet;
        roll->maxCount = maxCount;
        roll->endLocalPos = {0, -1.5f, 0};
        roll->onChangePaperCount.AddListener("left", [this](int n) { left.push_back(n); });
        o->SetActive(true);
        Frame();
    }
    // Sheets that went back to the pool stay in its cache but are inactive, and destroyed ones
    // leave empty references. Both are skipped, so what is left is the paper in play.
    std::vector<Goods*> Sheets() {
        std::vector<Goods*> out;
        for (const auto& r : GameObjectPool::Instance()->cache["Sheet"])
            if (r && r->activeSelf()) out.push_back(r->GetComponent<Goods>());
        return out;
    }
    // Null once the roll has nothing hanging out.
    Goods* Hanging() { return roll->createdPaper ? roll->createdPaper->GetComponent<Goods>() : nullptr; }
};

// The told number is the maximum less createdCount: with a maximum of 2 the first sheet gives 1
// and the second 0. Pulling off the hanging sheet brings the next one as long as sheets are left,
// and throwing one away lowers createdCount by one.
TEST_F(ToiletPaperTest, ARollHandsOutItsCountOfSheetsAndOneMoreForEachThrownAway) {
    engine::Trace::Get().Clear();
    NewRoll(2);
    ASSERT_EQ(Sheets().size(), 1u);
    Goods* first = Hanging();
    EXPECT_EQ(first->transform()->parent(), roll->transform());
    EXPECT_EQ(left, std::vector<int>{1});
    EXPECT_EQ(Played("toiletPaper"), 0) << "the start sheet comes silently";
    Seconds(0.5f);
    EXPECT_NEAR(first->transform()->localPosition().y, -1.5f, 1e-3) << "slid out in 0.5 s";

    Drag(first, {{-6, 0}});
    ASSERT_EQ(Sheets().size(), 2u);
    Goods* second = Hanging();
    EXPECT_NE(second, first);
    EXPECT_EQ(Played("toiletPaper"), 1);
    EXPECT_EQ(left, (std::vector<int>{1, 0}));

    Seconds(0.5f);
    // The second sheet is the last, so pulling it off brings no new one but still tells a third
    // count. Moving the first sheet again adds nothing, since it no longer hangs on the roll.
    Drag(second, {{-8, 0}});
    Drag(first, {{-5, 0}});
    EXPECT_EQ(Sheets().size(), 2u) << "no more than the roll's count";
    EXPECT_FALSE(roll->createdPaper);
    EXPECT_EQ(left, (std::vector<int>{1, 0, 0})) << "the empty roll still tells its count";

    Trash* can = NewTrash("Can", {4, -2, 0});
    Seconds(0.5f);
    // One throw tells two counts: the sheet comes back and, with nothing hanging, another goes out
    // at once. Both are 0 because createdCount is at 2 again.
    ThrowAway(first, can);
    EXPECT_EQ(Sheets().size(), 2u) << "the thrown sheet went back and came out again";
    ASSERT_TRUE(Hanging());
    EXPECT_EQ(Hanging()->transform()->parent(), roll->transform());
    EXPECT_EQ(roll->createdCount, 2);
    EXPECT_EQ(left, (std::vector<int>{1, 0, 0, 0, 0}));
    // One sound for the second sheet and one for the replacement.
    EXPECT_EQ(Played("toiletPaper"), 2);

    Goods* third = Hanging();
    // Here a sheet is already hanging, so createdCount stays at 1 and the told number is 2 - 1 =
    // 1.
    ThrowAway(second, can);
    EXPECT_EQ(roll->createdCount, 1) << "a sheet hangs out: none is added";
    EXPECT_EQ(Hanging(), third);
    EXPECT_EQ(left.back(), 1);
    Seconds(0.5f);
    // Pulling off that sheet uses up the one that was given back, which brings createdCount to 2
    // again.
    Drag(third, {{-6, 0}});
    EXPECT_EQ(Sheets().size(), 2u);
    EXPECT_EQ(roll->createdCount, 2);
}

// Builds a camera with a small render target and a photo template, and reads the printed photos
// back from the pool's cache.
class CameraPropTest : public FurnitureTest {
protected:
    // Four wide and two high; PixelOf counts on the width of 4.
    std::shared_ptr<engine::RenderTexture> target = std::make_shared<engine::RenderTexture>(4, 2);
    // The template's own picture, shared by every copy until it is printed on.
    std::shared_ptr<engine::Texture2D> placeholderTex = engine::Texture2D::Create(2, 2);
    std::shared_ptr<engine::Sprite> placeholder = engine::Sprite::Create(placeholderTex, {0, 0, 2, 2});
    TakePicture* cam = nullptr;

    // Slot has to be made before the two lights, because the camera takes its first child as the
    // place where photos come out. With the camera at y = 1 and the slot at -0.5, photos appear at
    // world y 0.5.
    void NewCamera() {
        engine::GameObject* hidden = Prop("Templates");
        engine::GameObject* photo = ItemObj("Polaroid", {0, 0, 0}, 1, hidden);
        photo->AddComponent<Goods>()->Reset();
        MakeObject("Photo", photo)->AddComponent<engine::SpriteRenderer>()->SetSprite(placeholder);

        engine::GameObject* o = Prop("Camera");
        o->transform()->SetPosition({1, 1, 0});
        MakeObject("Slot", o)->transform()->SetLocalPosition({0.5f, -0.5f, 0});
        MakeObject("FlashLight_Big", o)->AddComponent<engine::SpriteRenderer>();
        MakeObject("FlashLight_Small", o)->AddComponent<engine::SpriteRenderer>();
        cam = o->AddComponent<TakePicture>();
        cam->renderTexture = target;
        cam->photo_Obj = photo;
        o->SetActive(true);
        Frame();
    }
    // The last entry of the cache, which is the newest object. It is also the latest print as long
    // as no earlier photo is waiting in the pool for reuse.
    engine::GameObject* LastPhoto() {
        const auto& list = GameObjectPool::Instance()->cache["Polaroid"];
        return list.empty() ? nullptr : list.back().Get();
    }
    // Pixels lie row by row, so (3, 1) is entry 1 * 4 + 3 = 7. A texture with no uploaded pixels
    // gives the default colour.
    static engine::Color32 PixelOf(engine::GameObject* photo, int x, int y) {
        auto* sr = photo->transform()->Find("Photo")->gameObject()->GetComponent<engine::SpriteRenderer>();
        const auto* px = sr->sprite()->texture()->uploadedPixels();
        return px ? (*px)[static_cast<std::size_t>(y * 4 + x)] : engine::Color32{};
    }
    // Counts photos that still exist, whether in play or waiting in the pool; destroyed ones leave
    // references that count as 0.
    static std::size_t LivePhotos() {
        std::size_t n = 0;
        for (const auto& r : GameObjectPool::Instance()->cache["Polaroid"]) n += static_cast<bool>(r);
        return n;
    }
};

// The flash rises for 0.1 s, the photo is printed at its peak, and the fading takes about another
// second. The checks stand at 0.05, 0.11, 0.41 and 1.13 s after the tap.
TEST_F(CameraPropTest, ATapFlashesPrintsTheTargetsPixelsAsAPhotoAndIgnoresTapsUntilTheFlashFades) {
    target->Fill({1, 0, 0, 1});
    // One blue pixel in a red picture, so that a print flipped or turned would show the wrong
    // colour at (0, 0).
    target->pixels()[0] = {0, 0, 255, 255};
    NewCamera();
    EXPECT_EQ(cam->start_Tf->name(), "Slot") << "the first child";
    EXPECT_FLOAT_EQ(cam->flashLight_Big->color.a, 0);
    EXPECT_FLOAT_EQ(cam->flashLight_Small->color.a, 0);

    engine::Trace::Get().Clear();
    Click(cam);
    EXPECT_EQ(Played("pressCam"), 1);
    EXPECT_FALSE(cam->canClick);
    Seconds(0.05f);
    EXPECT_GT(cam->flashLight_Big->color.a, 0.2f) << "both flashes fade in over 0.1 s";
    EXPECT_LT(cam->flashLight_Small->color.a, 1);
    Click(cam);
    EXPECT_EQ(Played("pressCam"), 1) << "a tap during the flash is ignored";
    EXPECT_FALSE(LastPhoto());
    Seconds(0.06f);
    engine::GameObject* photo = LastPhoto();
    ASSERT_TRUE(photo) << "printed as the small flash is full";
    EXPECT_LT(cam->flashLight_Big->color.a, 1) << "and at once both fade out again";
    EXPECT_EQ(photo->transform()->parent(), cam->transform());
    EXPECT_NEAR(photo->transform()->position().y, 0.5f, 1e-4) << "out of the slot";
    EXPECT_EQ(PixelOf(photo, 0, 0), (engine::Color32{0, 0, 255, 255}));
    EXPECT_EQ(PixelOf(photo, 3, 1), (engine::Color32{255, 0, 0, 255}));
    auto* picture = photo->transform()->Find("Photo")->gameObject()->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(picture->sprite()->normalizedPivot(), (Vector2{0.5f, 0.5f}));
    EXPECT_FALSE(placeholderTex->freed()) << "a picture the camera did not print is left alone";
    Seconds(0.3f);
    // The photo has slid along x from the slot's 0.5 to 1.68 while the flash is still fading, so
    // the end of the slide does not free the camera.
    EXPECT_NEAR(photo->transform()->localPosition().x, 1.68f, 1e-4);
    EXPECT_FALSE(cam->canClick);
    Seconds(0.72f);
    EXPECT_FLOAT_EQ(cam->flashLight_Small->color.a, 0);
    EXPECT_TRUE(cam->canClick) << "ready once the flash has faded";

    // The target changes between the two prints. The second photo must show green and the first
    // stay red, which fails if both share one texture.
    target->Fill({0, 1, 0, 1});
    Click(cam);
    Seconds(0.15f);
    ASSERT_NE(LastPhoto(), photo);
    EXPECT_EQ(PixelOf(LastPhoto(), 0, 0), (engine::Color32{0, 255, 0, 255})) << "the pixels at that moment";
    EXPECT_EQ(PixelOf(photo, 3, 1), (engine::Color32{255, 0, 0, 255})) << "each photo keeps its own picture";
}

// A print makes a new texture, so a reused photo has to free the one it carried. Counting live
// textures against existing photos shows a leak at the very print that causes it.
TEST_F(CameraPropTest, PhotosReusedFromThePoolHoldNoMoreTexturesThanThereArePhotos) {
    NewCamera();
    // Taken after the camera is built, so the placeholder's texture is part of the base count.
    const int before = engine::Texture2D::liveCount();
    ASSERT_FALSE(placeholderTex->freed());
    for (int i = 0; i < 50; ++i) {
        Click(cam);
        // Longer than the 1.1 s of a whole flash, so the next tap is accepted.
        Seconds(1.15f);
        // Most photos are handed back and printed on again; every tenth is kept.
        if (i % 10 != 0) GameObjectPool::Instance()->MyDestory(LastPhoto());
        EXPECT_LE(engine::Texture2D::liveCount() - before, static_cast<int>(LivePhotos())) << i;
    }
    // The prints 0, 10, 20, 30 and 40 are kept, which makes five. The others pass one spare photo
    // around, and each time it is kept the next print makes a new one: 5 + 1 = 6.
    EXPECT_EQ(LivePhotos(), 6u);
    // This takes the pooled spare too, not just the photos in play. The textures are counted after
    // the Frame, once the destruction has gone through.
    for (const auto& r : GameObjectPool::Instance()->cache["Polaroid"]) e.Destroy(r.Get());
    Frame();
    EXPECT_EQ(engine::Texture2D::liveCount(), before) << "a destroyed photo frees its picture";

    // No lights, slot or template here. The tap still has to run to its end and give canClick
    // back, and 1.2 s covers a full flash.
    auto* blind = Prop("Blind")->AddComponent<TakePicture>();
    blind->gameObject()->SetActive(true);
    Frame();
    Click(blind);
    Seconds(1.2f);
    EXPECT_TRUE(HasLogLine(engine::LogLevel::Warning, "no photo template"));
    EXPECT_TRUE(blind->canClick) << "a camera without parts is not locked for good";
}

}  // namespace
