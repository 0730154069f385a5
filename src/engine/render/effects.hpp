#pragma once
// Drawn effects: lines and trails (ribbons that face the camera), particles,
// a paintable surface and a bend modifier.

#include "engine/math/gradient.hpp"
#include "engine/math/random.hpp"
#include "engine/render/renderer.hpp"

#include <deque>
#include <memory>
#include <vector>

namespace zel {

/// How a ribbon lays its texture along its length: once over the whole ribbon, or once every world unit of it
/// (a long ribbon repeats it, a short one shows a part). The material's texture scale multiplies either.
enum class LineTextureMode { Stretch = 0, Tile = 1 };

/// A ribbon through points, turned to face the camera, coloured along its length.
class RibbonRenderer : public Renderer {
public:
    static void describe(TypeBuilder<RibbonRenderer>& type);

    float startWidth = 0.1f;  ///< World units, at the first point.
    float endWidth = 0.1f;    ///< World units, at the last point.
    Gradient colorGradient;   ///< Along the ribbon, 0 at the first point.
    LineTextureMode textureMode = LineTextureMode::Stretch;

    Mesh* drawnMesh() const override { return points().size() >= 2 ? ribbon_.get() : nullptr; }
    Bounds localBounds() const override;
    void prepareDraw(Vec3 eye) const override;
    bool drawsAsEffect() const override { return true; }
    /// The ribbon as it was last laid out for a camera, or nullptr before the first draw.
    const Mesh* ribbonMesh() const { return ribbon_.get(); }

protected:
    /// The points drawn, in world space or the object's own.
    virtual const std::vector<Vec3>& points() const = 0;

private:
    mutable std::unique_ptr<Mesh> ribbon_;
};

class LineRenderer : public RibbonRenderer {
public:
    static void describe(TypeBuilder<LineRenderer>& type);

    bool useWorldSpace = true;
    std::vector<Vec3> positions;

    int positionCount() const { return int(positions.size()); }
    /// Grows with copies of the last point (or the origin), or cuts off the end.
    void setPositionCount(int count);
    void setPosition(int index, Vec3 p);
    Vec3 getPosition(int index) const;
    void setPositions(const std::vector<Vec3>& points) { positions = points; }
    bool drawsInWorldSpace() const override { return useWorldSpace; }

private:
    const std::vector<Vec3>& points() const override { return positions; }
};

/// Lays a point wherever its object has moved far enough; points fade out after `time`.
class TrailRenderer : public RibbonRenderer {
public:
    static void describe(TypeBuilder<TrailRenderer>& type);

    float time = 1;                  ///< Seconds of game time a point lives.
    float minVertexDistance = 0.1f;  ///< World units the object moves before a new point.
    bool emitting = true;

    void clear();
    int positionCount() const { return int(drawn_.size()); }
    bool drawsInWorldSpace() const override { return true; }

private:
    void onEnable() override { clear(); }
    void onAfterUpdate() override;
    const std::vector<Vec3>& points() const override { return drawn_; }

    std::deque<std::pair<Vec3, double>> laid_;  // newest first
    std::vector<Vec3> drawn_;
};

/// Simple, repeatable particles: they start at the object, fly out in a cone around its up axis, fall with
/// gravity and die after their lifetime. The same seed and clock give the same particles.
class ParticleSystem : public Renderer {
public:
    static void describe(TypeBuilder<ParticleSystem>& type);

    bool emissionEnabled = true;  ///< The emission switch; particles alive go on either way.
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5;                 ///< Seconds one emission cycle lasts.
    float rateOverTime = 10;            ///< Particles per second.
    float startLifetime = 2;            ///< Seconds.
    float startSpeed = 2;               ///< World units per second.
    float startSize = 0.2f;             ///< World units.
    Color startColor = Color::white();  ///< Taken by each particle as it is born.
    /// Multiplies each particle's start colour over its life (0 at birth, 1 at death); none keeps the start colour.
    /// Alpha falling to 0 at the end fades particles out instead of popping them.
    Gradient colorOverLifetime;
    float gravityModifier = 0;  ///< Times the world's gravity (9.81 down).
    int maxParticles = 1000;
    float coneAngle = 25;  ///< Degrees off the up axis.
    int randomSeed = 1;
    /// Seconds of flight: above 0 a particle draws stretched along its velocity, its size wide and its size plus
    /// this much of its path long, the picture's bottom leading (rain, sparks); 0 draws squares facing the eye.
    float velocityStretch = 0;
    /// Paper pieces (confetti): each piece is `pieceAspect` times as wide as it is long, turns in the view at up to
    /// `spinSpeed` degrees a second and flips over its long axis at up to `tumbleSpeed` turns a second, showing its
    /// thin edge and then its darker back. `airDrag` (per second) slows pieces toward a gentle drift as they fall.
    /// The defaults leave plain squares that fly and fall freely.
    float pieceAspect = 1;
    float spinSpeed = 0;
    float tumbleSpeed = 0;
    float airDrag = 0;
    /// Particles alive are carried along when the object moves or turns: a celebration made on a camera stays in
    /// the view as the camera flies on, instead of the camera passing through its pieces.
    bool moveWithObject = false;

    void play();
    void stop();
    bool isEmitting() const { return playing_ && emissionEnabled; }
    void emit(int count);
    void clear() { particles_.clear(); }
    int particleCount() const { return int(particles_.size()); }
    Vec3 particlePosition(int index) const { return particles_[size_t(index)].position; }

    Mesh* drawnMesh() const override { return particles_.empty() ? nullptr : quads_.get(); }
    Bounds localBounds() const override;
    bool drawsInWorldSpace() const override { return true; }
    bool drawsAsEffect() const override { return true; }
    void prepareDraw(Vec3 eye) const override;

private:
    void onCreate() override;
    void onUpdate() override;

    struct Particle {
        Vec3 position, velocity;
        float age = 0, lifetime = 1, size = 1;
        Color color;
        float angle = 0, spin = 0;       // degrees in the view, and degrees a second
        float tumble = 0, tumbling = 0;  // turns over the long axis, and turns a second
    };
    /// The colour a particle draws with now: its start colour times the lifetime gradient at its age.
    Color colorOf(const Particle& p) const;

    std::vector<Particle> particles_;
    Random random_{1};
    float pending_ = 0, cycle_ = 0;
    bool playing_ = false;
    // Where the object stood at the last update, for `moveWithObject`.
    bool followed_ = false;
    Vec3 lastPosition_;
    Quat lastRotation_;
    mutable std::unique_ptr<Mesh> quads_;
};

/// A texture on a renderer that can be painted, counting the texels painted at least once. It is painted at a
/// texture point, or at the point of the renderer's mesh nearest a world point, the mesh as it is drawn now (a
/// skinned mesh in its current pose, blend shapes included).
class PaintableSurface : public Component {
public:
    static void describe(TypeBuilder<PaintableSurface>& type);

    Ref<Texture> source;  ///< The starting picture; none starts plain white.
    int width = 128;      ///< Texels, when there is no source.
    int height = 128;
    int materialSlot = 0;

    /// Paints a round spot at a texture point (0..1, v = 0 at the top), radius in texels. Returns the texels newly
    /// changed.
    int paint(Vec2 uv, float radius, Color color);
    /// Paints at the point of the mesh's surface nearest to a world point, when that lies within `reach` world
    /// units (a sponge rubbing it). Returns the texels newly changed; 0 also when nothing is that near.
    int paintAtPoint(Vec3 world, float reach, float radius, Color color);
    /// The texture point of the surface point nearest to `world`, and its distance. False with no mesh or no
    /// texture coordinates.
    bool nearestTextureCoord(Vec3 world, Vec2& uv, float& distance) const;
    int changedTexelCount() const { return changedCount_; }
    /// Changed texels over all texels, 0..1.
    float changedRatio() const;
    Texture* texture() const { return texture_.get(); }

private:
    void onCreate() override;
    void onFirstFrame() override { attach(); }
    /// Puts the paint on the renderer's own material, also when that was set after creation.
    void attach();

    std::unique_ptr<Texture> texture_;  ///< Its own, so that it goes with the surface when a level unloads.
    std::vector<bool> changed_;
    int changedCount_ = 0;
};

/// A sponge or brush: while enabled, paints its surface every frame where the surface is within reach of it.
class PaintBrush : public Script {
public:
    static void describe(TypeBuilder<PaintBrush>& type);

    Ref<PaintableSurface> surface;
    float reach = 0.1f;  ///< World units from the brush's position to the surface.
    float radius = 4;    ///< Texels.
    Color color = Color::white();
    int lastPainted = 0;  ///< Texels newly changed in the last frame.

private:
    void onUpdate() override;
};

/// Bends the mesh of its object's mesh renderer around the z axis, along y: `angle` degrees over the
/// mesh's height, around a centre moved by `offset`.
class BendModifier : public Component {
public:
    static void describe(TypeBuilder<BendModifier>& type);

    float angle = 0;  ///< Degrees over the whole height; 0 leaves the mesh straight.
    Vec3 offset;      ///< Moves the bend's centre, in the mesh's space.

    void setOffset(Vec3 value) { offset = value; }
    void setOffsetX(float x) { offset.x = x; }
    /// Bends now, instead of after this frame's updates.
    void apply();

private:
    void onAfterUpdate() override { apply(); }

    std::vector<Vec3> rest_;
    float lastAngle_ = 0;
    Vec3 lastOffset_;
    bool applied_ = false;
};

}  // namespace zel
