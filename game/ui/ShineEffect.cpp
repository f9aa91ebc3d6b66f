// The glint's loop.
#include "game/ui/ShineEffect.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Tween.h"

// Runs the glint as one looping sequence on its own object; _playing keeps a repeated Play from
// adding a second one, and Stop clears it so the next Play starts again from scale 0.
void ShineEffect::Play() {
    if (_playing)
        return;
    _playing = true;
    engine::SceneObject& glint = GetSceneObject();
    glint.SetActive(true);
    engine::Transform& t = GetTransform();
    t.SetLocalScale({0, 0, 1});
    t.SetLocalEulerAngles({0, 0, 0});
    // Grows from 0 to 0.3 s, shrinks from 0.3 to 0.6 s, turns throughout both, then rests for 1 s.
    engine::tween::CreateSequence(glint)
        .Append(engine::tween::Scale(t, 1.0f, GlintSeconds / 2))
        .Join(engine::tween::RotateLocal(t, {0, 0, 90}, GlintSeconds))
        .Insert(GlintSeconds / 2, engine::tween::Scale(t, 0.0f, GlintSeconds / 2))
        .AppendInterval(PauseSeconds)
        .SetLoops(-1);
}

void ShineEffect::Stop() {
    _playing = false;
    engine::tween::Kill(GetSceneObject());
    GetSceneObject().SetActive(false);
}
