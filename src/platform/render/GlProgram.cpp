/*
 * Turns a pair of GLSL sources into a linked program and caches its uniform locations. Build
 * compiles both shaders, links them and stores the program only after success, so a failed Build
 * leaves the earlier id and cache as they were. Use and Uniform then work on that stored program.
 */
#include "platform/render/GlProgram.h"

#include <SDL2/SDL_video.h>

#include <vector>

#include "platform/render/GlFunctions.h"

namespace hush {

namespace {
Result<unsigned> Compile(std::string_view name, GLenum type, const char* source) {
    GLuint s = gl::CreateShader(type);
    gl::ShaderSource(s, 1, &source, nullptr);
    gl::CompileShader(s);
    GLint ok = 0;
    gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        gl::GetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zero byte, so log.data() is a terminated string even when the driver
        // reports a log length of 0.
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        gl::GetShaderInfoLog(s, len, nullptr, log.data());
        gl::DeleteShader(s);
        return Error{std::string("shader \"") + std::string(name) + (type == GL_VERTEX_SHADER ? "\" (vertex)" : "\" (fragment)") +
                     " does not compile: " + log.data()};
    }
    return s;
}
}  // namespace

GlProgram::~GlProgram() {
    if (id_ && gl::Loaded() && SDL_GL_GetCurrentContext()) gl::DeleteProgram(id_);
}

Result<void> GlProgram::Build(std::string_view name, const char* vs, const char* fs) {
    Result<unsigned> v = Compile(name, GL_VERTEX_SHADER, vs);
    if (!v) return Error{v.error()};
    Result<unsigned> f = Compile(name, GL_FRAGMENT_SHADER, fs);
    if (!f) {
        gl::DeleteShader(v.value());
        return Error{f.error()};
    }
    GLuint p = gl::CreateProgram();
    gl::AttachShader(p, v.value());
    gl::AttachShader(p, f.value());
    gl::LinkProgram(p);
    // The program keeps attached shaders alive: deleting them now only marks them, and they go
    // when the program is deleted.
    gl::DeleteShader(v.value());
    gl::DeleteShader(f.value());
    GLint ok = 0;
    gl::GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        gl::GetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        gl::GetProgramInfoLog(p, len, nullptr, log.data());
        gl::DeleteProgram(p);
        return Error{std::string("shader program \"") + std::string(name) + "\" does not link: " + log.data()};
    }
    id_ = p;
    // Locations belong to one linked program, so those of an earlier one must not be reused.
    uniforms_.clear();
    return {};
}

void GlProgram::Use() const { gl::UseProgram(id_); }

int GlProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    int loc = gl::GetUniformLocation(id_, name);
    // A -1 is stored too, so an absent uniform asks the driver only once.
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace hush
