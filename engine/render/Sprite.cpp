/*
 * Builds sprites from checked arguments, keeps them by name in atlases and resolves the sprite
 * references of scene data. A reference goes from FieldCodec::Read to LoadSpriteRef, which picks
 * either an atlas entry or a picture file and loads it through Resources. Failures there go to the
 * ReadContext and give a null sprite, while the creation functions and SpriteAtlas::Add log
 * instead.
 */
#include "engine/render/Sprite.h"

#include <cmath>
#include <filesystem>

#include "engine/asset/Registry.h"
#include "engine/asset/Resources.h"
#include "engine/log/Log.h"
#include "engine/render/Image.h"

namespace engine {

namespace {

bool Finite(float v) { return std::isfinite(v); }

// Shared by both creation functions; op is the caller's name for the log. The finite checks matter
// because a NaN makes every ordered comparison false and would slip past the range tests.
bool SpriteArgsOk(Rect rect, Vector2 pivot, float ppu, const char* op) {
    if (!Finite(rect.x) || !Finite(rect.y) || !Finite(rect.width) || !Finite(rect.height) || rect.width <= 0 ||
        rect.height <= 0 || rect.x < 0 || rect.y < 0) {
        LogError(std::string(op) + ": the rect needs a positive size and a corner at or above 0");
        return false;
    }
    // The pivot has no range limit, so it may lie outside the rect.
    if (!Finite(pivot.x) || !Finite(pivot.y)) {
        LogError(std::string(op) + ": the pivot is not a number");
        return false;
    }
    // Sizes are divided by this value, so zero must not get through.
    if (!Finite(ppu) || ppu <= 0) {
        LogError(std::string(op) + ": pixels per unit must be positive");
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit) {
    if (!texture || texture->freed()) {
        LogError("Sprite.Create: no texture");
        return nullptr;
    }
    if (!SpriteArgsOk(rect, pivot, pixelsPerUnit, "Sprite.Create")) return nullptr;
    // A tolerance for rects computed in floats from the texture size.
    constexpr float kSlack = 1e-3f;
    // A texture 128 wide accepts a right edge up to about 128.001. The lower edges were already
    // checked against 0.
    if (rect.xMax() > texture->width() + kSlack || rect.yMax() > texture->height() + kSlack) {
        LogError("Sprite.Create: the rect lies outside the " + std::to_string(texture->width()) + "x" +
                 std::to_string(texture->height()) + " texture");
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->name = texture->name;
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->normalizedPivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit;
    return s;
}

// With no texture there is no outer limit to test the rect against, and the sprite gets no name
// here.
std::shared_ptr<Sprite> Sprite::CreateWithoutTexture(Rect rect, Vector2 pivot, float pixelsPerUnit) {
    if (!SpriteArgsOk(rect, pivot, pixelsPerUnit, "Sprite.CreateWithoutTexture")) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->rect_ = rect;
    s->normalizedPivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit;
    return s;
}

Bounds Sprite::bounds() const {
    Vector2 sz = size();
    // The pivot is the local origin, so the centre is offset from it. A 200x100 rect at 100 pixels
    // per unit is 2x1 units; pivot (0, 0) puts the centre at (1, 0.5), and pivot (0.5, 0.5) puts
    // it at the origin.
    Vector3 center{(0.5f - normalizedPivot_.x) * sz.x, (0.5f - normalizedPivot_.y) * sz.y, 0};
    return Bounds(center, {sz.x, sz.y, 0.2f});
}

// The texture object is shared, so freeing it also affects other sprites cut from it. Pass false
// to drop only this sprite's reference.
void Sprite::Free(bool freeTexture) {
    if (freeTexture && texture_) texture_->Free();
    texture_.reset();
}

// ---- atlas ----

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& spriteName) const {
    auto it = sprites_.find(spriteName);
    return it == sprites_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<Sprite>> SpriteAtlas::GetSprites() const {
    std::vector<std::shared_ptr<Sprite>> out;
    out.reserve(sprites_.size());
    for (const auto& [_, s] : sprites_) out.push_back(s);
    return out;
}

void SpriteAtlas::Add(const std::string& spriteName, std::shared_ptr<Sprite> sprite) {
    if (!sprite || spriteName.empty()) {
        LogError("SpriteAtlas.Add: needs a sprite and a name");
        return;
    }
    // The sprite is renamed in place, so everyone holding it sees the new name and path.
    sprite->name = spriteName;
    // The path is built once, at this call: set the atlas path before adding, or the sprite gets
    // only its bare name. An atlas at "ui/icons" gives "ui/icons/coin".
    sprite->path = path.empty() ? spriteName : path + "/" + spriteName;
    sprites_[spriteName] = std::move(sprite);
}

// ---- scene references ----

namespace {

// The error_code form returns false for a missing or unreadable path instead of throwing.
bool FileExists(const std::string& f) {
    std::error_code ec;
    return std::filesystem::is_regular_file(f, ec);
}

std::shared_ptr<Sprite> FromAtlas(const std::string& atlasPath, const std::string& spriteName, ReadContext& ctx) {
    // The cast gives null both for a failed load and for an asset of another type, so one check
    // covers both.
    auto atlas = std::dynamic_pointer_cast<SpriteAtlas>(Resources::Get().LoadAsset(atlasPath, "atlas"));
    if (!atlas) {
        ctx.Problem("missing atlas " + atlasPath);
        return nullptr;
    }
    auto s = atlas->GetSprite(spriteName);
    if (!s) ctx.Problem("atlas " + atlasPath + " has no sprite " + spriteName);
    return s;
}

}  // namespace

std::shared_ptr<Sprite> LoadSpriteRef(const Json& j, ReadContext& ctx) {
    if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string()) {
        ctx.Problem("sprite reference must be {\"asset\": path}");
        return nullptr;
    }
    // Resources are reached through the engine, so without one the reference stays null and no
    // problem is reported.
    if (!Engine::HasCurrent()) return nullptr;
    std::string path = j["asset"].get<std::string>();
    std::string kind = j.contains("kind") && j["kind"].is_string() ? j["kind"].get<std::string>() : "sprite";
    // Checked before the path is joined to the resource root for the file tests below.
    if (!Resources::SafeResourcePath(path)) {
        ctx.Problem("sprite path refused: " + path);
        return nullptr;
    }
    // An explicit sprite name selects the atlas route whatever the kind says.
    if (j.contains("sprite")) {
        if (!j["sprite"].is_string()) {
            ctx.Problem("\"sprite\" must be a name");
            return nullptr;
        }
        return FromAtlas(path, j["sprite"].get<std::string>(), ctx);
    }
    if (kind != "sprite" && kind != "atlas") {
        ctx.Problem("a sprite cannot come from an asset of kind " + kind);
        return nullptr;
    }
    // "atlas/name" names an atlas entry when no picture file has that path.
    auto slash = path.rfind('/');
    bool picture = false;
    for (const auto& suffix : PictureFileSuffixes())
        picture = picture || FileExists(Resources::ResourceRoot() + "/" + path + suffix);
    // For "ui/icons/coin" with no such picture, an existing "ui/icons.atlas.json" makes this
    // sprite "coin" of atlas "ui/icons". Kind "atlas" takes this route even when the picture
    // exists; if there is no atlas file, the path is loaded as a sprite.
    if (slash != std::string::npos && (kind == "atlas" || !picture) &&
        FileExists(Resources::ResourceRoot() + "/" + path.substr(0, slash) + ".atlas.json"))
        return FromAtlas(path.substr(0, slash), path.substr(slash + 1), ctx);
    auto s = std::dynamic_pointer_cast<Sprite>(Resources::Get().LoadAsset(path, "sprite"));
    if (!s) ctx.Problem("missing sprite " + path);
    return s;
}

// False means the JSON is neither null nor an object, and v is then untouched. An object that
// fails to resolve still returns true, with v set to null and the details left to the context.
bool FieldCodec<std::shared_ptr<Sprite>, void>::Read(std::shared_ptr<Sprite>& v, const Json& j, ReadContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return true;
    }
    if (!j.is_object()) return false;
    v = LoadSpriteRef(j, ctx);
    return true;
}

// The result is a bare name, not a reference: Read refuses a string, so this output cannot be
// loaded back.
Json FieldCodec<std::shared_ptr<Sprite>, void>::Write(const std::shared_ptr<Sprite>& v) {
    return v ? Json(v->name) : Json(nullptr);
}

}  // namespace engine
