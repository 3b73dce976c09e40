#pragma once
// UTF-8, the one decoder and validator of the engine: fonts, JSON records, preferences and the
// text files all use it, so a text that one accepts the others read the same way. Well-formed
// means RFC 3629: no overlong forms, no surrogates, nothing past U+10FFFF.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The length (1 to 4) of the well-formed sequence that starts at text[at], or 0 when the bytes
// there are not one; its code point goes to `codePoint` when given.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at, char32_t* codePoint = nullptr);

bool IsValidUtf8(std::string_view text);

// Code points of a text; each byte that starts no well-formed sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

// The text with each such byte replaced by U+FFFD (valid UTF-8 comes back unchanged).
std::string ToValidUtf8(std::string_view text);

}  // namespace engine
