#pragma once
// The base language on first use: while the preference "lang" is absent it becomes "en" when the host's
// channel is "overseas", else "zh". The game's start-up and the text table (before it reads "lang") apply
// it, so whichever scene runs first shows its texts on a fresh install; the publisher's start-up notice and
// localization manager follow the same rule.
#include <string>

namespace hush {

class Constant;

// Stores "lang" when it is absent, asking `bridge` for the channel; returns what "lang" holds afterwards.
std::string SetLangOnFirstUse(Constant& bridge);
// As above with the registered bridge; before it has woken, the running scene's bridge; with no bridge at all,
// one made for the question (which asks the host, or gives the bridge's default channel without one).
std::string SetLangOnFirstUse();

}  // namespace hush
