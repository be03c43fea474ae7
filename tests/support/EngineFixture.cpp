/*
 * Gives each test an engine over its own temporary assets folder, with helpers to fill, load and
 * run it. The constructor makes the folders before the engine that receives their root, and the
 * destructor lets the engine go before deleting them. The log helpers search the entries captured
 * by Log.
 */
#include "support/EngineFixture.h"

#include <fstream>
#include <random>

namespace hush::test {

bool ExpectLog(LogLevel level, std::string_view fragment) {
    auto& entries = const_cast<std::vector<LogEntry>&>(Log::Entries());
    size_t before = entries.size();
    // Matching entries are taken out, so a second call for the same line returns false unless it
    // was logged again; HasLog leaves them in place.
    std::erase_if(entries, [&](const LogEntry& e) {
        return e.level == level && e.text.find(fragment) != std::string::npos;
    });
    return entries.size() != before;
}

bool HasLog(std::string_view fragment) {
    for (const LogEntry& e : Log::Entries())
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

EngineFixture::EngineFixture() {
    std::random_device rd;
    root_ = std::filesystem::temp_directory_path() / ("hush-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(root_ / "scenes");
    std::filesystem::create_directories(root_ / "prefabs");
    engine_ = std::make_unique<Engine>(root_);
}

EngineFixture::~EngineFixture() {
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void EngineFixture::WriteAsset(const std::string& folder, const std::string& name, std::string_view json) {
    std::filesystem::path file = root_ / folder / (name + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << json;
}

void EngineFixture::LoadScene(std::string_view json, const std::string& name) {
    WriteScene(name, json);
    Result<void> r = engine_->LoadSceneNow(name);
    ASSERT_TRUE(r.ok()) << r.error();
}

void EngineFixture::RunSeconds(double seconds) {
    // Real time also moves on at time scale 0, so a paused run still ends. The billionth keeps a
    // rounding shortfall from costing an extra frame: 0.15 s is nine frames, not ten.
    double end = engine_->time().realTime + seconds - 1e-9;
    while (engine_->time().realTime < end) engine_->Frame(1.0f / 60.0f);
}

GameObject& EngineFixture::Get(std::string_view name) {
    GameObject* o = engine_->Find(name);
    if (!o) {
        // Records the failure without stopping the test, so a new object is made to keep the
        // returned reference valid.
        ADD_FAILURE() << "no active object '" << name << "'";
        static GameObject* none = nullptr;
        o = &engine_->CreateObject(std::string(name) + " (missing)");
        none = o;
        return *none;
    }
    return *o;
}

}  // namespace hush::test
