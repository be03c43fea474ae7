/*
 * Holds the process-wide collision matrix, one 32-bit row per layer, and words the messages about
 * layer names.
 */
#include "platform/core/Layers.h"

#include "platform/core/Log.h"

namespace hush {

// Computed at compile time, so static initializers in other files can already read it.
constinit std::array<std::uint32_t, Layers::Count> Layers::matrix_ = Layers::DefaultMatrix();

std::string Layers::NameList() {
    std::string out;
    for (std::string_view n : kNames) out += Str(out.empty() ? "\"" : ", \"", n, "\"");
    return out;
}

void Layers::SetCollision(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= Count || b >= Count) {
        Log::Error(Str("SetCollision: no layer ", a < 0 || a >= Count ? a : b));
        return;
    }
    // Collide(a, b) reads row a alone, so both rows must change: for layers 4 and 6, bit 6 of row
    // 4 and bit 4 of row 6.
    auto& ra = matrix_[static_cast<std::size_t>(a)];
    auto& rb = matrix_[static_cast<std::size_t>(b)];
    if (collide) {
        ra |= 1u << b;
        rb |= 1u << a;
    } else {
        ra &= ~(1u << b);
        rb &= ~(1u << a);
    }
}

void Layers::ResetCollisions() { matrix_ = DefaultMatrix(); }

void LayerMask::UnknownLayer(std::string_view name) {
    Log::Error(Str("LayerMask: no layer \"", name, "\"; layers are ", Layers::NameList()));
}

}  // namespace hush
