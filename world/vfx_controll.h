#pragma once
// VFXControll, the visual-effects hub on the scene object "VFXControll".
// Shell: the effect templates (scene data) and the play operations the run code calls, which do
// nothing here; the full behaviour belongs to the level-world subsystem.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

class VFXControll : public engine::Component {
public:
    engine::Ref<engine::GameObject> allCharactersDie;
    engine::Ref<engine::GameObject> characterSpawnedAppear;
    // 0: extra jumps and cake, 1: invulnerability, 2: reshape.
    std::vector<engine::Ref<engine::GameObject>> collectPowerUp;
    engine::Ref<engine::GameObject> characterShrinks;
    engine::Ref<engine::GameObject> characterGrows;
    engine::Ref<engine::GameObject> characterGetHit;
    // The hazards' effects, and the world anchor they drift with.
    engine::Ref<engine::GameObject> explosion_fire_mine;
    engine::Ref<engine::GameObject> obtainHazzardEffect;
    engine::Ref<engine::GameObject> boosterSpeedLines;
    engine::Ref<engine::GameObject> punchEffect;
    engine::Ref<engine::GameObject> acidEffect;
    engine::Ref<engine::GameObject> checkPoint;
    engine::Ref<engine::GameObject> anchorVFX;

    virtual void PlayCharacterJump(engine::Vector3 position) {}
    virtual void PlayCharacterAirJump(engine::Vector3 position) {}
    virtual void PlayExplosionDeathZone(engine::Transform* character) {}
    // kind: "Jump" or "invulnerability".
    virtual void PowerUpTrail(engine::Transform* parent, float duration, const std::string& type) {}
    virtual void DestroyObstacle(const std::string& type, engine::Vector3 pos) {}
};
