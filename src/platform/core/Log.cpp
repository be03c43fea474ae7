#include "platform/core/Log.h"

#include <cstdio>

namespace hush {
namespace {
struct LogState {
    std::vector<LogEntry> entries;
    std::uint64_t next = 1;
    bool echo = true;
};
LogState& State() {
    static LogState s;
    return s;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    s.entries.push_back({s.next++, level, std::string(text)});
    if (s.echo) std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

const std::vector<LogEntry>& Log::Entries() { return State().entries; }
void Log::Clear() { State().entries.clear(); }
void Log::SetEcho(bool echo) { State().echo = echo; }
std::uint64_t Log::NextSequence() { return State().next; }

std::string Abbreviate(std::string_view text, std::size_t max) {
    if (text.size() <= max) return std::string(text);
    std::size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return Str(text.substr(0, cut), "...");
}

}  // namespace hush
