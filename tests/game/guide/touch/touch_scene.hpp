#pragma once
// A level seen by a camera, fed through the real input queue: a reader, a
// plane facing the camera through the origin, and whatever the test adds.

#include "engine/input/input.hpp"
#include "engine/input/input_system.hpp"
#include "engine/math/plane.hpp"
#include "engine/render/camera.hpp"
#include "game/flow/level/level.hpp"
#include "game/guide/touch/input_manager.hpp"
#include "support/world_test.hpp"

#include <string>

namespace zel::game::testing {

class TouchScene : public zel::testing::WorldTest {
protected:
    TouchScene() {
        Types::get<Level>();
        Screen::setSize({540, 960});  // earlier tests may have drawn at other sizes
        world.addSystem(std::make_unique<InputSystem>());
        spawn("name: Camera\ntag: MainCamera\nposition: [0, 0, -10]\ncomponents: [Camera]");
    }

    /// The level: its root carries a Level whose reader is the child "Reader"; `children` is YAML list items.
    Object& level(const std::string& children) {
        Object& root = spawn(
            "name: Level\ncomponents: [Level]\nchildren:\n  - {name: Reader, components: [InputManager]}\n" + children);
        root.getComponent<Level>()->inputManager = reader(root);
        return root;
    }
    static InputManager* reader(Object& root) { return root.find("Reader")->getComponent<InputManager>(); }

    static void send(InputEvent::Kind kind, Vec2 at = {}, int finger = 0) {
        InputEvent e;
        e.kind = kind;
        e.finger = finger;
        e.position = at;
        Input::queue(e);
    }
    void press(Vec2 at, int finger = 0) { send(InputEvent::Kind::Press, at, finger), step(); }
    void move(Vec2 at, int finger = 0) { send(InputEvent::Kind::Move, at, finger), step(); }
    void release(Vec2 at, int finger = 0) { send(InputEvent::Kind::Release, at, finger), step(); }

    /// Where a screen point lands on the plane z = 0.
    static Vec3 onPlane(Vec2 screen) {
        Ray ray = Camera::main()->screenPointToRay(screen);
        float enter = 0;
        Plane(Vec3::forward(), Vec3::zero()).raycast(ray, enter);
        return ray.point(enter);
    }

    static constexpr Vec2 kCenter{270, 480};
};

}  // namespace zel::game::testing
