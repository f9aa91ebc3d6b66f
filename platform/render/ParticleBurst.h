// ParticleBurst: a one-shot spray of small quads — confetti, puffs, sparkles — thrown from the object's
// position with a random speed in a cone, pulled by gravity, slowed by drag, spinning and fading out.
//
// Particles live in world space once emitted (moving the object later does not drag them along) and on the
// engine clock (game time, or real time with realTime). Randomness comes from the burst's own generator, so
// effects never disturb the game's random sequence.
//
//     auto& confetti = object.AddComponent<ParticleBurst>();
//     confetti.colors = {gold, red, blue};
//     confetti.Play();
#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Random.h"
#include "platform/render/Renderable.h"

#include <cstdint>
#include <vector>

namespace engine {

class ParticleBurst : public Renderable {
public:
    int count = 40;                 // particles per Play
    float lifetime = 1.2f;          // seconds
    float lifetimeVariation = 0.3f; // ± that fraction of the lifetime
    float speedMin = 1.0f, speedMax = 2.5f;
    Vector3 direction = Vector3::Up(); // local axis of the cone
    float spreadAngle = 35.0f;         // half-angle of the cone, degrees
    Vector3 gravity = {0, -4.0f, 0};
    float drag = 0.8f; // fraction of the speed lost per second
    float sizeMin = 0.03f, sizeMax = 0.06f;
    float aspect = 0.6f;      // height / width of each quad
    float spinSpeed = 540.0f; // most degrees per second of spin and tumble
    std::vector<Color> colors = {Color::White()};
    bool fadeOut = true;
    bool playOnEnable = false;
    bool realTime = false;

    void Play() { Emit(count); }
    void Emit(int particles);
    void Clear() { _particles.clear(); }
    bool IsAlive() const { return !_particles.empty(); }
    std::size_t AliveCount() const { return _particles.size(); }
    void SetSeed(std::uint32_t seed) { _random.Seed(seed); }

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;
        float life = 1;
        float size = 0.05f;
        float angle = 0, spin = 0;         // about the view axis, degrees
        float tumble = 0, tumbleSpeed = 0; // flipping, degrees
        Color color;
    };
    const std::vector<Particle>& Particles() const { return _particles; }

    void Paint(ScenePainter& painter) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    std::vector<Particle> _particles;
    RandomGenerator _random{0xC0FFEE};
};

} // namespace engine
