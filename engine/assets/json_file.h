#pragma once
// Reading asset files, and the JSON paths ("$.objects[2].components[0]") error messages use.

#include <string>

#include "engine/core/field_traits.h"

namespace engine {

// Reads a whole file; false (and a reason) when it cannot be opened or read.
bool ReadTextFile(const std::string& file, std::string& out, std::string& error);
// Parses JSON text; on failure error holds "line L, column C: what is wrong".
bool ParseJson(const std::string& text, Json& out, std::string& error);
// Reads and parses a file, logging "<label>: <reason>" on failure.
bool ReadJsonFile(const std::string& file, const std::string& label, Json& out);

// JSON path of an object member or a list element.
std::string JsonKeyPath(const std::string& path, const std::string& key);
std::string JsonIndexPath(const std::string& path, size_t index);

}  // namespace engine
