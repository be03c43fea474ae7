#pragma once
// Shared by the fuzz targets: a scratch folder of the process's own (in memory when /dev/shm exists), a
// quiet log, and a check that aborts, so libFuzzer keeps the input that broke a promise of a loader.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/core/Log.h"

namespace hush::fuzz {

inline const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::filesystem::path d = base / ("hush-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(d, ec);
        std::filesystem::create_directories(d);
        // Removed at exit, so long runs do not leave their folders behind.
        static struct Remover {
            std::filesystem::path path;
            ~Remover() {
                std::error_code e;
                std::filesystem::remove_all(path, e);
            }
        } remover{d};
        return d;
    }();
    return dir;
}

// Empties `dir` (inside the scratch folder) and creates it again.
inline void ResetDir(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
}

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void QuietLog() {
    Log::SetEcho(false);
    Log::Clear();
}

// A broken promise of the code under test: printed and aborted, which libFuzzer reports as a crash.
[[noreturn]] inline void Broken(std::string_view what) {
    std::fprintf(stderr, "fuzz: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

}  // namespace hush::fuzz
