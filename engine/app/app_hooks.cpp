/*
 * Keeps the registered hooks in one shared list and visits them in order.
 */
#include "engine/app/app_hooks.h"

#include <vector>

namespace engine {

namespace {
std::vector<AppHook>& Hooks() {
    // Local to the function, so it is constructed on first use, even by another file's static
    // initialiser.
    static std::vector<AppHook> hooks;
    return hooks;
}
}  // namespace

void RegisterAppHook(AppHook hook) {
    Hooks().push_back(std::move(hook));
}

void ForEachAppHook(const std::function<void(const AppHook&)>& visit) {
    for (const AppHook& hook : Hooks()) visit(hook);
}

}  // namespace engine
