/*
 * Keeps a table of record types by name and builds records from JSON with it. Registration objects
 * fill the table during static initialisation; LoadScriptableObject then looks the type up both
 * there and in TypeRegistry, creates the object through its factory and lets LoadTypeFields fill
 * it in.
 */
#include "engine/assets/scriptable_object.h"

#include <map>

#include "engine/assets/json_file.h"
#include "engine/assets/load_context.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// A function-local static is built on first use, so registrations in other .cpp files work
// whatever order their static initialisers run in.
std::map<std::string, ScriptableObjectTypeInfo>& Types() {
    static std::map<std::string, ScriptableObjectTypeInfo> types;
    return types;
}
}  // namespace

static const auto kScriptableObjectType = ScriptableObjectType<ScriptableObject>("ScriptableObject");

std::string ScriptableObject::TypeName() const {
    return DescribeObjectType(this);
}

// Registering a name again replaces the earlier entry.
void detail::AddScriptableObjectType(const std::string& name, ScriptableObjectTypeInfo info) {
    Types()[name] = std::move(info);
}

const ScriptableObjectTypeInfo* FindScriptableObjectType(const std::string& name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : &it->second;
}

std::unique_ptr<ScriptableObject> LoadScriptableObject(const Json& doc, FileLoadContext& ctx) {
    if (!doc.is_object()) {
        ctx.Error("$", "expected a record {\"type\": ..., \"fields\": {...}}, found " + JsonTypeName(doc));
        return nullptr;
    }
    // An unknown key is reported but does not stop the load, so one pass can report further errors
    // too.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "type" && it.key() != "fields")
            ctx.Error(JsonKeyPath("$", it.key()), "unknown key of a record");
    const Json& type = doc["type"];
    if (!type.is_string()) {
        ctx.Error("$.type", "expected a record type name, found " + JsonTypeName(type));
        return nullptr;
    }
    const std::string typeName = type.get<std::string>();
    const ScriptableObjectTypeInfo* so = FindScriptableObjectType(typeName);
    const TypeInfo* info = TypeRegistry::Instance().Find(typeName);
    if (!so || !info) {
        ctx.Error("$.type", info ? Str("'", typeName, "' is not a record type")
                                 : Str("unknown record type '", typeName, "'"));
        return nullptr;
    }
    if (!so->factory) {
        ctx.Error("$.type", Str("record type '", typeName, "' is abstract"));
        return nullptr;
    }
    std::unique_ptr<ScriptableObject> record = so->factory();
    if (doc.contains("fields")) {
        ScriptableObject* raw = record.get();
        // Without "fields" the record keeps its constructed values. An inherited field belongs to
        // a base type, so the lambda casts the record to the type that registered the field before
        // it becomes a void*; under multiple inheritance that address can differ from raw.
        LoadTypeFields(
            *info,
            [raw](const TypeInfo& owner) -> void* {
                const ScriptableObjectTypeInfo* t = FindScriptableObjectType(owner.name);
                return t ? t->toOwner(raw) : nullptr;
            },
            doc["fields"], ctx, "$.fields");
    }
    return record;
}

}  // namespace engine
