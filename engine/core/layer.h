#pragma once
// Layers: an object is on one of 32 layers, 0 to 31; masks hold one bit per layer. Layer and
// LayerBit are the only places a layer number becomes a bit, so no shift ever goes past 31.

#include <cstdint>
#include <optional>

namespace engine {

class Layer {
public:
    static constexpr int kCount = 32;

    constexpr Layer() = default;
    static constexpr bool IsValid(long long n) { return n >= 0 && n < kCount; }
    // Nothing for a number outside 0 to 31.
    static constexpr std::optional<Layer> From(long long n) {
        if (!IsValid(n)) return std::nullopt;
        Layer l;
        l.value_ = static_cast<uint8_t>(n);
        return l;
    }

    constexpr int value() const { return value_; }
    constexpr uint32_t bit() const { return 1u << value_; }
    constexpr bool operator==(const Layer&) const = default;

private:
    uint8_t value_ = 0;
};

// The mask bit of a layer number; no bit for a number that is not a layer.
constexpr uint32_t LayerBit(long long layer) {
    return Layer::IsValid(layer) ? 1u << layer : 0u;
}
// Whether a mask (an int, as masks are passed around; -1 is every layer) holds the layer.
constexpr bool MaskHasLayer(int mask, long long layer) {
    return (static_cast<uint32_t>(mask) & LayerBit(layer)) != 0;
}

}  // namespace engine
