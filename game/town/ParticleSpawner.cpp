// Sparkle bursts copied from a template.
#include "game/town/ParticleSpawner.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/ParticleBurst.h"

#include <algorithm>

namespace {

// Plays each burst on a fresh scene object that takes over the template's settings, while the
// template itself is only read. RenderParticle records the copy in _copies, and Update drops the
// entry and destroys the object once the burst is over. A setting reaches the copies only if it is
// listed in CopySettings.
void CopySettings(const engine::ParticleBurst& from, engine::ParticleBurst& to) {
    to.count = from.count;
    to.lifetime = from.lifetime;
    to.lifetimeVariation = from.lifetimeVariation;
    to.speedMin = from.speedMin;
    to.speedMax = from.speedMax;
    to.direction = from.direction;
    to.spreadAngle = from.spreadAngle;
    to.gravity = from.gravity;
    to.drag = from.drag;
    to.sizeMin = from.sizeMin;
    to.sizeMax = from.sizeMax;
    to.aspect = from.aspect;
    to.spinSpeed = from.spinSpeed;
    to.colors = from.colors;
    to.fadeOut = from.fadeOut;
    to.realTime = from.realTime;
}

} // namespace

void ParticleSpawner::RenderParticle() {
    if (!particleTemplate)
        return;
    engine::SceneObject& copy = engine::CreateObject("Sparkles");
    engine::Transform& t = copy.GetTransform();
    t.SetPosition(position);
    t.SetEulerAngles(rotation);
    t.SetLocalScale(scale);
    auto& burst = copy.AddComponent<engine::ParticleBurst>();
    CopySettings(*particleTemplate, burst);
    // Comes after the settings are copied, so that the burst starts with the template's values and
    // not the defaults.
    burst.Play();
    _copies.push_back(burst);
}

std::size_t ParticleSpawner::LiveCount() const {
    return static_cast<std::size_t>(std::count_if(_copies.begin(), _copies.end(),
                                                  [](const auto& copy) { return copy && copy->IsAlive(); }));
}

void ParticleSpawner::Update() {
    std::erase_if(_copies, [](const engine::Ref<engine::ParticleBurst>& copy) {
        // An emptied reference means the object is already gone, so only the entry is dropped;
        // this test must precede the IsAlive call.
        if (!copy)
            return true;
        if (copy->IsAlive())
            return false;
        engine::Destroy(copy->GetSceneObject());
        return true;
    });
}
