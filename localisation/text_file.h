#pragma once
// The text data files under assets/texts: one language file per table (key<TAB>text lines) and
// the key manifest that says which tables hold which keys. The parsers collect every error with
// its file and line, so the data check can list all faults of a file at once.

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace localisation {

using TextTable = std::unordered_map<std::string, std::string>;

// Written at the end of every "Contact" text; the loader puts the support address in its place.
inline constexpr std::string_view kSupportEmailPlaceholder = "{support_email}";
inline constexpr std::string_view kContactKey = "Contact";

struct TextFileError {
    std::string file;
    int line = 0;  // 0 when the fault belongs to the file as a whole
    std::string message;

    // "file:line: message", or "file: message" without a line.
    std::string ToString() const;
};

// One parsed language file: its texts (escapes resolved) and the line of every key.
struct TextFile {
    TextTable texts;
    std::unordered_map<std::string, int> lineOf;
};

// Parses a language file's bytes. Returns true when no error was found; errors are appended.
// Blank lines and lines starting with '#' are skipped. Each other line is key, one tab, text.
// In the text, \s is a blank, \t a tab, \n a new line and \\ a backslash; a blank at either end
// of a text must be written \s so that it stays visible.
bool ParseTextFile(std::string_view bytes, const std::string& fileName, TextFile& out,
                   std::vector<TextFileError>& errors);
// Reads and parses a file; a file that cannot be read is one error.
bool ReadTextFile(const std::string& path, TextFile& out, std::vector<TextFileError>& errors);

struct KeyManifest {
    struct Entry {
        std::string key;
        int line = 0;
        std::set<std::string> codes;  // empty: every table
    };
    std::vector<Entry> entries;

    bool Holds(const std::string& key, std::string_view code) const;
    std::vector<std::string> KeysFor(std::string_view code) const;
    const Entry* Find(const std::string& key) const;
};

// Manifest lines: key, one tab, then "*" or the language codes that hold the key.
bool ParseKeyManifest(std::string_view bytes, const std::string& fileName, KeyManifest& out,
                      std::vector<TextFileError>& errors);
bool ReadKeyManifest(const std::string& path, KeyManifest& out, std::vector<TextFileError>& errors);

// Checks a parsed language file against the manifest: every key of the language present, no key
// that the language does not hold, and the "Contact" text ending with the support placeholder
// (which appears nowhere else).
bool CheckTextFile(const TextFile& file, const std::string& fileName, std::string_view code,
                   const KeyManifest& manifest, std::vector<TextFileError>& errors);

// The whole data check: the manifest ("keys.txt") and the file of each of the 11 languages
// ("<code>.txt") in `folder`.
bool CheckTextFolder(const std::string& folder, std::vector<TextFileError>& errors);

}  // namespace localisation
