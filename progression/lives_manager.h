#pragma once
// LivesManager, the lives on the scene object "UI_GO_LiveBar".
// Shell: a plain counter up to 5; refill timers, extra slots and the label belong to the
// progression subsystem.

#include "engine/core/component.h"

class LivesManager : public engine::Component {
public:
    int currentLives = 5;

    virtual void looseOneLife();
    virtual void refillOneLife();
    virtual void refillAllLives();

    static constexpr int kMaxLives = 5;
};
