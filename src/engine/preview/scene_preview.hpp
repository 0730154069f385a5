#pragma once
// A small 3D scene shown on a screen: `ScenePreview` builds its template on a
// stage far from the level, on a layer of its own, and films it with a second
// camera into a picture whose background stays clear; a `RawImage` on the
// same object shows that picture. The picture's pixel size is the preview's
// own, so the canvas's scale does not change how sharp it is, and the image's
// alpha fades it like any graphic. The stage lives while the preview is
// enabled and goes with it.

#include "engine/canvas/graphic.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/object.hpp"

#include <memory>

namespace zel {

/// A graphic that shows a whole texture (or the part of it in `uvRect`) over its rectangle.
class RawImage : public Graphic {
public:
    static void describe(TypeBuilder<RawImage>& type);

    Ref<Texture> picture;
    /// x, y, width, height of the part shown, in 0..1 of the texture; (0, 0) is its bottom left.
    Vec4 uvRect{0, 0, 1, 1};

    void buildGeometry(UiGeometry& out) const override;
    const Texture* texture() const override { return picture.get(); }
};

class ScenePreview : public Component {
public:
    static void describe(TypeBuilder<ScenePreview>& type);
    ScenePreview();
    ~ScenePreview() override;

    /// What is filmed; built at the stage's origin.
    Ref<Object> previewTemplate;
    /// Pixels of the picture.
    Vec2 pictureSize{512, 512};
    /// The layer the stage is put on; only the preview's camera films it.
    int layer = 31;
    /// Where the stage stands, out of sight of the level's cameras.
    Vec3 stagePosition{0, -5000, 0};
    /// The camera, from the stage's origin, and the point it looks at.
    Vec3 cameraOffset{0, 1.2f, -4};
    Vec3 lookAt{0, 0.8f, 0};
    float fieldOfView = 30;

    /// The stage's root while the preview is enabled.
    Object* stage() const { return stage_.get(); }
    Camera* camera() const { return camera_.get(); }
    RenderTexture* renderTexture() const { return texture_.get(); }

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void build();
    Ref<Object> stage_;
    Ref<Camera> camera_;
    std::unique_ptr<RenderTexture> texture_;
};

}  // namespace zel
