/*
 * Builds a small stage with its own camera, which renders into a texture that an image on the same
 * object displays. The first enable builds everything; after that, disabling and enabling only
 * switch the stage off and on, and destruction removes it. The component owns the texture, while
 * the camera and the image merely point to it.
 */
#include "engine/preview/scene_preview.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"

#include <algorithm>

namespace zel {

void RawImage::describe(TypeBuilder<RawImage>& type) {
    type.field("texture", &RawImage::picture).field("uvRect", &RawImage::uvRect);
}

void RawImage::buildGeometry(UiGeometry& out) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // The default uvRect (0, 0, 1, 1) gives (0, 1) at the min corner and (1, 0) at the max corner.
    Rect r = rt->rect();
    // v = 0 is the picture's top row: the bottom of the part shown is 1 - y.
    out.addQuad(r.min(), r.max(), {uvRect.x, 1 - uvRect.y}, {uvRect.x + uvRect.z, 1 - (uvRect.y + uvRect.w)},
                drawnColor());
}

void ScenePreview::describe(TypeBuilder<ScenePreview>& type) {
    type.field("previewTemplate", &ScenePreview::previewTemplate)
        .field("pictureSize", &ScenePreview::pictureSize)
        .field("layer", &ScenePreview::layer)
        .field("stagePosition", &ScenePreview::stagePosition)
        .field("cameraOffset", &ScenePreview::cameraOffset)
        .field("lookAt", &ScenePreview::lookAt)
        .field("fieldOfView", &ScenePreview::fieldOfView);
}

ScenePreview::ScenePreview() = default;
ScenePreview::~ScenePreview() = default;

namespace {

void putOnLayer(Object& o, int layer) {
    o.setLayer(layer);
    for (size_t i = 0; i < o.childCount(); ++i) putOnLayer(o.child(i), layer);
}

}  // namespace

void ScenePreview::build() {
    // Returning before stage_ is set means the next enable tries again.
    if (!LayerMask::valid(layer)) {
        logError("ScenePreview {}: layer {} is not one of 0..31", object().path(), layer);
        return;
    }
    if (!texture_) texture_.reset(static_cast<RenderTexture*>(Types::get<RenderTexture>().create()));
    // A size below one pixel, zero or negative included, becomes 1.
    texture_->resize(std::max(1, int(pictureSize.x)), std::max(1, int(pictureSize.y)));
    Object& stage = world().createObject("Preview stage of " + object().name());
    stage.transform().setPosition(stagePosition);
    if (previewTemplate) instantiate(*previewTemplate, stage.transform());
    // As a child of the stage, the camera is switched off and destroyed along with it.
    Object& eye = world().createObject("Camera", &stage.transform());
    // With the defaults the camera stands at (0, -4998.8, -4).
    eye.transform().setPosition(stagePosition + cameraOffset);
    eye.transform().lookAt(stagePosition + lookAt);
    Camera& camera = eye.addComponent<Camera>();
    camera.clearFlags = CameraClear::Color;
    camera.backgroundColor = Color::clear();
    camera.fieldOfView = fieldOfView;
    camera.cullingMask = LayerMask::of({layer});
    camera.targetTexture = texture_.get();
    // Runs after the template and the camera are in place, since it reaches just the children that
    // exist now.
    putOnLayer(stage, layer);
    stage_ = &stage;
    camera_ = &camera;
    RawImage* image = object().getComponent<RawImage>();
    if (!image) image = &object().addComponent<RawImage>();
    image->picture = texture_.get();
}

void ScenePreview::onEnable() {
    // Fields changed after the first build are not read again here.
    if (stage_) {
        stage_->setActive(true);
        return;
    }
    build();
}

void ScenePreview::onDisable() {
    if (stage_) stage_->setActive(false);
}

void ScenePreview::onDestroy() {
    if (stage_) destroy(*stage_);
    stage_ = {};
    // The image may outlive the texture, so its pointer is cleared, but a picture someone else has
    // put there stays.
    if (RawImage* image = object().getComponent<RawImage>(); image && image->picture.get() == texture_.get())
        image->picture = {};
}

}  // namespace zel
