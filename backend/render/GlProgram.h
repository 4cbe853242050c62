#pragma once

#include <memory>
#include <string>

namespace backend {

// A linked pair of GLSL ES 3.00 shaders. Attribute locations come from the shaders' layout
// qualifiers; uniforms are looked up by name once, after building.
class GlProgram {
public:
    // Null when a shader does not compile or the pair does not link; the driver's message is
    // logged with the program's name.
    static std::unique_ptr<GlProgram> Build(const std::string& name, const char* vertexSource,
                                            const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;
    // -1 when the program has no such active uniform.
    int Uniform(const char* uniformName) const;

private:
    explicit GlProgram(unsigned int id) : id(id) {}

    unsigned int id;
};

}  // namespace backend
