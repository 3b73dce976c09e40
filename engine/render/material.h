#pragma once
// Materials: a shader (Lit, Unlit, UI) and named properties: floats, colours and textures with
// tiling and offset. The properties the shaders read: "_Color" (all), "_MainTex" (all, with
// tiling and offset), "_GlowColor", "_GlowFade" (0..1) and "_BlinkingFrequency" (pulses a second;
// 0 = steady) and "_EmissionColor" (Lit), "_FlashAmount" (0..1 towards white: Lit, Unlit, UI),
// "_Color2" (UI). Any other name can be set and read back. Files "<name>.mat.json":
//
//   {"shader": "Lit", "properties": {"_Color": "#FF8800", "_GlowFade": 0,
//    "_MainTex": {"asset": "textures/grass"}}, "mainTextureScale": [4, 4],
//    "mainTextureOffset": [0, 0], "blend": "Opaque" | "Alpha" | "Additive"}
//
// A texture that cannot be found shows the magenta placeholder; a file that cannot be read gives
// a magenta material; both are logged with the file's name.

#include <map>
#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/core/field_traits.h"
#include "engine/core/math.h"
#include "engine/render/render_device.h"

namespace engine {

class Texture2D;
class World;

class Material : public Asset {
public:
    Material();
    explicit Material(const std::string& shaderName);
    std::unique_ptr<Material> Clone() const;

    const std::string& shaderName() const { return shaderName_; }
    ShaderKind shader() const { return shader_; }
    // Known names: "Lit" ("Standard"), "Unlit" ("Unlit/Color", "Unlit/Texture"), "UI"
    // ("UI/Default", "Sprites/Default"); false (and Lit) for others.
    bool SetShader(const std::string& name);
    static bool ShaderFromName(const std::string& name, ShaderKind& out);

    // A property the shader reads, or one set on this material.
    bool HasProperty(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInt(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
    void SetColor(const std::string& name, const Color& value);
    Color GetColor(const std::string& name) const;
    void SetTexture(const std::string& name, Texture2D* texture);
    Texture2D* GetTexture(const std::string& name) const;
    void SetTextureOffset(const std::string& name, Vector2 offset);
    Vector2 GetTextureOffset(const std::string& name) const;
    void SetTextureScale(const std::string& name, Vector2 scale);
    Vector2 GetTextureScale(const std::string& name) const;

    Color color() const { return Surface().color; }
    void SetColor(const Color& c) { SetColor("_Color", c); }
    Texture2D* mainTexture() const { return Surface().mainTexture.get(); }
    void SetMainTexture(Texture2D* t) { SetTexture("_MainTex", t); }
    Vector2 mainTextureOffset() const { return Surface().mainTextureOffset; }
    void SetMainTextureOffset(Vector2 o) { SetTextureOffset("_MainTex", o); }
    Vector2 mainTextureScale() const { return Surface().mainTextureScale; }
    void SetMainTextureScale(Vector2 s) { SetTextureScale("_MainTex", s); }

    BlendMode blend = BlendMode::Opaque;
    // The renderer whose own copy this is (renderer.material()), else nullptr.
    const Object* instanceOwner = nullptr;
    bool transparent() const { return blend != BlendMode::Opaque || color().a < 0.999f; }
    bool isPlaceholder() const { return placeholder_; }

    // The colour added after lighting at this game time (glow and emission).
    Color Emission(float time) const;

    // Shared defaults of the process: a white lit material, the interface's and sprites' one.
    static Material* DefaultLit();
    static Material* DefaultUI();
    // Magenta: stands for a material that could not be read.
    static Material* Placeholder();

    static std::unique_ptr<Material> LoadFile(World& world, const std::string& file,
                                              const std::string& label);

private:
    struct Property {
        enum class Type { Float, Color, Texture } type = Type::Float;
        float value = 0;
        Color color;
        Ref<Texture2D> texture;
        Vector2 scale{1, 1};
        Vector2 offset;
    };
    // The properties every draw reads, kept out of the map until a property changes.
    struct SurfaceCache {
        Color color;
        Ref<Texture2D> mainTexture;
        Vector2 mainTextureScale{1, 1};
        Vector2 mainTextureOffset;
        Color emissionColor, glowColor;
        float glowFade = 0, blinkingFrequency = 0, flashAmount = 0;
    };
    const SurfaceCache& Surface() const;
    void AddShaderDefaults();
    Property* Find(const std::string& name);
    const Property* Find(const std::string& name) const;

    std::string shaderName_ = "Lit";
    ShaderKind shader_ = ShaderKind::Lit;
    std::map<std::string, Property> props_;
    mutable SurfaceCache surface_;
    mutable bool surfaceValid_ = false;
    bool placeholder_ = false;
};

}  // namespace engine
