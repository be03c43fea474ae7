// The "InputSettings" preference, a JSON text the player (or an old version) wrote. Any text is either
// refused with a message or gives usable settings that survive their own round trip.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/input/InputSettings.h"

using namespace hush;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    Result<input::InputSettings> read = input::InputSettings::FromJson({reinterpret_cast<const char*>(data), size});
    if (!read) {
        if (read.error().empty()) fuzz::Broken("a refusal without a message");
        return 0;
    }
    if (std::string problem = read.value().Validate(); !problem.empty()) fuzz::Broken("accepted settings that do not validate");
    const std::string text = read.value().ToJson();
    Result<input::InputSettings> again = input::InputSettings::FromJson(text);
    if (!again) fuzz::Broken("settings the game wrote are refused when read back");
    if (again.value().ToJson() != text) fuzz::Broken("settings change on their round trip");
    return 0;
}
