#pragma once
// CameraBehavior, the run camera: a fixed x of its own, the leader (or the herd's centre)
// followed smoothly in height and depth, menu and run presets, a high view while the extra-jump
// power-up lifts the leader, an offset while gravity is flipped, and a decaying shake. The end of
// a level switches it off.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

class CameraBehavior : public engine::Component {
public:
    engine::Vector3 MinimumZoom;
    float MinimumZoomOrthographic = 3.0f;
    engine::Vector3 MaximumZoom;
    float MaximumZoomOrthographic = 5.0f;
    bool FollowsPlayerX = false;
    bool FollowsPlayerY = true;
    bool FollowsPlayerZ = false;
    float CameraSpeed = 0;
    bool centerCameraOnSwarm = false;
    bool CameraCanOnlyMoveWithinBounds = true;
    engine::Vector2 BottomLeftBounds;
    engine::Vector2 TopRightBounds;
    bool EnableEffectsOnMobile = false;
    engine::Vector3 _initialPosition;
    float _initialSize = 0;
    engine::Ref<engine::Camera> _camera;
    engine::Vector3 _playerPosition;
    engine::Vector3 _currentZoomOffset;
    float _xMin = 0, _xMax = 0, _yMin = 0, _yMax = 0;
    engine::Vector3 _newCameraPosition;
    float _shakeIntensity = 0;
    float _shakeDecay = 0;
    float _shakeDuration = 0;
    float POWExtraJumpValue = 10.0f;
    float POWExtraJumpZoomValue = 2.0f;
    float yPowValue = 2.0f;
    float xValue = -2.0f;
    float currentYOffset = 0;
    float zoomValue = 0;
    float maxZoom = -30.0f;
    float minZomm = -12.0f;
    engine::Vector3 objectToFollow;
    engine::Ref<engine::Transform> higherMinion;
    float maxDistanceMinion = 0;
    float yOffset = 0;
    bool isTutorial = false;
    float y = 0;
    float distance = 0;

    // The presets' fixed values.
    static constexpr float kRunX = -2.0f, kRunDepth = -11.0f, kRunYaw = 32.74f, kRunYOffset = -0.06f;
    static constexpr float kMenuX = 4.0f, kMenuDepth = -8.5f, kMenuYOffset = -0.12f;

    void Start() override;
    virtual void Initialize();
    void Update() override;
    // (intensity, duration, decay per second).
    virtual void Shake(engine::Vector3 shakeParameters);
    virtual void ResetCamera();
    virtual void RemoveEffectsOnMobile() {}
    virtual void GetLevelBounds();

    engine::Vector3 getPlayersCenterOfMass();
    engine::Vector3 CenterOfMassNoLeader();
    float MaxDistanceBetweenMinions();
    void ZoomByLeaderDistance();
};
