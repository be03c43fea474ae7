#include "platform/app/Preferences.h"

#include <charconv>
#include <cstdlib>

#include "platform/app/AtomicFile.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace hush {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

Preferences& Preferences::Global() {
    static Preferences prefs;
    return prefs;
}

void Preferences::Open(fs::path file) {
    file_ = std::move(file);
    values_ = Json::object();
    std::error_code ec;
    if (!fs::exists(file_, ec)) return;
    Result<std::string> text = Assets::ReadText(file_);
    std::string problem;
    if (!text) {
        problem = text.error();
    } else {
        try {
            Json parsed = Json::parse(text.value());
            if (!parsed.is_object()) problem = "not a JSON object";
            for (auto it = parsed.begin(); problem.empty() && it != parsed.end(); ++it)
                if (!it->is_number() && !it->is_string()) problem = "value of \"" + it.key() + "\" is not a number or a string";
            if (problem.empty()) values_ = std::move(parsed);
        } catch (const Json::parse_error& e) {
            problem = e.what();
        }
    }
    if (problem.empty()) return;
    fs::path aside = file_;
    aside += ".bad";
    fs::rename(file_, aside, ec);
    Log::Error(Str("preferences ", file_.string(), " are unreadable (", problem, "); kept as ", aside.string(),
                   ", starting with empty preferences"));
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_number_float() ? it->get<float>() : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) {
    values_[std::string(key)] = value;
    Save();
}

void Preferences::SetFloat(std::string_view key, float value) {
    // Through the float's shortest text, so 0.4f is stored as 0.4 and not 0.4000000059604645.
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    values_[std::string(key)] = ec == std::errc() ? std::strtod(std::string(buf, end).c_str(), nullptr) : 0.0;
    Save();
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
    Save();
}

bool Preferences::HasKey(std::string_view key) const { return values_.contains(key); }

void Preferences::DeleteKey(std::string_view key) {
    if (!values_.contains(key)) return;
    values_.erase(std::string(key));
    Save();
}

void Preferences::DeleteAll() {
    values_ = Json::object();
    Save();
}

void Preferences::Save() const {
    if (file_.empty()) return;
    Result<void> r = WriteFileAtomically(file_, values_.dump(2) + "\n");
    if (!r) Log::Error("preferences not saved: " + r.error());
}

}  // namespace hush
