#pragma once
// The values an enum read from data (scene files, method arguments) may take.

#include <concepts>
#include <string>
#include <type_traits>

namespace engine {

// The values an enum read from data may take: each enum that a field or a method called by name
// uses declares them beside its definition, in its namespace:
//   TB_ENUM_RANGE(ParticleShape, Sphere, Cone)        every value from the first to the last
//   TB_ENUM_FLAGS(RigidbodyConstraints, FreezeAll)    any combination of the bits of the one given
// or, for an enum declared inside a class, TB_NESTED_ENUM_RANGE inside that class.
struct EnumRange {
    const char* name;
    long long first;
    long long last;
    long long flags = 0;  // non-zero: the bits a value may combine
    constexpr bool Has(long long v) const {
        return flags ? v >= 0 && (v & ~flags) == 0 : v >= first && v <= last;
    }
};
#define TB_ENUM_RANGE(E, FIRST, LAST)                                                   \
    constexpr ::engine::EnumRange TbEnumRange(E) {                                      \
        return {#E, static_cast<long long>(E::FIRST), static_cast<long long>(E::LAST)}; \
    }
#define TB_NESTED_ENUM_RANGE(E, FIRST, LAST)                                            \
    friend constexpr ::engine::EnumRange TbEnumRange(E) {                               \
        return {#E, static_cast<long long>(E::FIRST), static_cast<long long>(E::LAST)}; \
    }
#define TB_ENUM_FLAGS(E, ALL)                                                           \
    constexpr ::engine::EnumRange TbEnumRange(E) {                                      \
        return {#E, 0, static_cast<long long>(E::ALL), static_cast<long long>(E::ALL)}; \
    }

template <typename E>
concept RangedEnum = std::is_enum_v<E> && requires(E e) {
    { TbEnumRange(e) } -> std::same_as<EnumRange>;
};

// The integer as a value of E; false with `problem` when it is none of E's values.
template <RangedEnum E>
bool ToEnum(long long n, E& out, std::string& problem) {
    constexpr EnumRange range = TbEnumRange(E{});
    if (!range.Has(n)) {
        problem =
            std::to_string(n) + " is not a " + range.name +
            (range.flags ? " (a combination of the bits of " + std::to_string(range.flags) + ")"
                         : " (" + std::to_string(range.first) + " to " + std::to_string(range.last) + ")");
        return false;
    }
    out = static_cast<E>(n);
    return true;
}

}  // namespace engine
