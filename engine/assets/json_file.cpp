/*
 * Reads text and JSON files for the asset loaders and builds the JSON paths that locate an error
 * inside them. One pair of append helpers writes the path syntax, so the copying functions and the
 * scoped JsonPathStep give identical paths.
 */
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

bool ReadJsonFile(const std::string& file, const std::string& label, Json& out) {
    std::string text, error;
    if (!ReadTextFile(file, text, error) || !ParseJson(text, out, error)) {
        Log::Error(Str(label, ": ", error));
        return false;
    }
    return true;
}

// The cast matters because std::isalnum is undefined for negative char values, which bytes of
// non-ASCII text can be.
static bool IsPlainKey(const std::string& key) {
    if (key.empty()) return false;
    for (char c : key)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

static void AppendKey(std::string& path, const std::string& key) {
    if (IsPlainKey(key)) {
        path += '.';
        path += key;
    } else {
        path += '[';
        // Quotes and escapes the key, so "a b" under "$" becomes $["a b"]. The replace handler
        // keeps dump from throwing on invalid UTF-8.
        path += Json(key).dump(-1, ' ', false, Json::error_handler_t::replace);
        path += ']';
    }
}

static void AppendIndex(std::string& path, size_t index) {
    path += '[';
    path += std::to_string(index);
    path += ']';
}

std::string JsonKeyPath(const std::string& path, const std::string& key) {
    std::string out = path;
    AppendKey(out, key);
    return out;
}

std::string JsonIndexPath(const std::string& path, size_t index) {
    std::string out = path;
    AppendIndex(out, index);
    return out;
}

// The length is stored before the append, so the destructor cuts back to it. Nested steps on one
// string must end in reverse order.
JsonPathStep::JsonPathStep(std::string& path, const std::string& key) : path_(path), size_(path.size()) {
    AppendKey(path_, key);
}

JsonPathStep::JsonPathStep(std::string& path, size_t index) : path_(path), size_(path.size()) {
    AppendIndex(path_, index);
}

}  // namespace engine
