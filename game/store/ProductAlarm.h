// Marks the security tag on a product; inactive until the level asks for a tag.
#pragma once

#include "platform/engine/Component.h"

class ProductAlarm : public engine::Component {};
