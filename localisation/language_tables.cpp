/*
 * Loads the game's texts, one table per language, and keeps track of which table is current. Build
 * reads each language's file, reports keys the manifest expects but the file lacks, and writes the
 * support address into the texts as they load. Problems with files are logged and leave empty
 * tables or a default address, so the game still starts. After Build no language is current until
 * MakeCurrent succeeds, and lookups find nothing before that. Language numbers run from 1, and
 * kSlots turns them into table fields.
 */
#include "localisation/language_tables.h"

#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/folders.h"

namespace localisation {
namespace {

// Holds the address that was set or the one read from the settings; no value means it still has to
// be read. Being a local static, it is ready even for callers that run during static
// initialisation.
std::optional<std::string>& SupportEmailOverride() {
    static std::optional<std::string> address;
    return address;
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not replaced again: "x" to "xx" in "axb" gives "axxb" and continues at index 3. The
    // searched text must not be empty, or the loop would never end.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

}  // namespace

std::string ReadSupportEmail(const std::string& settingsPath) {
    std::ifstream in(settingsPath, std::ios::binary);
    if (!in) {
        engine::Log::Warning(engine::Str("Texts: no settings file ", settingsPath, "; support address ",
                                         kDefaultSupportEmail));
        return std::string(kDefaultSupportEmail);
    }
    // With exceptions off, broken JSON comes back as a discarded value, which the next test
    // catches.
    nlohmann::json settings = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (settings.is_discarded() || !settings.is_object()) {
        engine::Log::Error(engine::Str("Texts: ", settingsPath, " is not a JSON object; support address ",
                                       kDefaultSupportEmail));
        return std::string(kDefaultSupportEmail);
    }
    auto it = settings.find("supportEmail");
    // The order matters: the type is checked before get, which would throw on a number or null.
    if (it == settings.end() || !it->is_string() || it->get<std::string>().empty()) {
        engine::Log::Warning(engine::Str("Texts: ", settingsPath,
                                         " has no \"supportEmail\" text; support address ",
                                         kDefaultSupportEmail));
        return std::string(kDefaultSupportEmail);
    }
    return it->get<std::string>();
}

// Reads the file on the first call and keeps the answer, even when it is the default, so later
// edits to the file go unnoticed.
std::string SupportEmail() {
    auto& address = SupportEmailOverride();
    if (!address) address = ReadSupportEmail(engine::Folders::AssetFolder() + "/settings/settings.json");
    return *address;
}

// An empty address forgets the stored one, and the next SupportEmail reads the settings again.
// Tables already built keep the address they were loaded with.
void SetSupportEmail(std::string address) {
    if (address.empty())
        SupportEmailOverride().reset();
    else
        SupportEmailOverride() = std::move(address);
}

std::string TextFolder() {
    return engine::Folders::AssetFolder() + "/texts";
}

// The result is never null: a file that cannot be read gives an empty table. A null manifest skips
// the check for missing keys.
TableRef LoadLanguageTable(const std::string& folder, const LanguageInfo& language,
                           const std::string& supportEmail, const KeyManifest* manifest) {
    std::string path = engine::Str(folder, "/", language.code, ".txt");
    TextFile file;
    std::vector<TextFileError> errors;
    if (!ReadTextFile(path, file, errors)) {
        // Only the first error is written out; with three errors the message ends in "(and 2
        // more)".
        std::string more = errors.size() > 1 ? engine::Str(" (and ", errors.size() - 1, " more)") : "";
        engine::Log::Error(engine::Str("Texts: the ", language.name,
                                       " table stays empty: ", errors.front().ToString(), more));
        return std::make_shared<const TextTable>();
    }
    if (manifest) {
        std::vector<std::string> wanted = manifest->KeysFor(language.code);
        std::size_t missing = 0;
        // The comparison adds 1 for each key the file does not have.
        for (const auto& key : wanted) missing += file.texts.count(key) == 0;
        if (missing > 0)
            engine::Log::Error(engine::Str("Texts: ", path, " lacks ", missing, " of its ", wanted.size(),
                                           " keys; those labels stay empty"));
    }
    // The address goes in before the table becomes const, since it is shared unchanged from then
    // on.
    for (auto& [key, text] : file.texts) ReplaceAll(text, kSupportEmailPlaceholder, supportEmail);
    return std::make_shared<const TextTable>(std::move(file.texts));
}

// These numbers must agree with the order of kSlots: Korean gives 3, and the third slot is the
// Korean table. Languages not listed, such as French, get 1, which is English.
int LanguageNumberForDevice(engine::SystemLanguage deviceLanguage) {
    using L = engine::SystemLanguage;
    switch (deviceLanguage) {
        case L::Italian:
            return 6;
        case L::Japanese:
            return 11;
        case L::Korean:
            return 3;
        case L::Portuguese:
            return 5;
        case L::Russian:
            return 7;
        case L::Spanish:
            return 2;
        case L::Turkish:
            return 8;
        case L::German:
            return 4;
        case L::ChineseSimplified:
            return 10;
        case L::ChineseTraditional:
            return 9;
        default:
            return 1;
    }
}

namespace {

// The 11 table fields in language-number order.
constexpr TableRef LanguageTables::*kSlots[kLanguageCount] = {
    &LanguageTables::UiTextTutorialENG,
    &LanguageTables::UiTextTutorialESP,
    &LanguageTables::UiTextTutorialKOREAN,
    &LanguageTables::UiTextTutorialGERMAN,
    &LanguageTables::UiTextTutorialPORTUGESE,
    &LanguageTables::UiTextTutorialITALIAN,
    &LanguageTables::UiTextTutorialRUSSIAN,
    &LanguageTables::UiTextTutorialTURKISH,
    &LanguageTables::UiTextTutorialCHINESETRADITIONAL,
    &LanguageTables::UiTextTutorialCHINESESIMPLIFIED,
    &LanguageTables::UiTextTutorialJAPANESE,
};

}  // namespace

std::shared_ptr<LanguageTables> LanguageTables::Build(const std::string& folder,
                                                      const std::string& supportEmail) {
    auto tables = std::make_shared<LanguageTables>();
    // An empty table rather than null, so lookups simply miss until a language is made current.
    tables->defaultUi = std::make_shared<const TextTable>();
    KeyManifest manifest;
    std::vector<TextFileError> errors;
    // A manifest that cannot be read only turns the check off; the languages still load.
    bool checked = ReadKeyManifest(folder + "/keys.txt", manifest, errors);
    if (!checked)
        engine::Log::Warning(
            engine::Str("Texts: the tables are not checked for missing keys: ", errors.front().ToString()));
    // Each language's number picks its field, so it must lie between 1 and kLanguageCount; number
    // 1 fills slot 0.
    for (const auto& language : Languages())
        (*tables).*kSlots[language.number - 1] =
            LoadLanguageTable(folder, language, supportEmail, checked ? &manifest : nullptr);
    return tables;
}

UIText LanguageTables::GetUITextTutorial(const std::string& datakey) const {
    // Covers an object that did not come from Build and has no current table yet.
    if (!defaultUi) return std::nullopt;
    auto it = defaultUi->find(datakey);
    if (it == defaultUi->end()) return std::nullopt;
    return it->second;
}

// Null means a number out of range or a field not filled yet.
TableRef LanguageTables::Table(int number) const {
    if (number < 1 || number > kLanguageCount) return nullptr;
    return this->*kSlots[number - 1];
}

// On failure the current table stays as it was. On success it is shared with its slot, which is
// how CurrentNumber recognises it.
bool LanguageTables::MakeCurrent(int number) {
    TableRef table = Table(number);
    if (!table) return false;
    defaultUi = std::move(table);
    return true;
}

// Compares pointers, not contents, so two languages that both failed to load and are empty are
// still told apart. The starting table of Build belongs to no slot and gives 0. The null test
// keeps an unset current table from matching an unfilled slot.
int LanguageTables::CurrentNumber() const {
    for (int n = 1; n <= kLanguageCount; ++n)
        if (defaultUi && defaultUi == this->*kSlots[n - 1]) return n;
    return 0;
}

}  // namespace localisation
