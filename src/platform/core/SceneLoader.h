#pragma once
// Scene and prefab files. A file is {"objects": [ ... ]}; each object has "name" and optionally "tag",
// "layer" (a name from Layers.h), "active", "parent" (a name), "position", "rotation" (Euler degrees),
// "scale", "children" (nested objects), "components" ([{"type": "Door", ...scene values...}]) and the
// section keys that engine components claim ("mesh", "collider", ...). Object references are names. A prefab file has one
// root object (without "parent"); its other objects hang below it. An entry with "prefab": "path" places a
// copy of that prefab: its root takes the entry's name, and the entry's other keys apply on top (layout,
// tag, active, more components and children). References inside a prefab resolve within the prefab.
//
// Building never half-loads: objects are staged (no hooks run), every value is read and checked, and only
// a complete, valid set is handed to the engine. Errors read
//   file:line:column: object "X", field "Y": what is wrong
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Result.h"

namespace hush {

class Engine;

class SceneData {
public:
    // Reads and parses a file; syntax errors come back with their line and column.
    static Result<std::shared_ptr<const SceneData>> Load(const std::string& file);
    static Result<std::shared_ptr<const SceneData>> Parse(std::string file, std::string text);

    const std::string& file() const { return file_; }
    const nlohmann::ordered_json& document() const { return doc_; }
    // "file:line:column" of the value at `path`.
    std::string Where(const std::vector<std::string>& path) const;

private:
    std::string file_;
    std::string text_;
    nlohmann::ordered_json doc_;
};

class SceneBuilder {
public:
    // Staged objects of the file, in file order (parents before children). With `prefabPath` set, the
    // file must have exactly one root, and every object remembers the path it came from.
    static Result<std::vector<std::unique_ptr<GameObject>>> Build(Engine& engine, const SceneData& data,
                                                                  const std::string& prefabPath = {});

private:
    class Impl;
};

}  // namespace hush
