/*
 * Keeps a material's named properties in a map and gives the renderer a flat copy of the ones
 * drawing needs. Setters write the map and mark that copy stale; Surface() rebuilds it on the next
 * read, and color(), mainTexture() and Emission() all go through it. SetShader chooses the shader
 * kind and fills in missing defaults without touching values already set. LoadFile builds a
 * material from JSON through the same setters, and falls back to a clone of the shared placeholder
 * when the document as a whole is unusable.
 */
#include "engine/render/material.h"

#include <cmath>

#include "engine/assets/json_file.h"
#include "engine/assets/load_context.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

// The comma expression registers the loader during static initialisation and then yields true for
// the constant.
const bool kMaterialLoader =
    (Resources::RegisterLoader("Material", {".mat.json"},
                               [](const AssetRequest& r) -> std::unique_ptr<Object> {
                                   return Material::LoadFile(r.world, r.file, r.label);
                               }),
     true);

struct ShaderName {
    const char* name;
    ShaderKind kind;
};
// Several names share one kind. The match is exact, including case, and SetShader keeps the name
// as it was given, so "Standard" stays "Standard" while drawing as Lit.
const ShaderName kShaders[] = {
    {"Lit", ShaderKind::Lit},           {"Standard", ShaderKind::Lit},        {"Unlit", ShaderKind::Unlit},
    {"Unlit/Color", ShaderKind::Unlit}, {"Unlit/Texture", ShaderKind::Unlit}, {"UI", ShaderKind::UI},
    {"UI/Default", ShaderKind::UI},     {"Sprites/Default", ShaderKind::UI},
};

}  // namespace

Material::Material() {
    AddShaderDefaults();
}

Material::Material(const std::string& shaderName) {
    // SetShader has already switched to Lit and added the defaults when it returns false, so a
    // warning is all that remains to do.
    if (!SetShader(shaderName)) Log::Warning(Str("Material: unknown shader '", shaderName, "'; using Lit"));
}

// The property map is copied, so later changes to the clone leave the source alone, while both
// refer to the same textures. The surface cache is rebuilt on demand, and instanceOwner stays null
// for the caller to set.
std::unique_ptr<Material> Material::Clone() const {
    auto m = std::make_unique<Material>();
    m->SetName(name() + " (Instance)");
    m->shaderName_ = shaderName_;
    m->shader_ = shader_;
    m->props_ = props_;
    m->surfaceValid_ = false;
    m->blend = blend;
    m->placeholder_ = placeholder_;
    return m;
}

// Leaves out untouched when the name is unknown, so callers must check the result before reading
// it.
bool Material::ShaderFromName(const std::string& name, ShaderKind& out) {
    for (const auto& s : kShaders)
        if (name == s.name) {
            out = s.kind;
            return true;
        }
    return false;
}

bool Material::SetShader(const std::string& name) {
    ShaderKind kind;
    bool known = ShaderFromName(name, kind);
    shader_ = known ? kind : ShaderKind::Lit;
    shaderName_ = known ? name : "Lit";
    // UI never stays opaque after this call, but an Alpha or Additive choice is kept. DefaultUI()
    // therefore ends up with Alpha and counts as transparent.
    if (shader_ == ShaderKind::UI && blend == BlendMode::Opaque) blend = BlendMode::Alpha;
    AddShaderDefaults();
    return known;
}

// Adds only names that are absent, so switching shaders keeps every value set before, including
// those the new shader does not list.
void Material::AddShaderDefaults() {
    surfaceValid_ = false;
    auto color = [&](const char* n, Color c) {
        if (!props_.count(n)) {
            Property p;
            p.type = Property::Type::Color;
            p.color = c;
            props_[n] = p;
        }
    };
    auto value = [&](const char* n, float v) {
        if (!props_.count(n)) {
            Property p;
            // The type needs no setting, as a new Property is a Float.
            p.value = v;
            props_[n] = p;
        }
    };
    auto texture = [&](const char* n) {
        if (!props_.count(n)) {
            Property p;
            p.type = Property::Type::Texture;
            props_[n] = p;
        }
    };
    color("_Color", Color::white());
    texture("_MainTex");
    value("_FlashAmount", 0);
    // These defaults are neutral: a glow fade of 0 and a black emission add no light.
    if (shader_ == ShaderKind::Lit) {
        color("_GlowColor", Color::white());
        value("_GlowFade", 0);
        value("_BlinkingFrequency", 0);
        color("_EmissionColor", Color::black());
    }
    if (shader_ == ShaderKind::UI) color("_Color2", Color::white());
}

Material::Property* Material::Find(const std::string& name) {
    auto it = props_.find(name);
    return it == props_.end() ? nullptr : &it->second;
}
const Material::Property* Material::Find(const std::string& name) const {
    auto it = props_.find(name);
    return it == props_.end() ? nullptr : &it->second;
}

bool Material::HasProperty(const std::string& name) const {
    return props_.count(name) != 0;
}

void Material::SetFloat(const std::string& name, float value) {
    surfaceValid_ = false;
    Property& p = props_[name];
    // A change of type starts from a fresh Property, so an old texture reference or colour does
    // not linger under a float.
    if (p.type != Property::Type::Float) p = Property{};
    p.value = value;
}

// A missing name and a property of another type both give 0; nothing is converted.
float Material::GetFloat(const std::string& name) const {
    const Property* p = Find(name);
    return p && p->type == Property::Type::Float ? p->value : 0.0f;
}

void Material::SetColor(const std::string& name, const Color& value) {
    surfaceValid_ = false;
    Property& p = props_[name];
    p.type = Property::Type::Color;
    p.color = value;
}

Color Material::GetColor(const std::string& name) const {
    const Property* p = Find(name);
    return p && p->type == Property::Type::Color ? p->color : Color::clear();
}

void Material::SetTexture(const std::string& name, Texture2D* texture) {
    surfaceValid_ = false;
    Property& p = props_[name];
    // An existing texture property keeps its scale and offset and only its texture is replaced. A
    // null texture is accepted and leaves the property in place.
    if (p.type != Property::Type::Texture) {
        p = Property{};
        p.type = Property::Type::Texture;
    }
    p.texture = Ref<Texture2D>(texture);
}

Texture2D* Material::GetTexture(const std::string& name) const {
    const Property* p = Find(name);
    return p && p->type == Property::Type::Texture ? p->texture.get() : nullptr;
}

void Material::SetTextureOffset(const std::string& name, Vector2 offset) {
    surfaceValid_ = false;
    Property& p = props_[name];
    // Marking the property as a texture lets the offset be set before the texture itself;
    // SetTexture would otherwise reset it. The same holds for the scale below.
    p.type = Property::Type::Texture;
    p.offset = offset;
}
Vector2 Material::GetTextureOffset(const std::string& name) const {
    const Property* p = Find(name);
    return p ? p->offset : Vector2{};
}
void Material::SetTextureScale(const std::string& name, Vector2 scale) {
    surfaceValid_ = false;
    Property& p = props_[name];
    p.type = Property::Type::Texture;
    p.scale = scale;
}
Vector2 Material::GetTextureScale(const std::string& name) const {
    const Property* p = Find(name);
    // A missing property gives a scale of 1, which leaves texture coordinates unchanged, where 0
    // would collapse them.
    return p ? p->scale : Vector2{1, 1};
}

// Const getters call this, hence the mutable cache. Any new code that changes props_ must clear
// surfaceValid_, or drawing goes on with the old values. Names the shader has no default for come
// back as clear or 0 from the getters.
const Material::SurfaceCache& Material::Surface() const {
    if (!surfaceValid_) {
        surface_.color = GetColor("_Color");
        surface_.mainTexture = Ref<Texture2D>(GetTexture("_MainTex"));
        surface_.mainTextureScale = GetTextureScale("_MainTex");
        surface_.mainTextureOffset = GetTextureOffset("_MainTex");
        surface_.emissionColor = GetColor("_EmissionColor");
        surface_.glowColor = GetColor("_GlowColor");
        surface_.glowFade = GetFloat("_GlowFade");
        surface_.blinkingFrequency = GetFloat("_BlinkingFrequency");
        surface_.flashAmount = GetFloat("_FlashAmount");
        surfaceValid_ = true;
    }
    return surface_;
}

Color Material::Emission(float time) const {
    const SurfaceCache& p = Surface();
    Color e = shader_ == ShaderKind::Lit ? p.emissionColor : Color::black();
    if (shader_ == ShaderKind::Lit) {
        float fade = p.glowFade;
        if (fade > 0) {
            float f = p.blinkingFrequency;
            // The sine is mapped to 0..1, so glow never turns negative. At 2 pulses a second the
            // factor is 0.5 at time 0, 1 at 0.125 s and 0 at 0.375 s. A frequency of 0 holds it at
            // 1.
            float pulse = f > 0 ? 0.5f + 0.5f * std::sin(2 * Mathf::PI * f * time) : 1.0f;
            Color g = p.glowColor;
            float k = Mathf::Clamp01(fade) * pulse;
            e = e + Color(g.r * k, g.g * k, g.b * k, 0);
        }
    }
    // Alpha does not carry opacity here but the flash amount, and it is filled in for every
    // shader, while the colour part stays black outside Lit.
    e.a = Mathf::Clamp01(p.flashAmount);
    return e;
}

// Built on the first call and owned by the static pointer, so callers must not delete it. A change
// to it shows in everything that uses it; clone it first for a private variant.
Material* Material::DefaultLit() {
    static std::unique_ptr<Material> m = [] {
        auto x = std::make_unique<Material>("Lit");
        x->SetName("Default-Material");
        return x;
    }();
    return m.get();
}

Material* Material::DefaultUI() {
    static std::unique_ptr<Material> m = [] {
        auto x = std::make_unique<Material>("UI/Default");
        x->SetName("Default UI Material");
        return x;
    }();
    return m.get();
}

Material* Material::Placeholder() {
    static std::unique_ptr<Material> m = [] {
        auto x = std::make_unique<Material>("Unlit");
        x->SetName("Placeholder");
        x->SetColor(Color::magenta());
        // Clone() copies this flag, so materials that LoadFile replaces also report
        // isPlaceholder().
        x->placeholder_ = true;
        return x;
    }();
    return m.get();
}

// Never returns null. A file that cannot be read, or whose root is not an object, gives the
// placeholder; a bad entry inside a valid object is only logged, and the rest of the material is
// kept.
std::unique_ptr<Material> Material::LoadFile(World& world, const std::string& file,
                                             const std::string& label) {
    Json doc;
    auto placeholder = [&] {
        Log::Error(Str(label, ": the material cannot be used; showing a placeholder"));
        // The caller receives ownership, so it gets a clone and not the shared object. Clearing
        // the name removes the "(Instance)" name that Clone() gives.
        auto m = Placeholder()->Clone();
        m->SetName("");
        return m;
    };
    if (!ReadJsonFile(file, label, doc)) return placeholder();
    FileLoadContext ctx(world, label);
    if (!doc.is_object()) {
        ctx.Error("$", "expected a material {\"shader\": ..., \"properties\": {...}}");
        // This path returns before the report at the end, so the errors have to be written out
        // here.
        ctx.ReportErrors();
        return placeholder();
    }
    auto m = std::make_unique<Material>();
    // The shader is read ahead of the loop because SetShader may turn Opaque into Alpha. A "blend"
    // key handled later then has the last word: UI with "Opaque" stays Opaque.
    if (doc.contains("shader")) {
        const Json& s = doc["shader"];
        if (!s.is_string() || !m->SetShader(s.get<std::string>()))
            ctx.Error("$.shader", "expected a shader name: Lit, Unlit or UI");
    }
    // Textures that cannot be found keep the placeholder: the material stays usable.
    std::vector<std::pair<std::string, std::shared_ptr<Ref<Texture2D>>>> textures;
    auto texRef = [&](const std::string& name, const Json& v, const std::string& path) {
        // The callback and the textures list share this slot, so it stays valid whenever the
        // callback runs. It starts as the placeholder, which remains if nothing is resolved or the
        // object is not a texture; a null object empties it.
        auto slot = std::make_shared<Ref<Texture2D>>(Texture2D::placeholderTexture());
        ctx.ResolveObject(v, path, typeid(Texture2D).name(), [slot](Object* o) {
            if (!o) {
                slot->reset();
                return true;
            }
            auto* t = dynamic_cast<Texture2D*>(o);
            if (!t) return false;
            *slot = Ref<Texture2D>(t);
            return true;
        });
        textures.emplace_back(name, slot);
    };
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        const std::string path = JsonKeyPath("$", key);
        const Json& v = it.value();
        if (key == "shader") continue;
        if (key == "properties") {
            if (!v.is_object()) {
                ctx.Error(path, "expected an object of properties");
                continue;
            }
            for (auto p = v.begin(); p != v.end(); ++p) {
                const std::string pp = JsonKeyPath(path, p.key());
                const Json& pv = p.value();
                // The JSON shape decides the property type, whatever the name: 0.5 becomes a
                // float, "#FF8800" a colour, and an object with "asset" a texture.
                if (pv.is_number()) {
                    float f = 0;
                    std::string problem;
                    if (JsonToNumber(pv, f, problem))
                        m->SetFloat(p.key(), f);
                    else
                        ctx.Error(pp, problem);
                } else if (pv.is_string() || pv.is_array()) {
                    Color c;
                    if (FieldTraits<Color>::Load(c, pv, ctx, pp)) m->SetColor(p.key(), c);
                } else if (pv.is_object() && pv.contains("asset")) {
                    texRef(p.key(), pv, pp);
                } else if (pv.is_null()) {
                    // Null declares a texture property without a texture.
                    m->SetTexture(p.key(), nullptr);
                } else {
                    ctx.Error(pp, "expected a number, a colour or a texture {\"asset\": ...}");
                }
            }
        } else if (key == "mainTextureScale" || key == "mainTextureOffset") {
            Vector2 v2;
            if (FieldTraits<Vector2>::Load(v2, v, ctx, path)) {
                if (key == "mainTextureScale")
                    m->SetMainTextureScale(v2);
                else
                    m->SetMainTextureOffset(v2);
            }
        } else if (key == "blend") {
            std::string b = v.is_string() ? v.get<std::string>() : "";
            if (b == "Opaque")
                m->blend = BlendMode::Opaque;
            else if (b == "Alpha")
                m->blend = BlendMode::Alpha;
            else if (b == "Additive")
                m->blend = BlendMode::Additive;
            else
                ctx.Error(path, "expected Opaque, Alpha or Additive");
        } else {
            ctx.Error(path, "unknown key of a material");
        }
    }
    // Pending references must be resolved before the slots are read below, or the placeholders
    // would be stored. SetTexture keeps any scale and offset the loop has already set on a texture
    // property.
    ctx.ResolvePending();
    for (auto& [name, slot] : textures) m->SetTexture(name, slot->get());
    if (!ctx.ok()) ctx.ReportErrors();
    return m;
}

}  // namespace engine
