#pragma once
// Assets loaded by path: owned by the resources of a world and kept for its lifetime. An asset
// kind's objects derive from Asset to get their name (the file's name) and resource path.

#include <string>

#include "engine/core/object.h"

namespace engine {

class Asset : public Object {
public:
    std::string GetName() const override { return name_; }
    const std::string& name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    // "Folder/name", as it was loaded (empty for assets made in code).
    const std::string& resourcePath() const { return resourcePath_; }
    void SetResourcePath(const std::string& path) { resourcePath_ = path; }

private:
    std::string name_;
    std::string resourcePath_;
};

// A text file (.txt, .csv) as it stands on disk, without a leading byte-order mark.
class TextAsset : public Asset {
public:
    TextAsset() = default;
    explicit TextAsset(std::string text) : text_(std::move(text)) {}
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

private:
    std::string text_;
};

}  // namespace engine
