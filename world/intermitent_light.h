#pragma once
// intermitentLight: blinks its renderers with a 1 s period; a member touching it puts it out.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/renderer.h"
#include "engine/time/routine.h"

class intermitentLight : public engine::Component {
public:
    std::vector<engine::Ref<engine::Renderer>> objects;
    bool blink = false;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    engine::Routine Blink();
};
