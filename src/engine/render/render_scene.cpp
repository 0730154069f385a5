/*
 * Draws what one camera sees into a framebuffer. drawCamera clears, turns the visible renderers
 * into draw items, sorts them, joins equal solid ones into instanced batches, then draws in order
 * and slips the sky in after the solid items. It reads gpu.renderers and the frame's light and
 * shadow fields, which must be filled before the call. The item and batch vectors are indexed
 * alike, so nothing may reorder the items once batching has begun.
 */
#include "engine/render/render_native.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/primitives.hpp"
#include "engine/scene/object.hpp"

#include <algorithm>
#include <cmath>

namespace zel::render_detail {

namespace {

GLenum glBlend(BlendFactor f) {
    switch (f) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::SrcColor: return GL_SRC_COLOR;
    case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstColor: return GL_DST_COLOR;
    case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::DstAlpha: return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
    }
    // Reached only by a value outside the enum.
    return GL_ONE;
}

/// The queue a renderer draws in: its material's, except that effects never draw among the opaque things.
int queueOf(const Renderer& r, const Material& m) {
    // Only raises the queue: an effect whose material already asks for a later queue than
    // Transparent keeps it.
    int queue = m.effectiveRenderQueue();
    return r.drawsAsEffect() && queue < RenderQueue::Transparent ? RenderQueue::Transparent : queue;
}

/// About how many pixels across a box shows, at most, in a view `height` pixels tall.
float pixelsAcross(const Camera& camera, const Bounds& box, float height) {
    // The largest half-extent stands for the whole box, so the estimate errs towards too many
    // pixels.
    float radius = std::max({box.extents.x, box.extents.y, box.extents.z});
    // The size is half the view's height: a radius of 1 with size 5 in a view 1000 pixels tall
    // gives 1 / 5 * 1000 = 200. The lower bound avoids dividing by zero.
    if (camera.orthographic) return radius / std::max(camera.orthographicSize, 1e-4f) * height;
    // Measured to the near side of the box, and no closer than the near plane, so a camera inside
    // the box does not get a zero or negative distance.
    float distance = std::max((box.center - camera.transform().position()).length() - radius, camera.nearClipPlane);
    // Half the view's height at that distance. With a 90 degree field, a radius of 1 centred 11
    // away is 10 from the camera, halfView is 10, and the box shows 1 / 10 * 1000 = 100 pixels.
    float halfView = distance * std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * 0.5f * 3.14159265f / 180);
    return radius / halfView * height;
}

void drawSky(Gpu& gpu, const Camera& camera, const RenderSettings& settings, RenderStats& stats) {
    glUseProgram(gpu.skyProgram);
    Mat4 vp = camera.projectionMatrix() * camera.viewMatrix();
    glUniformMatrix4fv(gpu.skyInverse, 1, GL_FALSE, vp.inverse().m);
    Color tint = settings.skybox ? settings.skybox->color : Color::white();
    Color top = settings.skyTop * tint, horizon = settings.skyHorizon * tint, bottom = settings.skyBottom * tint;
    glUniform4f(gpu.skyTop, top.r, top.g, top.b, 1);
    glUniform4f(gpu.skyHorizon, horizon.r, horizon.g, horizon.b, 1);
    glUniform4f(gpu.skyBottom, bottom.r, bottom.g, bottom.b, 1);
    const Texture* picture = settings.skyMode == SkyMode::Texture ? settings.skyTexture.get() : nullptr;
    // The sky texture of the settings wins; the skybox material's texture is used when there is
    // none or the mode is another.
    if (!picture && settings.skybox) picture = settings.skybox->mainTexture.get();
    // With a picture, this uniform carries the plain tint in place of the gradient's top colour.
    if (picture) glUniform4f(gpu.skyTop, tint.r, tint.g, tint.b, 1);
    glUniform1f(gpu.skyTextured, picture ? 1.0f : 0.0f);
    bool flipped = false;
    glActiveTexture(GL_TEXTURE0);
    // Without a picture textureId gives the white texture, so the sampler still has something
    // valid bound.
    glBindTexture(GL_TEXTURE_2D, textureId(gpu, picture, stats, flipped));
    // Drawn behind what is already there: only the samples that nothing solid covers run its shader.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // Later items must be tested against the solid things only, so the sky leaves no depth. The
    // states changed here need no undoing, as drawCamera sets blending, culling and depth writes
    // again for each item.
    glDepthMask(GL_FALSE);
    glBindVertexArray(gpu.skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++stats.drawCalls;
}

/// Whether an item draws opaque and writes depth, so that nothing drawn behind it later shows.
bool solidWithDepth(const DrawItem& item) {
    // Uses the same 2500 limit as the sort and the batching. An opaque item that skips depth does
    // not count, because a sky drawn later would cover it.
    const Material& m = *item.material;
    if (item.queue > 2500 || item.renderer->drawsAsEffect()) return false;
    if (blendOf(m, "_SrcBlend", m.srcBlend) != BlendFactor::One ||
        blendOf(m, "_DstBlend", m.dstBlend) != BlendFactor::Zero)
        return false;
    // As with the blend factors, a "_ZWrite" float overrides the material's own field.
    return m.hasFloat("_ZWrite") ? m.getFloat("_ZWrite") > 0.5f : m.depthWrite;
}

}  // namespace

void drawCamera(Gpu& gpu, const Camera& camera, GLuint framebuffer, IntVec2 size, const RenderSettings& settings,
                const Light* sun, RenderStats& stats) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
    // The write masks also limit glClear, so they are opened first; a depth mask left off would
    // keep the old depth.
    glDepthMask(GL_TRUE);
    glStencilMask(0xff);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    Color bg = camera.backgroundColor;
    switch (camera.clearFlags) {
    case CameraClear::Color:
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        break;
    // Colour is left alone, since the sky will fill each sample that the solid items do not.
    case CameraClear::Skybox: glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); break;
    case CameraClear::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); break;
    case CameraClear::Nothing: break;
    }

    Vec3 eye = camera.transform().position();
    gpu.items.clear();
    for (const Renderer* r : gpu.renderers) {
        if (!camera.cullingMask.contains(r->object().layer())) continue;
        // Gets this camera's position before the mesh and the bounds are read, so keep that order.
        r->prepareDraw(eye);
        const Mesh* mesh = r->drawnMesh();
        if (!mesh || mesh->vertexCount() == 0) continue;
        Bounds box = r->worldBounds();
        if (!camera.seesBounds(box)) {
            ++stats.culled;
            continue;
        }
        float distance = (box.center - eye).length();
        // Round props far away or small draw with fewer segments.
        if (batchable(*r)) mesh = Primitives::forScreenSize(*mesh, pixelsAcross(camera, box, float(size.y)));
        size_t slots = r->materialCount(), parts = mesh->submeshes.size();
        // Slots past the last submesh draw that submesh again, each with its own material, over the first
        // (a sheen or a glow laid on a body).
        for (size_t s = 0; parts > 0 && s < std::max(parts, slots); ++s) {
            // A renderer without slots draws each submesh with the fallback. If it has some but
            // fewer than the submeshes, the submeshes left over are not drawn, nor is an empty
            // slot.
            const Material* m = slots == 0 ? gpu.fallback.get() : s < slots ? r->sharedMaterial(s) : nullptr;
            if (!m) continue;
            // With 2 submeshes and 3 materials, s = 2 becomes submesh 1, drawn again with the
            // third material.
            auto part = std::uint32_t(std::min(s, parts - 1));
            gpu.items.push_back({r, mesh, m, part, queueOf(*r, *m), distance});
        }
    }
    // Stable, because the layers of one renderer can tie on queue and distance; they then keep
    // slot order, so a sheen comes after the body it lies on.
    std::stable_sort(gpu.items.begin(), gpu.items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        // The transparent range draws back to front; solid things front to back, so hidden pixels are skipped.
        if (a.queue > 2500) return a.distance > b.distance;
        return a.distance < b.distance;
    });

    // Solid draws that share a mesh, a material and every other setting go out as one instanced draw, in the
    // place of the nearest of them.
    gpu.batchNext.assign(gpu.items.size(), kNone);
    gpu.batchEnds.clear();
    for (size_t i = 0; i < gpu.items.size(); ++i) {
        const DrawItem& item = gpu.items[i];
        const Renderer& r = *item.renderer;
        const Material& m = *item.material;
        // Blended items have to keep their back-to-front order, which a batch would break.
        if (item.queue > 2500 || !batchable(r)) continue;
        if (blendOf(m, "_SrcBlend", m.srcBlend) != BlendFactor::One ||
            blendOf(m, "_DstBlend", m.dstBlend) != BlendFactor::Zero)
            continue;
        bool lit = sun && sun->cullingMask.contains(r.object().layer());
        bool mirrored = r.transform().localToWorld().determinant() < 0;
        // These settings reach GL once per draw, taken from the first member, so members must
        // agree on them. Lit and receiving shadows gives 1 | 2 = 3; mirrored as well gives 7.
        auto flags = std::uint32_t(lit) | std::uint32_t(r.receiveShadows) << 1 | std::uint32_t(mirrored) << 2;
        joinBatch(gpu, {item.mesh, &m, item.submesh, item.queue, flags}, i);
    }
    // Needed even when nothing was batched, since it also resets batchFirst to -1 for each item
    // and the draw loop reads that.
    buildInstances(
        gpu, gpu.items.size(), true, [&](size_t i) { return gpu.items[i].renderer->transform().localToWorld(); },
        stats);
    gpu.batchDrawn.assign(gpu.items.size(), 0);

    RenderSettings const& rs = settings;
    Color ambient = rs.ambientLight * rs.ambientIntensity;
    Vec4 fog{0, rs.fogDensity, rs.fogStartDistance, rs.fogEndDistance};
    // The first component stays 0 while fog is off.
    if (rs.fog) fog.x = float(int(rs.fogMode));
    Mat4 viewProjection = camera.viewProjectionMatrix();
    // One shadow-map pixel in texture coordinates: a size of 2048 gives about 0.00049. Zero stands
    // in when there is no map, which avoids the division.
    float texel = gpu.shadowSize > 0 ? 1.0f / float(gpu.shadowSize) : 0.0f;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, gpu.shadowDepth);
    // Back to unit 0, or the textures bound in the loop would replace the shadow map on unit 1.
    glActiveTexture(GL_TEXTURE0);

    // The sky goes in after the solid things that write depth, before the first that blends, skips depth or comes
    // later in the order: it fills exactly the samples they leave, so the picture is the same as drawing it first.
    bool skyPending = camera.clearFlags == CameraClear::Skybox;
    // The extra turn at i == items.size() happens only while the sky is pending, for a scene with
    // nothing but solid items or no items at all; it breaks out before the items are indexed.
    for (size_t i = 0; i < gpu.items.size() || skyPending; ++i) {
        if (skyPending && (i == gpu.items.size() || !solidWithDepth(gpu.items[i]))) {
            drawSky(gpu, camera, settings, stats);
            skyPending = false;
            if (i == gpu.items.size()) break;
        }
        if (gpu.batchDrawn[i]) continue;  // drawn with its batch
        const DrawItem& item = gpu.items[i];
        const Renderer& r = *item.renderer;
        const Mesh& mesh = *item.mesh;
        const Material& m = *item.material;
        MeshEntry* entry = meshEntry(gpu, mesh, stats);
        if (item.submesh >= entry->submeshes.size()) continue;
        auto [first, count] = entry->submeshes[item.submesh];
        if (count == 0) continue;
        // World-space meshes already hold final positions, so they get neither bones nor a model
        // matrix.
        bool skinned = isSkinned(r, mesh) && !r.drawsInWorldSpace();
        // linked() compiles the program on its first use here, so the first draw in a new style
        // takes longer.
        SurfaceProgram& p = gpu.surface[shadingOf(m.shader)][skinned ? 1 : 0].linked();
        glUseProgram(p.id);
        glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, viewProjection.m);
        glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, gpu.shadowMatrix.m);
        glUniform3f(p.cameraPosition, eye.x, eye.y, eye.z);
        glUniform3f(p.toLight, gpu.toLight.x, gpu.toLight.y, gpu.toLight.z);
        bool lit = sun && sun->cullingMask.contains(r.object().layer());
        // An object outside the sun's mask keeps its program and gets black light, leaving the
        // ambient part.
        Vec3 light = lit ? gpu.lightColor : Vec3{};
        glUniform3f(p.lightColor, light.x, light.y, light.z);
        glUniform3f(p.ambient, ambient.r, ambient.g, ambient.b);
        glUniform1f(p.shadowStrength, gpu.shadowed && lit && r.receiveShadows ? gpu.shadowStrength : 0.0f);
        glUniform2f(p.shadowTexel, texel, texel);
        glUniform4f(p.fogColor, rs.fogColor.r, rs.fogColor.g, rs.fogColor.b, 1);
        glUniform4f(p.fog, fog.x, fog.y, fog.z, fog.w);

        glUniform4f(p.color, m.color.r, m.color.g, m.color.b, m.color.a);
        glUniform3f(p.emission, m.emission.r, m.emission.g, m.emission.b);
        bool flipped = false;
        glBindTexture(GL_TEXTURE_2D, textureId(gpu, m.mainTexture.get(), stats, flipped));
        Vec2 scale = m.mainTextureScale, offset = m.mainTextureOffset;
        // Turns v into 1 - v after scale and offset: 1 - (v * s + o) = v * -s + (1 - o). With
        // scale 1 and offset 0, v = 0.25 becomes 0.75.
        if (flipped) scale.y = -scale.y, offset.y = 1 - offset.y;
        glUniform4f(p.uvScaleOffset, scale.x, scale.y, offset.x, offset.y);
        // No alpha lies below -1, so this value switches the cut off.
        glUniform1f(p.cutoff, m.keywordEnabled("_ALPHATEST_ON") ? m.getFloat("_Cutoff", 0.5f) : -1.0f);
        glUniform1f(p.premultiply, m.keywordEnabled("_ALPHAPREMULTIPLY_ON") ? 1.0f : 0.0f);
        // "_Glossiness" wins over "_Smoothness", and 0.3 serves when the material has neither.
        glUniform1f(p.glossiness, std::clamp(m.getFloat("_Glossiness", m.getFloat("_Smoothness", 0.3f)), 0.0f, 1.0f));
        glUniform1f(p.metallic, std::clamp(m.getFloat("_Metallic", 0), 0.0f, 1.0f));
        glUniform1f(p.steps, m.getFloat("_ToonSteps", 2));
        Color rim = m.getColor("_RimColor", {1, 1, 1, 0.4f});
        glUniform4f(p.rimColor, rim.r, rim.g, rim.b, rim.a);
        glUniform1f(p.rimPower, std::max(m.getFloat("_RimPower", 3), 0.01f));
        Color shade = m.getColor("_ShadowColor", {0.8f, 0.75f, 0.9f, 1});
        glUniform4f(p.shadowColor, shade.r, shade.g, shade.b, 1);
        glUniform1f(p.rimGlow, std::max(m.getFloat("_RimGlow", 0), 0.0f));
        Color inner = m.getColor("_InnerColor", {1, 1, 1, 0});
        glUniform4f(p.innerColor, inner.r, inner.g, inner.b, inner.a);

        Mat4 model = skinned || r.drawsInWorldSpace() ? Mat4::identity() : r.transform().localToWorld();
        setModel(model, true);
        if (skinned) {
            // Overwrites gpu.bones for each skinned draw, so the matrices must go to the program
            // before the next one.
            boneMatrices(static_cast<const SkinnedMeshRenderer&>(r), mesh, gpu.bones);
            glUniformMatrix4fv(p.bones, GLsizei(gpu.bones.size()), GL_FALSE, gpu.bones[0].m);
        }

        BlendFactor src = blendOf(m, "_SrcBlend", m.srcBlend), dst = blendOf(m, "_DstBlend", m.dstBlend);
        bool effect = r.drawsAsEffect();
        // An effect whose material asks for plain overwriting is blended by its alpha instead.
        if (effect && src == BlendFactor::One && dst == BlendFactor::Zero)
            src = BlendFactor::SrcAlpha, dst = BlendFactor::OneMinusSrcAlpha;
        if (src == BlendFactor::One && dst == BlendFactor::Zero) {
            glDisable(GL_BLEND);
        } else {
            // For example, alpha 0.3 over 1 gives 0.3 + 1 * (1 - 0.3) = 1.
            glEnable(GL_BLEND);
            // Alpha builds up as coverage, so a picture over an opaque background stays opaque.
            glBlendFuncSeparate(glBlend(src), glBlend(dst), GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        // Effects leave depth unwritten whatever the material says, so they do not hide one
        // another.
        glDepthMask(!effect && (m.hasFloat("_ZWrite") ? m.getFloat("_ZWrite") > 0.5f : m.depthWrite));
        // 0 draws both sides, 1 hides the front, and anything else, including a material without
        // the float, hides the back.
        int cull = int(std::lround(m.getFloat("_Cull", 2)));
        if (cull == 0) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(cull == 1 ? GL_FRONT : GL_BACK);
        }
        // Our front faces wind clockwise; a mirroring transform turns them round.
        glFrontFace(!skinned && model.determinant() < 0 ? GL_CCW : GL_CW);

        ++stats.drawCalls;
        // Set only on the first member of a batch of two or more. The others are marked so that
        // the loop passes over them later.
        if (gpu.batchFirst[i] >= 0) {
            int copies = batchSize(gpu, i);
            for (size_t k = gpu.batchNext[i]; k != kNone; k = gpu.batchNext[k]) gpu.batchDrawn[k] = 1;
            drawInstances(gpu, entry->vao, first, count, gpu.batchFirst[i], copies);
            // A mesh part of 36 indices in 10 copies adds 12 * 10 = 120 triangles but a single
            // draw call.
            stats.triangles += count / 3 * copies;
            continue;
        }
        // Only lone draws ask for a blend-shape mix; a batch shares the mesh's own vertex array.
        glBindVertexArray(vertexArrayFor(gpu, r, mesh, *entry, stats));
        // The offset is in bytes: a part starting at index 36 begins at 36 * 4 = 144.
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(size_t(first) * sizeof(std::uint32_t)));
        stats.triangles += count / 3;
    }
    glBindVertexArray(0);
    // Leaves depth writes on, blending off and GL's default winding for whatever draws next.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
}

}  // namespace zel::render_detail
