/*
 * Turns the program's arguments into a LaunchOptions, or into a one-line error at the first
 * problem met. The loop takes one flag per turn, splits off an inline value and leaves the rest to
 * small helpers that fetch, check or refuse the value. Fetching a separate value moves the loop
 * index on, so it is not read again as a flag. Rules that tie two flags together wait until the
 * loop is done, so the order of the flags does not matter to them.
 */
#include "main/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

#include "platform/core/Log.h"

namespace hush {

namespace {

// The whole text has to be a number: "12x" stops at the x and gives nullopt, and so do a leading
// blank, a plus sign and a value too big for long long.
std::optional<long long> ParseInteger(const std::string& text) {
    long long v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

// Flags of the stand-in host: each takes a value and is handed to the publisher layer as it stands.
const char* const kHostFlags[] = {"--host-channel", "--host-age", "--host-rewards", "--host-watch"};

}  // namespace

std::string UsageText() {
    return "usage: hush [options]\n"
           "  --help                 show this help and exit\n"
           "  --version              print the version and exit\n"
           "  --scene NAME           start in scene NAME instead of the start-up screens\n"
           "  --headless             no window and no sound device; fixed 1/60 s frames, as fast as possible\n"
           "  --script FILE          run a scenario file headless; exit 0 when every expectation held,\n"
           "                         1 when one failed, 2 on a script error\n"
           "  --watch                with --script: show the run in a window at real speed\n"
           "  --seed N               seed the random generator (repeatable runs)\n"
           "  --data-dir DIR         where saves and preferences live (default $XDG_DATA_HOME/hush)\n"
           "  --language NAME        stand in for the system language, e.g. German, Chinese, Japanese\n"
           "  --screenshot FILE      render, write a PNG to FILE and exit (with --frames N, default 60)\n"
           "  --frames N             frames to run before the screenshot (or, with --headless, before exiting)\n"
           "  --windowed, --fullscreen\n"
           "  --width W, --height H  window size in pixels\n"
           "  --host-channel NAME    stand-in publisher host: channel (e.g. overseas)\n"
           "  --host-age N           stand-in host: age rating\n"
           "  --host-rewards yes|no  stand-in host: whether rewarded videos are available\n"
           "  --host-watch yes|no    stand-in host: whether a requested video is watched to the end\n"
           "  --present-url URL      the page the present icon probes (http or https; \"\" for none)\n";
}

Result<LaunchOptions> ParseCommandLine(const std::vector<std::string>& args) {
    LaunchOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> inlineValue;
        // "--seed=7" becomes the flag "--seed" with the value "7". The split is at the first '=',
        // so a later one, as in a web address with a query, stays in the value.
        if (auto eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        auto value = [&]() -> Result<std::string> {
            if (inlineValue) {
                if (inlineValue->empty()) return Error{"hush: " + flag + " needs a value"};
                return *inlineValue;
            }
            // A following argument that starts with "--" is taken for the next flag, so "--scene
            // --headless" is an error here. A single dash passes, which lets "--seed -1" reach the
            // range check and get the message that states the range.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)
                return Error{"hush: " + flag + " needs a value"};
            // An empty argument ("") is no value: an empty --data-dir would write into the real data folder.
            if (args[i + 1].empty()) return Error{"hush: " + flag + " needs a value, got an empty one"};
            // Moves the index past the value, so a branch must call this at most once per flag.
            return args[++i];
        };
        auto number = [&](long long lo, long long hi) -> Result<long long> {
            Result<std::string> v = value();
            if (!v) return Error{v.error()};
            auto n = ParseInteger(v.value());
            if (!n || *n < lo || *n > hi)
                return Error{"hush: " + flag + " needs a whole number from " + std::to_string(lo) + " to " +
                             std::to_string(hi) + ", got \"" + Abbreviate(v.value()) + "\""};
            return *n;
        };
        auto noValue = [&]() -> Result<void> {
            if (inlineValue) return Error{"hush: " + flag + " takes no value"};
            return {};
        };
        auto string = [&](std::string& out) -> Result<void> {
            Result<std::string> v = value();
            if (!v) return Error{v.error()};
            out = v.value();
            return {};
        };

        // Collects the outcome of the helpers for the check after the branches. Options may
        // already be written when it holds an error, which does no harm because they are dropped
        // with the return.
        Result<void> r;
        if (flag == "--help" || flag == "-h") {
            r = noValue();
            o.help = true;
        } else if (flag == "--version") {
            r = noValue();
            o.version = true;
        } else if (flag == "--headless") {
            r = noValue();
            o.headless = true;
        } else if (flag == "--windowed" || flag == "--fullscreen") {
            r = noValue();
            // Either flag fills the optional; when neither is given it stays empty. If both are
            // given, the later one wins.
            o.fullscreen = flag == "--fullscreen";
        } else if (flag == "--scene") {
            r = string(o.scene);
        } else if (flag == "--script") {
            r = string(o.script);
            // Setting this here is what lets --frames go with --script, and what makes
            // --screenshot with --script an error, in the checks below the loop.
            o.headless = true;
        } else if (flag == "--watch") {
            r = noValue();
            o.watch = true;
        } else if (flag == "--data-dir") {
            r = string(o.dataDir);
        } else if (flag == "--language") {
            r = string(o.language);
        } else if (flag == "--screenshot") {
            r = string(o.screenshot);
        } else if (flag == "--present-url") {
            // An empty value is allowed: it switches the probe off.
            std::string v;
            // Does not go through value(), which refuses an empty text.
            if (inlineValue) v = *inlineValue;
            else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) v = args[++i];
            else return Error{"hush: --present-url needs a value"};
            if (!v.empty() && v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0)
                return Error{"hush: --present-url needs an http:// or https:// address, got \"" + v + "\""};
            o.presentUrl = v;
        } else if (flag == "--seed") {
            // The upper bound is the largest 32-bit unsigned number, so the cast below keeps the
            // value.
            auto n = number(0, 4294967295LL);
            if (!n) return Error{n.error()};
            o.seed = static_cast<unsigned>(n.value());
        } else if (flag == "--frames" || flag == "--width" || flag == "--height") {
            auto n = number(1, flag == "--frames" ? 1000000 : 16384);
            if (!n) return Error{n.error()};
            (flag == "--frames" ? o.frames : flag == "--width" ? o.width : o.height) = static_cast<int>(n.value());
        } else {
            bool host = false;
            for (const char* h : kHostFlags) host = host || flag == h;
            if (!host) return Error{"hush: unknown option " + Abbreviate(flag) + " (see hush --help)"};
            std::string v;
            r = string(v);
            // Drops the two dashes: "--host-age 12" is stored as {"host-age", "12"}. Repeated host
            // flags are appended in order rather than replaced.
            o.hostOptions.emplace_back(flag.substr(2), v);
        }
        if (!r) return Error{r.error()};
    }
    if (o.watch && o.script.empty()) return Error{"hush: --watch needs --script FILE"};
    // Tests whether --frames was given; its number cannot be 0, as the range starts at 1.
    if (o.frames && o.screenshot.empty() && !o.headless) return Error{"hush: --frames needs --screenshot FILE or --headless"};
    if (!o.screenshot.empty() && o.headless) return Error{"hush: --screenshot cannot be combined with --headless or --script"};
    return o;
}

}  // namespace hush
