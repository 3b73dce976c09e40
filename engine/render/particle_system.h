#pragma once
// Particle systems: camera-facing quads emitted at a rate (and on demand with Emit), each with a
// start colour, size, speed and lifetime, pulled by the world's gravity (kGravity, the physics
// default of 50 units/s², x gravityModifier) and faded out at the end of its life. An effect with
// destroyWhenDone removes its object once a non-looping run has ended and its last particle died. Simulated
// in Update on game time, so time scale 0 freezes them. With playOnAwake the system plays whenever its object
// becomes active. Each system has its own seeded random sequence, so runs repeat exactly and the game's
// random numbers are untouched.

#include <cstdint>
#include <vector>

#include "engine/core/enum_range.h"
#include "engine/device/random.h"
#include "engine/render/renderer.h"

namespace engine {

enum class ParticleShape { Sphere = 0, Hemisphere = 1, Cone = 2 };
enum class ParticleSimulationSpace { Local = 0, World = 1 };
TB_ENUM_RANGE(ParticleShape, Sphere, Cone)
TB_ENUM_RANGE(ParticleSimulationSpace, Local, World)

class ParticleSystem : public Renderer {
public:
    // The most particles one system holds and emits per second; files may ask for no more.
    static constexpr int kMaxParticles = 100000;
    static constexpr float kMaxRate = 100000.0f;

    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0;
    float startLifetime = 5;
    float startLifetimeMax = 0;  // > startLifetime: random between the two
    float startSpeed = 5;
    float startSpeedMax = 0;
    float startSize = 1;
    float startSizeMax = 0;
    Color startColor{1, 1, 1, 1};
    float gravityModifier = 0;
    float rateOverTime = 10;
    int maxParticles = 1000;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25;  // cone: half-angle about the local forward (degrees)
    float shapeRadius = 1;  // start positions within this radius
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    bool fadeOut = true;
    int randomSeed = 0;  // 0: from the object
    bool destroyWhenDone = false;

    // Gravity in world units (the project's physics default), so effects fall like the herd does.
    static constexpr float kGravity = 50.0f;

    void Play();
    void Stop();  // no new particles; the living ones finish
    void Pause();
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    bool isEmitting() const { return playing_ && !paused_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }

    // Positions of the living particles in world space (tests and effects).
    std::vector<Vector3> ParticlePositions() const;
    // Advances the simulation (Update calls it with the frame time).
    void Simulate(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    Bounds bounds() const override;
    void Collect(RenderFrame& frame, const CameraView& view, DrawCollector& out) override;
    void DrawTransparent(RenderFrame& frame, const CameraView& view) override;

protected:
    Material* DefaultMaterial() const override;

private:
    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        Color color;
    };
    float Random01();  // [0, 1]
    float Range(float a, float b) { return b > a ? a + (b - a) * Random01() : a; }
    Vector3 ToWorld(const Vector3& p) const;

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool ran_ = false;  // played or emitted at least once
    bool paused_ = false;
    float time_ = 0;
    float emitDebt_ = 0;
    RandomGenerator rng_;
};

}  // namespace engine
