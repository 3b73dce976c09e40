/*
 * Chooses the language in which a scene's texts are looked up, and changes it in two ways. The
 * constructor builds the tables; Awake then makes one current, from the stored preference or else
 * from the device language. Methods ending in 2 store a number and load the loading scene, while
 * their namesakes without it switch the current table at once and store nothing, so a later Awake
 * goes back to the preference. The numbers passed must match the rows of the language table.
 */
#include "localisation/ui_hashtable_lang.h"

#include "engine/core/type_registry.h"
#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"

namespace {

constexpr const char* kLanguagePref = "Languaje";
constexpr const char* kLoadingScene = "TB_LoadingScreen";
// Lies outside 1 to 11, so it cannot be mistaken for a language. A stored 0 does not count as
// "nothing stored" and does not lead to the device language.
constexpr int kNoStoredLanguage = -1;

// The buttons and in-place switches are bound by name from scene data.
const auto kUIHashtableLangType =
    engine::ComponentType<UIHashtableLang>("UIHashtableLang")
        .Method("SetEnglish2", &UIHashtableLang::SetEnglish2)
        .Method("SetSpanish2", &UIHashtableLang::SetSpanish2)
        .Method("SetKorean2", &UIHashtableLang::SetKorean2)
        .Method("SetGerman2", &UIHashtableLang::SetGerman2)
        .Method("SetPortuguese2", &UIHashtableLang::SetPortuguese2)
        .Method("SetItalian2", &UIHashtableLang::SetItalian2)
        .Method("SetRussian2", &UIHashtableLang::SetRussian2)
        .Method("SetTurkish2", &UIHashtableLang::SetTurkish2)
        .Method("SetChineseTRaditional2", &UIHashtableLang::SetChineseTRaditional2)
        .Method("SetChineseSimplified2", &UIHashtableLang::SetChineseSimplified2)
        .Method("SetJapanese2", &UIHashtableLang::SetJapanese2)
        .Method("SetEnglish", &UIHashtableLang::SetEnglish)
        .Method("SetSpanish", &UIHashtableLang::SetSpanish)
        .Method("SetKorean", &UIHashtableLang::SetKorean)
        .Method("SetGerman", &UIHashtableLang::SetGerman)
        .Method("SetPortuguese", &UIHashtableLang::SetPortuguese)
        .Method("SetItalian", &UIHashtableLang::SetItalian)
        .Method("SetRussian", &UIHashtableLang::SetRussian)
        .Method("SetTurkish", &UIHashtableLang::SetTurkish)
        .Method("SetChineseTRaditional", &UIHashtableLang::SetChineseTRaditional)
        .Method("SetChineseSimplified", &UIHashtableLang::SetChineseSimplified)
        .Method("SetJapanese", &UIHashtableLang::SetJapanese);

}  // namespace

UIHashtableLang::UIHashtableLang()
    : tables_(localisation::LanguageTables::Build(localisation::TextFolder(), localisation::SupportEmail())) {
}

void UIHashtableLang::Awake() {
    // The detected language is not written back, so while nothing is stored the device is asked
    // again at each Awake.
    int stored = engine::PlayerPrefs::GetInt(kLanguagePref, kNoStoredLanguage);
    if (stored == kNoStoredLanguage)
        DetectLanguage(engine::Device::systemLanguage());
    else
        tables_->MakeCurrent(stored);  // any other value leaves the empty table current
}

void UIHashtableLang::DetectLanguage(engine::SystemLanguage deviceLanguage) {
    tables_->MakeCurrent(localisation::LanguageNumberForDevice(deviceLanguage));
}

void UIHashtableLang::StoreAndReload(int number) {
    // The current table stays as it is: the reload gives every label the new language.
    engine::PlayerPrefs::SetInt(kLanguagePref, number);
    // Comes after the preference is set, because a component waking in the next scene reads it in
    // Awake.
    engine::SceneManager::LoadScene(kLoadingScene);
}

// The tables are shared, so whoever holds them through Tables() sees the switch too. The result is
// ignored, as the callers here pass only 1 to 11.
void UIHashtableLang::SwitchInPlace(int number) {
    tables_->MakeCurrent(number);
}

void UIHashtableLang::SetEnglish2() {
    StoreAndReload(1);
}
void UIHashtableLang::SetSpanish2() {
    StoreAndReload(2);
}
void UIHashtableLang::SetKorean2() {
    StoreAndReload(3);
}
void UIHashtableLang::SetGerman2() {
    StoreAndReload(4);
}
void UIHashtableLang::SetPortuguese2() {
    StoreAndReload(5);
}
void UIHashtableLang::SetItalian2() {
    StoreAndReload(6);
}
void UIHashtableLang::SetRussian2() {
    StoreAndReload(7);
}
void UIHashtableLang::SetTurkish2() {
    StoreAndReload(8);
}
// Traditional is 9 and Simplified is 10; swapping them would store the other script without any
// error.
void UIHashtableLang::SetChineseTRaditional2() {
    StoreAndReload(9);
}
void UIHashtableLang::SetChineseSimplified2() {
    StoreAndReload(10);
}
void UIHashtableLang::SetJapanese2() {
    StoreAndReload(11);
}

// From here on the same numbers are used, but no scene is loaded and the preference stays as it
// was.
void UIHashtableLang::SetEnglish() {
    SwitchInPlace(1);
}
void UIHashtableLang::SetSpanish() {
    SwitchInPlace(2);
}
void UIHashtableLang::SetKorean() {
    SwitchInPlace(3);
}
void UIHashtableLang::SetGerman() {
    SwitchInPlace(4);
}
void UIHashtableLang::SetPortuguese() {
    SwitchInPlace(5);
}
void UIHashtableLang::SetItalian() {
    SwitchInPlace(6);
}
void UIHashtableLang::SetRussian() {
    SwitchInPlace(7);
}
void UIHashtableLang::SetTurkish() {
    SwitchInPlace(8);
}
void UIHashtableLang::SetChineseTRaditional() {
    SwitchInPlace(9);
}
void UIHashtableLang::SetChineseSimplified() {
    SwitchInPlace(10);
}
void UIHashtableLang::SetJapanese() {
    SwitchInPlace(11);
}
