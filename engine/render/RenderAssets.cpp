/*
 * Turns files into textures, sprites, atlases and render textures, and registers the loader for
 * each render asset kind. Sprites and atlases don't read pictures themselves: they ask Resources
 * for the "texture" kind, so they depend on that kind being registered and on a current engine.
 * The sprite sidecar and the atlas entries share one reader for rect, pivot and ppu. A loader
 * returns null when it cannot build its asset, while damage to a sidecar or a single atlas entry
 * costs only that part.
 */
#include "engine/render/RenderAssets.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/asset/Registry.h"
#include "engine/asset/Resources.h"
#include "engine/asset/SceneReader.h"
#include "engine/data/FileIO.h"
#include "engine/data/JsonNumber.h"
#include "engine/data/JsonRead.h"
#include "engine/log/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

constexpr const char* kSpriteSidecarSuffix = ".sprite.json";
constexpr std::uintmax_t kMaxSidecarBytes = 64 * 1024;
constexpr int kMaxAtlasSprites = 10000;

// Reads a whole file under a byte cap and logs each kind of failure in its own words, so the
// caller only has to return.
bool ReadBytes(const std::string& file, std::uintmax_t cap, std::string& out) {
    std::string why;
    switch (ReadFileCapped(file, cap, out, &why)) {
        case FileReadResult::Ok: return true;
        case FileReadResult::TooLarge: LogError("File larger than the " + std::to_string(cap) + "-byte cap: " + file); break;
        case FileReadResult::Missing: LogError("Cannot read " + file); break;
        case FileReadResult::Failed: LogError("Cannot read " + file + " (" + why + ")"); break;
    }
    return false;
}

std::shared_ptr<Texture2D> TextureFor(const std::string& resourcePath) {
    if (!Engine::HasCurrent()) return nullptr;
    // The cast gives null when the loaded asset is not a Texture2D, so callers handle a wrong type
    // and a missing texture alike.
    return std::dynamic_pointer_cast<Texture2D>(Resources::Get().LoadAsset(resourcePath, "texture"));
}

// Reads the optional rect, pivot and ppu of a sprite description; false names the bad key.
bool ReadSpriteShape(const Json& j, Rect& rect, Vector2& pivot, float& ppu, std::string& bad) {
    // An absent key leaves the caller's value alone, so defaults must be set beforehand. A failure
    // can come after earlier values were written, such as a good rect before a bad pivot, so the
    // outputs are not to be used after false. The four numbers are written in a row from rect.x.
    if (j.contains("rect") && !ReadFloats(j["rect"], &rect.x, 4)) {
        bad = "rect";
        return false;
    }
    if (j.contains("pivot") && !ReadFloats(j["pivot"], &pivot.x, 2)) {
        bad = "pivot";
        return false;
    }
    if (j.contains("ppu")) {
        if (JsonToNumber(j["ppu"], ppu) != NumberError::None) {
            bad = "ppu";
            return false;
        }
    }
    return true;
}

}  // namespace

std::shared_ptr<Asset> LoadTextureFile(const std::string& file, const std::string& resourcePath) {
    (void)resourcePath;
    std::string bytes;
    if (!ReadBytes(file, ImageLimits{}.maxBytes, bytes)) return nullptr;
    return Texture2D::FromImage(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), file);
}

std::shared_ptr<Asset> LoadSpriteFile(const std::string& file, const std::string& resourcePath) {
    // Pictures are registered as both "texture" and "sprite", so the same resource path also finds
    // the pixels.
    auto tex = TextureFor(resourcePath);
    if (!tex) return nullptr;
    // Without a sidecar the sprite covers the whole picture with its pivot in the centre.
    Rect rect{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
    Vector2 pivot{0.5f, 0.5f};
    float ppu = Sprite::kDefaultPixelsPerUnit;
    // Only the last extension is dropped: "hero.idle.png" looks for "hero.idle.sprite.json".
    std::string sidecar = fs::path(file).replace_extension().string() + kSpriteSidecarSuffix;
    std::error_code ec;
    // The sidecar is optional; passing an error code keeps a failed file query from throwing.
    if (fs::is_regular_file(sidecar, ec)) {
        Json j;
        if (JsonParseResult r = ReadUntrustedJsonFile(sidecar, j, {.maxDepth = kMaxJsonDepth, .maxBytes = kMaxSidecarBytes}); !r)
            LogError(sidecar + ": " + r.message);
        std::string bad;
        // Read into copies so that a bad key drops the whole sidecar. With a good rect and a bad
        // pivot, the rect goes back to the full picture too.
        Rect r = rect;
        Vector2 p = pivot;
        float u = ppu;
        if (!j.is_object()) {
            LogWarning("Sprite sidecar is not a JSON object; defaults used: " + sidecar);
        } else if (!ReadSpriteShape(j, r, p, u, bad)) {
            LogWarning("Sprite sidecar has a bad \"" + bad + "\"; defaults used: " + sidecar);
        } else {
            rect = r, pivot = p, ppu = u;
        }
    }
    auto s = Sprite::Create(tex, rect, pivot, ppu);
    if (!s) LogError("Sprite description does not fit its picture: " + file);
    return s;
}

std::shared_ptr<Asset> LoadAtlasFile(const std::string& file, const std::string& resourcePath) {
    Json doc;
    if (!SceneReader::ReadJsonFile(file, doc)) return nullptr;
    if (!doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_object()) {
        LogError("Atlas file needs {\"texture\": path, \"sprites\": {...}}: " + file);
        return nullptr;
    }
    // Checked before any sprite is built, and it refuses the whole atlas rather than loading part
    // of it.
    if (doc["sprites"].size() > static_cast<std::size_t>(kMaxAtlasSprites)) {
        LogError("Atlas has more than " + std::to_string(kMaxAtlasSprites) + " sprites: " + file);
        return nullptr;
    }
    float atlasPpu = Sprite::kDefaultPixelsPerUnit;
    if (doc.contains("ppu")) JsonToNumber(doc["ppu"], atlasPpu);
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->path = resourcePath;
    std::shared_ptr<Texture2D> tex;
    if (doc.contains("texture") && doc["texture"].is_string()) {
        std::string tp = doc["texture"].get<std::string>();
        tex = TextureFor(tp);
        // A missing texture doesn't fail the atlas. Its sprites are then made without one, so they
        // can still be found by name.
        if (!tex) LogError("Atlas " + file + ": texture " + tp + " is missing; its sprites have no pixels");
    } else {
        LogError("Atlas " + file + ": no \"texture\"; its sprites have no pixels");
    }
    atlas->SetTexture(tex);
    for (auto& [name, entry] : doc["sprites"].items()) {
        Rect rect;
        Vector2 pivot{0.5f, 0.5f};
        // An entry without its own ppu takes the atlas value: with 50 on the atlas, an entry
        // saying 100 gets 100 and the rest get 50.
        float ppu = atlasPpu;
        std::string bad;
        // Unlike in a sidecar, the rect is required here, since an entry has no default area of
        // the texture.
        if (!entry.is_object() || !entry.contains("rect")) {
            LogWarning("Atlas " + file + ": sprite " + name + " needs a \"rect\"; skipped");
            continue;
        }
        if (!ReadSpriteShape(entry, rect, pivot, ppu, bad)) {
            LogWarning("Atlas " + file + ": sprite " + name + " has a bad \"" + bad + "\"; skipped");
            continue;
        }
        auto s = tex ? Sprite::Create(tex, rect, pivot, ppu) : Sprite::CreateWithoutTexture(rect, pivot, ppu);
        if (!s) {
            LogWarning("Atlas " + file + ": sprite " + name + " does not fit; skipped");
            // Only this sprite is lost; the loop goes on with the others.
            continue;
        }
        atlas->Add(name, s);
    }
    return atlas;
}

std::shared_ptr<Asset> LoadRenderTextureFile(const std::string& file, const std::string& resourcePath) {
    (void)resourcePath;
    Json doc;
    if (!SceneReader::ReadJsonFile(file, doc)) return nullptr;
    int size[2] = {0, 0};
    const char* keys[2] = {"width", "height"};
    for (int i = 0; i < 2; ++i) {
        // Tested left to right, so the key is read only from an object that has it, and the range
        // is checked only on a converted number. Width goes first, and the first bad value ends
        // the load.
        if (!doc.is_object() || !doc.contains(keys[i]) || JsonToNumber(doc[keys[i]], size[i]) != NumberError::None ||
            size[i] < 1 || size[i] > Texture2D::kMaxSize) {
            LogError("Render texture file needs {\"width\": w, \"height\": h} of 1.." +
                     std::to_string(Texture2D::kMaxSize) + ": " + file);
            return nullptr;
        }
    }
    return std::make_shared<RenderTexture>(size[0], size[1]);
}

void RegisterRenderAssetKinds() {
    // Both kinds claim the same picture suffixes, so the kind asked for, not the file name,
    // decides between a texture and a sprite.
    RegisterAssetKind({"texture", PictureFileSuffixes(), LoadTextureFile});
    RegisterAssetKind({"sprite", PictureFileSuffixes(), LoadSpriteFile});
    RegisterAssetKind({"atlas", {".atlas.json"}, LoadAtlasFile});
    RegisterAssetKind({"material", {".mat.json"}, LoadMaterialFile});
    RegisterAssetKind({"rendertexture", {".rt.json"}, LoadRenderTextureFile});
}

}  // namespace engine
