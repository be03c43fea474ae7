// The publisher's text resource "My/lang", as a damaged or hand-edited install may hold it. Any text loads
// the lines it can, names each line it skips, and every key it took answers in both languages.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "publisher/LocalizationManager.h"

using namespace hush;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    // An engine on an empty assets folder: the manager starts from no texts, and the input is all it reads.
    static Engine* engine = [] {
        Application::SetDataDir(fuzz::ScratchDir() / "data");
        return new Engine(fuzz::ScratchDir() / "assets");
    }();
    (void)engine;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LocalizationManager::Reset();
    LocalizationManager& m = LocalizationManager::GetInstance();
    for (const std::string& e : m.Parse(text, "My/lang"))
        if (e.rfind("My/lang:", 0) != 0) fuzz::Broken("a skipped line that does not say where it is");
    // The first field of the first line is a key whenever that line loaded.
    const std::string_view first = text.substr(0, text.find_first_of("=\n"));
    for (const char* lang : {"en", "zh"}) {
        m.setLang(lang);
        if (m.HasKey(first)) (void)m.GetValue(first);
    }
    return 0;
}
