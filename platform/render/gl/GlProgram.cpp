/*
 * Compiles a vertex and a fragment shader, links them into one program and remembers uniform
 * locations. build() has to succeed before uniform() has a program to ask; on failure it puts the
 * driver's log in error.
 */
#include "platform/render/gl/GlProgram.h"

#include <vector>

namespace tw {
namespace {

GLuint compile(GLenum kind, const char* text, const std::string& defines, std::string& error) {
    std::string source = text;
    if (!defines.empty()) {
        // GLSL wants #version ahead of other code, so the defines go in after the first line, or
        // at the end when there is no line break.
        const size_t line = source.find('\n');
        source.insert(line == std::string::npos ? source.size() : line + 1, defines);
    }
    const char* chars = source.c_str();
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &chars, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zero byte, so an empty log still reads as an empty string.
        std::vector<char> log(size_t(len > 0 ? len : 1), '\0');
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

GlProgram::~GlProgram() {
    if (program_)
        glDeleteProgram(program_);
}

bool GlProgram::build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error,
                      const std::string& defines) {
    std::string log;
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, defines, log);
    if (!vs) {
        error = std::string(name) + " vertex shader: " + log;
        return false;
    }
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, defines, log);
    if (!fs) {
        glDeleteShader(vs);
        error = std::string(name) + " fragment shader: " + log;
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // The shaders are attached, so GL merely marks them here and frees them along with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> buf(size_t(len > 0 ? len : 1), '\0');
        glGetProgramInfoLog(program_, len, nullptr, buf.data());
        error = std::string(name) + " program: " + buf.data();
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    return true;
}

// Asks the driver once per name. A location of -1, for a name that is not an active uniform, is
// remembered as well.
GLint GlProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end())
        return it->second;
    GLint loc = glGetUniformLocation(program_, name);
    uniforms_.emplace(name, loc);
    return loc;
}

} // namespace tw
