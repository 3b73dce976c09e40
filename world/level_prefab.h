#pragma once
// LevelPrefab: the root of a level template. It gives the shared platform material the texture
// of the level's environment, and holds the level's spawn timeline and the parent of its
// spawners (the level manager keeps that parent as `platformsSpawners`).

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "world/timer_control.h"

namespace engine {
class Material;
}

// The name of each value is also the name of its platform texture.
enum class Env { Snow = 0, Grass = 1, Cheese = 2 };
TB_ENUM_RANGE(Env, Snow, Cheese)

const char* EnvName(Env env);

class LevelPrefab : public engine::Component {
public:
    Env environment = Env::Snow;
    engine::Ref<engine::GameObject> spawners;
    engine::Ref<TimerControl> timerControl;
    engine::Ref<engine::Material> platformsMat;

    void Start() override;
    void Init();
    void SetEnvironment();

    static constexpr const char* kMaterialPath = "PlatformsTextures/PlatformsMaterial";
    static constexpr const char* kTextureFolder = "PlatformsTextures/";
};
