#pragma once
// A linked GLSL program and its uniform locations. Needs a current GL context.
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Result.h"

namespace hush {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; the error quotes the driver's log and names the program.
    Result<void> Build(std::string_view name, const char* vertexSource, const char* fragmentSource);
    void Use() const;
    // -1 for a uniform the program does not have (the driver removed it or it is misspelt).
    int Uniform(const char* name);
    unsigned id() const { return id_; }

private:
    unsigned id_ = 0;
    std::unordered_map<std::string, int> uniforms_;
};

}  // namespace hush
