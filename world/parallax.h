#pragma once
// Parallax, a scrolling background layer.
// Shell: only its speed; the scrolling belongs to the level-world subsystem.

#include "engine/core/component.h"

class Parallax : public engine::Component {
public:
    float ParallaxSpeed = 0;
};
