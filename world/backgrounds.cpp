// Scrolling backgrounds, texture scrolls, water flow, line trails, billboards and shadows.

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/projector.h"
#include "engine/render/renderer.h"
#include "engine/time/time.h"
#include "world/billboard_look_at.h"
#include "world/environment_background.h"
#include "world/level_prefab.h"
#include "world/parallax.h"
#include "world/parallax_offset.h"
#include "world/run_host.h"
#include "world/shadow_control.h"
#include "world/trail_controller.h"
#include "world/water_speed.h"

using namespace engine;

namespace {

// The run speed, or 1 (the factor left out) without a level manager.
float RunSpeedFactor() {
    return RunHost::Get().RunSpeed().value_or(1.0f);
}

// Critically damped spring towards the target (no speed limit); a smoothing time of 0 snaps.
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float dt) {
    // Handled apart because the formula divides by smoothTime. With no time passed the value stays
    // where it is, but in both cases the stored velocity is dropped.
    if (smoothTime <= 0 || dt <= 0) {
        velocity = Vector3::zero();
        return smoothTime <= 0 ? target : current;
    }
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 change = current - target;
    const Vector3 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * decay;
    // Continuing that example from rest at distance 1, temp is 0.2, so (1 + 0.2) * 0.819 leaves
    // about 0.983 of the way after the first step. The velocity it stores carries the motion into
    // the next call.
    return target + (change + temp) * decay;
}

}  // namespace

// --- Parallax ------------------------------------------------------------------------------------

void Parallax::Start() {
    const Vector3 size = GetBounds().size();
    const Vector3 position = transform()->position();
    // The layer's extent along its axis becomes the loop length, and the copy goes one such length
    // towards the positive side of that axis. A layer 20 wide at x = 0 gets its copy at x = 20.
    switch (ParallaxDirection) {
        case PossibleDirections::Left:
        case PossibleDirections::Right:
            _width = size.x;
            _newPosition = position + Vector3(_width, 0, 0);
            break;
        case PossibleDirections::Up:
        case PossibleDirections::Down:
            _width = size.y;
            _newPosition = position + Vector3(0, _width, 0);
            break;
        case PossibleDirections::Forwards:
        case PossibleDirections::Backwards:
            _width = size.z;
            _newPosition = position + Vector3(0, 0, _width);
            break;
    }
    switch (ParallaxDirection) {
        case PossibleDirections::Left:
            _direction = Vector3(-1, 0, 0);
            break;
        case PossibleDirections::Right:
            _direction = Vector3(1, 0, 0);
            break;
        case PossibleDirections::Up:
            _direction = Vector3(0, 1, 0);
            break;
        case PossibleDirections::Down:
            _direction = Vector3(0, -1, 0);
            break;
        case PossibleDirections::Forwards:
            _direction = Vector3(0, 0, 1);
            break;
        case PossibleDirections::Backwards:
            _direction = Vector3(0, 0, -1);
            break;
    }
    // The loop is measured from this fixed start, which ShouldResetPosition compares with the
    // current position.
    _initialPosition = position;
    GameObject* copy =
        Instantiate(gameObject(), _newPosition, transform()->rotation(), transform()->parent());
    // Without a copy the layer still scrolls alone, since the later uses of _clone check it.
    if (!copy) return;
    // Gone before its Start, so only this layer moves the pair (a copy that copied itself again
    // would multiply the layers).
    if (auto* own = copy->GetComponent<Parallax>()) DestroyImmediate(own);
    _clone = Ref<GameObject>(copy);
}

void Parallax::Update() {
    // ParallaxSpeed is in tenths: 10 moves one unit a second at a run speed of 1, and eight units
    // at 8.
    _movement = _direction * (ParallaxSpeed / 10.0f) * RunSpeedFactor() * Time::deltaTime();
    transform()->Translate(_movement, Space::Self);
    if (_clone) _clone->transform()->Translate(_movement, Space::Self);
    if (ShouldResetPosition()) {
        // Moves back by exactly one length instead of to the start, which keeps the overshoot.
        // Going left with a length of 20, a layer at -20.3 goes to -0.3, just where its copy was,
        // so the jump does not show.
        const Vector3 back = _direction * -_width;
        transform()->Translate(back, Space::Self);
        if (_clone) _clone->transform()->Translate(back, Space::Self);
    }
}

// True once the layer has travelled more than one length from its start; exactly one length is not
// yet enough.
bool Parallax::ShouldResetPosition() {
    const Vector3 p = transform()->position();
    const Vector3& i = _initialPosition;
    switch (ParallaxDirection) {
        case PossibleDirections::Left:
            return p.x + _width < i.x;
        case PossibleDirections::Right:
            return i.x < p.x - _width;
        case PossibleDirections::Up:
            return i.y < p.y - _width;
        case PossibleDirections::Down:
            return p.y + _width < i.y;
        case PossibleDirections::Forwards:
            return i.z < p.z - _width;
        case PossibleDirections::Backwards:
            return p.z + _width < i.z;
    }
    return false;
}

// --- EnvironmentBackground ---------------------------------------------------------------------

void EnvironmentBackground::Start() {
    // Shown until the level exists, so the scene does not begin with the wrong set or several sets
    // visible.
    Show("Grass");
}

void EnvironmentBackground::Update() {
    // The level is made by the level manager after the scene starts; its environment is fixed.
    if (chosen_) return;
    // This search runs every frame until a level turns up; chosen_ then ends it for good.
    if (LevelPrefab* level = FindObjectOfType<LevelPrefab>()) {
        Show(EnvName(level->environment));
        chosen_ = true;
    }
}

// Leaves on only the children whose name equals the given one. A name that matches no child
// switches them all off.
void EnvironmentBackground::Show(const char* environment) {
    for (Transform* child : transform()->children())
        child->gameObject()->SetActive(child->gameObject()->name() == environment);
}

// --- ParallaxOffset and WaterSpeed ---------------------------------------------------------------

void ParallaxOffset::Start() {
    CurrentParallaxOffset = Ref<ParallaxOffset>(this);
    _renderer = Ref<Renderer>(GetComponent<Renderer>());
}

void ParallaxOffset::Update() {
    if (!_renderer) return;
    // A Speed of 300 scrolls one full texture a second at a run speed of 1.
    _position += (Speed / 300.0f) * RunSpeedFactor() * Time::deltaTime();
    // Dropping a whole texture width keeps the offset small during long runs and looks the same on
    // a repeating texture.
    if (_position > 1) _position -= 1;
    _newOffset = Vector2(_position, yOffset);
    if (Material* m = _renderer->material()) m->SetMainTextureOffset(_newOffset);
}

void WaterSpeed::Start() {
    _minLevelSpeed = RunHost::Get().InitialSpeed().value_or(0.0f);
}

// Sends _newSpeed to the material each frame, so a change to the field shows at the next update.
void WaterSpeed::Update() {
    if (auto* r = GetComponent<Renderer>())
        if (Material* m = r->material()) m->SetFloat("_FlowSpeedY", _newSpeed);
}

// --- trails --------------------------------------------------------------------------------------

void TrailController::Awake() {
    line = Ref<LineRenderer>(GetComponent<LineRenderer>());
    // The points are world positions, so the line must not apply the object's own transform to
    // them again.
    if (line) line->useWorldSpace = true;
    // points[0] is the live head that follows the object. The laid points come after it, newest
    // first, while spawnTimes holds their times oldest first, so it has one entry fewer than
    // points.
    points = {transform()->position()};
    spawnTimes.clear();
}

void TrailController::Update() {
    const float now = Time::time();
    // The oldest time is at the front and its point at the back, so one pop from each removes the
    // same vertex. The size check protects the head.
    while (!spawnTimes.empty() && spawnTimes.front() + lifetime < now && points.size() > 1) {
        spawnTimes.pop_front();
        points.pop_back();
    }
    // Laid points slide against velocity, which draws a trail even behind an object that stands
    // still. The head is left out, as it is set from the transform below.
    const Vector3 drift = velocity * -Time::deltaTime();
    for (size_t i = 1; i < points.size(); ++i) points[i] = points[i] + drift;
    const Vector3 here = transform()->position();
    // With no laid point left, one is added at once, so the line has at least two points after
    // each update. Otherwise a new one is laid only when the last has fallen far enough behind.
    if (points.size() < 2 || (here - points[1]).Magnitude() > minimumVertexDistance) {
        points.insert(points.begin() + 1, here);
        spawnTimes.push_back(now);
    }
    points[0] = here;
    if (line) line->SetPositions(points);
}

// A value outside the enum logs an error and gives a zero direction, which draws the whole trail
// together onto its head.
Vector3 TrailControllerB::Facing() {
    switch (localDirectionToUse) {
        case LocalDirections::XAxis:
            return transform()->right();
        case LocalDirections::YAxis:
            return transform()->up();
        case LocalDirections::ZAxis:
            return transform()->forward();
    }
    Log::Error("The variable 'localDirectionToUse' on the 'ManualTrail' script, located on object " +
               gameObject()->name() + ", was somehow invalid. Please investigate!");
    return Vector3::zero();
}

void TrailControllerB::Start() {
    lineRenderer = Ref<LineRenderer>(GetComponent<LineRenderer>());
    // A negative resolution counts as 0, which leaves the lists empty and makes Update stop early.
    const int n = std::max(trailResolution, 0);
    facingDirection = Facing();
    lineSegmentPositions.assign(static_cast<size_t>(n), Vector3::zero());
    lineSegmentVelocities.assign(static_cast<size_t>(n), Vector3::zero());
    const Vector3 origin = transform()->position();
    // Lays the trail out straight at its rest spacing: with 4 points and an offset of 0.5 they lie
    // 0, 0.5, 1 and 1.5 from the object.
    for (int i = 0; i < n; ++i)
        lineSegmentPositions[static_cast<size_t>(i)] =
            origin + facingDirection * (static_cast<float>(i) * offset);
    if (lineRenderer) lineRenderer->SetPositions(lineSegmentPositions);
}

void TrailControllerB::Update() {
    facingDirection = Facing();
    if (lineSegmentPositions.empty()) return;
    lineSegmentPositions[0] = transform()->position();
    if (lineRenderer) {
        lineRenderer->SetPositionCount(static_cast<int>(lineSegmentPositions.size()));
        lineRenderer->SetPosition(0, lineSegmentPositions[0]);
    }
    // Runs from the head outwards, because each segment aims at a spot one offset beyond its
    // predecessor's position of this same frame. Lag therefore adds up along the trail.
    for (size_t i = 1; i < lineSegmentPositions.size(); ++i) {
        const Vector3 rest = lineSegmentPositions[i - 1] + facingDirection * offset;
        // Segments up to offsetLagPosition get no smoothing and follow rigidly: with 2, segments 1
        // and 2 snap and segment 3 is the first to lag. The index is cast to int so that a
        // negative limit compares correctly.
        const float smoothing = static_cast<int>(i) <= offsetLagPosition ? 0.0f : lagTime;
        lineSegmentPositions[i] =
            SmoothDamp(lineSegmentPositions[i], rest, lineSegmentVelocities[i], smoothing, Time::deltaTime());
        if (lineRenderer) lineRenderer->SetPosition(static_cast<int>(i), lineSegmentPositions[i]);
    }
}

// --- billboards and shadows ----------------------------------------------------------------------

void BillboardLookAt::LateUpdate() {
    if (!playerCam) return;
    // Uses the camera's view direction, not its position, so the billboards of one camera all
    // stand parallel to its picture instead of each turning towards it.
    const Vector3 forward = playerCam->transform()->forward() * -1.0f;
    transform()->LookAt(transform()->position() + forward, playerCam->transform()->up());
}

void ShadowControl::Start() {
    // The world rotation at the start is the one kept from then on.
    rotation = transform()->rotation();
}

void ShadowControl::LateUpdate() {
    // Set again after the frame's updates, so the turning of a parent does not turn the shadow
    // with it.
    transform()->SetRotation(rotation);
}

namespace {

// Shadow discs are cast onto the physics world's solid surfaces (platforms), not onto triggers.
const bool kShadowSurfaces = [] {
    // Installed during static initialisation. The lambda captures nothing, so it depends on no
    // object's lifetime.
    Projector::SetSurfaceProbe([](const Vector3& origin, const Vector3& direction, float maxDistance,
                                  int layerMask, Vector3& point, Vector3& normal) {
        RaycastHit hit;
        // On a miss, point and normal stay untouched, so callers may read them only after a true
        // result.
        if (!Physics::Raycast(origin, direction, hit, maxDistance, layerMask,
                              QueryTriggerInteraction::Ignore))
            return false;
        point = hit.point;
        normal = hit.normal;
        return true;
    });
    return true;
}();

// One initialiser registers all types of these backgrounds. State built at run time, such as the
// clone or the trail points, is not registered.
const bool kBackgroundTypes = [] {
    ComponentType<Parallax>("Parallax", "ObjectBounds")
        .Field("ParallaxSpeed", &Parallax::ParallaxSpeed)
        .Field("ParallaxDirection", &Parallax::ParallaxDirection);
    ComponentType<ParallaxOffset>("ParallaxOffset")
        .Field("Speed", &ParallaxOffset::Speed)
        .Field("yOffset", &ParallaxOffset::yOffset);
    ComponentType<WaterSpeed>("WaterSpeed")
        .Field("MinimumWaterSpeed", &WaterSpeed::MinimumWaterSpeed)
        .Field("MaximumWaterSpeed", &WaterSpeed::MaximumWaterSpeed)
        .Field("_newSpeed", &WaterSpeed::_newSpeed);
    ComponentType<TrailController>("TrailController")
        .Field("lifetime", &TrailController::lifetime)
        .Field("minimumVertexDistance", &TrailController::minimumVertexDistance)
        .Field("velocity", &TrailController::velocity);
    ComponentType<TrailControllerB>("TrailControllerB")
        .Field("trailResolution", &TrailControllerB::trailResolution, 0, 1000)
        .Field("offset", &TrailControllerB::offset)
        .Field("localDirectionToUse", &TrailControllerB::localDirectionToUse)
        .Field("lagTime", &TrailControllerB::lagTime)
        .Field("offsetLagPosition", &TrailControllerB::offsetLagPosition);
    ComponentType<BillboardLookAt>("BillboardLookAt").Field("playerCam", &BillboardLookAt::playerCam);
    ComponentType<ShadowControl>("ShadowControl");
    ComponentType<EnvironmentBackground>("EnvironmentBackground");
    return true;
}();

}  // namespace
