/*
 * Looks up shaders by name, keeps typed property values and builds materials from JSON. Shaders
 * come from one process-wide table, so materials naming the same shader share the object, while
 * the default sprite material belongs to the current engine. In a material file, a bad shader name
 * or a bad properties object fails the load, but a single unusable property is only logged and the
 * material is still returned.
 */
#include "engine/render/Material.h"

#include "engine/asset/Registry.h"
#include "engine/asset/Resources.h"
#include "engine/asset/SceneReader.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// Per engine, so a test that tints the default material leaves the next engine untouched.
class RenderDefaults : public Service {
public:
    explicit RenderDefaults(Engine&) : spriteDefault(std::make_shared<Material>(Shader::Find(kSpritesDefaultShader))) {
        spriteDefault->name = "Sprites-Default";
    }
    std::shared_ptr<Material> spriteDefault;
};

constexpr std::size_t kMaxProperties = 256;

}  // namespace

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    if (name.empty()) {
        LogError("Shader.Find: empty shader name");
        return nullptr;
    }
    static std::map<std::string, std::shared_ptr<Shader>> shaders;
    // Indexing adds an empty slot for a new name, filled on the next line. Entries are never
    // removed, so a name keeps giving the same pointer.
    auto& slot = shaders[name];
    if (!slot) slot = std::make_shared<Shader>(name);
    return slot;
}

float PropertyBag::GetFloat(const std::string& n) const {
    // Uses find because indexing would add the name, making HasFloat true and changing equality
    // after a mere read. The other getters do the same.
    auto it = floats_.find(n);
    return it == floats_.end() ? 0.0f : it->second;
}

Color PropertyBag::GetColor(const std::string& n) const {
    auto it = colors_.find(n);
    return it == colors_.end() ? Color::Clear() : it->second;
}

Vector4 PropertyBag::GetVector(const std::string& n) const {
    auto it = vectors_.find(n);
    return it == vectors_.end() ? Vector4{} : it->second;
}

std::shared_ptr<Texture> PropertyBag::GetTexture(const std::string& n) const {
    auto it = textures_.find(n);
    return it == textures_.end() ? nullptr : it->second;
}

void PropertyBag::Clear() {
    floats_.clear();
    colors_.clear();
    vectors_.clear();
    textures_.clear();
}

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {
    if (!shader_) LogError("Material: created without a shader");
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    // Unlike the constructor, which logs but still stores a null shader, this keeps the current
    // one.
    if (!shader) {
        LogError("Material.SetShader: no shader; the material keeps " + shaderName());
        return;
    }
    shader_ = std::move(shader);
}

std::shared_ptr<Material> Material::DefaultSprite() {
    if (Engine::HasCurrent()) return Engine::Current().GetService<RenderDefaults>().spriteDefault;
    // Without a current engine, callers share one material built on first use, so a change made by
    // one shows for the others.
    static auto fallback = [] {
        auto m = std::make_shared<Material>(Shader::Find(kSpritesDefaultShader));
        m->name = "Sprites-Default";
        return m;
    }();
    return fallback;
}

std::shared_ptr<Asset> LoadMaterialFile(const std::string& file, const std::string& resourcePath) {
    (void)resourcePath;
    Json doc;
    if (!SceneReader::ReadJsonFile(file, doc)) return nullptr;
    // The order matters: the value is looked up only once the document is known to be an object
    // holding that key.
    if (!doc.is_object() || !doc.contains("shader") || !doc["shader"].is_string() ||
        doc["shader"].get<std::string>().empty()) {
        LogError("Material file needs {\"shader\": name}: " + file);
        return nullptr;
    }
    auto m = std::make_shared<Material>(Shader::Find(doc["shader"].get<std::string>()));
    if (!doc.contains("properties")) return m;
    const Json& props = doc["properties"];
    if (!props.is_object() || props.size() > kMaxProperties) {
        LogError("Material properties must be an object of at most " + std::to_string(kMaxProperties) +
                 " entries: " + file);
        return nullptr;
    }
    for (auto& [name, v] : props.items()) {
        Color c;
        Vector4 vec;
        // Forms are tried in turn. A bare array such as [1, 0, 0, 1] is taken as a colour, so a
        // vector must be wrapped in a "vector" object; the size test turns away objects with extra
        // keys.
        if (v.is_number()) {
            m->SetFloat(name, v.get<float>());
        } else if (ParseColor(v, c)) {
            m->SetColor(name, c);
        } else if (v.is_object() && v.size() == 1 && v.contains("vector") && ReadFloats(v["vector"], &vec.x, 4)) {
            m->SetVector(name, vec);
        } else if (v.is_object() && v.size() == 1 && v.contains("texture") && v["texture"].is_string()) {
            std::string tp = v["texture"].get<std::string>();
            auto tex = Engine::HasCurrent() ? std::dynamic_pointer_cast<Texture>(Resources::Get().LoadAsset(tp, "texture"))
                                            : nullptr;
            if (!tex) LogWarning("Material " + file + ": texture " + tp + " of " + name + " is missing");
            // A missing texture is still stored, as null: HasTexture is then true for the name
            // while GetTexture gives null.
            m->SetTexture(name, tex);
        } else {
            LogWarning("Material " + file + ": property " + name + " has an unknown form and is skipped: " + v.dump());
        }
    }
    return m;
}

}  // namespace engine
