/*
 * Keeps one record per registered type under two indexes, by name and by C++ type, and answers
 * lookups from both. A record holds its base only as a name, which is looked up again at each step
 * of a walk, so a type may register before its base does. The walks end when a chain runs out, so
 * they rely on the bases being free of cycles, which Check tests once registration is done.
 * Loading a record's JSON uses such a walk to find the loader for each key.
 */
#include "engine/core/type_registry.h"

#include <sstream>

#include "engine/core/component.h"

namespace engine {

std::string DescribeArg(const MethodArg& arg) {
    struct V {
        std::string operator()(std::monostate) const { return "(none)"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const {
            std::ostringstream os;
            os << f;
            return os.str();
        }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const Ref<Object>& r) const { return r ? "'" + r->GetName() + "'" : "null"; }
    };
    return std::visit(V{}, arg);
}

TypeRegistry& TypeRegistry::Instance() {
    // Built on the first call, so static initialisers in other files can register whatever order
    // they run in.
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(const std::string& name, std::type_index type) {
    auto named = byName_.find(name);
    auto typed = byType_.find(type);
    if (named != byName_.end() || typed != byType_.end()) {
        // Only one of the two iterators may be valid here. The name clash is tested first, so the
        // last branch can rely on typed.
        std::string mine = type.name();
        if (named != byName_.end())
            problems_.push_back(named->second->type == type
                                    ? "type '" + name + "' (" + mine + ") is registered twice"
                                    : "type name '" + name + "' is registered twice (" +
                                          named->second->type.name() + " and " + mine + ")");
        else
            problems_.push_back("type " + mine + " is registered twice ('" + typed->second->name + "' and '" +
                                name + "')");
        // The caller keeps a pointer to its record while it adds fields, so each record has its
        // own allocation and stays put when the vector grows.
        refused_.push_back(std::make_unique<TypeInfo>());
        refused_.back()->name = name;
        refused_.back()->type = type;
        return *refused_.back();
    }
    auto& slot = byName_[name];
    slot = std::make_unique<TypeInfo>();
    slot->name = name;
    slot->type = type;
    // This index only borrows the record; byName_ owns it.
    byType_[type] = slot.get();
    return *slot;
}

std::vector<std::string> TypeRegistry::Check() const {
    std::vector<std::string> out = problems_;
    for (auto& [name, info] : byName_) {
        if (info->baseName.empty()) continue;
        if (!Find(info->baseName)) {
            out.push_back("type '" + name + "' names an unknown base '" + info->baseName + "'");
            continue;
        }
        // A chain without a cycle visits each registered name at most once, so more steps than
        // names proves a loop. With three types where A and B name each other, the walk from A
        // stops at step 4, and 4 > 3 reports it.
        size_t steps = 0;
        for (const TypeInfo* t = info.get(); t && steps <= byName_.size();
             t = t->baseName.empty() ? nullptr : Find(t->baseName))
            ++steps;
        if (steps > byName_.size()) out.push_back("type '" + name + "' has a cycle among its bases");
    }
    return out;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (auto& [n, t] : byName_) out.push_back(t.get());
    return out;
}

const TypeInfo* TypeInfo::Base() const {
    return baseName.empty() ? nullptr : TypeRegistry::Instance().Find(baseName);
}

const FieldInfo* TypeInfo::FindField(const std::string& field) const {
    // The nearest type wins, so a field redeclared in a derived type hides the base's.
    for (const TypeInfo* t = this; t; t = t->Base())
        for (const auto& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& method) const {
    for (const TypeInfo* t = this; t; t = t->Base()) {
        auto it = t->methods.find(method);
        if (it != t->methods.end()) return &it->second;
    }
    return nullptr;
}

bool TypeInfo::IsA(const std::string& typeName) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        if (t->name == typeName) return true;
    return false;
}

void TypeInfo::ForEachField(const std::function<void(const TypeInfo&, const FieldInfo&)>& fn) const {
    // Links lead only from derived to base, so the chain is collected and then walked backwards:
    // C, B, A is visited as A, B, C.
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = this; t; t = t->Base()) chain.push_back(t);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const auto& f : (*it)->fields) fn(**it, f);
}

bool LoadRecordFields(const TypeInfo& info, void* owner, const Json& value, LoadContext& ctx,
                      const std::string& path) {
    bool ok = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const FieldInfo* f = info.FindField(it.key());
        if (!f) {
            ctx.Error(path + "." + it.key(), "unknown field of " + info.name);
            ok = false;
            continue;
        }
        // The load stands left of && so that it still runs after an earlier failure, and one pass
        // reports the errors of all keys.
        ok = f->load(owner, it.value(), ctx, path + "." + it.key()) && ok;
    }
    return ok;
}

}  // namespace engine
