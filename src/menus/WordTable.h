#pragma once
// Small tables of words in the seven languages the game speaks, for the texts the text table does not
// hold (menu labels, the desktop's settings, captions): a row a word, a column a language.
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace hush {

inline constexpr std::array<std::string_view, 7> kWordLanguages = {"English", "Chinese", "Russian", "German",
                                                                   "Turkish", "Spanish", "Japanese"};

struct WordRow {
    std::string_view word;
    std::array<std::string_view, 7> text;  // in kWordLanguages order
};

// The column of a language set's name; English's for any other language.
inline std::size_t WordColumn(std::string_view language) {
    for (std::size_t i = 0; i < kWordLanguages.size(); ++i)
        if (kWordLanguages[i] == language) return i;
    return 0;
}

// The row of `word`, or nullptr.
inline const WordRow* FindWordRow(std::span<const WordRow> rows, std::string_view word) {
    for (const WordRow& r : rows)
        if (r.word == word) return &r;
    return nullptr;
}

}  // namespace hush
