/*
 * Drops items into a pool and checks how deep they sink, how they bob, and how the water tint is
 * put on and taken off again. Water() makes the pool with a listener that counts the sinks and
 * keeps the landing height, and the expected depths and the water line are worked out from that
 * height. Further tests cover the splash sound, a container riding on a floating item, and a tub
 * whose drops and sound run while it holds something; the tub tests need no pool.
 */
#include <gtest/gtest.h>

#include <string>

#include "characters/Character.h"
#include "engine/audio/AudioSource.h"
#include "frame/AudioManager.h"
#include "frame/AudioSourceItem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "play/BathTub.h"
#include "play/CanInWater_Vessel.h"
#include "tests/play/FoodWorld.h"

using engine::Vector2;
using engine::Vector3;

namespace {

class WaterTest : public FoodWorld {
protected:
    WaterVessel* water = nullptr;
    // The item's local y when it started to sink, i.e. its landing height.
    float landY = 0;
    // Counts items that began to sink, so a test can tell a real entry from a drop that missed the
    // pool.
    int sinks = 0;

    // Has to run before an item is dropped, as landY and sinks are set only by the listener added
    // here. The height is local to the item's parent, and with the pool at y -2 the world height
    // is -2 plus landY.
    void Water() {
        water = NewWater("Pool", {0, -2, 0});
        water->onInWater.AddListener("land", [this](Goods* g) {
            landY = g->transform()->localPosition().y;
            ++sinks;
        });
    }
    // Makes a toy of height h, which decides its depth in the water, and steps one frame so that
    // it has been updated once before a test moves it.
    Toys* NewToy(const std::string& name, float h, Vector3 pos = {-6, 2, 0}) {
        engine::GameObject* o = ItemObj(name, pos, h);
        Toys* toy = o->AddComponent<Toys>();
        toy->Reset();
        Frame();
        return toy;
    }
    float LocalY(Goods* g) { return g->transform()->localPosition().y; }
    // The overrides set on the item's own sprite renderer, which are separate from the material it
    // shares with others.
    static const engine::MaterialPropertyBlock& Block(Goods* g) {
        return g->GetComponent<engine::SpriteRenderer>()->propertyBlock();
    }
    static std::string ShaderOf(Goods* g) {
        return g->GetComponent<engine::SpriteRenderer>()->sharedMaterial()->shaderName();
    }
};

// One item and its expected movement: sink is the way down from the landing height, bob the way up
// again from there, with 0 for an item that stays down.
struct SinkCase {
    const char* what;
    float height;
    bool character;
    float waterPosY;  // local y of a "waterPos" child, or NaN for none
    float sink;
    float bob;
};

TEST_F(WaterTest, AnItemSinksByItsDepthAndOnlyALightOneBobs) {
    // NaN stands for no water line because every ordinary number, 0 included, is a possible
    // height. It has to be tested with isnan, since NaN does not equal itself.
    const float none = std::nanf("");
    // The depth is 0.6 of the height: 0.5 gives 0.3 and 1 gives 0.6, while 2 would give 1.2 but
    // stops at 0.8. A waterPos child replaces this with its own 0.25, and a character goes down
    // 0.8 even though it is only 0.5 high.
    const SinkCase cases[] = {
        {"a small item", 0.5f, false, none, 0.3f, 0.05f},
        {"an item taller than waterDeep / 0.6", 2.0f, false, none, 0.8f, 0},
        {"a 1-high item sinks 0.6 and bobs by at most 0.1", 1.0f, false, none, 0.6f, 0.1f},
        {"an item with its own water line", 1.0f, false, 0.25f, 0.25f, 0.1f},
        {"a character", 0.5f, true, none, 0.8f, 0},
    };
    Water();
    for (const SinkCase& c : cases) {
        SCOPED_TRACE(c.what);
        Toys* toy = NewToy(c.what, c.height);
        if (c.character) toy->gameObject()->AddComponent<Character>();
        if (!std::isnan(c.waterPosY))
            MakeObject(WaterVessel::kWaterPos, toy->gameObject())->transform()->SetLocalPosition({0, c.waterPosY, 0});
        const int before = sinks;
        Drag(toy, {{0, 1}});
        // Steps single frames, at most one second of them, and stops at the one in which the sink
        // starts, so the waits below are counted from that moment.
        for (int i = 0; i < 60 && sinks == before; ++i) Frame();
        ASSERT_EQ(sinks, before + 1) << "landed and started to sink";
        Seconds(0.5f);
        // For the 1-high item this is landY - 0.6, reached after 0.5 s. It is at landY - 0.5 a
        // second later and back at landY - 0.6 after one more.
        const float sunk = landY - c.sink;
        EXPECT_NEAR(LocalY(toy), sunk, 0.01f) << "sunk in 0.5 s";
        Seconds(1.0f);
        EXPECT_NEAR(LocalY(toy), sunk + c.bob, 0.01f) << "up by the bob in 1 s";
        Seconds(1.0f);
        EXPECT_NEAR(LocalY(toy), sunk, 0.01f) << "and back down, without end";
        // Switched off so that it is not in the pool when the next item lands.
        toy->gameObject()->SetActive(false);
    }
}

TEST_F(WaterTest, AnItemInWaterIsTintedBelowTheLineAndGetsThePlainMaterialBackWhenLifted) {
    Water();
    Toys* toy = NewToy("Duck", 0.5f);
    // Gives the item three kinds of renderer: its own sprite renderer without a sprite, a child
    // with a sprite and texture, and a child mesh.
    auto texture = engine::Texture2D::Create(4, 4);
    engine::GameObject* wing = MakeObject("Wing", toy->gameObject());
    auto* wingSR = wing->AddComponent<engine::SpriteRenderer>();
    wingSR->SetSprite(engine::Sprite::Create(texture, {0, 0, 4, 4}));
    auto* body = MakeObject("Body", toy->gameObject())->AddComponent<engine::MeshRenderer>();
    EXPECT_EQ(ShaderOf(toy), engine::kSpritesDefaultShader);
    Drag(toy, {{1, 1}});
    Seconds(0.6f);
    ASSERT_EQ(sinks, 1);
    engine::SpriteRenderer* sr = toy->GetComponent<engine::SpriteRenderer>();
    EXPECT_EQ(sr->sharedMaterial(), WaterVessel::WaterMat());
    EXPECT_EQ(ShaderOf(toy), WaterVessel::kWaterShader);
    // The mask is switched on in each renderer's property block and not in the material, so one
    // water material can serve several items at different water lines.
    EXPECT_FLOAT_EQ(WaterVessel::WaterMat()->GetFloat(WaterVessel::kIfMask), 0) << "the shared material stays unmasked";
    const engine::MaterialPropertyBlock& b = Block(toy);
    EXPECT_FLOAT_EQ(b.GetFloat(WaterVessel::kIfMask), 1);
    EXPECT_EQ(b.GetColor(WaterVessel::kMaskColor), water->maskColor);
    EXPECT_FLOAT_EQ(b.GetFloat(WaterVessel::kAlphaFactor), 0.5f);
    // The threshold is a world height: the pool's y of -2 plus the local landing height.
    EXPECT_NEAR(b.GetFloat(WaterVessel::kMaskThreshold), -2 + landY, 1e-4) << "the water line where it landed";
    EXPECT_FALSE(b.GetTexture(engine::Material::kMainTex)) << "a renderer without a sprite gets no texture";
    ASSERT_TRUE(toy->mpb());
    EXPECT_FLOAT_EQ(toy->mpb()->GetFloat(WaterVessel::kMaskThreshold), b.GetFloat(WaterVessel::kMaskThreshold));
    EXPECT_EQ(wingSR->sharedMaterial(), WaterVessel::WaterMat()) << "children are tinted too";
    EXPECT_EQ(wingSR->propertyBlock().GetTexture(engine::Material::kMainTex), texture) << "with their own texture";
    EXPECT_FLOAT_EQ(wingSR->propertyBlock().GetFloat(WaterVessel::kIfMask), 1);
    EXPECT_EQ(body->propertyBlock(), *toy->mpb()) << "a mesh gets the item's own set";

    Seconds(1.0f);
    // The toy is bobbing by now, so the press point is read from its present position just before
    // the touch.
    const Vector3 p = Pos(toy);
    Touch(0, engine::TouchPhase::Began, Px(p.x, p.y));
    // The press alone lifts the toy, so material, overrides and bob are checked while the finger
    // is still down.
    EXPECT_EQ(sr->sharedMaterial(), WaterVessel::SpriteDefaultMat());
    EXPECT_EQ(ShaderOf(toy), engine::kSpritesDefaultShader);
    EXPECT_FALSE(toy->mpb());
    EXPECT_EQ(wingSR->sharedMaterial(), WaterVessel::SpriteDefaultMat());
    EXPECT_TRUE(body->propertyBlock().isEmpty()) << "a mesh's override set is emptied";
    EXPECT_FALSE(toy->moveY_Tween.IsActive()) << "the bob ended with the lift";
    Up({p.x, p.y});
}

TEST_F(WaterTest, ASplashSoundsOnlyForItemsThatEnterAfterTheFirstSecond) {
    Water();
    Toys* early = NewToy("Early", 0.5f, {-6, 2, 0});
    Toys* late = NewToy("Late", 0.5f, {6, 2, 0});
    engine::Trace::Get().Clear();
    Drag(early, {{-1, 1}});
    Seconds(0.6f);
    // Makes sure the early toy did enter the water, so the zero count below means silence and not
    // a missed drop.
    ASSERT_EQ(sinks, 1);
    EXPECT_EQ(Played("inWater"), 0);
    // With the 0.6 s before, this puts the second drop more than a second after the start.
    Seconds(0.5f);
    Drag(late, {{1, 1}});
    Seconds(0.6f);
    ASSERT_EQ(sinks, 2);
    EXPECT_EQ(Played("inWater"), 1);
}

TEST_F(WaterTest, ACharacterBackFromTheTrayIsTintedAtTheSameWaterLine) {
    Water();
    Toys* chara = NewToy("Hero", 1.0f);
    chara->gameObject()->AddComponent<Character>();
    Drag(chara, {{0, 1}});
    Seconds(1.2f);
    // Taken after the character has sunk 0.8 below its landing height. A line worked out again
    // from its present height would differ, so the checks after BackScene show that the old one is
    // used.
    const float line = Block(chara).GetFloat(WaterVessel::kMaskThreshold);
    water->BackBan(chara);
    EXPECT_FALSE(chara->mpb());
    EXPECT_EQ(ShaderOf(chara), engine::kSpritesDefaultShader);
    water->BackScene(chara);
    EXPECT_EQ(ShaderOf(chara), WaterVessel::kWaterShader);
    EXPECT_NEAR(Block(chara).GetFloat(WaterVessel::kMaskThreshold), line, 1e-4);
    EXPECT_NEAR(chara->mpb()->GetFloat(WaterVessel::kMaskThreshold), line, 1e-4);
}

TEST_F(WaterTest, AContainerOnAFloatingItemPassesTheCarriersTintOnAndTakesItBack) {
    Water();
    Toys* boat = NewToy("Boat", 0.5f);
    // The deck is a child of the boat, and after one frame it has found the boat as its
    // parentGoods.
    CanInWater_Vessel* deck = Box<CanInWater_Vessel>("Deck", _MyTitleEnum::rock, {-6, 2.5f, 0}, {1, 0.5f},
                                                       boat->gameObject());
    Frame();
    ASSERT_EQ(deck->parentGoods.Get(), boat);
    Drag(boat, {{0, 1}});
    Seconds(0.6f);
    ASSERT_TRUE(boat->mpb());
    const float line = boat->mpb()->GetFloat(WaterVessel::kMaskThreshold);

    // The rider goes straight into the deck and never lands in the pool itself, so its tint can
    // only come from the boat.
    Toys* rider = NewToy("Rider", 0.5f, {6, 3, 0});
    deck->InVessel(rider);
    EXPECT_EQ(ShaderOf(rider), WaterVessel::kWaterShader);
    EXPECT_EQ(rider->mpb(), boat->mpb()) << "the carrier's own set";
    EXPECT_NEAR(Block(rider).GetFloat(WaterVessel::kMaskThreshold), line, 1e-4);
    EXPECT_FLOAT_EQ(Block(rider).GetFloat(WaterVessel::kIfMask), 1);

    deck->GetOutVessel(rider);
    EXPECT_EQ(ShaderOf(rider), engine::kSpritesDefaultShader);
}

// Whether the tub's sound channel is given to another sound before the tub is emptied.
struct TubCase {
    const char* what;
    bool channelReused;
};

TEST_F(WaterTest, TheTubsWaterRunsWhileItHoldsAnItemAndClosingStopsOnlyItsOwnSound) {
    const TubCase cases[] = {{"its own sound", false}, {"a channel reused meanwhile", true}};
    for (const TubCase& c : cases) {
        SCOPED_TRACE(c.what);
        Vessel* v = Box(std::string("Tub ") + c.what, _MyTitleEnum::ground, {0, -2, 0});
        engine::GameObject* drops = MakeObject("Waterdrops", v->gameObject());
        // Drops and bubbles start switched off, so finding them active later is the effect of the
        // toy's entry.
        drops->SetActive(false);
        engine::GameObject* bubbles = MakeObject("Bubble", v->gameObject());
        bubbles->SetActive(false);
        engine::GameObject* head = Obj("Shower", LocRoot()->gameObject());
        head->AddComponent<engine::BoxCollider>();
        BathTub* tub = v->gameObject()->AddComponent<BathTub>();
        tub->pentou = head->AddComponent<MyCollButton>();
        Frame();
        Toys* toy = NewToy(std::string("Bather ") + c.what, 0.5f);
        v->InVessel(toy);
        EXPECT_TRUE(drops->activeSelf());
        EXPECT_TRUE(bubbles->activeSelf());
        AudioSourceItem* channel = nullptr;
        // Looks for the channel by sound name and skips free ones, since a channel that has
        // stopped may still carry the old name.
        for (AudioSourceItem* ch : e.FindObjectsOfType<AudioSourceItem>())
            if (ch->audioname == "huasa" && !ch->IsFree()) channel = ch;
        ASSERT_TRUE(channel);
        if (c.channelReused) {
            AudioManager::Instance()->StopSound(channel);
            Seconds(0.1f);
            // The new sound must get the very channel the tub was using, otherwise this case would
            // not test a reuse at all.
            ASSERT_EQ(AudioManager::Instance()->PlaySound(SoundType::water, true), channel);
        }
        // Taking the toy out closes the tub. It may stop the channel only if that still plays the
        // tub's own sound.
        v->GetOutVessel(toy);
        EXPECT_FALSE(drops->activeSelf());
        EXPECT_FALSE(bubbles->activeSelf());
        Seconds(0.1f);
        if (c.channelReused) {
            EXPECT_EQ(channel->audioname, "water") << "the other sound keeps playing";
            EXPECT_TRUE(channel->audioSource->isPlaying());
            AudioManager::Instance()->StopSound(channel);
        } else {
            EXPECT_TRUE(channel->IsFree()) << "the tub's own sound was stopped";
        }
        Seconds(0.1f);
        v->gameObject()->SetActive(false);
        toy->gameObject()->SetActive(false);
    }
}

TEST_F(WaterTest, ATubThatHoldsAnItemPlaysItsWaterAgainWhenItsLocationComesBack) {
    Vessel* v = Box("Tub", _MyTitleEnum::ground, {0, -2, 0});
    MakeObject("Waterdrops", v->gameObject())->SetActive(false);
    engine::GameObject* head = Obj("Shower", LocRoot()->gameObject());
    BathTub* tub = v->gameObject()->AddComponent<BathTub>();
    tub->pentou = head->AddComponent<MyCollButton>();
    Frame();
    // Switching the object off and on stands for leaving the location and coming back. The tub is
    // empty the first time and holds the toy the second time, when the count goes from 1 to 2.
    v->gameObject()->SetActive(false);
    v->gameObject()->SetActive(true);
    EXPECT_EQ(Played("huasa"), 0) << "an empty tub stays quiet";
    v->InVessel(NewToy("Bather", 0.5f));
    EXPECT_EQ(Played("huasa"), 1);
    v->gameObject()->SetActive(false);
    v->gameObject()->SetActive(true);
    EXPECT_EQ(Played("huasa"), 2);
}

}  // namespace
