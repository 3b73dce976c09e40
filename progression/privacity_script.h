#pragma once
// PrivacityScript, the first-run privacy and age screen of the scene "Policy": the player accepts
// the privacy policy and the terms and chooses an age range; only an accepting player of 16 or
// more consents to data collection ("allowDataCollection" 1). Play stores "PolicyShown" and moves
// on to the intro comic. Its texts come from the DataBase on the same object.

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/time/routine.h"

namespace engine {
class Button;
class Text;
class Toggle;
}  // namespace engine

class PrivacityScript : public engine::Component {
public:
    engine::Ref<engine::GameObject> playDisable;
    engine::Ref<engine::Button> playEnable;
    engine::Ref<engine::Toggle> AceptPolitc;
    engine::Ref<engine::Toggle> ageFifteen;
    engine::Ref<engine::Toggle> ageSixteen;
    engine::Ref<engine::Text> titleInfoTxt;
    engine::Ref<engine::Text> subTitlePolicyAndTermsTxt;
    engine::Ref<engine::Text> labelPolicyButtonsTxt;
    engine::Ref<engine::Text> labelTermsButtonsTxt;
    engine::Ref<engine::Text> labelAgeTxt;
    engine::Ref<engine::Text> labelRangeAge15Txt;
    engine::Ref<engine::Text> labelRangeAge16Txt;
    engine::Ref<engine::Text> labelAcceptTxt;
    engine::Ref<engine::Text> labelPlayButtonsTxt;
    engine::Ref<engine::Text> labelPlayButtonsTxt2;
    engine::Ref<engine::GameObject> goQuenlo;

    void Start() override;
    void evaluateToggle();
    void playGame();
    void SendPrivacy();
    void SendTerms();
    void ExitGame();

private:
    engine::Routine PlayRoutine();
};
