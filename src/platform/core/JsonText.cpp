/*
 * Loads and parses JSON under fixed limits, giving failures as error values with a readable
 * message. ReadTextWithin bounds the bytes taken from disk; ParseJsonWithin checks size and
 * nesting before the parser builds anything, then maps parser exceptions to a line and column. The
 * UTF-8 check stands apart and is not called by either of them.
 */
#include "platform/core/JsonText.h"

#include <cstdint>
#include <fstream>
#include <system_error>

#include "platform/core/JsonLocation.h"
#include "platform/core/Log.h"

namespace hush {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {
// Uses a larger unit only when it divides exactly: 2048 is "2 KiB", but 1536 stays "1536 bytes".
std::string SizeText(std::size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return Str(bytes >> 20, " MiB");
    if (bytes >= 1024 && bytes % 1024 == 0) return Str(bytes >> 10, " KiB");
    return Str(bytes, " bytes");
}
}  // namespace

Result<std::string> ReadTextWithin(const fs::path& file, std::size_t maxBytes) {
    std::error_code ec;
    fs::file_status st = fs::status(file, ec);
    if (ec || !fs::exists(st)) return Error{file.string() + ": cannot be read: no such file"};
    if (!fs::is_regular_file(st)) return Error{file.string() + ": cannot be read: not a regular file"};
    std::uintmax_t size = fs::file_size(file, ec);
    if (ec) return Error{file.string() + ": cannot be read: " + ec.message()};
    if (size > maxBytes)
        return Error{Str(file.string(), ": refused: ", size, " bytes, more than the ", SizeText(maxBytes), " allowed")};
    std::ifstream in(file, std::ios::binary);
    if (!in) return Error{file.string() + ": cannot be read"};
    // Read up to one byte past the limit: a file that grew since its size was taken is still refused.
    std::string text;
    char buf[65536];
    while (in && text.size() <= maxBytes) {
        in.read(buf, static_cast<std::streamsize>(sizeof buf));
        // The last read usually comes up short and ends the loop, yet its bytes count, so gcount
        // is appended rather than the buffer size.
        text.append(buf, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) return Error{file.string() + ": cannot be read"};
    if (text.size() > maxBytes)
        return Error{Str(file.string(), ": refused: more than the ", SizeText(maxBytes), " allowed")};
    return text;
}

// Returns the offset of the first bracket that goes too deep: for "[[1]]" with maxDepth 1, that is
// 1. Brackets inside strings are ignored.
std::size_t FindExcessNesting(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

Result<Json> ParseJsonWithin(std::string_view text, const JsonLimits& limits, JsonParseError* error) {
    auto fail = [&](std::size_t offset, std::string what) -> Result<Json> {
        TextPosition p = PositionOfOffset(text, offset);
        std::string message = Str("line ", p.line, ", column ", p.column, ": ", what);
        // Moves what away, so the message has to be built first.
        if (error) *error = {offset, std::move(what)};
        return Error{std::move(message)};
    };
    if (text.size() > limits.maxBytes)
        return fail(limits.maxBytes, Str("refused: more than the ", SizeText(limits.maxBytes), " allowed"));
    if (std::size_t at = FindExcessNesting(text, limits.maxDepth); at != std::string_view::npos)
        return fail(at, Str("refused: nested deeper than ", limits.maxDepth, " levels"));
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        // nlohmann prefixes its own location; keep only the explanation.
        if (auto colon = what.rfind(": "); colon != std::string::npos) what = what.substr(colon + 2);
        // The parser counts bytes from 1, while offsets here start at 0; a byte of 0 is kept at
        // the start of the text.
        return fail(e.byte > 0 ? e.byte - 1 : 0, "syntax error: " + what);
    } catch (const Json::exception& e) {
        // A number beyond the range of a double ("1e400"): nlohmann names the token but not where it is.
        std::string what = e.what();
        if (auto close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
        std::size_t offset = 0;
        if (auto q = what.find('\''); q != std::string::npos) {
            std::string token = what.substr(q + 1, what.rfind('\'') - q - 1);
            if (std::size_t at = text.find(token); !token.empty() && at != std::string_view::npos) offset = at;
        }
        return fail(offset, what);
    }
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t n = 0;
        unsigned cp = 0;
        // The lead byte sets how many bytes follow and which of its bits count. C0 and C1 could
        // only begin overlong forms, and F5 upwards would exceed 10FFFF.
        if (c >= 0xC2 && c <= 0xDF) n = 1, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF) n = 2, cp = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4) n = 3, cp = c & 0x07;
        else return false;
        for (std::size_t k = 1; k <= n; ++k) {
            if (i + k >= text.size()) return false;
            unsigned char d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Lead bytes alone do not exclude every bad form: E0 80 80 decodes to 0, too small for
        // three bytes, and ED A0 80 to D800, a surrogate. Two-byte forms need no minimum check, as
        // C2 already starts at 80.
        if ((n == 2 && cp < 0x800) || (n == 3 && cp < 0x10000) || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

}  // namespace hush
