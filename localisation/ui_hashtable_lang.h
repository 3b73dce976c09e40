#pragma once
// UIHashtableLang: the text tables of a scene, on its "Texts" object. It builds the 11 language
// tables when it is created and chooses the current one when its object wakes: the language
// stored under "Languaje", else the device language. Lookups by key answer from the current
// table and give null for a key it lacks.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/device/device.h"
#include "localisation/language_tables.h"
#include "localisation/ui_text.h"

class UIHashtableLang : public engine::Component {
public:
    UIHashtableLang();

    void Awake() override;

    localisation::UIText GetUITextTutorial(const std::string& datakey) const {
        return tables_->GetUITextTutorial(datakey);
    }
    // Makes the table of a device language current; stores nothing.
    void DetectLanguage(engine::SystemLanguage deviceLanguage);

    // The language window's buttons: store the language and reload through the loading scene.
    void SetEnglish2();
    void SetSpanish2();
    void SetKorean2();
    void SetGerman2();
    void SetPortuguese2();
    void SetItalian2();
    void SetRussian2();
    void SetTurkish2();
    void SetChineseTRaditional2();
    void SetChineseSimplified2();
    void SetJapanese2();

    // Switch the current table in place; labels already filled keep their texts.
    void SetEnglish();
    void SetSpanish();
    void SetKorean();
    void SetGerman();
    void SetPortuguese();
    void SetItalian();
    void SetRussian();
    void SetTurkish();
    void SetChineseTRaditional();
    void SetChineseSimplified();
    void SetJapanese();

    // The tables (defaultUi, UiTextTutorialENG ...) and the current choice. The hub keeps a share
    // of them as its HashTableLang, which stays valid after this component's scene is gone.
    const std::shared_ptr<localisation::LanguageTables>& Tables() const { return tables_; }

private:
    void StoreAndReload(int number);
    void SwitchInPlace(int number);

    std::shared_ptr<localisation::LanguageTables> tables_;
};
