#include "menus/SaveLoadG.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/app/Application.h"
#include "platform/app/AtomicFile.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "state/VariblesGlobal.h"

namespace hush {

namespace {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr const char* kMembers[] = {"Sensitivity", "Level", "Achievement1", "Achievement2", "Achievement3",
                                    "Achievement4"};

enum class FileState { Missing, Unreadable, Object, Broken };

struct SaveFile {
    FileState state = FileState::Missing;
    Json members = Json::object();
};

SaveFile Read(const fs::path& file) {
    SaveFile out;
    std::error_code ec;
    if (!fs::exists(file, ec)) return out;
    // Too large to be ours: set aside like any other broken file, so the game can save again.
    if (std::uintmax_t size = fs::file_size(file, ec); !ec && size > kSmallJsonLimits.maxBytes) {
        Log::Warning(Str("save file ", file.string(), ": refused: ", size, " bytes, more than 1 MiB"));
        out.state = FileState::Broken;
        return out;
    }
    Result<std::string> text = ReadTextWithin(file, kSmallJsonLimits.maxBytes);
    if (!text) {
        Log::Warning(Str("save file ", text.error()));
        out.state = FileState::Unreadable;
        return out;
    }
    out.state = FileState::Object;
    if (text.value().empty()) return out;
    Result<Json> parsed = ParseJsonWithin(text.value(), kSmallJsonLimits);
    if (!parsed || !parsed.value().is_object()) {
        Log::Warning(Str("save file ", file.string(), ": ", parsed ? "not a JSON object" : parsed.error()));
        out.state = FileState::Broken;
        return out;
    }
    out.members = std::move(parsed.value());
    return out;
}

void SetAside(const fs::path& file) {
    Result<fs::path> bad = KeepAside(file, true);
    if (!bad) Log::Warning(Str("save file ", file.string(), " is unusable and cannot be moved aside: ", bad.error()));
    else Log::Warning(Str("save file ", file.string(), " is unusable; kept as ", bad.value().string(),
                          ", writing a fresh one"));
}

// The sensitivity the look control and the settings panel can work with: finite, within the panel's range.
// A value outside it is replaced in memory too, so that memory and file agree.
float UsableSensitivity(double value, std::string_view from) {
    if (!std::isfinite(value)) {
        float kept = std::isfinite(VariblesGlobal::Sensitivity) ? UsableSensitivity(VariblesGlobal::Sensitivity, "in memory")
                                                                : SaveLoadG::kDefaultSensitivity;
        Log::Warning(Str("save file: Sensitivity ", from, " is not a finite number; using ", kept));
        return kept;
    }
    // Compared as the float it is stored as: the file's "0.05" is the panel's 0.05f, not below it.
    const bool beyondFloat = std::fabs(value) > std::numeric_limits<float>::max();
    const float f = beyondFloat ? (value > 0 ? SaveLoadG::kMaxSensitivity : SaveLoadG::kMinSensitivity)
                                : static_cast<float>(value);
    const float clamped = std::clamp(f, SaveLoadG::kMinSensitivity, SaveLoadG::kMaxSensitivity);
    if (beyondFloat || clamped != f)
        Log::Warning(Str("save file: Sensitivity ", from, " is outside ", SaveLoadG::kMinSensitivity, "..",
                         SaveLoadG::kMaxSensitivity, "; using ", clamped));
    return clamped;
}

std::string FloatText(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, end);
}

std::string MemberText(std::string_view key) {
    using V = VariblesGlobal;
    if (key == "Sensitivity") return FloatText(V::Sensitivity);
    if (key == "Level") return std::to_string(V::Level);
    if (key == "Achievement1") return std::to_string(V::Achievement1);
    if (key == "Achievement2") return std::to_string(V::Achievement2);
    if (key == "Achievement3") return std::to_string(V::Achievement3);
    return std::to_string(V::Achievement4);
}

bool IsOwnMember(std::string_view key) {
    for (const char* m : kMembers)
        if (key == m) return true;
    return false;
}

// A member as text, the way the loader reads it: strings as they stand, anything else as written in JSON.
std::string AsText(const Json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

template <class N>
std::optional<N> Number(const std::string& text) {
    N n{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, n);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return n;
}
// A number of any size: beyond the double range it reads as infinity (which the caller refuses) or as 0.
std::optional<double> WideNumber(const std::string& text) {
    double d = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, d);
    if (ptr != end || text.empty()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) return std::strtod(text.c_str(), nullptr);  // ±HUGE_VAL or ~0
    if (ec != std::errc()) return std::nullopt;
    return d;
}
}  // namespace

fs::path SaveLoadG::FilePath() { return Application::persistentDataPath() / "saves" / "save.txt.json"; }

void SaveLoadG::SaveData() {
    const fs::path file = FilePath();
    SaveFile save = Read(file);
    if (save.state == FileState::Unreadable) return;
    if (save.state == FileState::Broken) {
        SetAside(file);
        save.members = Json::object();
    }
    for (const char* m : kMembers)
        if (!save.members.contains(m)) save.members[m] = nullptr;  // appended; existing ones keep their place
    VariblesGlobal::Sensitivity = UsableSensitivity(VariblesGlobal::Sensitivity, "in memory");

    std::string text = "{";
    try {
        for (auto it = save.members.begin(); it != save.members.end(); ++it) {
            if (text.size() > 1) text += ',';
            text += Json(it.key()).dump();
            text += ':';
            text += IsOwnMember(it.key()) ? MemberText(it.key()) : it.value().dump();
        }
    } catch (const Json::exception& e) {
        Log::Warning(Str("save file ", file.string(), ": not saved: ", e.what()));
        return;
    }
    text += '}';
    if (Result<void> written = WriteFileAtomically(file, text); !written)
        Log::Warning(Str("save file not written: ", written.error()));
}

void SaveLoadG::LoadData() {
    const fs::path file = FilePath();
    // A game killed while it saved leaves its temporary file; no one else writes here (the folder's lock).
    if (int stale = RemoveStaleTemporaries(file); stale > 0)
        Log::Info(Str("save file ", file.string(), ": removed ", stale, " unfinished save(s) of an earlier run"));
    SaveFile save = Read(file);
    if (save.state == FileState::Missing || save.state == FileState::Unreadable) return;
    if (save.state == FileState::Broken) {
        SetAside(file);
        SaveData();  // a fresh file from the values in memory
        return;
    }
    using V = VariblesGlobal;
    for (const char* m : kMembers) {
        auto it = save.members.find(m);
        if (it == save.members.end()) return;
        const std::string text = AsText(*it);
        if (std::string_view(m) == "Sensitivity") {
            // Read wide, so "1e39", "inf" and "nan" are numbers to refuse rather than text that ends the load.
            std::optional<double> d = WideNumber(text);
            if (!d) return;
            V::Sensitivity = UsableSensitivity(*d, Str("\"", Abbreviate(text, 24), "\""));
            continue;
        }
        std::optional<int> n = Number<int>(text);
        if (!n) return;
        if (std::string_view(m) == "Level") V::Level = *n;
        else if (std::string_view(m) == "Achievement1") V::Achievement1 = *n;
        else if (std::string_view(m) == "Achievement2") V::Achievement2 = *n;
        else if (std::string_view(m) == "Achievement3") V::Achievement3 = *n;
        else V::Achievement4 = *n;
    }
    SaveData();
}

void SaveLoadG::Start() {
    std::error_code ec;
    if (fs::exists(FilePath(), ec)) LoadData();
    else SaveData();
}

void SaveLoadG::Register() {
    static const bool done = [] {
        Registry::Instance()
            .Add<SaveLoadG>("SaveLoadG")
            .StaticAction("SaveData", &SaveLoadG::SaveData)
            .StaticAction("LoadData", &SaveLoadG::LoadData);
        return true;
    }();
    (void)done;
}

}  // namespace hush
