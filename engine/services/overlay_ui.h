#pragma once
// Building blocks of the services' own screens (the ads placeholder and banner, the games
// service's boards): screen-space canvases that outlive scene loads, rect children and labels.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::overlay_ui {

RectTransform* AddRect(GameObject* go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pos, Vector2 size);
// A child object of parent with a rect transform of those anchors, position and size.
GameObject* Child(GameObject* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                  Vector2 pos, Vector2 size);
// A white label on go itself; it takes no pointer hits.
Text* AddLabel(GameObject* go, const std::string& text, int fontSize,
               TextAnchor align = TextAnchor::MiddleCenter);
// A white label on a child "Label" that fills parent.
Text* AddFillLabel(GameObject* parent, const std::string& text, int fontSize,
                   TextAnchor align = TextAnchor::MiddleCenter);
// A screen-space canvas root that stays across scene loads.
GameObject* OverlayCanvas(const std::string& name, int sortingOrder);

}  // namespace engine::overlay_ui
