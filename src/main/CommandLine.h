#pragma once
// The `hush` command line. Flags override saved settings.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace hush {

struct LaunchOptions {
    bool help = false;
    bool version = false;
    std::string scene;              // --scene: start here instead of the start-up chain
    bool headless = false;          // no window, no audio device, fixed 1/60 s frames
    std::string script;             // --script: run a scenario file (implies headless)
    bool watch = false;             // --watch: with --script, show the run in a window at real speed
    std::optional<unsigned> seed;   // --seed
    std::string dataDir;            // --data-dir
    std::string language;           // --language: stands in for the system language
    std::string screenshot;         // --screenshot FILE
    std::optional<int> frames;      // --frames N
    std::optional<bool> fullscreen; // --fullscreen / --windowed
    std::optional<int> width, height;
    // Stand-in host of the publisher's shell (see README): "--host-channel overseas" and friends.
    std::vector<std::pair<std::string, std::string>> hostOptions;
    // --present-url: the present icon's probe page ("" for none); scenario runs probe nothing unless given.
    std::optional<std::string> presentUrl;
};

// Parses argv; an unknown flag or a bad value gives a one-line error naming the flag.
Result<LaunchOptions> ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace hush
