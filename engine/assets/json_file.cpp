#include "engine/assets/json_file.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace engine {

bool ReadTextFile(const std::string& file, std::string& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        error = "cannot read the file";
        return false;
    }
    out = buffer.str();
    return true;
}

bool ParseJson(const std::string& text, Json& out, std::string& error) {
    try {
        out = Json::parse(text.data(), text.data() + text.size());
        return true;
    } catch (const Json::parse_error& e) {
        // Line and column of the byte the parser stopped at (byte is 1-based).
        size_t stop = e.byte == 0 ? 0 : std::min<size_t>(e.byte - 1, text.size());
        size_t line = 1, column = 1;
        for (size_t i = 0; i < stop; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        // The library's text: "[json.exception.parse_error.101] parse error at line 1, column 2: <what>".
        std::string what = e.what();
        size_t colon = what.find(": ");
        if (colon != std::string::npos) what = what.substr(colon + 2);
        error = Str("line ", line, ", column ", column, ": malformed JSON: ", what);
        return false;
    }
}

bool ReadJsonFile(const std::string& file, const std::string& label, Json& out) {
    std::string text, error;
    if (!ReadTextFile(file, text, error) || !ParseJson(text, out, error)) {
        Log::Error(Str(label, ": ", error));
        return false;
    }
    return true;
}

static bool IsPlainKey(const std::string& key) {
    if (key.empty()) return false;
    for (char c : key)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

std::string JsonKeyPath(const std::string& path, const std::string& key) {
    if (IsPlainKey(key)) return path + "." + key;
    return path + "[" + Json(key).dump() + "]";
}

std::string JsonIndexPath(const std::string& path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

}  // namespace engine
