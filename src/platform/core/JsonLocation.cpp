/*
 * Turns a path of keys and indices into a line and column by scanning the raw text, without
 * building a document. LocateJsonValue descends one token at a time, using Walker to skip the
 * members or elements before the wanted one, and PositionOfOffset converts the final offset.
 * Offsets may run past the end on truncated text, so the scanning loops test bounds before
 * reading.
 */
#include "platform/core/JsonLocation.h"

#include <cctype>

namespace hush {

TextPosition PositionOfOffset(std::string_view text, size_t offset) {
    TextPosition p;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++p.line;
            p.column = 1;
        } else {
            ++p.column;
        }
    }
    return p;
}

namespace {

class Walker {
public:
    explicit Walker(std::string_view t) : text_(t) {}

    size_t SkipSpace(size_t i) const {
        while (i < text_.size() && std::isspace(static_cast<unsigned char>(text_[i]))) ++i;
        return i;
    }
    // Returns the offset just past the string starting at i (which is a quote); fills its raw content.
    size_t SkipString(size_t i, std::string* raw) const {
        size_t j = i + 1;
        while (j < text_.size() && text_[j] != '"') {
            // Steps over the escaped character too, so \" does not end the string.
            if (text_[j] == '\\') ++j;
            ++j;
        }
        if (raw) *raw = std::string(text_.substr(i + 1, j - i - 1));
        return j + 1;
    }
    size_t SkipValue(size_t i) const {
        i = SkipSpace(i);
        if (i >= text_.size()) return i;
        char c = text_[i];
        if (c == '"') return SkipString(i, nullptr);
        if (c == '{' || c == '[') {
            // One depth serves both bracket kinds, and strings are skipped whole so brackets
            // inside them do not count. In {"a":[1]} it goes 1, 2, 1, 0.
            int depth = 0;
            while (i < text_.size()) {
                char d = text_[i];
                if (d == '"') {
                    i = SkipString(i, nullptr);
                    continue;
                }
                if (d == '{' || d == '[') ++depth;
                if (d == '}' || d == ']') {
                    if (--depth == 0) return i + 1;
                }
                ++i;
            }
            return i;
        }
        while (i < text_.size() && text_[i] != ',' && text_[i] != '}' && text_[i] != ']' &&
               !std::isspace(static_cast<unsigned char>(text_[i])))
            ++i;
        return i;
    }
    // Offset of the member value `key` inside the object at i, or npos.
    size_t Member(size_t i, const std::string& key) const {
        i = SkipSpace(i) + 1;
        while (i < text_.size()) {
            i = SkipSpace(i);
            if (i >= text_.size() || text_[i] == '}') return std::string_view::npos;
            if (text_[i] == ',') {
                ++i;
                continue;
            }
            std::string name;
            i = SkipString(i, &name);
            i = SkipSpace(i);
            if (i < text_.size() && text_[i] == ':') ++i;
            size_t value = SkipSpace(i);
            if (name == key) return value;
            i = SkipValue(value);
        }
        return std::string_view::npos;
    }
    // Counts from zero: in [10, 20], index 1 skips 10 and its comma and returns offset 5.
    size_t Element(size_t i, size_t index) const {
        i = SkipSpace(i) + 1;
        for (size_t n = 0; i < text_.size(); ++n) {
            i = SkipSpace(i);
            if (i >= text_.size() || text_[i] == ']') return std::string_view::npos;
            if (n == index) return i;
            i = SkipValue(i);
            i = SkipSpace(i);
            if (i < text_.size() && text_[i] == ',') ++i;
        }
        return std::string_view::npos;
    }
    char At(size_t i) const { return i < text_.size() ? text_[i] : '\0'; }

private:
    std::string_view text_;
};

}  // namespace

TextPosition LocateJsonValue(std::string_view text, const std::vector<std::string>& path) {
    Walker w(text);
    size_t at = w.SkipSpace(0);
    for (const std::string& token : path) {
        size_t next = std::string_view::npos;
        if (w.At(at) == '{') {
            next = w.Member(at, token);
        } else if (w.At(at) == '[') {
            // std::stoul throws on text without digits, so an empty or non-digit token counts as
            // not found.
            bool numeric = !token.empty();
            for (char c : token) numeric = numeric && std::isdigit(static_cast<unsigned char>(c));
            if (numeric) next = w.Element(at, std::stoul(token));
        }
        // at still holds the last value reached: path "a", "5" in {"a":[1]} stops at the array,
        // column 6.
        if (next == std::string_view::npos) break;
        at = next;
    }
    return PositionOfOffset(text, at);
}

}  // namespace hush
