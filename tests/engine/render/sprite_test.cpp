/*
 * Covers sprites from creation to use: the size and bounds that rect, pivot and pixels per unit
 * give, how a renderer alters those bounds, and how sprites come from picture files, sidecars and
 * atlases. Those files are written as test resources first and then loaded by path without suffix.
 * The last test sets a renderer's fields by name from JSON values, reads them back and checks what
 * Instantiate carries over. Bad data ends in a null result, a skipped entry or default values,
 * depending on what is broken.
 */
#include "engine/asset/SceneReader.h"
#include "tests/engine/render/RenderTestUtil.h"

using namespace engine;
using render_test::RenderTest;

namespace {

class SpriteTest : public RenderTest {
protected:
    GameObject* Object(const std::string& name) { return engine.CreateObject(name); }
    std::string Png(int w, int h) {
        return AsString(Picture(w, h, [](int x, int y) { return Color(x % 2, y % 2, 1, 1); })->EncodeToPNG());
    }
};

// size.z is not compared: cases pass 0 there although a sprite is 0.2 thick, which the first test
// checks itself.
void ExpectBounds(const Bounds& b, Vector3 center, Vector3 size) {
    EXPECT_NEAR(b.center.x, center.x, 1e-5);
    EXPECT_NEAR(b.center.y, center.y, 1e-5);
    EXPECT_NEAR(b.center.z, center.z, 1e-5);
    EXPECT_NEAR(b.size().x, size.x, 1e-5);
    EXPECT_NEAR(b.size().y, size.y, 1e-5);
}

}  // namespace

TEST_F(SpriteTest, BoundsFollowRectPivotAndPixelsPerUnit) {
    auto tex = Texture2D::Create(256, 128);
    struct Case {
        const char* name;
        Rect rect;
        Vector2 pivot;
        float ppu;
        Vector3 center, size;
    };
    // Size is rect / ppu and the centre is (0.5 - pivot) * size. For topRight that is 200 / 100 =
    // 2 wide and (0.5 - 1) * 2 = -1; the rect's corner at (10, 20) plays no part. With a pivot of
    // 1.5, outside the picture, the centre lands at (0.5 - 1.5) * 1 = -1.
    const Case cases[] = {
        {"centre", {0, 0, 200, 100}, {0.5f, 0.5f}, 100, {0, 0, 0}, {2, 1, 0}},
        {"lowerLeft", {0, 0, 200, 100}, {0, 0}, 100, {1, 0.5f, 0}, {2, 1, 0}},
        {"topRight", {10, 20, 200, 100}, {1, 1}, 100, {-1, -0.5f, 0}, {2, 1, 0}},
        {"ppu50", {0, 0, 100, 50}, {0.5f, 0}, 50, {0, 0.5f, 0}, {2, 1, 0}},
        {"outsidePivot", {0, 0, 100, 100}, {1.5f, 0.5f}, 100, {-1, 0, 0}, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = Sprite::Create(tex, c.rect, c.pivot, c.ppu);
        ASSERT_NE(s, nullptr);
        ExpectBounds(s->bounds(), c.center, c.size);
        EXPECT_NEAR(s->bounds().size().z, 0.2f, 1e-6) << "thin slab, so a collider sized to it can be hit";
        // In pixels from the rect's own corner, not the texture's: topRight gives (200, 100), not
        // (210, 120).
        EXPECT_EQ(s->pivot(), Vector2(c.pivot.x * c.rect.width, c.pivot.y * c.rect.height));
    }
    EXPECT_NEAR(Sprite::Create(tex, {0, 0, 256, 128})->pixelsPerUnit(), 100, 0);
}

TEST_F(SpriteTest, CreateRefusesBadArguments) {
    auto tex = Texture2D::Create(64, 64);
    struct Case {
        const char* name;
        std::shared_ptr<Texture2D> tex;
        Rect rect;
        float ppu;
    };
    // Each row breaks one rule: outside, for one, ends at 60 + 8 = 68 in a texture 64 wide, and
    // empty has no width.
    const Case cases[] = {
        {"noTexture", nullptr, {0, 0, 8, 8}, 100},
        {"outside", tex, {60, 0, 8, 8}, 100},
        {"negativeCorner", tex, {-1, 0, 8, 8}, 100},
        {"empty", tex, {0, 0, 0, 8}, 100},
        {"zeroPpu", tex, {0, 0, 8, 8}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogSink::Get().Clear();
        EXPECT_EQ(Sprite::Create(c.tex, c.rect, {0.5f, 0.5f}, c.ppu), nullptr);
        EXPECT_TRUE(LoggedError("Sprite.Create"));
    }
}

TEST_F(SpriteTest, RendererBoundsFollowFlipsDrawSizeAndTilt) {
    auto* r = Object("Pic")->AddComponent<SpriteRenderer>();
    EXPECT_EQ(r->localBounds().size(), Vector3(0, 0, 0)) << "no sprite, no size";
    r->SetSprite(Sprite::Create(Texture2D::Create(200, 100), {0, 0, 200, 100}, {0, 0}));
    ExpectBounds(r->localBounds(), {1, 0.5f, 0}, {2, 1, 0});
    // Flipping mirrors about the pivot, here the lower left corner, so the centre moves from 1 to
    // -1.
    r->flipX = true;
    ExpectBounds(r->localBounds(), {-1, 0.5f, 0}, {2, 1, 0});
    r->flipX = false;

    r->SetDrawMode(SpriteDrawMode::Sliced);
    EXPECT_EQ(r->size(), Vector2(2, 1)) << "leaving Simple keeps the sprite's size";
    r->SetSize({4, 3});
    ExpectBounds(r->localBounds(), {2, 1.5f, 0}, {4, 3, 0});
    r->SetDrawMode(SpriteDrawMode::Simple);
    EXPECT_EQ(r->size(), Vector2(2, 1));

    // A 2 x 1 picture about its centre, turned 90 degrees and scaled 2: 2 wide, 4 tall.
    r->SetSprite(Sprite::Create(Texture2D::Create(200, 100), {0, 0, 200, 100}));
    r->transform()->SetPosition({5, 1, 0});
    r->transform()->SetLocalScale({2, 2, 1});
    r->transform()->SetLocalEulerAngles({0, 0, 90});
    // The box is axis-aligned in the world: 4 x 2 after scaling becomes 2 x 4 after the turn, and
    // the centre stays put because the pivot is in the middle.
    Bounds w = r->bounds();
    EXPECT_NEAR(w.size().x, 2, 1e-4);
    EXPECT_NEAR(w.size().y, 4, 1e-4);
    EXPECT_NEAR(w.center.x, 5, 1e-4);
    // At 45 degrees the box widens beyond both sides.
    r->transform()->SetLocalScale({1, 1, 1});
    r->transform()->SetLocalEulerAngles({0, 0, 45});
    // Both sides are (2 + 1) * cos 45, about 2.12, since width and height each reach into x and y.
    EXPECT_NEAR(r->bounds().size().x, 3 / std::sqrt(2.0f), 1e-3);
    EXPECT_NEAR(r->bounds().size().y, 3 / std::sqrt(2.0f), 1e-3);
}

TEST_F(SpriteTest, PictureFileGivesAWholePictureSpriteAndItsSidecarAdjustsIt) {
    WriteResource("pics/ball.png", Png(40, 20));
    WriteResource("pics/flag.png", Png(40, 20));
    WriteResource("pics/flag.sprite.json", R"({"pivot": [0, 0], "ppu": 20, "rect": [0, 0, 20, 20]})");
    WriteResource("pics/odd.png", Png(40, 20));
    WriteResource("pics/odd.sprite.json", R"({"pivot": "middle"})");
    auto& res = Resources::Get();

    auto ball = res.Load<Sprite>("pics/ball");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->name, "ball");
    EXPECT_EQ(ball->rect(), Rect(0, 0, 40, 20));
    EXPECT_EQ(ball->normalizedPivot(), Vector2(0.5f, 0.5f));
    EXPECT_EQ(ball->texture(), res.LoadAsset("pics/ball", "texture")) << "the sprite shares the loaded texture";

    auto flag = res.Load<Sprite>("pics/flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->rect(), Rect(0, 0, 20, 20));
    // 20 pixels at ppu 20 are 1 unit, and a pivot in the corner puts the centre at 0.5.
    ExpectBounds(flag->bounds(), {0.5f, 0.5f, 0}, {1, 1, 0});

    auto odd = res.Load<Sprite>("pics/odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->rect(), Rect(0, 0, 40, 20)) << "a bad sidecar falls back to the defaults";
    EXPECT_TRUE(Logged("odd.sprite.json"));
}

TEST_F(SpriteTest, AtlasHandsOutSpritesUnderTheirOwnNames) {
    WriteResource("yifu/clothes_tex.png", Png(64, 32));
    // The texture is 64 x 32. shirt_hold ends at 32 + 32 = 64 and just fits, tooBig would end at
    // 72, and noRect does not say which part to cut.
    WriteResource("yifu/clothes.atlas.json", R"({
        "texture": "yifu/clothes_tex",
        "sprites": {
            "shirt": {"rect": [0, 0, 32, 32]},
            "shirt_hold": {"rect": [32, 0, 32, 32], "pivot": [0.5, 0]},
            "tooBig": {"rect": [40, 0, 32, 32]},
            "noRect": {"pivot": [0, 0]}
        }})");
    auto atlas = std::dynamic_pointer_cast<SpriteAtlas>(Resources::Get().LoadAsset("yifu/clothes", "atlas"));
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->spriteCount(), 2) << "bad entries are skipped";
    EXPECT_TRUE(Logged("tooBig"));
    EXPECT_TRUE(Logged("noRect"));
    auto hold = atlas->GetSprite("shirt_hold");
    ASSERT_NE(hold, nullptr);
    EXPECT_EQ(hold->name, "shirt_hold");
    // Atlas path plus sprite name, which is also a path the loader accepts: the field test below
    // uses yifu/clothes/hat.
    EXPECT_EQ(hold->path, "yifu/clothes/shirt_hold");
    EXPECT_EQ(hold->texture(), atlas->texture());
    EXPECT_EQ(hold->normalizedPivot(), Vector2(0.5f, 0));
    EXPECT_EQ(atlas->GetSprite("shirt_hold"), hold) << "the same sprite each time";
    EXPECT_EQ(atlas->GetSprite("shirt_jia"), nullptr);
}

TEST_F(SpriteTest, AtlasWithoutItsTextureStillGivesSizedSprites) {
    // A lost texture costs only the picture: 50 x 100 at 100 per unit still measures 0.5 x 1.
    // Broken JSON yields no atlas at all.
    WriteResource("a/broken.atlas.json", R"({"texture": "a/missing", "sprites": {"x": {"rect": [0, 0, 50, 100]}}})");
    WriteResource("a/notjson.atlas.json", "{ nope");
    auto atlas = std::dynamic_pointer_cast<SpriteAtlas>(Resources::Get().LoadAsset("a/broken", "atlas"));
    ASSERT_NE(atlas, nullptr);
    EXPECT_TRUE(LoggedError("a/missing"));
    auto x = atlas->GetSprite("x");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->texture(), nullptr);
    EXPECT_EQ(x->size(), Vector2(0.5f, 1));
    EXPECT_EQ(Resources::Get().LoadAsset("a/notjson", "atlas"), nullptr);
}

TEST_F(SpriteTest, SceneFieldsAreReachableByNameAndCopiedByInstantiate) {
    WriteResource("pics/ball.png", Png(40, 20));
    WriteResource("yifu/clothes_tex.png", Png(64, 32));
    WriteResource("yifu/clothes.atlas.json",
                  R"({"texture": "yifu/clothes_tex", "sprites": {"hat": {"rect": [0, 0, 16, 16]}}})");
    GameObject* obj = Object("Pic");
    auto* r = obj->AddComponent<SpriteRenderer>();
    struct Case {
        const char* field;
        Json value;
        Json readBack;
    };
    // The rows run in order on one renderer and their values stay, so the copy below expects 7,
    // Tiled and this colour. A sprite is named by picture path, by a path into an atlas or by
    // atlas and entry; null clears it. In #FF000080 the last byte is alpha, 0x80 = 128, hence 128
    // / 255.
    const Case cases[] = {
        {"sprite", {{"asset", "pics/ball"}}, "ball"},
        {"sprite", {{"asset", "yifu/clothes/hat"}}, "hat"},
        {"sprite", {{"asset", "yifu/clothes"}, {"kind", "atlas"}, {"sprite", "hat"}}, "hat"},
        {"sprite", nullptr, nullptr},
        {"color", "#FF000080", Json::array({1.0, 0.0, 0.0, 128 / 255.0})},
        {"sortingOrder", 7, 7},
        {"sortingLayerName", "Default", "Default"},
        {"flipY", true, true},
        {"drawMode", "Tiled", "Tiled"},
        {"size", Json::array({3, 2}), Json::array({3.0, 2.0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
        std::string error;
        ASSERT_TRUE(SetFieldByName(*r, c.field, c.value, &error)) << error;
        bool found = false;
        Json got = GetFieldByName(*r, c.field, &found);
        ASSERT_TRUE(found);
        if (got.is_array()) {
            ASSERT_EQ(got.size(), c.readBack.size());
            for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i].get<double>(), c.readBack[i].get<double>(), 1e-6);
        } else {
            EXPECT_EQ(got, c.readBack);
        }
    }

    std::string error;
    // A missing asset still counts as set: the call returns true and leaves a null sprite, so only
    // the log tells of it.
    EXPECT_TRUE(SetFieldByName(*r, "sprite", {{"asset", "pics/nothing"}}, &error));
    EXPECT_EQ(r->sprite(), nullptr);
    EXPECT_TRUE(Logged("pics/nothing"));

    // Puts a sprite back so that checking the copy does not compare null with null.
    ASSERT_TRUE(SetFieldByName(*r, "sprite", {{"asset", "pics/ball"}}));
    r->SetSharedMaterial(std::make_shared<Material>(Shader::Find("SSMCustom/Sprites/Default")));
    obj->AddComponent<SortingGroup>()->sortingOrder = 4;
    GameObject* copy = object::Instantiate(obj);
    auto* rc = copy->GetComponent<SpriteRenderer>();
    ASSERT_NE(rc, nullptr);
    // The copy points at the same sprite and material; these assets are not duplicated.
    EXPECT_EQ(rc->sprite(), r->sprite());
    EXPECT_EQ(rc->sortingOrder, 7);
    EXPECT_EQ(rc->color, r->color);
    EXPECT_EQ(rc->drawMode(), SpriteDrawMode::Tiled);
    EXPECT_EQ(rc->sharedMaterial(), r->sharedMaterial());
    EXPECT_EQ(copy->GetComponent<SortingGroup>()->sortingOrder, 4);
    // The group's 4 wins over the renderer's own 7.
    EXPECT_EQ(EffectiveSortingOrder(*copy), 4);
}
