#!/usr/bin/env python3
"""Writes the toy farm's folk: the farmer, the customer and the two farm animals, rounded primitives with eyes in
the game's palette, each with an animator whose state names equal their clip names.

    tools/farm/farm_folk.py content

The farmer has Idle, Walk, CarryIdle and CarryWalk (arms up, holding the pile on its back); the customer walks
and has Wave; the pig and the sheep share the runners' four-legged skeleton and have Idle, Eat, Hungry, Happy
and Sad.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "animals"))
import animals  # noqa: E402
from animals import clip, eyes, fmt, node, pivot, pose, swing, write  # noqa: E402

OUT = "parts/figures/farm"
STAMP = "# Written by tools/farm/farm_folk.py: change the generator, not this file."


def restamp(text):
    """The runners' generator signs what it writes; these files come from this one."""
    lines = [STAMP if l.startswith("# Written by tools/animals/animals.py") else l for l in text.split("\n")]
    return "\n".join(lines).replace("parts/figures/runners/quadruped_animator", f"{OUT}/animal_animator")


# Folk: a round body with a head, two arms and two legs ------------------------------------------------------

FOLK = {
    "farmer": dict(name="Farmer", top="sky", overalls="mint", skin="butter", hat="wood", band="coral", boots="wood",
                   about="The farmer facing +z: a round toy in a sky shirt and mint dungarees under a straw hat."),
    "customer": dict(name="Customer", top="lilac", overalls="toy_lilac", skin="butter", hat="coral", band="white",
                     boots="ink", about="A visitor facing +z: a round toy in lilac with a coral cap, out shopping."),
}


def folk(key, spec):
    lines = [
        f"# {spec['about']}",
        STAMP,
        f"name: {spec['name']}",
        "components:",
        f"  - Animator: {{controller: {OUT}/{key}_animator}}",
        "children:",
        "  - name: Body",
        "    position: [0, 0.3, 0]",
        "    children:",
        "      - " + node("Torso", "Sphere", spec["top"], (0, 0.06, 0), (0.36, 0.38, 0.32)),
        "      - " + node("Overalls", "Sphere", spec["overalls"], (0, -0.02, 0.015), (0.34, 0.28, 0.31)),
        "      - " + node("Button", "Sphere", "butter", (-0.07, 0.06, 0.155), (0.04, 0.04, 0.02)),
        "      - " + node("Button 2", "Sphere", "butter", (0.07, 0.06, 0.155), (0.04, 0.04, 0.02)),
    ]
    head = [
        node("Face", "Sphere", spec["skin"], (0, 0, 0), (0.32, 0.3, 0.3)),
        node("Hat", "Sphere", spec["hat"], (0, 0.1, -0.01), (0.3, 0.18, 0.3)),
        node("Band", "Cylinder", spec["band"], (0, 0.08, -0.01), (0.31, 0.02, 0.31)),
        node("Brim", "Cylinder", spec["hat"], (0, 0.06, 0.0), (0.46, 0.012, 0.46)),
        node("Cheek", "Sphere", "coral", (-0.1, -0.05, 0.125), (0.06, 0.035, 0.02)),
        node("Cheek 2", "Sphere", "coral", (0.1, -0.05, 0.125), (0.06, 0.035, 0.02)),
        node("Smile", "Capsule", "ink", (0, -0.07, 0.145), (0.02, 0.04, 0.02), (0, 0, 90)),
    ] + eyes(0.0, 0.125, 0.06, 0.055)
    lines += pivot("Head", (0, 0.36, 0), head, 6)
    for arm, x in (("Arm L", -1), ("Arm R", 1)):
        lines += pivot(arm, (0.17 * x, 0.14, 0), [
            node("Sleeve", "Capsule", spec["top"], (0.02 * x, -0.08, 0), (0.09, 0.09, 0.09)),
            node("Mitten", "Sphere", spec["skin"], (0.03 * x, -0.17, 0), (0.08, 0.08, 0.08)),
        ], 6)
    for leg, x in (("Leg L", -1), ("Leg R", 1)):
        lines += pivot(leg, (0.08 * x, -0.14, 0), [
            node("Trouser", "Capsule", spec["overalls"], (0, -0.05, 0), (0.1, 0.07, 0.1)),
            node("Boot", "Sphere", spec["boots"], (0, -0.13, 0.03), (0.11, 0.07, 0.15)),
        ], 6)
    return "\n".join(lines) + "\n"


FOLK_REST = {
    "Body": {"p": [(0, (0, 0.3, 0))], "r": [(0, (0, 0, 0))]},
    "Body/Head": {"r": [(0, (0, 0, 0))]},
    "Body/Arm L": {"r": [(0, (0, 0, 8))]},
    "Body/Arm R": {"r": [(0, (0, 0, -8))]},
    "Body/Leg L": {"r": [(0, (0, 0, 0))]},
    "Body/Leg R": {"r": [(0, (0, 0, 0))]},
}


def folk_pose(**changes):
    bones = {k: dict(v) for k, v in FOLK_REST.items()}
    for k, v in changes.items():
        bones["Body" if k == "Body" else "Body/" + k.replace("_", " ")] = v
    return bones


def bob(length, low=0.3, high=0.33):
    return [(0, (0, low, 0)), (length / 4, (0, high, 0)), (length / 2, (0, low, 0)), (length * 3 / 4, (0, high, 0)),
            (length, (0, low, 0))]


# Arms up and back over the shoulders: the hands hold the pile.
HOLD_L = {"r": [(0, (-160, 0, 20))]}
HOLD_R = {"r": [(0, (-160, 0, -20))]}

FARMER_CLIPS = {
    "Idle": ("Standing, breathing, looking about.", 2, folk_pose(
        Body={"p": [(0, (0, 0.3, 0)), (1, (0, 0.31, 0)), (2, (0, 0.3, 0))]},
        Head={"r": [(0, (0, 0, 0)), (1, (-3, 10, 2)), (2, (0, 0, 0))]}), True),
    "Walk": ("A bouncy walk, arms swinging.", 0.5, folk_pose(
        Body={"p": bob(0.5), "r": [(0, (0, 0, 3)), (0.25, (0, 0, -3)), (0.5, (0, 0, 3))]},
        Leg_L=swing(35, 0.5), Leg_R=swing(35, 0.5, 1), Arm_L=swing(30, 0.5, 1), Arm_R=swing(30, 0.5)), True),
    "CarryIdle": ("Holding the pile on its back, steady.", 2, folk_pose(
        Body={"p": [(0, (0, 0.3, 0)), (1, (0, 0.305, 0)), (2, (0, 0.3, 0))], "r": [(0, (6, 0, 0))]},
        Head={"r": [(0, (-6, 0, 0))]}, Arm_L=HOLD_L, Arm_R=HOLD_R), True),
    "CarryWalk": ("Walking under the pile, arms holding it up.", 0.5, folk_pose(
        Body={"p": bob(0.5, 0.3, 0.32), "r": [(0, (8, 0, 2)), (0.25, (8, 0, -2)), (0.5, (8, 0, 2))]},
        Head={"r": [(0, (-8, 0, 0))]}, Leg_L=swing(30, 0.5), Leg_R=swing(30, 0.5, 1), Arm_L=HOLD_L, Arm_R=HOLD_R), True),
}

CUSTOMER_CLIPS = {
    "Walk": FARMER_CLIPS["Walk"],
    "Wave": ("Stops to wave hello with one arm up.", 1.2, folk_pose(
        Body={"p": [(0, (0, 0.3, 0)), (0.6, (0, 0.32, 0)), (1.2, (0, 0.3, 0))]},
        Head={"r": [(0, (0, 0, 0)), (0.3, (-8, 0, 8)), (1.2, (0, 0, 0))]},
        Arm_R={"r": [(0, (0, 0, -8)), (0.2, (0, 0, -150)), (0.45, (0, 0, -120)), (0.7, (0, 0, -150)),
                     (0.95, (0, 0, -120)), (1.2, (0, 0, -8))]}), False),
}


# Farm animals ------------------------------------------------------------------------------------------------

ANIMALS = {
    "pig": dict(body="coral", belly="butter", ears="pointed", ear_inner="butter", nose="butter", tail="curl",
                about="A toy pig facing +z: coral with a cream snout and tummy, pointed ears, a curly tail."),
    "sheep": dict(body="white", belly="ink", ears="small", ear_inner="ink", nose="ink", tail="puff",
                  about="A toy sheep facing +z: a woolly white body, a dark face and feet, a puff of a tail."),
}

ANIMAL_CLIPS = {
    "Idle": animals.QUAD_CLIPS["Idle"],
    "Eat": animals.QUAD_CLIPS["Eat"],
    "Happy": ("Hops on the spot, tail wagging fast.", 0.6, pose(
        Body={"p": [(0, (0, 0.3, 0)), (0.15, (0, 0.42, 0)), (0.3, (0, 0.3, 0)), (0.45, (0, 0.42, 0)), (0.6, (0, 0.3, 0))]},
        Head={"r": [(0, (-10, 0, 0)), (0.3, (-4, 0, 0)), (0.6, (-10, 0, 0))]},
        Tail={"r": [(0, (0, -35, 0)), (0.15, (0, 35, 0)), (0.3, (0, -35, 0)), (0.45, (0, 35, 0)), (0.6, (0, -35, 0))]}), True),
    "Hungry": ("Sniffs the ground for food, looking up now and then.", 1.6, pose(
        Body={"r": [(0, (6, 0, 0))]},
        Head={"r": [(0, (25, -15, 0)), (0.8, (25, 15, 0)), (1.2, (-5, 0, 0)), (1.6, (25, -15, 0))]},
        Tail={"r": [(0, (20, 0, 0))]}), True),
    "Sad": ("Lies down, head on its paws, tail still.", 2, pose(
        Body={"p": [(0, (0, 0.2, 0)), (1, (0, 0.205, 0)), (2, (0, 0.2, 0))], "r": [(0, (4, 0, 0))]},
        Head={"r": [(0, (30, 0, 6)), (1, (32, 0, 4)), (2, (30, 0, 6))]},
        Leg_FL={"r": [(0, (-70, 0, 0))]}, Leg_FR={"r": [(0, (-70, 0, 0))]},
        Leg_BL={"r": [(0, (70, 0, 0))]}, Leg_BR={"r": [(0, (70, 0, 0))]},
        Tail={"r": [(0, (45, 0, 0))]}), True),
}


def controller(about, folder, default, states, back_after=()):
    """One trigger per state, from any state; a state that plays once goes back to `default` at its end."""
    return animals.controller(f"{about}\n{STAMP[2:]}", f"{OUT}/{folder}", default, states, once=back_after,
                              back=back_after)


def clips(root, folder, table):
    os.makedirs(os.path.join(root, folder), exist_ok=True)
    for state, (about, length, bones, loop) in table.items():
        write(os.path.join(root, folder, state + ".yaml"), restamp(clip(about, length, bones, loop)))


def main():
    root = os.path.join(sys.argv[1] if len(sys.argv) > 1 else "content", OUT)
    os.makedirs(root, exist_ok=True)
    for key, spec in FOLK.items():
        write(os.path.join(root, key + ".yaml"), folk(key, spec))
    clips(root, "farmer_clips", FARMER_CLIPS)
    write(os.path.join(root, "farmer_animator.yaml"),
          controller("The farmer: walking and standing, with and without a pile to carry.", "farmer_clips", "Idle",
                     list(FARMER_CLIPS)))
    clips(root, "customer_clips", CUSTOMER_CLIPS)
    write(os.path.join(root, "customer_animator.yaml"),
          controller("A customer walks its lap and waves at the cash stand.", "customer_clips", "Walk",
                     list(CUSTOMER_CLIPS), ("Wave",)))
    for name, spec in ANIMALS.items():
        write(os.path.join(root, name + ".yaml"), restamp(animals.quadruped(name, spec)))
    clips(root, "animal_clips", ANIMAL_CLIPS)
    write(os.path.join(root, "animal_animator.yaml"),
          controller("The farm animals: how they feel, and eating.", "animal_clips", "Idle", list(ANIMAL_CLIPS)))


if __name__ == "__main__":
    main()
