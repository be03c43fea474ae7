#pragma once
// The publisher screens' own texts, Chinese or English, from the resource "My/lang" (assets/lang/My/lang):
// one line per key, "key=Chinese=English", further "=" fields ignored, "@@" in a text for a line break.
// A line with fewer than three fields or a key seen before is logged as an error naming the line and
// skipped; the other lines load. One manager serves the process; its language follows the preference
// "lang" at first use and whenever it is changed through setLang.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace hush {

class LocalizationManager {
public:
    // The manager, loading the resource on first use (from the running engine's assets folder).
    static LocalizationManager& GetInstance();
    // Forgets the manager; the next GetInstance loads the resource again (a new assets folder in tests).
    static void Reset();

    // "zh" or "en".
    const std::string& language() const { return language_; }
    // Sets the language and stores it under "lang".
    void setLang(const std::string& lan);
    // The text of `key` in the current language; empty when the key is missing.
    const std::string& GetValue(std::string_view key) const;
    bool HasKey(std::string_view key) const { return zh_.find(key) != zh_.end(); }

    // Reads resource text into the dictionaries; `source` names it in errors. Returns the error lines.
    std::vector<std::string> Parse(std::string_view text, std::string_view source);

private:
    LocalizationManager() = default;
    std::string language_ = "zh";
    std::map<std::string, std::string, std::less<>> zh_;
    std::map<std::string, std::string, std::less<>> en_;
};

}  // namespace hush
