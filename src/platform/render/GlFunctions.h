/*
 * Keeps one list of OpenGL functions and expands it wherever per-function code is needed, so a
 * pointer and its lookup cannot drift apart. Here the list turns into pointer variables that start
 * as null; Load expands the same list to fill them from the current context. A call made before
 * Load has succeeded may go through a null pointer, so a context must be made current first, then
 * Load run, then GL used. Adding a function takes one new entry in the list.
 */
#pragma once
// The OpenGL 3.3 core functions the renderer uses, loaded through SDL_GL_GetProcAddress once a context
// is current. Call them as gl::Clear(...). Only render/ includes this header.
#include <GL/glcorearb.h>

#include <string>

// The list of functions: X(Name, NAME) for glName with pointer type PFNGLNAMEPROC.
#define HUSH_GL_FUNCTIONS(X)                                                                                \
    X(Viewport, VIEWPORT) X(Scissor, SCISSOR) X(Enable, ENABLE) X(Disable, DISABLE) X(Clear, CLEAR)           \
    X(ClearColor, CLEARCOLOR) X(ClearDepth, CLEARDEPTH) X(BlendFunc, BLENDFUNC) X(DepthMask, DEPTHMASK)      \
    X(DepthFunc, DEPTHFUNC) X(CullFace, CULLFACE) X(FrontFace, FRONTFACE) X(GetError, GETERROR)             \
    X(GetIntegerv, GETINTEGERV) X(GetString, GETSTRING) X(PixelStorei, PIXELSTOREI) X(ReadPixels, READPIXELS) \
    X(Finish, FINISH) X(Flush, FLUSH) X(ColorMask, COLORMASK)                                                \
    X(GenTextures, GENTEXTURES) X(BindTexture, BINDTEXTURE) X(TexImage2D, TEXIMAGE2D)                        \
    X(TexSubImage2D, TEXSUBIMAGE2D) X(TexParameteri, TEXPARAMETERI) X(GenerateMipmap, GENERATEMIPMAP)        \
    X(DeleteTextures, DELETETEXTURES) X(ActiveTexture, ACTIVETEXTURE)                                        \
    X(GenVertexArrays, GENVERTEXARRAYS) X(BindVertexArray, BINDVERTEXARRAY)                                  \
    X(DeleteVertexArrays, DELETEVERTEXARRAYS) X(GenBuffers, GENBUFFERS) X(BindBuffer, BINDBUFFER)            \
    X(BufferData, BUFFERDATA) X(BufferSubData, BUFFERSUBDATA) X(DeleteBuffers, DELETEBUFFERS)                \
    X(VertexAttribPointer, VERTEXATTRIBPOINTER) X(EnableVertexAttribArray, ENABLEVERTEXATTRIBARRAY)          \
    X(VertexAttribDivisor, VERTEXATTRIBDIVISOR) X(DrawElementsInstanced, DRAWELEMENTSINSTANCED)              \
    X(DrawArrays, DRAWARRAYS) X(DrawElements, DRAWELEMENTS)                                                  \
    X(CreateShader, CREATESHADER) X(ShaderSource, SHADERSOURCE) X(CompileShader, COMPILESHADER)              \
    X(GetShaderiv, GETSHADERIV) X(GetShaderInfoLog, GETSHADERINFOLOG) X(DeleteShader, DELETESHADER)          \
    X(CreateProgram, CREATEPROGRAM) X(AttachShader, ATTACHSHADER) X(LinkProgram, LINKPROGRAM)                \
    X(GetProgramiv, GETPROGRAMIV) X(GetProgramInfoLog, GETPROGRAMINFOLOG) X(UseProgram, USEPROGRAM)          \
    X(DeleteProgram, DELETEPROGRAM) X(GetUniformLocation, GETUNIFORMLOCATION) X(Uniform1i, UNIFORM1I)        \
    X(Uniform1f, UNIFORM1F) X(Uniform2f, UNIFORM2F) X(Uniform3f, UNIFORM3F) X(Uniform4f, UNIFORM4F)          \
    X(Uniform1iv, UNIFORM1IV) X(Uniform3fv, UNIFORM3FV) X(Uniform4fv, UNIFORM4FV)                            \
    X(UniformMatrix4fv, UNIFORMMATRIX4FV) X(BindAttribLocation, BINDATTRIBLOCATION)                          \
    X(GenFramebuffers, GENFRAMEBUFFERS) X(BindFramebuffer, BINDFRAMEBUFFER)                                  \
    X(FramebufferTexture2D, FRAMEBUFFERTEXTURE2D) X(GenRenderbuffers, GENRENDERBUFFERS)                      \
    X(BindRenderbuffer, BINDRENDERBUFFER) X(RenderbufferStorage, RENDERBUFFERSTORAGE)                        \
    X(FramebufferRenderbuffer, FRAMEBUFFERRENDERBUFFER) X(CheckFramebufferStatus, CHECKFRAMEBUFFERSTATUS)    \
    X(DeleteFramebuffers, DELETEFRAMEBUFFERS) X(DeleteRenderbuffers, DELETERENDERBUFFERS)                    \
    X(BlitFramebuffer, BLITFRAMEBUFFER) X(ReadBuffer, READBUFFER)

namespace hush::gl {

// For X(Clear, CLEAR) this gives "inline PFNGLCLEARPROC Clear = nullptr;", and Load then looks up
// "glClear" for it. The name is written in both forms because the preprocessor cannot change
// letter case. inline makes the source files that include this header share one variable; without
// it each would define its own and the link would fail on duplicates.
#define HUSH_GL_DECLARE(name, NAME) inline PFNGL##NAME##PROC name = nullptr;
HUSH_GL_FUNCTIONS(HUSH_GL_DECLARE)
#undef HUSH_GL_DECLARE

// Loads every function of the list from the current context; the error names the first one missing.
bool Load(std::string& error);
// The result of the last Load, false before the first. It says nothing about whether a context is
// current now, so the destructors of GL objects also ask SDL_GL_GetCurrentContext before they call
// GL.
bool Loaded();

}  // namespace hush::gl
