#pragma once
// Finds where a value sits in a JSON text, for error messages of the form "file:line:column".
// The document itself is parsed by nlohmann::json; this only walks the text along a path of keys/indices.
#include <string>
#include <string_view>
#include <vector>

namespace hush {

struct TextPosition {
    int line = 1;
    int column = 1;
};

// Position of the value at `path` (object keys and array indices as text); the deepest enclosing
// value that exists when the path does not resolve fully.
TextPosition LocateJsonValue(std::string_view text, const std::vector<std::string>& path);
TextPosition PositionOfOffset(std::string_view text, size_t offset);

}  // namespace hush
