#pragma once
// Headless scene fixtures: write a tiny scene or prefab into a temporary assets folder, load it into a
// fresh engine, run N seconds, and look at what a player would see.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace hush::test {

// Removes the captured log lines of `level` that contain `fragment`; true when there was at least one.
bool ExpectLog(LogLevel level, std::string_view fragment);
inline bool ExpectError(std::string_view fragment) { return ExpectLog(LogLevel::Error, fragment); }
bool HasLog(std::string_view fragment);

class EngineFixture : public testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;

    // Writes assets/<folder>/<name>.json in the fixture's own assets folder.
    void WriteAsset(const std::string& folder, const std::string& name, std::string_view json);
    void WriteScene(const std::string& name, std::string_view json) { WriteAsset("scenes", name, json); }
    void WritePrefab(const std::string& path, std::string_view json) { WriteAsset("prefabs", path, json); }
    // Writes and loads a scene; fails the test when it does not load.
    void LoadScene(std::string_view json, const std::string& name = "test");
    // Runs frames of 1/60 s until `seconds` of real time have passed.
    void RunSeconds(double seconds);
    void RunFrames(int n) { engine_->RunFrames(n); }
    GameObject& Get(std::string_view name);  // an active object of that name, or a test failure

    Engine& engine() { return *engine_; }
    const std::filesystem::path& assetsRoot() const { return root_; }

private:
    std::filesystem::path root_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace hush::test
