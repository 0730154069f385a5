/*
 * Draws the depth of the shadow casters, as the sun sees them, into a square texture and leaves
 * the matrix that maps world points onto it. It measures scene, casters and view in the light's
 * axes, fits an orthographic box to them, then culls, batches and draws. Arrays in Gpu indexed
 * like gpu.renderers carry a caster's box, mesh and batch link from step to step, so that list
 * must not change meanwhile. gpu.renderers and gpu.toLight have to be filled before the call.
 */
#include "engine/render/render_native.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/primitives.hpp"
#include "engine/scene/object.hpp"

#include <algorithm>

namespace zel::render_detail {

void shadowPass(Gpu& gpu, const RenderSettings& settings, const Light* sun, const Camera* viewer, RenderStats& stats) {
    // Stays false through the early returns below, so a matrix left from an earlier call is not
    // taken for a current one.
    gpu.shadowed = false;
    if (!sun || sun->shadows == ShadowMode::None || !viewer) return;
    int size = std::clamp(settings.shadowResolution, 64, 4096);
    // Storage is made anew only when the clamped size changes, while the two GL names are made
    // once and kept. A setting of 8192 counts as 4096.
    if (gpu.shadowSize != size) {
        if (!gpu.shadowFbo) {
            glGenFramebuffers(1, &gpu.shadowFbo);
            glGenTextures(1, &gpu.shadowDepth);
            stats.bufferObjects += 1;
            stats.textureObjects += 1;
        }
        gpu.shadowSize = size;
        glBindTexture(GL_TEXTURE_2D, gpu.shadowDepth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Sampling now yields the result of a depth comparison instead of the depth itself.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, gpu.shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, gpu.shadowDepth, 0);
    }

    // Rotation alone is enough: the rays are parallel, so the sun's position has no effect and the
    // light's axes start at the world origin.
    Mat4 lightView = Mat4::inverseTrs({}, sun->transform().rotation(), Vec3::one());
    auto grow = [&](const Bounds& box, Vec3& lo, Vec3& hi) {
        Vec3 a = box.min(), b = box.max();
        for (int i = 0; i < 8; ++i) {
            // The bits of i pick the corner: 5 is binary 101 and takes b.x, a.y, b.z. All eight
            // are needed, because a turned box may reach its extremes at any of them.
            Vec3 p = lightView.multiplyPoint3x4({i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z});
            lo = Vec3::min(lo, p);
            hi = Vec3::max(hi, p);
        }
    };
    const float big = 1e30f;
    // These boxes start inside out, so the first point grown into one replaces both of its ends.
    Vec3 sceneLo{big, big, big}, sceneHi{-big, -big, -big}, casterLo = sceneLo, casterHi = sceneHi;
    bool anyCaster = false;
    Vec3 eye = viewer->transform().position();
    gpu.casterBoxes.assign(gpu.renderers.size(), Bounds{});
    for (size_t i = 0; i < gpu.renderers.size(); ++i) {
        const Renderer* r = gpu.renderers[i];
        // Geometry built for the eye is built now, so that its shadow falls where it is this frame.
        if (r->castShadows && sun->cullingMask.contains(r->object().layer())) r->prepareDraw(eye);
        if (!r->drawnMesh() || !sun->cullingMask.contains(r->object().layer())) continue;
        Bounds box = r->worldBounds();
        grow(box, sceneLo, sceneHi);
        // Every renderer that gets this far widens the scene box, as it may receive a shadow; only
        // casters widen the caster box.
        if (r->castShadows) {
            Vec3 lo{big, big, big}, hi{-big, -big, -big};
            grow(box, lo, hi);
            gpu.casterBoxes[i] = Bounds::fromMinMax(lo, hi);
            casterLo = Vec3::min(casterLo, lo);
            casterHi = Vec3::max(casterHi, hi);
            anyCaster = true;
        }
    }
    if (!anyCaster) return;
    // Only what the viewer sees within the shadow distance needs shadows.
    Vec3 viewLo{big, big, big}, viewHi{-big, -big, -big};
    // Keeps the far end at least 0.1 past the near plane unless the far plane is closer: near 0.3
    // and shadow distance 0 give 0.4.
    float reach = std::min(viewer->farClipPlane, std::max(settings.shadowDistance, viewer->nearClipPlane + 0.1f));
    for (int i = 0; i < 8; ++i) {
        Vec3 p = viewer->viewportToWorldPoint({float(i & 1), float(i >> 1 & 1), i & 4 ? reach : viewer->nearClipPlane});
        Vec3 l = lightView.multiplyPoint3x4(p);
        viewLo = Vec3::min(viewLo, l);
        viewHi = Vec3::max(viewHi, l);
    }
    // Only x and y of this overlap are used. Depth is fitted apart, because a caster outside the
    // view can still throw its shadow into it.
    Vec3 lo = Vec3::max(sceneLo, viewLo), hi = Vec3::min(sceneHi, viewHi);
    if (lo.x >= hi.x || lo.y >= hi.y) return;
    float nearZ = casterLo.z - 1, farZ = std::max(sceneHi.z, casterHi.z) + 1;
    Mat4 lightProjection = Mat4::orthographic(lo.x - 0.5f, hi.x + 0.5f, lo.y - 0.5f, hi.y + 0.5f, nearZ, farZ);
    Mat4 lightViewProjection = lightProjection * lightView;

    // A caster beside the map's square leaves nothing in it. The others go out batched by mesh where they can:
    // depth alone needs no material, and a mesh's submeshes lie one after another.
    gpu.batchNext.assign(gpu.renderers.size(), kNone);
    gpu.batchEnds.clear();
    std::vector<std::uint8_t>& drawsShadow = gpu.batchDrawn;
    drawsShadow.assign(gpu.renderers.size(), 0);
    gpu.casterMeshes.assign(gpu.renderers.size(), nullptr);
    for (size_t i = 0; i < gpu.renderers.size(); ++i) {
        const Renderer* r = gpu.renderers[i];
        const Mesh* mesh = r->drawnMesh();
        if (!mesh || !r->castShadows || mesh->vertexCount() == 0 || !sun->cullingMask.contains(r->object().layer()))
            continue;
        Vec3 a = gpu.casterBoxes[i].min(), b = gpu.casterBoxes[i].max();
        // Uses the same half-unit margin as the projection. Depth needs no test, since near and
        // far were fitted around all the casters.
        if (b.x < lo.x - 0.5f || a.x > hi.x + 0.5f || b.y < lo.y - 0.5f || a.y > hi.y + 0.5f) continue;
        drawsShadow[i] = 1;
        if (!batchable(*r)) continue;
        // The caster's larger side in shadow texels: 2 units across a square 19 + 1 units wide at
        // size 2048 gives 204.8.
        float texels = std::max(b.x - a.x, b.y - a.y) / std::max(hi.x - lo.x + 1, hi.y - lo.y + 1) * float(size);
        gpu.casterMeshes[i] = Primitives::forScreenSize(*mesh, texels);
        // Only the mesh is filled in, so casters that differ in material can still share a batch.
        joinBatch(gpu, {gpu.casterMeshes[i], nullptr, 0, 0, 0}, i);
    }
    buildInstances(
        gpu, gpu.renderers.size(), false, [&](size_t i) { return gpu.renderers[i]->transform().localToWorld(); },
        stats);

    glBindFramebuffer(GL_FRAMEBUFFER, gpu.shadowFbo);
    glViewport(0, 0, size, size);
    // glClear leaves depth untouched while the depth mask is off, so this must come before it.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more on steep slopes, so that surfaces do not
    // shadow themselves.
    glPolygonOffset(1.5f, 3.0f);
    for (size_t i = 0; i < gpu.renderers.size(); ++i) {
        if (!drawsShadow[i]) continue;
        const Renderer* r = gpu.renderers[i];
        const Mesh* mesh = gpu.casterMeshes[i] ? gpu.casterMeshes[i] : r->drawnMesh();
        MeshEntry* entry = meshEntry(gpu, *mesh, stats);
        bool skinned = isSkinned(*r, *mesh) && !r->drawsInWorldSpace();
        SurfaceProgram& p = gpu.shadow[skinned ? 1 : 0].linked();
        glUseProgram(p.id);
        glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, lightViewProjection.m);
        if (gpu.batchFirst[i] >= 0 || (!skinned && batchable(*r) && gpu.batchNext[i] == kNone)) {
            // A batch, or a batchable mesh alone: all its submeshes in one draw.
            GLsizei first = entry->submeshes.empty() ? 0 : entry->submeshes.front().first, count = 0;
            for (auto [from, n] : entry->submeshes) count += n;
            if (count == 0) continue;
            if (gpu.batchFirst[i] >= 0) {
                int copies = batchSize(gpu, i);
                // This draw covers the followers too; clearing their flags makes the outer loop
                // pass over them.
                for (size_t k = gpu.batchNext[i]; k != kNone; k = gpu.batchNext[k]) drawsShadow[k] = 0;
                drawInstances(gpu, entry->vao, first, count, gpu.batchFirst[i], copies);
                stats.triangles += int(count / 3) * copies;
            } else {
                setModel(r->transform().localToWorld(), false);
                glBindVertexArray(entry->vao);
                // The offset is in bytes: first index 36 becomes 144.
                glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                               reinterpret_cast<const void*>(size_t(first) * sizeof(std::uint32_t)));
                stats.triangles += int(count / 3);
            }
            ++stats.drawCalls;
            continue;
        }
        // World-space vertices must not be moved again by the object's transform, and skinned ones
        // get their placement from the bone matrices.
        Mat4 model = skinned || r->drawsInWorldSpace() ? Mat4::identity() : r->transform().localToWorld();
        setModel(model, false);
        if (skinned) {
            boneMatrices(static_cast<const SkinnedMeshRenderer&>(*r), *mesh, gpu.bones);
            glUniformMatrix4fv(p.bones, GLsizei(gpu.bones.size()), GL_FALSE, gpu.bones[0].m);
        }
        glBindVertexArray(vertexArrayFor(gpu, *r, *mesh, *entry, stats));
        for (auto [first, count] : entry->submeshes) {
            if (count == 0) continue;
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(size_t(first) * sizeof(std::uint32_t)));
            ++stats.drawCalls;
            stats.triangles += int(count / 3);
        }
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);

    // Maps clip range -1 to 1 onto texture range 0 to 1. Scaling applies first: -1 becomes -0.5,
    // then 0.
    Mat4 bias = Mat4::translation({0.5f, 0.5f, 0.5f}) * Mat4::scaling({0.5f, 0.5f, 0.5f});
    // Test a point moved a little toward the light, against shadow acne.
    gpu.shadowMatrix = bias * lightViewProjection * Mat4::translation(gpu.toLight * sun->shadowBias);
    gpu.shadowed = true;
}

}  // namespace zel::render_detail
