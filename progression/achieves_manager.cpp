#include "progression/achieves_manager.h"

#include "engine/core/type_registry.h"

using namespace engine;

namespace {
const auto reg = ComponentType<AchievesManager>("AchievesManager");
}  // namespace
