#pragma once
// BlinkEyes, the eye blink of an animal model: blend shape 0 (the eyelids) ping-pongs twice, then
// rests 2 to 4 s. Frogs and turtles do not blink. Also the marker by which an animal model's
// renderer is found.

#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class MeshRenderer;
}

class BlinkEyes : public engine::Component {
public:
    // The renderer on its object, else the first one below it whose mesh has blend shapes (our
    // models keep the eyelids on the head part).
    engine::Ref<engine::MeshRenderer> blinkEyes;
    std::string meshname;
    int blinkTimes = 2;
    float blinkVelocity = 800;
    float waitBetweenBlink = 0;
    int currentBlink = 0;
    bool blinked = false;
    bool wait = false;

    void Start() override;
    void Update() override;

private:
    std::string MeshName() const;
    bool Blinkless(const std::string& name) const;
    engine::Routine Pause();
};
