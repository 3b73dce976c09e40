/*
 * Turns a raw request target into the key a record is stored under, and decides which player a
 * record belongs to. ParseRecordTarget drops the query, checks and strips the leading slash and
 * the suffix, then splits, decodes and re-escapes each segment. The functions hold no shared
 * state; a refusal travels back as text in KeyResult.
 */
#include "apps/cloud_server/cloud_keys.h"

namespace cloud {

namespace {

constexpr std::string_view kSuffix = ".json";
constexpr std::string_view kUserPrefix = "UserInfo: ";

// Returns -1 for a non-hex character, which PercentDecode takes as a malformed escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Escaping "%" as well keeps keys distinct: segment "a/b" becomes "a%2Fb", while a literal "a%2Fb"
// becomes "a%252Fb".
std::string Escape(const std::string& segment) {
    std::string out;
    for (char c : segment) {
        if (c == '%')
            out += "%25";
        else if (c == '/')
            out += "%2F";
        else
            out += c;
    }
    return out;
}

}  // namespace

std::string_view PathOf(std::string_view target) {
    return target.substr(0, target.find('?'));
}

std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '%') {
            // Both digits must exist: in "%4" i + 2 is 2, the size is also 2, and the text is
            // refused.
            if (i + 2 >= text.size()) return std::nullopt;
            int hi = HexValue(text[i + 1]);
            int lo = HexValue(text[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            c = static_cast<char>(hi * 16 + lo);
            i += 2;
        }
        if (c == '\0') return std::nullopt;
        out += c;
    }
    return out;
}

KeyResult ParseRecordTarget(std::string_view target) {
    std::string_view path = PathOf(target);
    if (path.empty() || path.front() != '/') return {std::nullopt, "the path must start with \"/\""};
    if (path.size() < kSuffix.size() || path.substr(path.size() - kSuffix.size()) != kSuffix)
        return {std::nullopt, "a record path ends in \".json\""};
    // The checks above guarantee at least "/.json", so the two removals cannot overlap.
    path.remove_prefix(1);
    path.remove_suffix(kSuffix.size());

    RecordKey key;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        std::string_view raw =
            path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        // Catches "//", a trailing slash before the suffix, and "/.json", which is empty by now.
        if (raw.empty()) return {std::nullopt, "the path has an empty segment"};
        auto decoded = PercentDecode(raw);
        if (!decoded) return {std::nullopt, "the path has a malformed percent escape"};
        key.segments.push_back(std::move(*decoded));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    if (key.segments.size() == 2 && key.segments[0] == "Users" && key.segments[1] == kUserPrefix)
        return {std::nullopt, "the user name is empty"};
    for (size_t i = 0; i < key.segments.size(); ++i) {
        if (i) key.key += '/';
        key.key += Escape(key.segments[i]);
    }
    return {std::move(key), {}};
}

// Accepts two shapes: "Users" with the prefixed name, or "level: 12" with the bare name. Deeper or
// shallower paths belong to nobody.
bool RecordKey::BelongsTo(const std::string& userName) const {
    if (segments.size() != 2 || userName.empty()) return false;
    if (segments[0] == "Users") return segments[1] == std::string(kUserPrefix) + userName;
    const std::string levelPrefix = "level: ";
    if (segments[0].rfind(levelPrefix, 0) != 0) return false;
    std::string_view number = std::string_view(segments[0]).substr(levelPrefix.size());
    if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) return false;
    return segments[1] == userName;
}

}  // namespace cloud
