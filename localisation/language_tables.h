#pragma once
// Building the language tables from the text files at run time. A file that is missing or
// damaged gives an empty table and one log line naming it; the game goes on without those texts.

#include <memory>
#include <string>
#include <string_view>

#include "engine/device/device.h"
#include "localisation/languages.h"
#include "localisation/text_file.h"
#include "localisation/ui_text.h"

namespace localisation {

// Tables are shared: the hub may keep answering from one after its scene is gone.
using TableRef = std::shared_ptr<const TextTable>;

inline constexpr std::string_view kDefaultSupportEmail = "support@thundrove.example";

// The "supportEmail" text of a settings file; the default (and a log line) when the file cannot
// be read, is not JSON, or has no such text.
std::string ReadSupportEmail(const std::string& settingsPath);
// The address the tables are built with: the one given to SetSupportEmail, else the settings
// file in the asset folder (read once).
std::string SupportEmail();
// An empty address goes back to reading the settings file.
void SetSupportEmail(std::string address);

// <asset folder>/texts
std::string TextFolder();

// The table of one language from <folder>/<code>.txt, with the support placeholder replaced.
// With a manifest, a table that lacks keys of its language logs one line with the file and the
// count (an empty file, or one cut short, loads without a fault of its own).
TableRef LoadLanguageTable(const std::string& folder, const LanguageInfo& language,
                           const std::string& supportEmail, const KeyManifest* manifest = nullptr);

// The table a device language gets when no language is stored: the ten languages we have a
// table for get theirs; every other one (plain Chinese with no script, Unknown) gets English.
int LanguageNumberForDevice(engine::SystemLanguage deviceLanguage);

// The 11 tables of one text component and its current table. Shared: the hub keeps its own share,
// so lookups through it go on answering after the component's scene is gone.
class LanguageTables {
public:
    // Builds the 11 tables in table order from <folder>/<code>.txt, each checked for missing keys
    // against <folder>/keys.txt when there is one; the current table starts as a new empty table.
    static std::shared_ptr<LanguageTables> Build(const std::string& folder, const std::string& supportEmail);

    // The text of the key in the current table, null when the table has no such key.
    UIText GetUITextTutorial(const std::string& datakey) const;
    // The table of language 1 to 11; null outside.
    TableRef Table(int number) const;
    // Makes language 1 to 11 current; outside that, changes nothing and returns false.
    bool MakeCurrent(int number);
    // The number of the current table; 0 while it is still the empty one.
    int CurrentNumber() const;

    TableRef defaultUi;
    TableRef UiTextTutorialENG;
    TableRef UiTextTutorialESP;
    TableRef UiTextTutorialKOREAN;
    TableRef UiTextTutorialGERMAN;
    TableRef UiTextTutorialPORTUGESE;
    TableRef UiTextTutorialITALIAN;
    TableRef UiTextTutorialRUSSIAN;
    TableRef UiTextTutorialTURKISH;
    TableRef UiTextTutorialCHINESETRADITIONAL;
    TableRef UiTextTutorialCHINESESIMPLIFIED;
    TableRef UiTextTutorialJAPANESE;
};

}  // namespace localisation
