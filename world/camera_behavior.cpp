// The run camera's follow, presets, extra-jump view and shake.

#include "world/camera_behavior.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/device/random.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "world/run_host.h"

using namespace engine;

namespace {

// Drops the empty slots, so callers may dereference each entry. Dropping them shifts the rest, so
// element 0 here need not be the leader; code that needs the leader reads Herd() directly.
std::vector<GameObject*> LiveHerd() {
    std::vector<GameObject*> out;
    for (GameObject* g : RunHost::Get().Herd())
        if (g) out.push_back(g);
    return out;
}

}  // namespace

void CameraBehavior::Start() {
    Initialize();
}

void CameraBehavior::Initialize() {
    _camera = Ref<Camera>(GetComponent<Camera>());
    RemoveEffectsOnMobile();
    // Seeds the follow target, so the camera has a point to follow while the herd is still empty.
    if (auto start = RunHost::Get().StartingPosition()) {
        _playerPosition = *start;
        objectToFollow = *start;
    }
}

// Each frame picks the target, applies a preset, chooses zoom and height offset, then smooths
// towards the sum and adds the shake last. With an empty herd, or a null leader when the swarm is
// not centred, objectToFollow keeps its last value.
void CameraBehavior::Update() {
    RunHost& host = RunHost::Get();
    const std::vector<GameObject*> herd = host.Herd();
    GameObject* leader = herd.empty() ? nullptr : herd.front();
    if (!herd.empty()) {
        if (centerCameraOnSwarm) {
            _playerPosition = objectToFollow = getPlayersCenterOfMass();
        } else if (leader) {
            _playerPosition = objectToFollow = leader->transform()->position();
        }
    }
    // The preset is written again every frame, so values put into xValue, minZomm, yOffset or the
    // rotation from outside last only until the next Update.
    if (host.Flag(RunFlag::StartGame) || isTutorial) {
        xValue = kRunX;
        minZomm = kRunDepth;
        transform()->SetRotation(Quaternion::Euler(0, kRunYaw, 0));
        yOffset = kRunYOffset;
    } else {
        xValue = kMenuX;
        minZomm = kMenuDepth;
        transform()->SetRotation(Quaternion::identity());
        yOffset = kMenuYOffset;
    }
    // Zoom restarts from the preset each frame, while currentYOffset is written only in the
    // branches below and otherwise carries over from earlier frames.
    zoomValue = minZomm;
    if (!herd.empty()) {
        if (host.Flag(RunFlag::jumpPOW)) {
            // The comparison is strict: with the default of 10, a leader at y 10 still gets the
            // normal view, and one at 10.5 gets the high one.
            if (leader && leader->transform()->position().y > POWExtraJumpValue) {
                zoomValue = POWExtraJumpZoomValue;
                currentYOffset = yPowValue;
            } else {
                zoomValue = minZomm;
                currentYOffset = yOffset;
            }
        } else if (host.Flag(RunFlag::comeFromExtraJump) && host.LeaderGrounded()) {
            // The extra-jump power-up has ended: back to the normal view once the leader lands.
            host.SetFlag(RunFlag::comeFromExtraJump, false);
            zoomValue = minZomm;
            currentYOffset = yOffset;
        }
    }
    // The -3 has no effect on the result, because x is replaced by xValue when the position is
    // set.
    _currentZoomOffset = Vector3(-3, host.Flag(RunFlag::changeGravity) ? y : 3.0f, zoomValue);
    // The clamp keeps a long frame from overshooting the target. CameraSpeed 5 with a 0.02 s frame
    // gives t = 0.1, a tenth of the remaining way.
    const float t = std::clamp(CameraSpeed * Time::deltaTime(), 0.0f, 1.0f);
    // The start point is last frame's final position, with its offset and shake included. The
    // offset is therefore added anew each frame and the camera rests at target + offset / t: with
    // t = 0.1, an offset of -0.06 settles 0.6 below.
    _newCameraPosition = Vector3::Lerp(transform()->position(), objectToFollow + _currentZoomOffset, t);
    Vector3 shake = Vector3::zero();
    if (_shakeDuration > 0) {
        // The radius is intensity times remaining duration, so the shake fades as it runs out.
        // Intensity 0.5 and duration 0.4 start at 0.2; a decay of 2 ends it after 0.2 s, and a
        // decay of 0 never does.
        shake = Random::insideUnitSphere() * (_shakeIntensity * _shakeDuration);
        _shakeDuration -= _shakeDecay * Time::deltaTime();
    }
    transform()->SetPosition(Vector3(xValue, _newCameraPosition.y + currentYOffset, _newCameraPosition.z) +
                             shake);
}

// A new call replaces a shake still running; the two do not add up.
void CameraBehavior::Shake(Vector3 shakeParameters) {
    _shakeIntensity = shakeParameters.x;
    _shakeDuration = shakeParameters.y;
    _shakeDecay = shakeParameters.z;
}

void CameraBehavior::ResetCamera() {
    transform()->SetPosition(_initialPosition);
    if (_camera) _camera->orthographicSize = _initialSize;
}

// Shrinks the level rectangle by half the view on each side. Bounds x 0 to 40 with size 5 and
// aspect 2 give _xMin 10 and _xMax 30. Without a main camera the old limits stay.
void CameraBehavior::GetLevelBounds() {
    Camera* main = Camera::main();
    if (!main) return;
    const float s = main->orthographicSize;
    const float a = main->aspect();
    _xMin = BottomLeftBounds.x + s * a;
    _xMax = TopRightBounds.x - s * a;
    _yMin = BottomLeftBounds.y + s;
    _yMax = TopRightBounds.y - s;
}

Vector3 CameraBehavior::getPlayersCenterOfMass() {
    const std::vector<GameObject*> herd = LiveHerd();
    // With nobody alive the current target is returned, which also avoids a division by zero.
    if (herd.empty()) return objectToFollow;
    Vector3 sum = Vector3::zero();
    for (GameObject* g : herd) sum = sum + g->transform()->position();
    return sum / static_cast<float>(herd.size());
}

// Works on the raw herd because slot 0 is the leader there. A missing leader gives the mean of all
// live members; a leader without live followers gives the leader's own position.
Vector3 CameraBehavior::CenterOfMassNoLeader() {
    const std::vector<GameObject*> all = RunHost::Get().Herd();
    if (all.empty() || !all.front()) return getPlayersCenterOfMass();
    if (all.size() == 1) return all.front()->transform()->position();
    Vector3 sum = Vector3::zero();
    int n = 0;
    for (size_t i = 1; i < all.size(); ++i)
        if (all[i]) sum = sum + all[i]->transform()->position(), ++n;
    return n ? sum / static_cast<float>(n) : all.front()->transform()->position();
}

// Measures height only: members at y 1, 4 and 9 give 8. As a side effect it stores the highest one
// in higherMinion, which an empty herd leaves unchanged.
float CameraBehavior::MaxDistanceBetweenMinions() {
    const std::vector<GameObject*> herd = LiveHerd();
    if (herd.empty()) return 0;
    GameObject* highest = herd.front();
    for (GameObject* g : herd)
        if (g->transform()->position().y > highest->transform()->position().y) highest = g;
    higherMinion = Ref<Transform>(highest->transform());
    float most = 0;
    for (GameObject* g : herd)
        most = std::max(most, highest->transform()->position().y - g->transform()->position().y);
    return most;
}

void CameraBehavior::ZoomByLeaderDistance() {
    const std::vector<GameObject*> herd = RunHost::Get().Herd();
    if (herd.empty() || !herd.front()) return;
    const Vector3 c = CenterOfMassNoLeader();
    const float l = herd.front()->transform()->position().y;
    // A leader less than 1 above the centre also lands here, so distance can be slightly negative:
    // 0.5 above gives -0.5.
    if (l < c.y + 1) {
        distance = c.y - l;
        if (distance <= 4) zoomValue = minZomm;
    } else {
        distance = l - c.y;
        if (distance > 4) {
            // With minZomm -11, a leader at 9 and the others at 2, distance is 7 and zoom -18. The
            // follow target moves to the leader as well.
            zoomValue = minZomm - distance;
            objectToFollow = herd.front()->transform()->position();
        } else {
            zoomValue = minZomm;
        }
    }
    // maxZoom is the far, more negative end and must not exceed minZomm, or the clamp has no valid
    // range.
    zoomValue = std::clamp(zoomValue, maxZoom, minZomm);
}

namespace {

const auto regCamera =
    ComponentType<CameraBehavior>("CameraBehavior")
        .Field("MinimumZoom", &CameraBehavior::MinimumZoom)
        .Field("MinimumZoomOrthographic", &CameraBehavior::MinimumZoomOrthographic)
        .Field("MaximumZoom", &CameraBehavior::MaximumZoom)
        .Field("MaximumZoomOrthographic", &CameraBehavior::MaximumZoomOrthographic)
        .Field("FollowsPlayerX", &CameraBehavior::FollowsPlayerX)
        .Field("FollowsPlayerY", &CameraBehavior::FollowsPlayerY)
        .Field("FollowsPlayerZ", &CameraBehavior::FollowsPlayerZ)
        .Field("CameraSpeed", &CameraBehavior::CameraSpeed)
        .Field("centerCameraOnSwarm", &CameraBehavior::centerCameraOnSwarm)
        .Field("CameraCanOnlyMoveWithinBounds", &CameraBehavior::CameraCanOnlyMoveWithinBounds)
        .Field("BottomLeftBounds", &CameraBehavior::BottomLeftBounds)
        .Field("TopRightBounds", &CameraBehavior::TopRightBounds)
        .Field("EnableEffectsOnMobile", &CameraBehavior::EnableEffectsOnMobile)
        .Field("POWExtraJumpValue", &CameraBehavior::POWExtraJumpValue)
        .Field("POWExtraJumpZoomValue", &CameraBehavior::POWExtraJumpZoomValue)
        .Field("yPowValue", &CameraBehavior::yPowValue)
        .Field("maxZoom", &CameraBehavior::maxZoom)
        .Field("isTutorial", &CameraBehavior::isTutorial)
        .Field("y", &CameraBehavior::y)
        .Method("ResetCamera", &CameraBehavior::ResetCamera);

}  // namespace
