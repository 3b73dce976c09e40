/*
 * Collects the errors and object references met while one file is loaded, and fills registered
 * fields from JSON. ResolveObject checks the form of a reference and queues it, because the object
 * it names may not be built yet. Once the file's objects exist, ResolvePending looks up each
 * target and offers it to the field's assign callback, which returns whether it accepts the type.
 * Errors are gathered rather than thrown, so one load can report many of them, and ReportErrors
 * logs them at the end.
 */
#include "engine/assets/load_context.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/assets/asset_folder.h"
#include "engine/assets/json_file.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {
constexpr size_t kMaxReportedErrors = 100;
}

FileLoadContext::FileLoadContext(World& world, std::string label) : world_(world), label_(std::move(label)) {}

void FileLoadContext::Error(const std::string& path, const std::string& message) {
    errors_.push_back(Str(label_, ": ", path, ": ", message));
}

void FileLoadContext::ResolveObject(const Json& value, const std::string& path, const std::string& expected,
                                    std::function<bool(Object*)> assign) {
    // A null reference needs no lookup, so it is assigned at once and never queued.
    if (value.is_null()) {
        assign(nullptr);
        return;
    }
    static const char* const kShape = "{\"ref\": \"Root/Child\"} or {\"asset\": \"Folder/name\"}";
    if (!value.is_object()) {
        Error(path, Str("expected a reference ", kShape, ", found ", JsonTypeName(value)));
        return;
    }
    const bool isRef = value.contains("ref");
    const bool isAsset = value.contains("asset");
    // Equal flags mean that both keys are present or neither is; exactly one must be given.
    if (isRef == isAsset) {
        Error(path, Str("expected a reference ", kShape));
        return;
    }
    for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string& key = it.key();
        // "component" is accepted only beside "ref": {"asset": "A/b", "component": "T"} is an
        // error.
        if (key == "ref" || key == "asset" || (key == "component" && isRef)) continue;
        Error(JsonKeyPath(path, key), "unknown key in a reference");
        return;
    }
    Pending p;
    p.asset = isAsset;
    p.path = path;
    p.expected = expected;
    p.assign = std::move(assign);
    const Json& target = value[isRef ? "ref" : "asset"];
    const std::string targetPath = JsonKeyPath(path, isRef ? "ref" : "asset");
    if (!target.is_string() || target.get<std::string>().empty()) {
        Error(targetPath, Str("expected ", isRef ? "an object path" : "a resource path", ", found ",
                              target.is_string() ? "an empty string" : JsonTypeName(target)));
        return;
    }
    p.target = target.get<std::string>();
    if (isRef) {
        // Files such as records have no objects to search, so a "ref" is refused here instead of
        // failing later as a missing object.
        if (!HasObjects()) {
            Error(path, "references to objects belong in scene and template files");
            return;
        }
        if (value.contains("component")) {
            const Json& c = value["component"];
            if (!c.is_string() || c.get<std::string>().empty()) {
                Error(JsonKeyPath(path, "component"),
                      "expected a component type name, found " + JsonTypeName(c));
                return;
            }
            p.component = c.get<std::string>();
        }
    } else if (!IsResourcePath(p.target)) {
        Error(targetPath,
              Str("'", p.target, "' is not a resource path (relative, '/' between folders, no '..')"));
        return;
    }
    pending_.push_back(std::move(p));
}

// Goes through the queue in the order the references were read. A target that fails adds an error
// and the rest are still tried. The final clear keeps a second call from assigning them again.
void FileLoadContext::ResolvePending() {
    // Loading an asset runs another file's context, never this one, so the list stays put.
    for (size_t i = 0; i < pending_.size(); ++i) {
        if (pending_[i].asset) {
            ResolveAsset(pending_[i]);
        } else {
            ResolveRef(pending_[i]);
        }
    }
    pending_.clear();
}

void FileLoadContext::ResolveRef(const Pending& p) {
    GameObject* go = FindObjectByPath(p.target);
    if (!go) {
        Error(p.path, Str("no object '", p.target, "' in this file"));
        return;
    }
    const std::string expected = ReadableTypeName(p.expected);
    if (!p.component.empty()) {
        const TypeInfo* wanted = TypeRegistry::Instance().Find(p.component);
        // A registered type without toOwner is not a component type, so it gets the same message
        // as an unknown name.
        if (!wanted || !wanted->toOwner) {
            Error(JsonKeyPath(p.path, "component"), Str("unknown component type '", p.component, "'"));
            return;
        }
        for (auto& c : go->components()) {
            const TypeInfo* info = c->typeInfo();
            // IsA lets a base type name match a derived component. The first live match decides:
            // if assign refuses it, later components are not tried.
            if (c->destroyRequested() || !info || !info->IsA(p.component)) continue;
            if (p.assign(c.get())) return;
            Error(p.path, Str("the ", p.component, " of '", p.target, "' is not a ", expected));
            return;
        }
        Error(p.path, Str("'", p.target, "' has no ", p.component, " component"));
        return;
    }
    // With no component named, the field's own type picks the target: the object itself first,
    // then its transform, then its live components in order. Where two components would fit, the
    // earlier one is taken.
    if (p.assign(go) || p.assign(go->transform())) return;
    for (auto& c : go->components())
        if (!c->destroyRequested() && p.assign(c.get())) return;
    Error(p.path, Str("'", p.target, "' has no ", expected));
}

void FileLoadContext::ResolveAsset(const Pending& p) {
    std::string problem;
    // The assign callback goes along as the test of whether the asset suits the field, and a null
    // result means that problem holds the reason.
    if (!Resources::Find(world_, p.target, p.assign, ReadableTypeName(p.expected), problem))
        Error(p.path, problem);
}

void FileLoadContext::ReportErrors() const {
    // With 130 errors, 100 are logged and a last line counts the other 30.
    for (size_t i = 0; i < errors_.size() && i < kMaxReportedErrors; ++i) Log::Error(errors_[i]);
    if (errors_.size() > kMaxReportedErrors)
        Log::Error(Str(label_, ": ", errors_.size() - kMaxReportedErrors, " more errors"));
}

bool LoadTypeFields(const TypeInfo& info, const std::function<void*(const TypeInfo& owner)>& ownerFor,
                    const Json& fields, LoadContext& ctx, const std::string& path) {
    if (!fields.is_object()) {
        ctx.Error(path, "expected an object of field values, found " + JsonTypeName(fields));
        return false;
    }
    bool ok = true;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string fieldPath = JsonKeyPath(path, it.key());
        const TypeInfo* owner = nullptr;
        const FieldInfo* field = nullptr;
        // Searches from the type itself up through its bases and stops at the first match, so a
        // derived type's field hides a base field of the same name. The owner is remembered
        // because the field must be loaded through the type that registered it.
        for (const TypeInfo* t = &info; t && !field; t = t->Base()) {
            for (const auto& f : t->fields) {
                if (f.name == it.key()) {
                    field = &f;
                    owner = t;
                    break;
                }
            }
        }
        if (!field) {
            ctx.Error(fieldPath, "unknown field of " + info.name);
            ok = false;
            continue;
        }
        // The load function takes an untyped pointer, so the address must already be that of the
        // owner type's part of the object. With multiple inheritance this can differ from the
        // object's own address.
        void* target = ownerFor(*owner);
        if (!target) {
            ctx.Error(fieldPath, Str("the field's type ", owner->name, " cannot be set from a file"));
            ok = false;
            continue;
        }
        // The load call stands first so that it still runs when ok is already false; the other way
        // round, one bad field would leave the later ones unread and their errors unreported.
        ok = field->load(target, it.value(), ctx, fieldPath) && ok;
    }
    return ok;
}

bool LoadComponentFields(Component& component, const TypeInfo& info, const Json& fields, LoadContext& ctx,
                         const std::string& path) {
    return LoadTypeFields(
        info,
        [&component](const TypeInfo& owner) { return owner.toOwner ? owner.toOwner(&component) : nullptr; },
        fields, ctx, path);
}

std::string ReadableTypeName(const std::string& typeidName) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. If demangling
    // fails, the name is used as it came.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeidName.c_str(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeidName;
    const std::string ns = "engine::";
    for (size_t at = name.find(ns); at != std::string::npos; at = name.find(ns)) name.erase(at, ns.size());
    return name;
}

std::string DescribeObjectType(const Object* object) {
    if (!object) return "nothing";
    // typeid of a dereferenced pointer gives the dynamic type, but throws on null, which is why
    // null is handled above.
    if (const TypeInfo* info = TypeRegistry::Instance().Find(typeid(*object))) return info->name;
    return ReadableTypeName(typeid(*object).name());
}

}  // namespace engine
