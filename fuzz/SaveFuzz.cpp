// The save file as a player's disk may hold it. Loading never crashes, leaves a sensitivity the look
// control can use, and a save afterwards always writes a JSON object holding the six members.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "menus/SaveLoadG.h"
#include "platform/app/Application.h"
#include "platform/core/JsonText.h"
#include "state/VariblesGlobal.h"

using namespace hush;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    static const bool once = [] {
        Application::SetDataDir(fuzz::ScratchDir() / "data");
        return true;
    }();
    (void)once;
    const std::filesystem::path file = SaveLoadG::FilePath();
    fuzz::ResetDir(file.parent_path());
    fuzz::WriteBytes(file, {reinterpret_cast<const char*>(data), size});

    VariblesGlobal::Sensitivity = SaveLoadG::kDefaultSensitivity;
    SaveLoadG::LoadData();
    const float s = VariblesGlobal::Sensitivity;
    if (!std::isfinite(s) || s < SaveLoadG::kMinSensitivity || s > SaveLoadG::kMaxSensitivity)
        fuzz::Broken("the loaded sensitivity is outside the panel's range");

    SaveLoadG::SaveData();
    Result<std::string> text = ReadTextWithin(file, kSmallJsonLimits.maxBytes);
    if (!text) return 0;  // an unreadable file is left alone, by contract
    Result<nlohmann::ordered_json> saved = ParseJsonWithin(text.value(), kSmallJsonLimits);
    if (!saved || !saved.value().is_object()) fuzz::Broken("a save wrote a file that is not a JSON object");
    for (const char* m : {"Sensitivity", "Level", "Achievement1", "Achievement2", "Achievement3", "Achievement4"})
        if (!saved.value().contains(m)) fuzz::Broken("a save left out one of its own members");
    return 0;
}
