#pragma once
// Enum-valued registry fields are read and written by name. Declare the names once, beside the enum, in
// the order of its values; a name outside the list is a load error naming object and field, and every
// other write through the registry refuses it:
//   enum class ColliderShape { Box, Sphere, Capsule, Mesh };
//   template <> struct EnumNames<ColliderShape> {
//       static constexpr std::array<const char*, 4> names{"box", "sphere", "capsule", "mesh"};
//   };
#include <array>
#include <cstddef>

namespace hush {

template <class E>
struct EnumNames;

// The name of an enum value, for messages ("?" outside the list).
template <class E>
const char* EnumName(E value) {
    const auto& names = EnumNames<E>::names;
    const auto i = static_cast<std::size_t>(value);
    return i < names.size() ? names[i] : "?";
}

}  // namespace hush
