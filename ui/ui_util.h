#pragma once
// Small helpers the screens share: null-safe label and object writes, language lookups through
// the hub, and finding a scene component without creating one.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "localisation/ui_text.h"

namespace ui_util {

inline void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

inline void SetLabel(const engine::Ref<engine::Text>& label, const localisation::UIText& text) {
    if (label) label->SetText(text);
}

inline engine::Vector2 LocalPosition2D(engine::Transform* t) {
    engine::Vector3 p = t->localPosition();
    return {p.x, p.y};
}

inline void SetLocalPosition2D(engine::Transform* t, engine::Vector2 p) {
    engine::Vector3 old = t->localPosition();
    t->SetLocalPosition({p.x, p.y, old.z});
}

// The scene's component of this type, active or not, or null; never creates one.
template <typename T>
T* FindExisting() {
    engine::World* world = engine::World::Current();
    return world ? world->FindObjectOfType<T>(true) : nullptr;
}

// The text of a key in the current language through the hub's tables; null without them.
localisation::UIText Lang(const std::string& key);

}  // namespace ui_util
