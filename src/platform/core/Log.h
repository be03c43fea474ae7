#pragma once
// The engine log. Every line goes to stderr (unless muted) and into an in-memory capture that tests and
// scenario files read. Game diagnostics ("111", host calls) are Info; broken game state is Warning or Error.
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace hush {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    std::uint64_t sequence;
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Write(LogLevel level, std::string_view text);
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Captured lines since the process start or the last Clear(), the latest several thousand of them.
    static const std::vector<LogEntry>& Entries();
    static void Clear();
    // Echo to stderr; on by default, tests switch it off to keep their output readable.
    static void SetEcho(bool echo);
    static std::uint64_t NextSequence();
};

// Joins its arguments with operator<< — for building log lines and messages.
template <class... Args>
std::string Str(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

// `text` cut to at most `max` bytes (on a UTF-8 boundary) with "..." appended when cut, for messages that
// echo a name or value from a file or the command line. Control characters are shown escaped ("\n",
// "\x01"), so an echoed value can never break a message over lines.
std::string Abbreviate(std::string_view text, std::size_t max = 64);

}  // namespace hush
