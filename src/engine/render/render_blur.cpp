#include "engine/render/camera.hpp"
#include "engine/render/render_native.hpp"
#include "engine/render/shader_sources.hpp"

#include <algorithm>

namespace zel::render_detail {

namespace {

void blurPass(Gpu& gpu, GLuint source, Vec2 step, Color tint, RenderStats& stats) {
    glUniform2f(gpu.blurStep, step.x, step.y);
    glUniform4f(gpu.blurTint, tint.r, tint.g, tint.b, tint.a);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, source);
    glBindVertexArray(gpu.skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++stats.drawCalls;
}

}  // namespace

void drawBlurred(Gpu& gpu, const Camera& camera, float radius, Color tint, GLuint framebuffer, IntVec2 size,
                 const RenderSettings& settings, const Light* sun, RenderStats& stats) {
    if (!gpu.blurProgram) {
        gpu.blurProgram = linkProgram("", shaders::kBlurVertex, shaders::kBlurFragment);
        gpu.blurStep = glGetUniformLocation(gpu.blurProgram, "uStep");
        gpu.blurTint = glGetUniformLocation(gpu.blurProgram, "uTint");
        glUseProgram(gpu.blurProgram);
        glUniform1i(glGetUniformLocation(gpu.blurProgram, "uSource"), 0);
    }
    ensureTarget(gpu, gpu.blurScene, size, settings.msaaSamples, stats);
    // A wide blur works on a smaller copy, halved until its samples lie little more than a texel apart, so
    // that they blend smoothly instead of showing as copies.
    int halvings = 0;
    while (radius / 6.0f / float(1 << halvings) > 1.2f && halvings < 5) ++halvings;
    IntVec2 small{std::max(size.x >> halvings, 1), std::max(size.y >> halvings, 1)};
    ensureTarget(gpu, gpu.blurPass, small, 0, stats);

    // A camera that keeps what earlier ones drew starts from nothing here, and its blurred picture is laid over
    // theirs by its coverage.
    bool keeps = camera.clearFlags == CameraClear::DepthOnly || camera.clearFlags == CameraClear::Nothing;
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.blurScene.fbo);
    glViewport(0, 0, size.x, size.y);
    if (keeps) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    drawCamera(gpu, camera, gpu.blurScene.fbo, size, settings, sun, stats);
    resolve(gpu.blurScene);

    // Halving with a filtered copy averages each two by two, so the smaller copy loses no detail to gaps.
    GLuint source = gpu.blurScene.resolveColor;
    if (gpu.blurLevels.size() < size_t(halvings)) gpu.blurLevels.resize(size_t(halvings));
    const Target* from = &gpu.blurScene;
    for (int i = 0; i < halvings; ++i) {
        Target& to = gpu.blurLevels[size_t(i)];
        ensureTarget(gpu, to, {std::max(size.x >> (i + 1), 1), std::max(size.y >> (i + 1), 1)}, 0, stats);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from->resolveFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.resolveFbo);
        glBlitFramebuffer(0, 0, from->size.x, from->size.y, 0, 0, to.size.x, to.size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        source = to.resolveColor;
        from = &to;
    }

    // Thirteen samples each way, spread so that the outer ones reach the radius.
    float spacing = std::max(radius, 0.0f) / 6.0f;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glUseProgram(gpu.blurProgram);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.blurPass.fbo);
    glViewport(0, 0, small.x, small.y);
    blurPass(gpu, source, {spacing / float(size.x), 0}, Color::white(), stats);
    resolve(gpu.blurPass);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
    if (keeps) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    blurPass(gpu, gpu.blurPass.resolveColor, {0, spacing / float(size.y)}, tint, stats);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace zel::render_detail
