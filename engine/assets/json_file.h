#pragma once
// Reading asset files, and the JSON paths ("$.objects[2].components[0]") error messages use.

#include <string>

#include "engine/core/field_traits.h"

namespace engine {

// Reads a whole file; false (and a reason) when it cannot be opened or read.
bool ReadTextFile(const std::string& file, std::string& out, std::string& error);
// ParseJson (engine/core/json.h) parses; this reads the file first.
// Reads and parses a file, logging "<label>: <reason>" on failure.
bool ReadJsonFile(const std::string& file, const std::string& label, Json& out);

// JSON path of an object member or a list element.
std::string JsonKeyPath(const std::string& path, const std::string& key);
std::string JsonIndexPath(const std::string& path, size_t index);

// Appends a member or element to a path for the life of the scope, so walking deep data keeps
// one path string instead of a copy per level.
class JsonPathStep {
public:
    JsonPathStep(std::string& path, const std::string& key);
    JsonPathStep(std::string& path, size_t index);
    ~JsonPathStep() { path_.resize(size_); }
    JsonPathStep(const JsonPathStep&) = delete;
    JsonPathStep& operator=(const JsonPathStep&) = delete;

private:
    std::string& path_;
    size_t size_;
};

}  // namespace engine
