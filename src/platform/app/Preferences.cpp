/*
 * Keeps settings as one JSON object in memory and copies it to a file after changes. Open replaces
 * whatever is in memory, so it has to run before the first change that is meant to last; until it
 * has set a path, Save does nothing. Loading lets in just the kinds of value the getters can
 * return, which is why the getters test the type but not the range. The setters check their input,
 * change the object and then rewrite the whole file through Save.
 */
#include "platform/app/Preferences.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include "platform/app/AtomicFile.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"

namespace hush {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

Preferences& Preferences::Global() {
    static Preferences prefs;
    return prefs;
}

namespace {
// The kinds of value the store holds; anything else in the file is dropped by name.
std::string ProblemWith(const Json& v) {
    // An empty result means the value may stay; otherwise the text is the reason put in the log.
    if (v.is_string()) return {};
    if (v.is_number_float()) {
        double d = v.get<double>();
        // GetFloat narrows to float, so a double such as 1e39, which no float can hold, is refused
        // here.
        return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max() ? "" : "a number outside the float range";
    }
    // The parser types non-negative integers as unsigned, and is_number_integer is true for those
    // too, so this test must come first. Read as a signed number, 18446744073709551615 would turn
    // into -1 and pass; here even 2147483648 is refused.
    if (v.is_number_unsigned())
        return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()) ? "" : "a number outside the int range";
    if (v.is_number_integer()) {
        std::int64_t n = v.get<std::int64_t>();
        return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max() ? "" : "a number outside the int range";
    }
    return Str("a ", v.type_name(), ", not a number or a string");
}
}  // namespace

void Preferences::Open(fs::path file) {
    file_ = std::move(file);
    values_ = Json::object();
    // A game killed while it wrote leaves its temporary file; no one else writes here (the folder's lock).
    if (int stale = RemoveStaleTemporaries(file_); stale > 0)
        Log::Info(Str("preferences ", file_.string(), ": removed ", stale, " unfinished write(s) of an earlier run"));
    std::error_code ec;
    // symlink_status does not follow links, so a link with a missing target counts as present and
    // goes on to the read, instead of passing for a first start.
    if (!fs::exists(fs::symlink_status(file_, ec))) return;
    std::string problem;
    Json parsed;
    if (Result<std::string> text = ReadTextWithin(file_, kSmallJsonLimits.maxBytes); !text) {
        problem = text.error();
    } else if (Result<Json> doc = ParseJsonWithin(text.value(), kSmallJsonLimits); !doc) {
        problem = doc.error();
    } else if (!doc.value().is_object()) {
        problem = "not a JSON object";
    } else {
        parsed = std::move(doc.value());
    }
    if (!problem.empty()) {
        Result<fs::path> aside = KeepAside(file_, true);
        Log::Error(Str("preferences ", file_.string(), " are unusable (", problem, "); ",
                       aside ? "kept as " + aside.value().string() : aside.error(), ", starting with empty preferences"));
        // values_ is still the empty object set at the top, and nothing is written until the next
        // change.
        return;
    }
    std::vector<std::string> dropped;
    // Keys are gathered first and erased afterwards, because erasing inside the loop would
    // invalidate the iterator.
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        if (std::string why = ProblemWith(it.value()); !why.empty()) {
            Log::Error(Str("preferences ", file_.string(), ": \"", Abbreviate(it.key()), "\" dropped: ", why));
            dropped.push_back(it.key());
        }
    }
    for (const std::string& key : dropped) parsed.erase(key);
    values_ = std::move(parsed);
    if (dropped.empty()) return;
    Result<fs::path> aside = KeepAside(file_, false);
    if (aside) Log::Warning(Str("preferences ", file_.string(), ": the original is kept as ", aside.value().string()));
    else Log::Error(aside.error());
    // Written at once, after the original was put aside, so the next start finds a file without
    // the dropped keys and does not report them again.
    Save();
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_number_integer() ? it->get<int>() : fallback;  // in range: checked on load
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    // An integer is not converted: a key stored as 3 gives the fallback here, while one stored as
    // 3.0 is read.
    return it != values_.end() && it->is_number_float() ? it->get<float>() : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

bool Preferences::Settable(std::string_view key) const {
    if (IsValidUtf8(key)) return true;
    Log::Error(Str("preferences: a key that is not valid UTF-8 (\"", Abbreviate(key), "\") is not set"));
    return false;
}

void Preferences::SetInt(std::string_view key, int value) {
    if (!Settable(key)) return;
    values_[std::string(key)] = value;
    Save();
}

void Preferences::SetFloat(std::string_view key, float value) {
    if (!Settable(key)) return;
    if (!std::isfinite(value)) {
        Log::Error(Str("preferences: \"", key, "\" not set: ", value, " is not a finite number"));
        return;
    }
    // Through the float's shortest text, so 0.4f is stored as 0.4 and not 0.4000000059604645.
    char buf[32];
    // to_chars writes no terminating zero, hence the string built from buf to end before strtod.
    // The result is a double even for 1.0f, so the file gets 1.0 and the value is still a float
    // after reloading.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    values_[std::string(key)] = ec == std::errc() ? std::strtod(std::string(buf, end).c_str(), nullptr) : 0.0;
    Save();
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    if (!Settable(key)) return;
    if (!IsValidUtf8(value)) {
        Log::Error(Str("preferences: \"", Abbreviate(key), "\" not set: the value is not valid UTF-8"));
        return;
    }
    values_[std::string(key)] = std::string(value);
    Save();
}

bool Preferences::HasKey(std::string_view key) const { return values_.contains(key); }

void Preferences::DeleteKey(std::string_view key) {
    // An absent key returns early, which spares a rewrite of the file.
    if (!values_.contains(key)) return;
    values_.erase(std::string(key));
    Save();
}

void Preferences::DeleteAll() {
    values_ = Json::object();
    Save();
}

// A failed write is logged and the change stays in memory; as the whole object is written each
// time, the next successful save includes it.
void Preferences::Save() const {
    if (file_.empty()) return;
    // Keys are checked like values, but a stray invalid byte must never abort the game in the writer.
    Result<void> r = WriteFileAtomically(file_, values_.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
    if (!r) Log::Error("preferences not saved: " + r.error());
}

}  // namespace hush
