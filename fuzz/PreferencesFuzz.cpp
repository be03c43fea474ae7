// The preferences file as a player's disk may hold it. Whatever the file, opening it never crashes, and the
// store still works afterwards: a value set after the open is in the file the next open reads.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"
#include "platform/app/Preferences.h"

using namespace hush;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    const std::filesystem::path dir = fuzz::ScratchDir() / "prefs";
    fuzz::ResetDir(dir);
    const std::filesystem::path file = dir / "prefs.json";
    fuzz::WriteBytes(file, {reinterpret_cast<const char*>(data), size});

    Preferences prefs;
    prefs.Open(file);
    (void)prefs.GetInt("Level");
    (void)prefs.GetFloat("Brightness", 1.0f);
    (void)prefs.GetString("Language");
    prefs.SetString("FuzzKey", "kept");
    prefs.SetInt("FuzzNumber", 7);

    Preferences again;
    again.Open(file);
    if (again.GetString("FuzzKey") != "kept" || again.GetInt("FuzzNumber") != 7)
        fuzz::Broken("a value set after opening the file was not read back");
    return 0;
}
