#include "menus/SaveLoadG.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/app/Application.h"
#include "platform/app/AtomicFile.h"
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
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    if (in.is_open() && !fs::is_directory(file, ec)) text << in.rdbuf();
    if (!in.is_open() || fs::is_directory(file, ec) || in.bad()) {
        Log::Warning(Str("save file ", file.string(), ": cannot be read"));
        out.state = FileState::Unreadable;
        return out;
    }
    out.state = FileState::Object;
    const std::string content = text.str();
    if (content.empty()) return out;
    Json parsed = Json::parse(content, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        out.state = FileState::Broken;
        return out;
    }
    out.members = std::move(parsed);
    return out;
}

void SetAside(const fs::path& file) {
    fs::path bad = file;
    bad += ".bad";
    std::error_code ec;
    fs::rename(file, bad, ec);
    if (ec) Log::Warning(Str("save file ", file.string(), " is not a JSON object and cannot be moved aside: ", ec.message()));
    else Log::Warning(Str("save file ", file.string(), " is not a JSON object; kept as ", bad.string(),
                          ", writing a fresh one"));
}

std::string FloatText(float value) {
    if (!std::isfinite(value)) {
        Log::Warning(Str("save file: Sensitivity is not a number; saving the default 0.4"));
        value = 0.4f;
    }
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
    SaveFile save = Read(file);
    if (save.state == FileState::Missing || save.state == FileState::Unreadable) return;
    if (save.state == FileState::Broken) {
        SaveData();  // sets the broken file aside and writes the values in memory
        return;
    }
    using V = VariblesGlobal;
    for (const char* m : kMembers) {
        auto it = save.members.find(m);
        if (it == save.members.end()) return;
        const std::string text = AsText(*it);
        if (std::string_view(m) == "Sensitivity") {
            std::optional<float> f = Number<float>(text);
            if (!f) return;
            V::Sensitivity = *f;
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
