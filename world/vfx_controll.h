#pragma once
// VFXControll, the visual-effects hub on the scene object "VFXControll": the table of effect
// templates the pickups, hazards and herd spawn, the effects with placement rules of their own
// (jump puffs, obstacle debris, power-up trails, smoke), a world anchor that drifts with the
// scrolling world, and the screen-edge explosion of a smashed member (with SmashEffect).

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Canvas;
class RectTransform;
class Transform;
}  // namespace engine

class VFXControll : public engine::Component {
public:
    using Template = engine::Ref<engine::GameObject>;

    Template explosion_fire_mine;
    Template explosion_die;
    Template boosterSpeedLines;
    Template punchEffect;
    Template obtainHazzardEffect;
    bool enableCollectMatch = true;
    Template collectMatch;
    bool enableIdleMatch = true;
    std::vector<Template> idleMatch;
    bool enableCollectPowerUp = true;
    // 0: extra jumps and cake, 1: invulnerability, 2: reshape.
    std::vector<Template> collectPowerUp;
    bool enableIdlePowerUp = true;
    std::vector<Template> idlePowerUp;
    bool enableCollectCoin = true;
    Template collectCoin;
    Template characterGrows;
    Template characterShrinks;
    Template characterSpawnedAppear;
    Template characterJump;
    Template characterGrounded;
    Template characterAirJump;
    bool enableCharacterGetHit = true;
    Template characterGetHit;
    Template checkPoint;
    Template allCharactersDie;
    Template powerUpTrail;
    Template explosionBrick;
    Template explosionConcrete;
    Template explosionConcreteBig;
    Template explosionMetal;
    Template explosionRedMetal;
    Template spikesDust;
    Template bulletTrace;
    Template eplosionPlayer;
    Template smokeTrailPlayer;
    // The world anchor of left-behind effects (the hazards parent their effects to it too).
    engine::Ref<engine::GameObject> anchorVFX;
    float speed = 0;
    float acceleration = 0;
    engine::Vector3 Direction{-1, 0, 0};
    engine::Vector3 _movement;
    engine::Ref<engine::RectTransform> tempPoint;
    engine::Ref<engine::RectTransform> leadPoint;
    engine::Rect canvas;
    engine::Ref<engine::Canvas> gameplayCanvas;
    engine::Ref<engine::Transform> tempTransform;
    engine::Vector2 intersection;
    Template colorBalleffect;
    Template acidEffect;

    void Awake() override;
    void Update() override;

    // Jump puffs at the feet of `anchorObject` (a member with its pivot at its centre), under the
    // world anchor (anchorWorld) or under the member; the puff keeps its template size.
    virtual void PlayCharacterJump(bool anchorWorld, engine::Vector3 position,
                                   engine::Transform* anchorObject);
    virtual void PlayCharacterAirJump(bool anchorWorld, engine::Vector3 position,
                                      engine::Transform* anchorObject);
    // The same under the world anchor, for a member of unit height at `position`.
    virtual void PlayCharacterJump(engine::Vector3 position);
    virtual void PlayCharacterAirJump(engine::Vector3 position);
    virtual void PlayCharacterGrows(bool anchorWorld, engine::Vector3 position,
                                    engine::Transform* anchorObject);
    // Debris by obstacle tag ("Brick", "Concrete", "ConcreteBig", "Metal", "RedMetal").
    virtual void DestroyObstacle(const std::string& type, engine::Vector3 pos);
    // type: "Jump" or "invulnerability".
    virtual void PowerUpTrail(engine::Transform* parent, float duration, const std::string& type);
    virtual void PlaySmokeTrailPlayer(engine::Transform* minion);
    virtual void PlayExplosionDeathZone(engine::Transform* minion);
    virtual void PlayExplosionPlayer();
    engine::Vector3 WorldToUISpace(engine::Canvas* parentCanvas, engine::Vector3 worldPos);
    static bool LineSegmentsIntersection(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3,
                                         engine::Vector2 p4, engine::Vector2& _intersection);
    virtual void Move();

private:
    void SpawnPuff(const Template& effect, bool anchorWorld, engine::Vector3 position,
                   engine::Transform* anchorObject);
    void TrackSmashedMember();
    engine::GameObject* SpawnExplosionAtTempPoint();
    engine::Routine TrailEnd(engine::Ref<engine::GameObject> trail, float duration);
    engine::Routine ExplosionEnd(engine::Ref<engine::GameObject> explosion);
};
