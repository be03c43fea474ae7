/*
 * Builds the single text manager on first use, fills two dictionaries from a line-based resource
 * and looks texts up in the one for the current language. GetInstance loads the file first and
 * then settles the language from the preference, storing a default when there is none. An
 * unreadable file or a bad line is logged and the manager still works. References to the language
 * or to a found text point into the manager, so they do not survive Reset.
 */
#include "publisher/LocalizationManager.h"

#include <memory>

#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/app/Preferences.h"
#include "publisher/Constant.h"

namespace hush {

namespace {
std::unique_ptr<LocalizationManager> g_instance;
const std::string kNoText;
constexpr const char* kResource = "My/lang";
}  // namespace

LocalizationManager& LocalizationManager::GetInstance() {
    if (g_instance) return *g_instance;
    // std::make_unique cannot reach the private constructor, hence the plain new.
    g_instance.reset(new LocalizationManager());
    LocalizationManager& m = *g_instance;
    const std::filesystem::path root = Engine::HasCurrent() ? Engine::Current().assets().root() : Assets::DefaultRoot();
    const std::filesystem::path file = root / "lang" / kResource;
    if (Result<std::string> text = Assets::ReadText(file); text) {
        for (const std::string& e : m.Parse(text.value(), file.string())) Log::Error(e);
    } else {
        Log::Error(Str("localization: no resource \"", kResource, "\" (", text.error(), "); the publisher screens show no texts"));
    }
    // Only a missing preference is filled in; a language stored before by Health or setLang stays.
    if (!PlayerPrefs::HasKey("lang")) {
        const bool overseas = Constant::instance && Constant::instance->getChannel() == "overseas";
        PlayerPrefs::SetString("lang", overseas ? "en" : "zh");
    }
    // Each stored value other than "en" counts as "zh".
    m.language_ = PlayerPrefs::GetString("lang") == "en" ? "en" : "zh";
    return m;
}

void LocalizationManager::Reset() { g_instance.reset(); }

void LocalizationManager::setLang(const std::string& lan) {
    language_ = lan;
    PlayerPrefs::SetString("lang", lan);
}

const std::string& LocalizationManager::GetValue(std::string_view key) const {
    const auto& dict = language_ == "zh" ? zh_ : en_;
    auto it = dict.find(key);
    // kNoText has static storage, so the returned reference stays valid for a missing key as well.
    return it == dict.end() ? kNoText : it->second;
}

std::vector<std::string> LocalizationManager::Parse(std::string_view text, std::string_view source) {
    std::vector<std::string> errors;
    std::map<std::string, int, std::less<>> firstLine;
    int number = 0;
    size_t start = 0;
    // The <= also admits the empty piece after a last line feed. For "a\n" the second round starts
    // at 2, the size of the text, finds an empty line and moves start to 3, which ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;  // blank lines (and the one after the last line feed) hold nothing
        std::vector<std::string_view> fields;
        // Splits at each "=" and keeps empty fields. "a==b" gives "a", "" and "b" and is accepted
        // with an empty Chinese text, while "a=b" gives two fields and is refused below.
        for (size_t f = 0;;) {
            size_t eq = line.find('=', f);
            fields.push_back(line.substr(f, eq == std::string_view::npos ? std::string_view::npos : eq - f));
            if (eq == std::string_view::npos) break;
            f = eq + 1;
        }
        if (fields.size() < 3) {
            errors.push_back(Str(source, ":", number, ": \"", line, "\" has ", fields.size(),
                                 fields.size() == 1 ? " field" : " fields", ", needs key=Chinese=English"));
            continue;
        }
        if (fields[0].empty()) {
            errors.push_back(Str(source, ":", number, ": \"", line, "\" has an empty key"));
            continue;
        }
        // The first definition wins within one call. firstLine is local, so a later Parse call
        // replaces texts loaded by an earlier one.
        if (auto seen = firstLine.find(fields[0]); seen != firstLine.end()) {
            errors.push_back(Str(source, ":", number, ": key \"", fields[0], "\" is already defined on line ", seen->second,
                                 "; this line is ignored"));
            continue;
        }
        firstLine.emplace(std::string(fields[0]), number);
        // Both dictionaries receive the same keys, which is why HasKey can look in zh_ alone.
        zh_[std::string(fields[0])] = std::string(fields[1]);
        en_[std::string(fields[0])] = std::string(fields[2]);
    }
    return errors;
}

}  // namespace hush
