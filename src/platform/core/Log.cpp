#include "platform/core/Log.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

namespace hush {
namespace {
// The capture keeps the latest lines: when full, the older half goes. The texts of lines that went keep
// their buffers for the next lines, so a game that logs as it plays neither grows nor allocates.
constexpr std::size_t kKept = 8192;
constexpr std::size_t kLineRoom = 128;
struct LogState {
    LogState() {
        entries.reserve(kKept);
        // Every line's buffer made up front (about 1 MiB): even a game that logs every frame from its start
        // allocates nothing for it.
        spare.resize(kKept);
        for (std::string& line : spare) line.reserve(kLineRoom);
    }
    std::vector<LogEntry> entries;
    std::vector<std::string> spare;  // entries.size() + spare.size() <= kKept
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
    if (s.entries.size() >= kKept) {
        const auto half = s.entries.begin() + static_cast<std::ptrdiff_t>(kKept / 2);
        for (auto it = s.entries.begin(); it != half; ++it) s.spare.push_back(std::move(it->text));
        s.entries.erase(s.entries.begin(), half);
    }
    std::string line;
    if (!s.spare.empty()) {
        line = std::move(s.spare.back());
        s.spare.pop_back();
    }
    // Room for a usual line, so that whichever spare buffer a line gets it fits.
    if (const std::size_t room = std::max(text.size(), kLineRoom); line.capacity() < room) line.reserve(room);
    line.assign(text);
    s.entries.push_back({s.next++, level, std::move(line)});
    if (s.echo) std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

const std::vector<LogEntry>& Log::Entries() { return State().entries; }
void Log::Clear() {
    LogState& s = State();
    for (LogEntry& e : s.entries)
        if (s.spare.size() < kKept) s.spare.push_back(std::move(e.text));
    s.entries.clear();
}
void Log::SetEcho(bool echo) { State().echo = echo; }
std::uint64_t Log::NextSequence() { return State().next; }

std::string Abbreviate(std::string_view text, std::size_t max) {
    std::string out;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // A whole UTF-8 sequence or a whole escape fits, or the text is cut before it.
        std::size_t len = 1;
        if (c >= 0xC0) while (i + len < text.size() && (static_cast<unsigned char>(text[i + len]) & 0xC0) == 0x80) ++len;
        std::string piece;
        if (c == '\n') piece = "\\n";
        else if (c == '\r') piece = "\\r";
        else if (c == '\t') piece = "\\t";
        else if (c < 0x20 || c == 0x7F) {
            static constexpr char kHex[] = "0123456789abcdef";
            piece = {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
        } else piece.assign(text.substr(i, len));
        if (out.size() + piece.size() > max) break;
        out += piece;
        i += len - 1;
    }
    if (i < text.size()) out += "...";
    return out;
}

}  // namespace hush
