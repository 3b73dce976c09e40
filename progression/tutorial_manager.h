#pragma once
// TutorialManager, the tutorial scene's manager; Instance() is null outside the tutorial.
// Shell: the tutorial's sequence belongs to the progression subsystem.

#include "engine/core/component.h"

class TutorialManager : public engine::Component {
public:
    // True while a tutorial instruction is shown.
    bool inStep = false;

    // The scene's tutorial manager, or null.
    static TutorialManager* Instance();

    virtual void InitTutorial() {}
};
