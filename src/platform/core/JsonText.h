#pragma once
// Reading JSON that comes from outside the program (scenes, prefabs, preferences, the save file) within
// bounds: a file larger than its limit is refused before it is read, and a document nested deeper than
// its limit is refused before it is parsed, so a hostile file can neither exhaust memory nor overflow the
// stack when the document is later written back or walked. Every failure is an Error, never an exception.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Result.h"

namespace hush {

struct JsonLimits {
    std::size_t maxBytes;
    int maxDepth;
};

// Small files the game writes itself: preferences and the save file.
inline constexpr JsonLimits kSmallJsonLimits{1u << 20, 64};
// Scenes and prefabs: the level geometry runs to a few hundred kilobytes.
inline constexpr JsonLimits kSceneJsonLimits{16u << 20, 64};

// The file's text; an error when it cannot be read, is not a regular file or is larger than `maxBytes`.
Result<std::string> ReadTextWithin(const std::filesystem::path& file, std::size_t maxBytes);

struct JsonParseError {
    std::size_t offset;  // byte offset in the text where the problem was found
    std::string what;    // what is wrong, without a location
};

// Parses `text` as one JSON document; on failure fills `error` (when given) and returns an Error whose
// message is "line L, column C: what".
Result<nlohmann::ordered_json> ParseJsonWithin(std::string_view text, const JsonLimits& limits,
                                               JsonParseError* error = nullptr);

// The byte offset at which `text` first nests deeper than `maxDepth` arrays and objects, or npos.
std::size_t FindExcessNesting(std::string_view text, int maxDepth);

// Whether `text` is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view text);

}  // namespace hush
