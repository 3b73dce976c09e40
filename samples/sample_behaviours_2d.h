#pragma once
// Small components of the kit's 2D samples: RepositionOnStart2D snaps an object onto the ground
// found above it whenever it is switched on; Shadow keeps a drop shadow on the ground under a 2D
// object, shifted and shrunk with height; Watershark explodes and vanishes when a player's
// character touches it; FlappyCloudPenguin hangs from the top or stands on the bottom of the sky
// each time a spawner places it.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics2d.h"

namespace engine {
class Renderer;
class BoxCollider2D;
}  // namespace engine

class RepositionOnStart2D : public engine::Component {
public:
    engine::Vector3 PositionOffset;
    float RaycastLength = 20;

    void OnEnable() override;
    virtual void Reposition(engine::Vector3 repositionOrigin);
};

class Shadow : public engine::Component {
public:
    engine::Ref<engine::GameObject> ShadowPrefab;
    engine::LayerMask GroundMask;
    float _rayLength = 10;
    engine::Vector3 ShadowOffset;
    float MaximumVerticalDistance = 10;
    float ShadowMaxHorizontalDistance = -3;
    engine::Ref<engine::GameObject> _shadow;
    engine::Ref<engine::BoxCollider2D> _boxCollider;
    engine::RaycastHit2D _hit;
    engine::Vector3 _initialScale;
    engine::Vector3 _shadowOffsetBasedOnHeight;

    void Start() override;
    virtual void Initialize();
    void Update() override;

private:
    engine::RaycastHit2D Probe() const;
};

class Watershark : public engine::Component {
public:
    engine::Ref<engine::GameObject> Explosion;

    void OnTriggerEnter2D(engine::Collider2D* collider) override;
};

class FlappyCloudPenguin : public engine::Component {
public:
    float SkyBottomY = 0;
    float SkyTopY = 0;
    float _middleY = 0;
    engine::Ref<engine::Renderer> _renderer;
    engine::Vector3 _oddVector{1, -1, 1};

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void OnSpawnComplete();

private:
    uint64_t subscription_ = 0;
};
