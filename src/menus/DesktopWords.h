#pragma once
// The words of the pause menu, the desktop settings and the captions, in the seven languages. The text
// table holds none of them; like the menu words they follow MenuLabel::CurrentLanguage().
#include <string_view>
#include <vector>

namespace hush {

// The word in a language set's name ("English" ... "Japanese"); English for any other language, the key
// itself for an unknown word (so a missing entry shows, never an empty control).
std::string_view DesktopWord(std::string_view word, std::string_view language);
bool IsDesktopWord(std::string_view word);
const std::vector<std::string_view>& DesktopWordKeys();

}  // namespace hush
