#pragma once
// The shipped menu scenes in a headless engine with the game's whole set of classes, a fresh data folder,
// empty preferences and the desktop stand-in host (no rewarded videos unless a test says so).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/EventSystem.h"
#include "publisher/StandInHost.h"

namespace hush::test {

class MenuFixture : public testing::Test {
protected:
    MenuFixture();
    ~MenuFixture() override;

    Engine& engine() { return *engine_; }
    input::InputSystem& input() { return input::InputSystem::Of(*engine_); }
    ui::EventSystem& events() { return ui::EventSystem::Of(*engine_); }
    StandInHost& host();
    void UseHost(const HostOptions& options);

    // Loads a shipped scene and runs its first frame.
    void Open(const std::string& scene);
    void Frames(int n);
    // Real time at 1/60 s frames (the time scale does not matter).
    void Seconds(double seconds);
    // A finger on the centre of the named element, lifted the next frame: what a player's tap does.
    void Tap(std::string_view name);
    void Key(std::string_view name);
    GameObject* Find(std::string_view name) { return engine_->Find(name); }
    std::string TextOf(std::string_view name);
    bool Instantiated(std::string_view path, size_t since) const;

    std::filesystem::path dataDir_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace hush::test
