#pragma once
#include <epoxy/gl.h>
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>

namespace tw {

/// One linked GLSL program with its uniform locations looked up once. Needs a current GL context.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; false with the driver's log in `error`. `defines` ("#define X\n" lines) go in
    /// after each source's first line (its #version).
    bool build(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error,
               const std::string& defines = "");
    void use() const { glUseProgram(program_); }
    GLuint id() const { return program_; }
    GLint uniform(const char* name);

    void set(const char* name, int v) { glUniform1i(uniform(name), v); }
    void set(const char* name, float v) { glUniform1f(uniform(name), v); }
    void set(const char* name, const glm::vec2& v) { glUniform2f(uniform(name), v.x, v.y); }
    void set(const char* name, const glm::vec3& v) { glUniform3f(uniform(name), v.x, v.y, v.z); }
    void set(const char* name, const glm::vec4& v) { glUniform4f(uniform(name), v.x, v.y, v.z, v.w); }
    void set(const char* name, const glm::mat4& m) { glUniformMatrix4fv(uniform(name), 1, GL_FALSE, &m[0][0]); }

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

} // namespace tw
