#pragma once
// The game's 11 text languages, numbered as the "Languaje" preference stores them.

#include <array>
#include <string_view>

namespace localisation {

struct LanguageInfo {
    int number;             // 1 to 11
    std::string_view name;  // for log lines
    std::string_view code;  // the stem of its file in assets/texts
};

inline constexpr int kLanguageCount = 11;

// In table order: English, Spanish, Korean, German, Portuguese, Italian, Russian, Turkish,
// Chinese (Traditional), Chinese (Simplified), Japanese.
const std::array<LanguageInfo, kLanguageCount>& Languages();
// nullptr outside 1 to 11.
const LanguageInfo* LanguageByNumber(int number);
// nullptr for a code that is not one of ours.
const LanguageInfo* LanguageByCode(std::string_view code);

}  // namespace localisation
