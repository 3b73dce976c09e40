/*
 * Puts the texture that matches the level's environment on the platform material. Start and Init
 * both lead to SetEnvironment, which loads the material, turns the environment into a name and
 * loads the texture of that name. Running it again is harmless, and a later change of
 * `environment` shows only after another call.
 */
#include "world/level_prefab.h"

#include <string>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

using namespace engine;

static const auto kLevelPrefabType = ComponentType<LevelPrefab>("LevelPrefab")
                                         .Field("environment", &LevelPrefab::environment)
                                         .Field("spawners", &LevelPrefab::spawners)
                                         .Field("timerControl", &LevelPrefab::timerControl)
                                         .Field("platformsMat", &LevelPrefab::platformsMat)
                                         .Method("Init", &LevelPrefab::Init)
                                         .Method("SetEnvironment", &LevelPrefab::SetEnvironment);

// A value outside the enum falls through the switch and gets no name, which SetEnvironment
// reports.
const char* EnvName(Env env) {
    switch (env) {
        case Env::Snow:
            return "Snow";
        case Env::Grass:
            return "Grass";
        case Env::Cheese:
            return "Cheese";
    }
    return "";
}

void LevelPrefab::Start() {
    SetEnvironment();
}

void LevelPrefab::Init() {
    SetEnvironment();
}

void LevelPrefab::SetEnvironment() {
    platformsMat = Ref<Material>(Resources::Load<Material>(kMaterialPath));
    if (!platformsMat) return;
    const std::string name = EnvName(environment);
    if (name.empty()) {
        Log::Warning(Str("LevelPrefab ", gameObject()->name(), ": environment ",
                         static_cast<int>(environment), " has no texture; the platforms keep theirs"));
        return;
    }
    // Env::Grass loads "PlatformsTextures/Grass". If that load gives nothing, the material keeps
    // its current texture.
    if (auto* texture = Resources::Load<Texture2D>(kTextureFolder + name))
        platformsMat->SetMainTexture(texture);
}
