/*
 * Gives each object a distinct id, counted up from 1, and a lifetime record that its destructor
 * marks dead for outstanding references.
 */
#include "engine/core/object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint64_t> g_nextId{1};
}

Object::Object() : id_(g_nextId++), life_(std::make_shared<Lifetime>()) {
    life_->object = this;
}

Object::~Object() {
    life_->alive = false;
    life_->object = nullptr;
}

void ThrowDeadReference(const char* typeName) {
    throw DeadReferenceError(std::string("reference to a destroyed object of type ") + typeName);
}

}  // namespace engine
