#pragma once
// Record assets: data objects kept in files of their own, {"type": "CharacterData", "fields": {...}},
// loaded by path like any asset and referenced from components with {"asset": "CharacterSO/Rhino"}.
// Each record class registers once, in its .cpp:
//
//   static const auto reg = engine::ScriptableObjectType<CharacterData>("CharacterData")
//       .Field("animalName", &CharacterData::animalName)
//       .Field("cost", &CharacterData::cost);
//
// Fields take every type components can have (numbers, texts, colours, lists, records, Ref<T>
// to other assets); a record has no objects of its own, so {"ref": ...} does not apply.

#include <functional>
#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/core/type_registry.h"

namespace engine {

class ScriptableObject : public Asset {
public:
    // The registered type name.
    std::string TypeName() const;
};

struct ScriptableObjectTypeInfo {
    std::function<std::unique_ptr<ScriptableObject>()> factory;  // empty for abstract types
    std::function<void*(ScriptableObject*)> toOwner;             // to the registering type
};

namespace detail {
void AddScriptableObjectType(const std::string& name, ScriptableObjectTypeInfo info);
}
// The record type registered under this name, or nullptr.
const ScriptableObjectTypeInfo* FindScriptableObjectType(const std::string& name);

template <typename T>
class ScriptableObjectType {
    static_assert(std::is_base_of_v<ScriptableObject, T>, "records derive from ScriptableObject");

public:
    explicit ScriptableObjectType(const std::string& name, const std::string& baseName = "ScriptableObject")
        : record_(name) {
        record_.Base(name == "ScriptableObject" ? "" : baseName);
        ScriptableObjectTypeInfo info;
        info.toOwner = [](ScriptableObject* s) -> void* { return static_cast<T*>(s); };
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.factory = [] { return std::unique_ptr<ScriptableObject>(new T()); };
        detail::AddScriptableObjectType(name, std::move(info));
    }

    template <typename F>
    ScriptableObjectType& Field(const std::string& name, F T::*member) {
        record_.Field(name, member);
        return *this;
    }

private:
    RecordType<T> record_;
};

class FileLoadContext;

// Builds a record from its file's JSON; nullptr when the type is wrong. Field errors go to ctx:
// resolve its references, then keep the record only if ctx.ok().
std::unique_ptr<ScriptableObject> LoadScriptableObject(const Json& doc, FileLoadContext& ctx);

}  // namespace engine
