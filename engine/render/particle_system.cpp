/*
 * Simulates a set of particles and draws them as squares facing the camera. Each Update runs
 * Simulate, which moves the living particles, drops the expired ones and then lets Emit add new
 * ones. For drawing, Collect enters the whole system in the transparent list and DrawTransparent
 * later builds its quads. Positions are stored in the chosen simulation space, so code that needs
 * world positions goes through ToWorld.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/type_registry.h"
#include "engine/render/dynamic_mesh.h"
#include "engine/render/material.h"
#include "engine/render/render_module.h"
#include "engine/render/texture.h"
#include "engine/time/time.h"

namespace engine {

static const auto kParticleType =
    ComponentType<ParticleSystem>("ParticleSystem", "Renderer")
        .Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startDelay", &ParticleSystem::startDelay)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startLifetimeMax", &ParticleSystem::startLifetimeMax)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSpeedMax", &ParticleSystem::startSpeedMax)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startSizeMax", &ParticleSystem::startSizeMax)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("rateOverTime", &ParticleSystem::rateOverTime, 0.0f, ParticleSystem::kMaxRate)
        .Field("maxParticles", &ParticleSystem::maxParticles, 0, ParticleSystem::kMaxParticles)
        .Field("shape", &ParticleSystem::shape)
        .Field("shapeAngle", &ParticleSystem::shapeAngle)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("fadeOut", &ParticleSystem::fadeOut)
        .Field("destroyWhenDone", &ParticleSystem::destroyWhenDone)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Clear", &ParticleSystem::Clear)
        .Method("Emit", &ParticleSystem::Emit);

namespace {

// A soft round dot, the particles' picture when the material has none.
Texture2D* SoftDot() {
    // Built by the lambda on the first call and then reused by every system.
    static std::unique_ptr<Texture2D> t = [] {
        const int n = 32;
        auto tex = std::make_unique<Texture2D>(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Maps pixel centres to -1..1, so the dot is symmetric about the middle of the
                // texture.
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                // Opacity is full up to d = 0.6 and reaches zero at the rim. The next line smooths
                // that ramp: d = 0.8 gives a = 0.5 and an alpha of 0.5, with no visible edge at
                // either end.
                float a = Mathf::Clamp01((1.0f - d) * 2.5f);
                tex->SetPixel(x, y, Color(1, 1, 1, a * a * (3 - 2 * a)));
            }
        tex->SetName("Particle dot");
        tex->wrapMode = TextureWrapMode::Clamp;
        return tex;
    }();
    return t.get();
}

}  // namespace

Material* ParticleSystem::DefaultMaterial() const {
    return Material::DefaultUI();
}

float ParticleSystem::Random01() {
    return rng_.value();
}

void ParticleSystem::Awake() {
    Renderer::Awake();
    // The object's name is mixed into the seed, so systems with equal randomSeed but different
    // names differ, while the same pair repeats its sequence. The cast to unsigned char gives the
    // same seed whether or not char is signed.
    uint32_t seed = randomSeed ? static_cast<uint32_t>(randomSeed) : 0x9E3779B9u;
    for (char c : gameObject()->name()) seed = seed * 31u + static_cast<unsigned char>(c);
    rng_.InitState(static_cast<int>(seed));
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (playOnAwake) {
        // Particles left from before a disable are removed, since OnDisable stops emission but
        // keeps them.
        Clear();
        Play();
    }
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    playing_ = false;
}

// Resumes a paused system where it was, restarts a stopped one from time zero, and leaves a
// running one undisturbed.
void ParticleSystem::Play() {
    ran_ = true;
    if (!playing_ || paused_) {
        if (!playing_) {
            time_ = 0;
            emitDebt_ = 0;
        }
        playing_ = true;
        paused_ = false;
    }
}

// Ends emission only. Living particles keep moving until their lifetime is over, and clearing
// paused_ lets a paused system finish that way too.
void ParticleSystem::Stop() {
    playing_ = false;
    paused_ = false;
}

void ParticleSystem::Pause() {
    if (playing_) paused_ = true;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

Vector3 ParticleSystem::ToWorld(const Vector3& p) const {
    return simulationSpace == ParticleSimulationSpace::Local ? transform()->TransformPoint(p) : p;
}

void ParticleSystem::Emit(int count) {
    ran_ = count > 0 || ran_;
    const Transform* t = transform();
    const int capacity = std::clamp(maxParticles, 0, kMaxParticles);
    // Particles beyond the capacity are dropped, not queued; a negative count adds none.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < capacity; ++i) {
        // A direction in local space: the cone opens about +z, the sphere goes everywhere.
        Vector3 dir;
        if (shape == ParticleShape::Cone) {
            // The square root spreads directions about evenly over a narrow cone; a plain random
            // factor would crowd them around the axis.
            float angle = shapeAngle * Mathf::Deg2Rad * std::sqrt(Random01());
            float around = Random01() * 2 * Mathf::PI;
            dir = {std::sin(angle) * std::cos(around), std::sin(angle) * std::sin(around), std::cos(angle)};
        } else {
            // A height chosen evenly in -1..1 with an even angle covers the sphere uniformly. The
            // max keeps rounding from passing a negative number to the root.
            float z = Random01() * 2 - 1, a = Random01() * 2 * Mathf::PI,
                  r = std::sqrt(std::max(0.0f, 1 - z * z));
            dir = {r * std::cos(a), r * std::sin(a), z};
            if (shape == ParticleShape::Hemisphere) dir.z = std::abs(dir.z);
        }
        Vector3 offset = shape == ParticleShape::Cone
                             ? Vector3(dir.x, dir.y, 0) * (shapeRadius * std::sqrt(Random01()))
                             : dir * (shapeRadius * Random01());
        Particle p;
        p.position = offset;
        p.velocity = dir * Range(startSpeed, startSpeedMax);
        // World particles are converted once, at birth, so moving the object later does not drag
        // them along. Local ones stay relative and follow it.
        if (simulationSpace == ParticleSimulationSpace::World) {
            p.position = t->TransformPoint(offset);
            p.velocity = t->TransformDirection(p.velocity);
        }
        // The lower limit also keeps the fade in DrawTransparent from dividing by zero.
        p.lifetime = std::max(0.01f, Range(startLifetime, startLifetimeMax));
        p.size = Range(startSize, startSizeMax);
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0 || paused_) return;
    // Age and move the living particles.
    Vector3 gravity(0, -kGravity * gravityModifier, 0);
    // Local velocities need gravity in local axes, or a tilted object would make its particles
    // fall sideways.
    if (simulationSpace == ParticleSimulationSpace::Local)
        gravity = transform()->InverseTransformDirection(gravity);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before new ones are emitted, so their places are free in the same step.
    // New particles are first aged in the next step.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_) return;
    float before = time_;
    time_ += dt;
    if (time_ < startDelay) return;
    // Only the part of the step after the delay emits: with a delay of 1 and time going from 0.9
    // to 1.1, active is 0.1 rather than 0.2.
    float active = std::min(dt, time_ - startDelay);
    if (!looping && before - startDelay >= duration) {
        playing_ = false;
        return;
    }
    // Likewise trims the step that crosses the end of a one-shot system, so its output does not
    // depend on where that step falls.
    if (!looping) active = std::min(active, std::max(0.0f, duration - std::max(0.0f, before - startDelay)));
    // Values set from code are held to the same limits as those from files.
    const float rate = rateOverTime > 0 ? std::min(rateOverTime, kMaxRate) : 0.0f;
    // Carries fractions between steps: at rate 10 and steps of 0.25, the debt of 2.5 emits 2 and
    // keeps 0.5, and the next step emits 3. The cap bounds the count after a very long step.
    emitDebt_ = std::min(emitDebt_ + rate * active, static_cast<float>(kMaxParticles));
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    if (n > 0) Emit(n);
    if (!looping && time_ - startDelay >= duration) playing_ = false;
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
    // Requiring ran_ spares a system that has not been started yet.
    if (destroyWhenDone && !looping && ran_ && isStopped()) Destroy(gameObject());
}

std::vector<Vector3> ParticleSystem::ParticlePositions() const {
    std::vector<Vector3> out;
    out.reserve(particles_.size());
    for (const auto& p : particles_) out.push_back(ToWorld(p.position));
    return out;
}

Bounds ParticleSystem::bounds() const {
    if (particles_.empty()) return Renderer::bounds();
    Bounds b(ToWorld(particles_[0].position), Vector3::zero());
    for (const auto& p : particles_) b.Encapsulate(ToWorld(p.position));
    return b;
}

void ParticleSystem::Collect(RenderFrame&, const CameraView& view, DrawCollector& out) {
    if (particles_.empty()) return;
    // The system is ordered against other transparent items by one distance, that of its own
    // origin; its particles are sorted only among themselves.
    out.transparent.push_back({(transform()->position() - view.position).Magnitude(), this});
}

void ParticleSystem::DrawTransparent(RenderFrame& frame, const CameraView& view) {
    Material* mat = EffectiveMaterial();
    // Far particles first, so that alpha blending reads right.
    std::vector<std::pair<float, const Particle*>> order;
    order.reserve(particles_.size());
    for (const auto& p : particles_)
        order.emplace_back((ToWorld(p.position) - view.position).SqrMagnitude(), &p);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    DynamicMesh mesh;
    const Vector3 scale = transform()->lossyScale();
    // Positions get the object's scale through ToWorld but sizes do not, so local particles apply
    // the x scale here, without its sign.
    const float s = simulationSpace == ParticleSimulationSpace::Local ? std::abs(scale.x) : 1.0f;
    for (const auto& [d, p] : order) {
        Vector3 c = ToWorld(p->position);
        float h = p->size * s * 0.5f;
        Color col = p->color;
        // Fades over the last 30 percent of life: with a lifetime of 2, alpha is halved at age
        // 1.7.
        if (fadeOut) col.a *= Mathf::Clamp01((p->lifetime - p->age) / (p->lifetime * 0.3f));
        Vector3 r = view.right * h, u = view.up * h;
        mesh.Quad(c - r - u, c + r - u, c + r + u, c - r + u, {0, 0, 1, 1}, Color32::From(col));
    }
    SurfaceState st;
    st.shader = ShaderKind::UI;
    st.blend = mat->blend == BlendMode::Additive ? BlendMode::Additive : BlendMode::Alpha;
    st.texture = frame.Texture(mat->mainTexture() ? mat->mainTexture() : SoftDot());
    // Writing depth would let one particle's transparent corners hide others drawn after it.
    st.depthWrite = false;
    st.cullBack = false;
    st.tint = mat->color();
    frame.DrawTriangles(mesh.vertices, mesh.indices, st);
}

}  // namespace engine
