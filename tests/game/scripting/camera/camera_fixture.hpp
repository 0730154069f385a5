/*
 * Spawns one tagged camera at field of view 60 before each test and hands out pointers to it and
 * its components.
 */
#pragma once
// A main camera with its framing component, for the tests of what steers it.

#include "engine/render/camera.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "game/scripting/camera/framing_camera.hpp"
#include "support/world_test.hpp"

namespace zel::game::camera_testing {

class CameraTest : public zel::testing::WorldTest {
protected:
    CameraTest() {
        eye = &spawn(R"(
name: Main Camera
tag: MainCamera
components: [{Camera: {fieldOfView: 60, aspect: 1}}, FramingCamera]
)");
        framing = eye->getComponent<FramingCamera>();
        camera = eye->getComponent<Camera>();
    }
    // The object belongs to the world, so its address may be passed on as a target.
    Object& at(Vec3 position, const char* name = "Target") {
        Object& o = world.createObject(name);
        o.transform().setPosition(position);
        return o;
    }
    // Non-owning; they dangle once the object or component is destroyed.
    Object* eye;
    FramingCamera* framing;
    Camera* camera;
};

}  // namespace zel::game::camera_testing
