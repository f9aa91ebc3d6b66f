// Simulating and drawing a burst: Euler steps on the engine clock, camera-facing quads.
#include "platform/render/ParticleBurst.h"

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ScenePainter.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Keeps a list of live particles that emitting extends, the update moves and thins out, and
// painting reads. Each emitted particle gets its random values once, at birth; later steps only
// integrate them. The update removes expired particles after ageing them, so painting afterwards
// finds ages below their lifetimes.
void ParticleBurst::OnEnable() {
    if (playOnEnable)
        Play();
}

void ParticleBurst::Emit(int particles) {
    const Transform& transform = GetTransform();
    Vector3 origin = transform.Position();
    Vector3 axis = transform.TransformDirection(direction).Normalized();
    // A unit vector has squared length 1, so a result under a half means the direction had no
    // usable length.
    if (axis.SqrMagnitude() < 0.5f)
        axis = Vector3::Up();
    // Any two directions across the cone's axis.
    Vector3 across = std::fabs(axis.y) < 0.9f ? Vector3::Cross(axis, Vector3::Up()).Normalized()
                                              : Vector3::Cross(axis, Vector3::Right()).Normalized();
    // Already of unit length, as axis and across are perpendicular unit vectors.
    Vector3 across2 = Vector3::Cross(axis, across);
    for (int i = 0; i < particles; ++i) {
        // With a tilt of 30°, the direction is 0.87 along the axis and 0.5 sideways, still of
        // length 1.
        float tilt = _random.Range(0.0f, spreadAngle) * kDegToRad;
        float around = _random.Range(0.0f, 2 * kPi);
        Vector3 way =
            axis * std::cos(tilt) + (across * std::cos(around) + across2 * std::sin(around)) * std::sin(tilt);
        Particle p;
        p.position = origin;
        p.velocity = way * _random.Range(speedMin, speedMax);
        // The defaults give 0.84 to 1.56 seconds; the floor keeps a large variation from making a
        // life zero or negative.
        p.life = std::max(0.05f, lifetime * (1 + _random.Range(-lifetimeVariation, lifetimeVariation)));
        p.size = _random.Range(sizeMin, sizeMax);
        p.angle = _random.Range(0.0f, 360.0f);
        p.spin = _random.Range(-spinSpeed, spinSpeed);
        p.tumble = _random.Range(0.0f, 360.0f);
        p.tumbleSpeed = _random.Range(-spinSpeed, spinSpeed);
        p.color = colors.empty()
                      ? Color::White()
                      : colors[static_cast<std::size_t>(_random.Range(0, static_cast<int>(colors.size())))];
        _particles.push_back(p);
    }
}

void ParticleBurst::Update() {
    float dt = realTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    if (dt <= 0 || _particles.empty())
        return;
    // A drag of 0.8 over 0.1 s keeps 0.92 of the speed. The clamp stops a long step from reversing
    // the motion.
    float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
        p.tumble += p.tumbleSpeed * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.life; });
}

void ParticleBurst::Paint(ScenePainter& painter) {
    Quaternion facing = painter.CameraRotation();
    Material material = Material::Colored(Color::White(), Shading::Unlit);
    material.cull = CullMode::None;
    const MeshHandle& quad = Mesh::Quad();
    for (const Particle& p : _particles) {
        float t = p.life > 0 ? p.age / p.life : 1;
        // Set afresh for each particle, because the fade below multiplies the alpha of the shared
        // material: halfway through life it leaves 0.75.
        material.color = p.color;
        if (fadeOut)
            material.color.a *= 1 - t * t;
        // Tumbling shows as the quad narrowing and widening, like a card turning over.
        float width = p.size * std::max(0.15f, std::fabs(std::cos(p.tumble * kDegToRad)));
        // The spin is applied first, in the quad's own plane, and then the whole is turned to the
        // camera.
        Quaternion rotation = facing * Quaternion::AngleAxis(p.angle, Vector3::Forward());
        painter.AddMesh(quad, Matrix4x4::TRS(p.position, rotation, {width, p.size * aspect, 1}), material,
                        sortingOrder);
    }
}

} // namespace engine
