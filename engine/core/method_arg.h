#pragma once
#include <string>
#include <variant>

#include "engine/core/object.h"

namespace engine {
// The argument of a method called by name (buttons, SendMessage, animation events).
using MethodArg = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;
std::string DescribeArg(const MethodArg& arg);
}  // namespace engine
