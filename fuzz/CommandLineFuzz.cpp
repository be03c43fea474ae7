// The command line: the input is split into arguments at NUL bytes. Parsing never crashes, and a refusal
// is the one-line error the player sees.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "main/CommandLine.h"

using namespace hush;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) args.emplace_back();
        else args.back() += static_cast<char>(data[i]);
    }
    Result<LaunchOptions> parsed = ParseCommandLine(args);
    if (!parsed) {
        const std::string& e = parsed.error();
        if (e.empty() || e.find('\n') != std::string::npos) fuzz::Broken("a refusal that is not one line");
        if (e.size() > 400) fuzz::Broken("a refusal that echoes an argument without bound");
    }
    return 0;
}
