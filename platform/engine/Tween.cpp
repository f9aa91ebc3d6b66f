// Tweens (in progress).
#include "platform/engine/Tween.h"

namespace engine {
struct TweenManager::Impl {};
TweenManager::TweenManager() : _impl(std::make_unique<Impl>()) {}
TweenManager::~TweenManager() = default;
void TweenManager::Advance(float, float) {}
void TweenManager::Clear() {}
std::size_t TweenManager::ActiveCount() const {
    return 0;
}
} // namespace engine
