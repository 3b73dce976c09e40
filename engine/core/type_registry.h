#pragma once
// The type registry: every component (and plain record) type describes itself once: its name,
// base, factory, the fields that scene data may set, and the methods that may be called by name
// (button bindings, Invoke, SendMessage, animation events). Registration happens from a static
// initialiser in the type's .cpp:
//
//   static const auto reg = engine::ComponentType<Spinner>("Spinner")
//       .Field("speed", &Spinner::speed)
//       .Method("Reverse", &Spinner::Reverse);

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/field_traits.h"
#include "engine/core/method_arg.h"
#include "engine/core/object.h"

namespace engine {

class Component;

struct FieldInfo {
    std::string name;
    std::string typeName;
    // owner is the object as the registering type (Component* for components, T* for records).
    std::function<bool(void* owner, const Json& value, LoadContext& ctx, const std::string& path)> load;
    std::function<void(void* dst, const void* src, const Remap& remap)> copy;
};

struct MethodInfo {
    std::string name;
    // Returns false (and fills error) when the argument does not fit the method.
    std::function<bool(Component& self, const MethodArg& arg, std::string& error)> call;
};

struct TypeInfo {
    std::string name;
    std::string baseName;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> factory;  // empty for abstract and record types
    std::function<void*(Component*)> toOwner;             // Component* to the registering type
    uint8_t hooks = 0;                                    // the per-frame hooks the type overrides
    std::vector<FieldInfo> fields;
    std::map<std::string, MethodInfo> methods;

    const TypeInfo* Base() const;
    const FieldInfo* FindField(const std::string& field) const;     // searches the bases too
    const MethodInfo* FindMethod(const std::string& method) const;  // searches the bases too
    bool IsA(const std::string& typeName) const;
    // Visits this type's fields, bases first.
    void ForEachField(const std::function<void(const TypeInfo&, const FieldInfo&)>& fn) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();
    // A name already taken, or a type already registered, is refused: the mistake is kept for
    // Check() and the second registration fills a record of its own that no lookup finds, so
    // the first keeps its meaning and no object is ever taken for the wrong class.
    TypeInfo& Add(const std::string& name, std::type_index type);
    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;
    std::vector<const TypeInfo*> All() const;
    // Every mistake of the registrations: refused ones, unknown bases, base cycles. Start-up
    // refuses to run with any.
    std::vector<std::string> Check() const;

private:
    std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
    std::vector<std::unique_ptr<TypeInfo>> refused_;
    std::vector<std::string> problems_;
};

namespace detail {

template <typename A>
bool ConvertArg(const MethodArg& arg, A& out, std::string& error) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) {
        if (auto* b = std::get_if<bool>(&arg)) {
            out = *b;
            return true;
        }
        if (auto* i = std::get_if<int>(&arg)) {
            out = *i != 0;
            return true;
        }
    } else if constexpr (std::is_same_v<D, int>) {
        if (auto* i = std::get_if<int>(&arg)) {
            out = *i;
            return true;
        }
        if (auto* f = std::get_if<float>(&arg)) {
            // Dropping the fraction as before, but a float beyond int is refused, not wrapped.
            if (std::isfinite(*f) && *f >= -2147483648.0f && *f < 2147483648.0f) {
                out = static_cast<int>(*f);
                return true;
            }
            error = "argument " + DescribeArg(arg) + " is out of range for an int";
            return false;
        }
        if (auto* b = std::get_if<bool>(&arg)) {
            out = *b ? 1 : 0;
            return true;
        }
    } else if constexpr (std::is_same_v<D, float>) {
        if (auto* f = std::get_if<float>(&arg)) {
            out = *f;
            return true;
        }
        if (auto* i = std::get_if<int>(&arg)) {
            out = static_cast<float>(*i);
            return true;
        }
    } else if constexpr (std::is_same_v<D, std::string>) {
        if (auto* s = std::get_if<std::string>(&arg)) {
            out = *s;
            return true;
        }
    } else if constexpr (std::is_enum_v<D>) {
        static_assert(RangedEnum<D>, "declare the enum's values with TB_ENUM_RANGE beside it");
        if (auto* i = std::get_if<int>(&arg)) return ToEnum(*i, out, error);
    } else if constexpr (IsRef<D>::value) {
        if (auto* r = std::get_if<Ref<Object>>(&arg)) {
            using E = typename IsRef<D>::element;
            auto* p = dynamic_cast<E*>(r->get());
            if (r->get() && !p) {
                error = "argument is not a " + std::string(typeid(E).name());
                return false;
            }
            out = D(p);
            return true;
        }
    } else if constexpr (std::is_pointer_v<D>) {
        if (auto* r = std::get_if<Ref<Object>>(&arg)) {
            using E = std::remove_pointer_t<D>;
            auto* p = dynamic_cast<E*>(r->get());
            if (r->get() && !p) {
                error = "argument is of the wrong type";
                return false;
            }
            out = p;
            return true;
        }
    }
    error = "argument " + DescribeArg(arg) + " does not fit the method's parameter";
    return false;
}

// A field of T at `member`, read and copied through its FieldTraits; owners are T*.
template <typename T, typename F>
FieldInfo MakeField(const std::string& name, F T::*member) {
    FieldInfo f;
    f.name = name;
    f.typeName = FieldTraits<F>::Name();
    f.load = [member](void* owner, const Json& v, LoadContext& ctx, const std::string& path) {
        return FieldTraits<F>::Load(static_cast<T*>(owner)->*member, v, ctx, path);
    };
    f.copy = [member](void* dst, const void* src, const Remap& remap) {
        FieldTraits<F>::Copy(static_cast<T*>(dst)->*member, static_cast<const T*>(src)->*member, remap);
    };
    return f;
}

// As MakeField, for a number that data may only set within [min, max] (sizes that drive
// allocations, such as a particle system's capacity).
template <typename T, typename F>
FieldInfo MakeLimitedField(const std::string& name, F T::*member, F min, F max) {
    static_assert(std::is_arithmetic_v<F>);
    FieldInfo f = MakeField(name, member);
    f.load = [member, min, max](void* owner, const Json& v, LoadContext& ctx, const std::string& path) {
        F value{};
        if (!FieldTraits<F>::Load(value, v, ctx, path)) return false;
        if (!(value >= min && value <= max)) {
            ctx.Error(path,
                      v.dump() + " is out of range (" + Json(min).dump() + " to " + Json(max).dump() + ")");
            return false;
        }
        static_cast<T*>(owner)->*member = value;
        return true;
    };
    return f;
}

}  // namespace detail

// Builder for a type's registration. T is the registered type; Base its registered base.
template <typename T>
class ComponentType {
public:
    explicit ComponentType(const std::string& name, const std::string& baseName = "Component")
        : info_(&TypeRegistry::Instance().Add(name, typeid(T))) {
        info_->baseName = name == "Component" ? "" : baseName;
        if constexpr (std::is_base_of_v<Component, T>) {
            info_->toOwner = [](Component* c) -> void* { return static_cast<T*>(c); };
            info_->hooks = HookMaskOf<T>();
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
                info_->factory = [] { return std::unique_ptr<Component>(new T()); };
            }
        }
    }

    template <typename F>
    ComponentType& Field(const std::string& name, F T::*member) {
        info_->fields.push_back(detail::MakeField(name, member));
        return *this;
    }
    // A number that files may only set within [min, max].
    template <typename F>
    ComponentType& Field(const std::string& name, F T::*member, std::type_identity_t<F> min,
                         std::type_identity_t<F> max) {
        info_->fields.push_back(detail::MakeLimitedField(name, member, min, max));
        return *this;
    }

    ComponentType& Method(const std::string& name, void (T::*fn)()) {
        info_->methods[name] = MethodInfo{name, [fn](Component& self, const MethodArg&, std::string&) {
                                              (static_cast<T&>(self).*fn)();
                                              return true;
                                          }};
        return *this;
    }

    template <typename A>
    ComponentType& Method(const std::string& name, void (T::*fn)(A)) {
        info_->methods[name] =
            MethodInfo{name, [fn](Component& self, const MethodArg& arg, std::string& err) {
                           std::decay_t<A> value{};
                           if (!detail::ConvertArg(arg, value, err)) return false;
                           (static_cast<T&>(self).*fn)(value);
                           return true;
                       }};
        return *this;
    }

    // Any callable taking (T&) or (T&, MethodArg).
    ComponentType& MethodFn(const std::string& name, std::function<void(T&, const MethodArg&)> fn) {
        info_->methods[name] = MethodInfo{name, [fn](Component& self, const MethodArg& arg, std::string&) {
                                              fn(static_cast<T&>(self), arg);
                                              return true;
                                          }};
        return *this;
    }

    const TypeInfo& info() const { return *info_; }

private:
    TypeInfo* info_;
};

// Plain records (struct fields inside components, arrays of them) describe their fields the same way.
template <typename T>
class RecordType {
public:
    explicit RecordType(const std::string& name) : info_(&TypeRegistry::Instance().Add(name, typeid(T))) {}

    // The registered base record type (for records that extend another).
    RecordType& Base(const std::string& baseName) {
        info_->baseName = baseName;
        return *this;
    }

    template <typename F>
    RecordType& Field(const std::string& name, F T::*member) {
        info_->fields.push_back(detail::MakeField(name, member));
        return *this;
    }

private:
    TypeInfo* info_;
};

// Loads every field present in a JSON object into a registered record.
bool LoadRecordFields(const TypeInfo& info, void* owner, const Json& value, LoadContext& ctx,
                      const std::string& path);

template <typename T>
struct RecordTraits {
    static bool Load(T& out, const Json& v, LoadContext& ctx, const std::string& path) {
        const TypeInfo* info = TypeRegistry::Instance().Find(typeid(T));
        if (!info) {
            ctx.Error(path, "type is not registered");
            return false;
        }
        return LoadRecordFields(*info, &out, v, ctx, path);
    }
    static void Copy(T& dst, const T& src, const Remap& remap) {
        const TypeInfo* info = TypeRegistry::Instance().Find(typeid(T));
        if (!info) {
            dst = src;
            return;
        }
        for (const auto& f : info->fields) f.copy(&dst, &src, remap);
    }
};

}  // namespace engine
