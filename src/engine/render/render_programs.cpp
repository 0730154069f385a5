/*
 * Builds GL programs from shader text and works out which shading style and blend factors a
 * material draws with. linkProgram compiles a vertex and a fragment body under the same defines;
 * SurfaceProgram::link runs it on the first linked() call, then stores the uniform locations so
 * that draws look up no names. A failed compile or link is logged and the handle is still
 * returned, so callers get no error from it.
 */
#include "engine/render/render_native.hpp"

#include "engine/core/log.hpp"
#include "engine/render/shader_sources.hpp"

#include <cmath>
#include <string>

namespace zel::render_detail {

namespace {

GLuint compileShader(GLenum kind, const char* defines, const char* body) {
    // GLSL ES wants the version line first, so the defines go between it and the body.
    std::string source = std::string("#version 300 es\n") + defines + body;
    GLuint s = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetShaderInfoLog(s, sizeof info, nullptr, info);
        logError("a shader did not compile: {}", info);
    }
    return s;
}

}  // namespace

GLuint linkProgram(const char* defines, const char* vertex, const char* fragment) {
    GLuint vs = compileShader(GL_VERTEX_SHADER, defines, vertex);
    GLuint fs = compileShader(GL_FRAGMENT_SHADER, defines, fragment);
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetProgramInfoLog(p, sizeof info, nullptr, info);
        logError("a shader program did not link: {}", info);
    }
    return p;
}

void SurfaceProgram::link(const char* defines, const char* fragment) {
    id = linkProgram(defines, shaders::kSurfaceVertex, fragment);
    // A uniform the program does not use gives -1, which glUniform calls ignore, so one list
    // serves every shading style.
    auto at = [&](const char* name) { return glGetUniformLocation(id, name); };
    viewProjection = at("uViewProjection");
    shadowMatrix = at("uShadowMatrix");
    uvScaleOffset = at("uUvScaleOffset");
    bones = at("uBones");
    color = at("uColor");
    emission = at("uEmission");
    mainTex = at("uMainTex");
    shadowMap = at("uShadowMap");
    toLight = at("uToLight");
    lightColor = at("uLightColor");
    ambient = at("uAmbient");
    shadowStrength = at("uShadowStrength");
    shadowTexel = at("uShadowTexel");
    cameraPosition = at("uCameraPosition");
    fogColor = at("uFogColor");
    fog = at("uFog");
    cutoff = at("uCutoff");
    premultiply = at("uPremultiply");
    glossiness = at("uGlossiness");
    metallic = at("uMetallic");
    steps = at("uSteps");
    rimColor = at("uRimColor");
    rimPower = at("uRimPower");
    shadowColor = at("uShadowColor");
    rimGlow = at("uRimGlow");
    innerColor = at("uInnerColor");
    // glUniform1i writes to the program in use. The units stay with the program, so they are set
    // once, to match where drawCamera binds the textures.
    glUseProgram(id);
    glUniform1i(mainTex, 0);
    glUniform1i(shadowMap, 1);
}

/// The factor a material blends with: its "_SrcBlend"/"_DstBlend" floats when it has them (the blend-mode
/// switch writes those), else its own fields.
BlendFactor blendOf(const Material& m, const char* name, BlendFactor own) {
    if (!m.hasFloat(name)) return own;
    // Rounded, so 0.9999 counts as 1; a number outside the enum falls back to `own`.
    int v = int(std::lround(m.getFloat(name)));
    return v >= 0 && v <= int(BlendFactor::OneMinusDstAlpha) ? BlendFactor(v) : own;
}

Shading shadingOf(const std::string& shader) {
    auto has = [&](const char* word) { return shader.find(word) != std::string::npos; };
    // Tested first, so a name holding both words is unlit.
    if (has("Unlit")) return kUnlit;
    if (has("Toon")) return kToon;
    return kStandard;
}

}  // namespace zel::render_detail
