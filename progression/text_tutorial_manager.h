#pragma once
// TextTutorialManager, the tutorial scene's text applier: fills its ten labels once, when the scene
// starts, with the texts of their keys in the current language. It reads the hub's language
// tables, so it lives here beside the tutorial rather than in localisation/, which sits below the
// hub.

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Text;
}

class TextTutorialManager : public engine::Component {
public:
    engine::Ref<engine::Text> textStep1;
    engine::Ref<engine::Text> textStep2;
    engine::Ref<engine::Text> textStep3;
    engine::Ref<engine::Text> textStep4;
    engine::Ref<engine::Text> textStep5;
    engine::Ref<engine::Text> textStep6;
    engine::Ref<engine::Text> textStep7;
    engine::Ref<engine::Text> textStep9;
    engine::Ref<engine::Text> OK;
    engine::Ref<engine::Text> loading;

    void Start() override;
    void InitChangeLanguage();
};
