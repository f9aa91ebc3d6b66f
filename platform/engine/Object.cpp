// Instance ids and the life token shared with handles.
#include "platform/engine/Object.h"

namespace engine {

namespace {
std::uint64_t g_nextInstanceId = 1;
}

Object::Object() : _life(std::make_shared<ObjectLife>()), _instanceId(g_nextInstanceId++) {
    _life->object = this;
}

Object::~Object() {
    _life->destroyed = true;
    _life->object = nullptr;
}

} // namespace engine
