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

}  // namespace hush
