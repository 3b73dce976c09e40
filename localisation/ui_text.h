#pragma once
// A looked-up text: a string, or null when the current table has no such key. Readers pass it to
// labels (null shows nothing) and join it with other parts, where null adds nothing.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace localisation {

using UIText = std::optional<std::string>;

inline const std::string& TextOrEmpty(const UIText& text) {
    static const std::string kEmpty;
    return text ? *text : kEmpty;
}

namespace detail {
template <typename P>
void AppendPart(std::string& out, const P& part) {
    if constexpr (std::is_same_v<P, UIText>) {
        if (part) out += *part;
    } else if constexpr (std::is_same_v<P, char>) {
        out += part;
    } else if constexpr (std::is_integral_v<P> && !std::is_same_v<P, bool>) {
        out += std::to_string(part);
    } else {
        static_assert(std::is_convertible_v<const P&, std::string_view>, "JoinText takes texts and integers");
        out += std::string_view(part);
    }
}
}  // namespace detail

// JoinText(lang.GetUITextTutorial("Level"), 12) gives "Level 12"; a null part adds nothing.
template <typename... Parts>
std::string JoinText(const Parts&... parts) {
    std::string out;
    (detail::AppendPart(out, parts), ...);
    return out;
}

}  // namespace localisation
