// Sprites: a rectangle of a texture with a pivot and a scale (pixels per
// world unit), and sprite atlases that hand out sprites by name.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/asset/Asset.h"
#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite : public Asset {
public:
    static constexpr float kDefaultPixelsPerUnit = 100;

    // `rect` is in texture pixels from the bottom-left corner and must lie
    // inside the texture; `pivot` is normalised within the rect (0.5, 0.5 the
    // centre). Bad arguments log and give none.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = kDefaultPixelsPerUnit);
    // A sprite with a size but no pixels (a texture that failed to load, a
    // stand-in); it draws as a rectangle in its renderer's colour.
    static std::shared_ptr<Sprite> CreateWithoutTexture(Rect rect, Vector2 pivot = {0.5f, 0.5f},
                                                        float pixelsPerUnit = kDefaultPixelsPerUnit);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Rect textureRect() const { return rect_; }
    // The pivot in pixels from the rect's bottom-left corner.
    Vector2 pivot() const { return {normalizedPivot_.x * rect_.width, normalizedPivot_.y * rect_.height}; }
    Vector2 normalizedPivot() const { return normalizedPivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Local bounds around the pivot in world units; a thin slab in z (0.2 deep,
    // as engines make it) so colliders sized to it can be hit along z.
    Bounds bounds() const;
    // Size in world units.
    Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }

    // Lets go of the texture (freeing it too when `freeTexture`); the sprite
    // keeps its size and draws as a rectangle from then on.
    void Free(bool freeTexture = true);

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 normalizedPivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = kDefaultPixelsPerUnit;
};

class SpriteAtlas : public Asset {
public:
    // The sprite of that name, itself (not a renamed copy); none when absent.
    // Callers probe names, so a miss is not logged.
    std::shared_ptr<Sprite> GetSprite(const std::string& spriteName) const;
    int spriteCount() const { return static_cast<int>(sprites_.size()); }
    // Every sprite, ordered by name.
    std::vector<std::shared_ptr<Sprite>> GetSprites() const;
    const std::shared_ptr<Texture2D>& texture() const { return texture_; }

    void SetTexture(std::shared_ptr<Texture2D> t) { texture_ = std::move(t); }
    // Adds or replaces; the sprite takes the name and the path "<atlas path>/<name>".
    void Add(const std::string& spriteName, std::shared_ptr<Sprite> sprite);

private:
    std::shared_ptr<Texture2D> texture_;
    std::map<std::string, std::shared_ptr<Sprite>> sprites_;
};

// Resolves a sprite reference of scene data: {"asset": path} or
// {"asset": path, "kind": "sprite"} for a picture file, {"asset": atlas,
// "kind": "atlas", "sprite": name} or {"asset": "atlas/name"} for an atlas
// entry. A missing sprite is reported to the read context.
struct ReadContext;
struct CopyContext;
std::shared_ptr<Sprite> LoadSpriteRef(const nlohmann::json& j, ReadContext& ctx);

template <class V, class Enable>
struct FieldCodec;

// Sprite fields read the forms above and write the sprite's name for queries.
template <>
struct FieldCodec<std::shared_ptr<Sprite>, void> {
    static bool Read(std::shared_ptr<Sprite>& v, const nlohmann::json& j, ReadContext& ctx);
    static void Copy(const std::shared_ptr<Sprite>& s, std::shared_ptr<Sprite>& d, const CopyContext&) { d = s; }
    static nlohmann::json Write(const std::shared_ptr<Sprite>& v);
};

}  // namespace engine
