// A prefab file: read and staged as the engine stages a prefab it places (one root, references inside the
// prefab). Staging never runs hooks; a broken file is refused with its location, nothing crashes.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz/FuzzSupport.h"
#include "main/GameSetup.h"
#include "platform/core/Assets.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"

using namespace hush;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    static std::unique_ptr<Engine> engine = [] {
        RegisterAllClasses();
        return std::make_unique<Engine>(Assets::DefaultRoot());
    }();
    auto parsed = SceneData::Parse("prefabs/Fuzz.json", std::string(reinterpret_cast<const char*>(data), size));
    if (!parsed) return 0;
    auto staged = SceneBuilder::Build(*engine, *parsed.value(), "Fuzz");
    if (!staged && staged.error().empty()) fuzz::Broken("a prefab refused without a message");
    if (staged && staged.value().empty()) fuzz::Broken("a prefab accepted with no root");
    return 0;
}
