/*
 * Picks a body material from a colour id and registers the component's three lists and slots by
 * name. A missing material is logged and comes back as null, so the caller has to test the result
 * before using it.
 */
#include "run/prefab_controll.h"

#include "engine/core/log.h"
#include "engine/core/type_registry.h"
#include "engine/render/material.h"

using namespace engine;

Material* PrefabControll::MaterialForColourId(int colourId) const {
    if (colourId < 0) {
        if (!neutralCharacter)
            Log::Warning(
                "PrefabControll: no neutral member material (neutralCharacter); the colour is not changed");
        return neutralCharacter.get();
    }
    // Negative ids have already returned, so the cast to size_t cannot turn one into a huge index.
    // The size test must stay first because the element is read right after it.
    if (static_cast<size_t>(colourId) >= materialsCharacter.size() || !materialsCharacter[colourId]) {
        Log::Warning(Str("PrefabControll: no member material for colour id ", colourId,
                         " (materialsCharacter); the colour is not changed"));
        return nullptr;
    }
    return materialsCharacter[colourId].get();
}

namespace {
const auto reg = ComponentType<PrefabControll>("PrefabControll")
                     .Field("matchersObjects", &PrefabControll::matchersObjects)
                     .Field("materialsCharacter", &PrefabControll::materialsCharacter)
                     .Field("neutralCharacter", &PrefabControll::neutralCharacter);
}  // namespace
