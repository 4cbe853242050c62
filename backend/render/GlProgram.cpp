/*
 * Compiles two shader stages, links them and wraps the resulting program so that its lifetime
 * follows the C++ object. Build returns an object only after a successful link, so an existing
 * GlProgram has a usable id. Every call here, the destructor included, needs the GL context to be
 * current.
 */
#include "backend/render/GlProgram.h"

#include <GLES3/gl3.h>

#include <vector>

#include "engine/io/Log.h"

namespace backend {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The reported length includes the terminator and is 0 when there is no log; the one-byte
    // minimum then yields an empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return text.data();
}

GLuint Compile(const std::string& name, GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        engine::Log::Error("Shader '" + name + "' (" +
                           (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                           ") does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        // 0 is never a valid shader name, so it serves as the failure value that Build tests.
        return 0;
    }
    return shader;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Build(const std::string& name, const char* vertexSource,
                                            const char* fragmentSource) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Checked after both compilations, so errors in both stages are logged in one run.
    // glDeleteShader ignores 0, so the failed stage needs no special case.
    if (!vertex || !fragment) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion; they go away with the program, so no handles
    // need keeping.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        engine::Log::Error("Shader '" + name + "' does not link: " + InfoLog(program, true));
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() {
    glDeleteProgram(id);
}

void GlProgram::Use() const {
    glUseProgram(id);
}

int GlProgram::Uniform(const char* uniformName) const {
    // Locations are fixed at link time and the program need not be in use. GL ignores uniform
    // writes to location -1.
    return glGetUniformLocation(id, uniformName);
}

}  // namespace backend
