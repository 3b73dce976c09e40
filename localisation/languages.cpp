/*
 * Holds one fixed table of languages and finds a row by its number or its file code; both lookups
 * hand out pointers into that static table, so they stay valid until the program ends.
 */
#include "localisation/languages.h"

namespace localisation {

const std::array<LanguageInfo, kLanguageCount>& Languages() {
    static constexpr std::array<LanguageInfo, kLanguageCount> kLanguages{{
        {1, "English", "en"},
        {2, "Spanish", "es"},
        {3, "Korean", "ko"},
        {4, "German", "de"},
        {5, "Portuguese", "pt"},
        {6, "Italian", "it"},
        {7, "Russian", "ru"},
        {8, "Turkish", "tr"},
        {9, "Chinese (Traditional)", "zh-Hant"},
        {10, "Chinese (Simplified)", "zh-Hans"},
        {11, "Japanese", "ja"},
    }};
    return kLanguages;
}

const LanguageInfo* LanguageByNumber(int number) {
    if (number < 1 || number > kLanguageCount) return nullptr;
    // Rows must stay in number order: number 9 reads index 8, the zh-Hant row.
    return &Languages()[static_cast<std::size_t>(number - 1)];
}

const LanguageInfo* LanguageByCode(std::string_view code) {
    for (const auto& l : Languages())
        if (l.code == code) return &l;
    return nullptr;
}

}  // namespace localisation
