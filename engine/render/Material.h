// Shaders by name, materials (a shader name and a property bag) and
// per-renderer property blocks. Shaders live outside the program: a shader
// here is only its name, and looking one up always succeeds for a non-empty name.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/asset/Asset.h"
#include "engine/math/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// Shader names the game asks for.
inline constexpr const char* kSpritesDefaultShader = "Sprites/Default";

class Shader {
public:
    explicit Shader(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    // The same shader object for the same name; none (logged) for an empty name.
    static std::shared_ptr<Shader> Find(const std::string& name);

private:
    std::string name_;
};

// Named float, colour, vector and texture values. A name holds one value of
// each type independently, as shader properties do.
class PropertyBag {
public:
    void SetFloat(const std::string& n, float v) { floats_[n] = v; }
    void SetInt(const std::string& n, int v) { floats_[n] = static_cast<float>(v); }
    void SetColor(const std::string& n, Color v) { colors_[n] = v; }
    void SetVector(const std::string& n, Vector4 v) { vectors_[n] = v; }
    void SetTexture(const std::string& n, std::shared_ptr<Texture> v) { textures_[n] = std::move(v); }
    // Missing names read 0, clear, zero and none.
    float GetFloat(const std::string& n) const;
    int GetInt(const std::string& n) const { return static_cast<int>(GetFloat(n)); }
    Color GetColor(const std::string& n) const;
    Vector4 GetVector(const std::string& n) const;
    std::shared_ptr<Texture> GetTexture(const std::string& n) const;
    bool HasFloat(const std::string& n) const { return floats_.count(n) != 0; }
    bool HasColor(const std::string& n) const { return colors_.count(n) != 0; }
    bool HasVector(const std::string& n) const { return vectors_.count(n) != 0; }
    bool HasTexture(const std::string& n) const { return textures_.count(n) != 0; }
    bool Has(const std::string& n) const { return HasFloat(n) || HasColor(n) || HasVector(n) || HasTexture(n); }
    bool empty() const { return floats_.empty() && colors_.empty() && vectors_.empty() && textures_.empty(); }
    void Clear();
    bool operator==(const PropertyBag&) const = default;

    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, Vector4>& vectors() const { return vectors_; }
    const std::map<std::string, std::shared_ptr<Texture>>& textures() const { return textures_; }

private:
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};

class Material : public Asset {
public:
    static constexpr const char* kColor = "_Color";
    static constexpr const char* kMainTex = "_MainTex";

    // A missing shader logs and stores an empty shader name.
    explicit Material(std::shared_ptr<Shader> shader);
    // A copy of the shader and every property; a new object, so identity differs.
    Material(const Material& other) = default;
    Material& operator=(const Material&) = delete;

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    std::string shaderName() const { return shader_ ? shader_->name() : std::string(); }
    void SetShader(std::shared_ptr<Shader> shader);

    // "_Color"; reads white while unset.
    Color color() const { return props_.HasColor(kColor) ? props_.GetColor(kColor) : Color::White(); }
    void SetColor(Color c) { props_.SetColor(kColor, c); }
    std::shared_ptr<Texture> mainTexture() const { return props_.GetTexture(kMainTex); }
    void SetMainTexture(std::shared_ptr<Texture> t) { props_.SetTexture(kMainTex, std::move(t)); }

    void SetFloat(const std::string& n, float v) { props_.SetFloat(n, v); }
    void SetInt(const std::string& n, int v) { props_.SetInt(n, v); }
    void SetColor(const std::string& n, Color v) { props_.SetColor(n, v); }
    void SetVector(const std::string& n, Vector4 v) { props_.SetVector(n, v); }
    void SetTexture(const std::string& n, std::shared_ptr<Texture> v) { props_.SetTexture(n, std::move(v)); }
    float GetFloat(const std::string& n) const { return props_.GetFloat(n); }
    int GetInt(const std::string& n) const { return props_.GetInt(n); }
    Color GetColor(const std::string& n) const { return props_.GetColor(n); }
    Vector4 GetVector(const std::string& n) const { return props_.GetVector(n); }
    std::shared_ptr<Texture> GetTexture(const std::string& n) const { return props_.GetTexture(n); }
    bool HasProperty(const std::string& n) const { return props_.Has(n); }
    const PropertyBag& properties() const { return props_; }

    // The material sprite renderers start with, one per engine (shader "Sprites/Default").
    static std::shared_ptr<Material> DefaultSprite();

private:
    std::shared_ptr<Shader> shader_;
    PropertyBag props_;
};

// Values a renderer draws with on top of its materials, without instancing them.
class MaterialPropertyBlock {
public:
    void SetFloat(const std::string& n, float v) { props_.SetFloat(n, v); }
    void SetInt(const std::string& n, int v) { props_.SetInt(n, v); }
    void SetColor(const std::string& n, Color v) { props_.SetColor(n, v); }
    void SetVector(const std::string& n, Vector4 v) { props_.SetVector(n, v); }
    void SetTexture(const std::string& n, std::shared_ptr<Texture> v) { props_.SetTexture(n, std::move(v)); }
    float GetFloat(const std::string& n) const { return props_.GetFloat(n); }
    int GetInt(const std::string& n) const { return props_.GetInt(n); }
    Color GetColor(const std::string& n) const { return props_.GetColor(n); }
    Vector4 GetVector(const std::string& n) const { return props_.GetVector(n); }
    std::shared_ptr<Texture> GetTexture(const std::string& n) const { return props_.GetTexture(n); }
    bool HasProperty(const std::string& n) const { return props_.Has(n); }
    bool isEmpty() const { return props_.empty(); }
    void Clear() { props_.Clear(); }
    const PropertyBag& properties() const { return props_; }
    bool operator==(const MaterialPropertyBlock&) const = default;

private:
    PropertyBag props_;
};

// Loader of the "material" kind: ".mat.json" {"shader": name, "properties":
// {name: value}} where a number is a float, an array or "#RRGGBB[AA]" a
// colour, {"vector": [x, y, z, w]} a vector and {"texture": path} a texture.
std::shared_ptr<Asset> LoadMaterialFile(const std::string& file, const std::string& resourcePath);

}  // namespace engine
