/*
 * Drives a consent screen from its toggles to the next scene. Start takes over from the splash and
 * fills the labels; after that evaluateToggle turns the toggles into the state of the play button
 * and a stored consent value. playGame starts a routine that records the screen as shown, waits
 * out the background fade and loads the comic scene. The remaining handlers open the configured
 * pages or quit. The registration at the end publishes the fields and handlers by name.
 */
#include "progression/privacity_script.h"

#include "engine/app/settings.h"
#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_tweens.h"
#include "localisation/data_base.h"
#include "ui/scene_controllers.h"

using namespace engine;

namespace {

// Gives null as soon as one link is missing (object, splash component, background or its image),
// and PlayRoutine then skips the fade.
Image* SplashBackground(const Ref<GameObject>& splashObject) {
    VelmoraSplash* splash = splashObject ? splashObject->GetComponent<VelmoraSplash>() : nullptr;
    return splash && splash->QuenloBackground ? splash->QuenloBackground->GetComponent<Image>() : nullptr;
}

bool IsOn(const Ref<Toggle>& toggle) {
    return toggle && toggle->isOn();
}

}  // namespace

void PrivacityScript::Start() {
    // The splash object may be absent; the reference is kept because PlayRoutine fades its
    // background later.
    goQuenlo = Ref<GameObject>(GameObject::Find("VelmoraSplash"));
    if (goQuenlo) VelmoraSplash::HandOver();

    DataBase* texts = GetComponent<DataBase>();
    // The table holds the addresses of the label references, so an unassigned label is skipped in
    // the loop. Both play labels share one key.
    const std::pair<Ref<Text>*, const char*> labels[] = {{&titleInfoTxt, "PPTC_title"},
                                                         {&subTitlePolicyAndTermsTxt, "PPTC_subTitle"},
                                                         {&labelPolicyButtonsTxt, "PPTC_policyButton"},
                                                         {&labelTermsButtonsTxt, "PPTC_termsButton"},
                                                         {&labelAgeTxt, "PPTC_ageQuestion"},
                                                         {&labelRangeAge15Txt, "PPTC_age15"},
                                                         {&labelRangeAge16Txt, "PPTC_age16"},
                                                         {&labelAcceptTxt, "PPTC_accept"},
                                                         {&labelPlayButtonsTxt, "PPTC_play"},
                                                         {&labelPlayButtonsTxt2, "PPTC_play"}};
    // Without a DataBase on this object, each assigned label is passed nullopt instead of a text.
    for (const auto& [label, key] : labels)
        if (*label) (*label)->SetText(texts ? texts->getInGameText(key) : std::nullopt);
}

// Works out both results afresh from the toggles. Accepted with ageSixteen gives available and
// consent 1; accepted with ageFifteen gives available and consent 0; not accepted gives neither,
// whatever the age.
void PrivacityScript::evaluateToggle() {
    bool available = false;
    int consent = 0;
    // ageFifteen is tested first, so if both age toggles are on, the lower range wins and consent
    // stays 0.
    if (IsOn(AceptPolitc) && IsOn(ageFifteen)) {
        available = true;
    } else if (IsOn(AceptPolitc) && IsOn(ageSixteen)) {
        available = true;
        consent = 1;
    }
    if (playEnable) playEnable->SetInteractable(available);
    if (playDisable) playDisable->SetActive(!available);
    // Written on each call, including with 0, so taking back the acceptance also clears a consent
    // stored earlier.
    PlayerPrefs::SetInt("allowDataCollection", consent);
}

void PrivacityScript::playGame() {
    StartRoutine(PlayRoutine());
}

// PolicyShown is stored before the wait, so it is on record even if the routine does not get past
// it. The one-second wait leaves the fade time to finish.
Routine PrivacityScript::PlayRoutine() {
    if (Image* background = SplashBackground(goQuenlo)) TweenFade(background, 1.0f, 1.0f);
    PlayerPrefs::SetInt("PolicyShown", 1);
    co_await WaitForSeconds(1.0);
    // An additive load keeps this scene in place, so the screen has to switch off its own object
    // afterwards.
    auto load = SceneManager::LoadSceneAsync(scene_road::Existing("TB_Comic"), LoadSceneMode::Additive);
    load->allowSceneActivation = true;
    gameObject()->SetActive(false);
}

void PrivacityScript::SendPrivacy() {
    Device::Services().OpenURL(Settings::Get().String("privacyUrl"));
}

void PrivacityScript::SendTerms() {
    Device::Services().OpenURL(Settings::Get().String("termsUrl"));
}

void PrivacityScript::ExitGame() {
    Device::Services().Quit();
}

namespace {
// goQuenlo is not registered because Start looks it up itself. The strings are the public names,
// so renaming a member in C++ does not require changing them.
const auto reg = ComponentType<PrivacityScript>("PrivacityScript")
                     .Field("playDisable", &PrivacityScript::playDisable)
                     .Field("playEnable", &PrivacityScript::playEnable)
                     .Field("AceptPolitc", &PrivacityScript::AceptPolitc)
                     .Field("ageFifteen", &PrivacityScript::ageFifteen)
                     .Field("ageSixteen", &PrivacityScript::ageSixteen)
                     .Field("titleInfoTxt", &PrivacityScript::titleInfoTxt)
                     .Field("subTitlePolicyAndTermsTxt", &PrivacityScript::subTitlePolicyAndTermsTxt)
                     .Field("labelPolicyButtonsTxt", &PrivacityScript::labelPolicyButtonsTxt)
                     .Field("labelTermsButtonsTxt", &PrivacityScript::labelTermsButtonsTxt)
                     .Field("labelAgeTxt", &PrivacityScript::labelAgeTxt)
                     .Field("labelRangeAge15Txt", &PrivacityScript::labelRangeAge15Txt)
                     .Field("labelRangeAge16Txt", &PrivacityScript::labelRangeAge16Txt)
                     .Field("labelAcceptTxt", &PrivacityScript::labelAcceptTxt)
                     .Field("labelPlayButtonsTxt", &PrivacityScript::labelPlayButtonsTxt)
                     .Field("labelPlayButtonsTxt2", &PrivacityScript::labelPlayButtonsTxt2)
                     .Method("evaluateToggle", &PrivacityScript::evaluateToggle)
                     .Method("playGame", &PrivacityScript::playGame)
                     .Method("SendPrivacy", &PrivacityScript::SendPrivacy)
                     .Method("SendTerms", &PrivacityScript::SendTerms)
                     .Method("ExitGame", &PrivacityScript::ExitGame);
}  // namespace
