/*
 * Turns the bytes of the text files into key tables and a key manifest, and checks the one against
 * the other. Bytes are cut into numbered lines; a line that fails a test is reported and dropped
 * while the lines after it are still read. Errors are appended to a list the caller owns and may
 * already have filled, so the parsers and checks compare its size before and after to judge their
 * own result. The folder check needs the manifest first, because each language file is compared
 * with it.
 */
#include "localisation/text_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/utf8.h"
#include "localisation/languages.h"

namespace localisation {

using engine::Str;
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// The text is a view into the caller's bytes, which must outlive the lines.
struct Line {
    int number;
    std::string_view text;
};

// Splits on '\n', dropping one '\r' before it so that files saved with CRLF still read.
std::vector<Line> SplitLines(std::string_view bytes) {
    // A byte order mark left in place would become part of the first key, or hide a '#' at the
    // start of the first line.
    if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) bytes.remove_prefix(kUtf8Bom.size());
    std::vector<Line> lines;
    int number = 1;
    while (!bytes.empty()) {
        std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back({number++, line});
        // The last line has no newline, so end is npos and the whole rest was taken. Without this
        // break, npos + 1 would wrap to 0 and the loop would never end.
        if (end == std::string_view::npos) break;
        bytes.remove_prefix(end + 1);
    }
    return lines;
}

// A line that holds a tab is not skipped even if the rest is blank, so a lone tab is reported as
// an empty key. Since '#' is tested at the front, no key can start with it.
bool IsSkipped(std::string_view line) {
    if (line.empty() || line.front() == '#') return true;
    return line.find_first_not_of(" ") == std::string_view::npos && line.find('\t') == std::string_view::npos;
}

bool HasControl(std::string_view s) {
    // Read as unsigned, because bytes of multi-byte UTF-8 characters could be negative as plain
    // char and would then count as below 0x20.
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

std::string Quoted(std::string_view s) {
    return Str("\"", s, "\"");
}

// Key rules shared by the language files and the manifest.
bool CheckKey(std::string_view key, std::string& error) {
    // This test must come first: front() and back() are undefined on an empty view.
    if (key.empty()) {
        error = "empty key";
        return false;
    }
    if (key.front() == ' ' || key.back() == ' ') {
        error = Str("key ", Quoted(key), " starts or ends with a blank");
        return false;
    }
    if (HasControl(key)) {
        error = Str("key ", Quoted(key), " holds a control character");
        return false;
    }
    return true;
}

// Resolves the escapes from left to right, so a\sb becomes "a b". On a fault it returns false and
// out holds only the part before it; the caller must drop it.
bool Unescape(std::string_view raw, std::string& out, std::string& error) {
    out.clear();
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        // Tested before the index moves on, so the read of the escape letter stays inside the
        // text.
        if (i + 1 == raw.size()) {
            error = "the text ends in a lone backslash (write \\\\ for a backslash)";
            return false;
        }
        switch (raw[++i]) {
            case 's':
                out += ' ';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case '\\':
                out += '\\';
                break;
            default:
                error = Str("unknown escape \\", raw[i], " (known: \\s \\t \\n \\\\)");
                return false;
        }
    }
    return true;
}

bool ReadAll(const std::string& path, std::string& bytes, std::vector<TextFileError>& errors) {
    // Binary mode keeps the bytes as stored; SplitLines deals with CRLF itself. An empty file is
    // no error and gives empty bytes.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back({path, 0, "cannot open the file"});
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) {
        errors.push_back({path, 0, "cannot read the file"});
        return false;
    }
    bytes = ss.str();
    return true;
}

}  // namespace

std::string TextFileError::ToString() const {
    if (line > 0) return Str(file, ":", line, ": ", message);
    return Str(file, ": ", message);
}

bool ParseTextFile(std::string_view bytes, const std::string& fileName, TextFile& out,
                   std::vector<TextFileError>& errors) {
    const std::size_t before = errors.size();
    out = {};
    for (const Line& line : SplitLines(bytes)) {
        auto fail = [&](std::string message) {
            errors.push_back({fileName, line.number, std::move(message)});
        };
        // This comes before the skip test, so comment lines must be valid UTF-8 too, and the
        // messages below quote only valid text.
        if (!engine::IsValidUtf8(line.text)) {
            fail("not valid UTF-8");
            continue;
        }
        if (IsSkipped(line.text)) continue;
        std::size_t tab = line.text.find('\t');
        if (tab == std::string_view::npos) {
            fail("no tab between the key and the text");
            continue;
        }
        std::string_view key = line.text.substr(0, tab);
        std::string_view raw = line.text.substr(tab + 1);
        std::string error;
        if (!CheckKey(key, error)) {
            fail(error);
            continue;
        }
        // HasControl would also catch a tab, so this test goes first to give the more exact
        // message.
        if (raw.find('\t') != std::string_view::npos) {
            fail(Str("a second tab in the text of ", Quoted(key), " (write a tab in a text as \\t)"));
            continue;
        }
        if (HasControl(raw)) {
            fail(Str("a control character in the text of ", Quoted(key)));
            continue;
        }
        // Looks at the raw text, before escapes are resolved: \sHi passes although its result
        // starts with a blank, while a typed blank there fails.
        if (!raw.empty() && (raw.front() == ' ' || raw.back() == ' ')) {
            fail(Str("a bare blank at an end of the text of ", Quoted(key), " (write it as \\s)"));
            continue;
        }
        std::string text;
        if (!Unescape(raw, text, error)) {
            fail(Str(error, " in the text of ", Quoted(key)));
            continue;
        }
        std::string k(key);
        // The first line with a key wins. A line dropped by an earlier test is not remembered, so
        // a later good line with its key is no duplicate.
        if (auto it = out.lineOf.find(k); it != out.lineOf.end()) {
            fail(Str("duplicate key ", Quoted(key), " (first on line ", it->second, ")"));
            continue;
        }
        // Both maps get the same keys, which CheckTextFile relies on when it looks up lines with
        // at(). The key is copied here first, because the next step moves it away.
        out.lineOf.emplace(k, line.number);
        out.texts.emplace(std::move(k), std::move(text));
    }
    return errors.size() == before;
}

bool ReadTextFile(const std::string& path, TextFile& out, std::vector<TextFileError>& errors) {
    out = {};
    std::string bytes;
    if (!ReadAll(path, bytes, errors)) return false;
    return ParseTextFile(bytes, path, out, errors);
}

// False for a key the manifest does not list; an entry with no codes holds for every language.
bool KeyManifest::Holds(const std::string& key, std::string_view code) const {
    const Entry* e = Find(key);
    return e && (e->codes.empty() || e->codes.count(std::string(code)) > 0);
}

std::vector<std::string> KeyManifest::KeysFor(std::string_view code) const {
    std::vector<std::string> keys;
    for (const auto& e : entries)
        if (e.codes.empty() || e.codes.count(std::string(code))) keys.push_back(e.key);
    return keys;
}

// The pointer leads into entries and is good only until that vector changes.
const KeyManifest::Entry* KeyManifest::Find(const std::string& key) const {
    for (const auto& e : entries)
        if (e.key == key) return &e;
    return nullptr;
}

bool ParseKeyManifest(std::string_view bytes, const std::string& fileName, KeyManifest& out,
                      std::vector<TextFileError>& errors) {
    const std::size_t before = errors.size();
    out = {};
    std::unordered_map<std::string, int> seen;
    for (const Line& line : SplitLines(bytes)) {
        auto fail = [&](std::string message) {
            errors.push_back({fileName, line.number, std::move(message)});
        };
        if (!engine::IsValidUtf8(line.text)) {
            fail("not valid UTF-8");
            continue;
        }
        if (IsSkipped(line.text)) continue;
        std::size_t tab = line.text.find('\t');
        if (tab == std::string_view::npos) {
            fail("no tab between the key and its tables");
            continue;
        }
        std::string_view key = line.text.substr(0, tab);
        std::string error;
        if (!CheckKey(key, error)) {
            fail(error);
            continue;
        }
        KeyManifest::Entry entry{std::string(key), line.number, {}};
        std::istringstream words{std::string(line.text.substr(tab + 1))};
        // Splits on any run of white space, so extra blanks or tabs between the codes do no harm.
        std::vector<std::string> list{std::istream_iterator<std::string>(words), {}};
        bool ok = !list.empty();
        if (!ok) fail(Str("no tables named for ", Quoted(key), " (\"*\" for every table)"));
        // A lone "*" leaves codes empty, which means every table. Beside other words it is looked
        // up like a code and reported as unknown.
        if (ok && !(list.size() == 1 && list[0] == "*")) {
            for (const auto& code : list) {
                if (!LanguageByCode(code)) {
                    fail(Str("unknown language code ", Quoted(code), " for ", Quoted(key)));
                    // The loop goes on after an unknown code, so that each one on the line is
                    // reported; the entry is then dropped as a whole.
                    ok = false;
                } else {
                    entry.codes.insert(code);
                }
            }
        }
        if (!ok) continue;
        if (auto it = seen.find(entry.key); it != seen.end()) {
            fail(Str("duplicate key ", Quoted(key), " (first on line ", it->second, ")"));
            continue;
        }
        seen.emplace(entry.key, line.number);
        out.entries.push_back(std::move(entry));
    }
    return errors.size() == before;
}

bool ReadKeyManifest(const std::string& path, KeyManifest& out, std::vector<TextFileError>& errors) {
    out = {};
    std::string bytes;
    if (!ReadAll(path, bytes, errors)) return false;
    return ParseKeyManifest(bytes, path, out, errors);
}

bool CheckTextFile(const TextFile& file, const std::string& fileName, std::string_view code,
                   const KeyManifest& manifest, std::vector<TextFileError>& errors) {
    const std::size_t before = errors.size();
    for (const auto& e : manifest.entries) {
        bool wanted = e.codes.empty() || e.codes.count(std::string(code));
        if (wanted && !file.texts.count(e.key))
            errors.push_back({fileName, 0, Str("missing key ", Quoted(e.key))});
    }
    // Reported in line order so a file's faults read top to bottom.
    std::vector<std::pair<int, std::string>> foreign;
    for (const auto& [key, line] : file.lineOf) {
        if (!manifest.Find(key))
            foreign.emplace_back(line, Str("key ", Quoted(key), " is not a key of the tables"));
        else if (!manifest.Holds(key, code))
            foreign.emplace_back(line, Str("key ", Quoted(key), " does not belong to the ", code, " table"));
    }
    for (const auto& [key, text] : file.texts) {
        // Finds the first placeholder. In "Mail {support_email}" it is at 5, and 5 + 15 equals the
        // size of 20, so the text passes as "Contact"; under another key the same text is a fault.
        std::size_t at = text.find(kSupportEmailPlaceholder);
        if (key == kContactKey) {
            bool atEnd = at != std::string::npos && at + kSupportEmailPlaceholder.size() == text.size() &&
                         text.find(kSupportEmailPlaceholder, at + 1) == std::string::npos;
            if (!atEnd)
                foreign.emplace_back(file.lineOf.at(key),
                                     Str("the \"Contact\" text must end with ", kSupportEmailPlaceholder));
        } else if (at != std::string::npos) {
            foreign.emplace_back(file.lineOf.at(key),
                                 Str(kSupportEmailPlaceholder, " belongs only at the end of \"Contact\""));
        }
    }
    // The maps have no fixed order; sorting by line, then by message, makes the report the same
    // each time.
    std::sort(foreign.begin(), foreign.end());
    for (auto& [line, message] : foreign) errors.push_back({fileName, line, std::move(message)});
    return errors.size() == before;
}

bool CheckTextFolder(const std::string& folder, std::vector<TextFileError>& errors) {
    const std::size_t before = errors.size();
    KeyManifest manifest;
    // Any fault in the manifest ends the check here, since comparing with a partial key list would
    // report good keys as foreign.
    if (!ReadKeyManifest(folder + "/keys.txt", manifest, errors)) return false;
    for (const auto& lang : Languages()) {
        std::string path = Str(folder, "/", lang.code, ".txt");
        TextFile file;
        // The result is not needed: the faults are already in errors, and the lines that did parse
        // are still compared.
        ReadTextFile(path, file, errors);
        // A file that could not be read has nothing to compare; parse faults still leave the rest.
        if (!file.lineOf.empty()) CheckTextFile(file, path, lang.code, manifest, errors);
    }
    return errors.size() == before;
}

}  // namespace localisation
