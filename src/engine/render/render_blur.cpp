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
    ensureTarget(gpu, gpu.blurPass, size, 0, stats);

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

    // Thirteen samples each way, spread so that the outer ones reach the radius.
    float spacing = std::max(radius, 0.0f) / 6.0f;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glUseProgram(gpu.blurProgram);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.blurPass.fbo);
    glViewport(0, 0, size.x, size.y);
    blurPass(gpu, gpu.blurScene.resolveColor, {spacing / float(size.x), 0}, Color::white(), stats);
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
