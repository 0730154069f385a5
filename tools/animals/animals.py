#!/usr/bin/env python3
"""Writes the runner levels' toy animals and their musher: rounded primitives with eyes, in the game's
palette, each with an animator whose state names equal their clip names.

    tools/animals/animals.py content

The bath whale has its own: Swim, SwimEat, SwimDamage, Torpedo, Run and Roar. The bees of the bee parade
(a follower and its queen) fly, sting and die: Fly, Sting and Die, with the triggers Sting and Die.

Every four-legged animal shares one skeleton (Body, Head, four legs, a tail), so one controller and one set
of clips move them all: Idle, Run, Swim, JumpAttack, Die (a caught pup sits down), Attack and Eat. The musher
has Idle, Run and Fall.
"""

import os
import sys

OUT = "parts/figures/runners"


def node(name, shape, material, position=(0, 0, 0), scale=(1, 1, 1), rotation=None):
    fields = [f"name: {name}", f"position: [{fmt(position)}]", f"scale: [{fmt(scale)}]"]
    if rotation:
        fields.append(f"rotation: [{fmt(rotation)}]")
    fields.append(
        f"components: [{{MeshRenderer: {{materials: [materials/{material}]}}}}, {{PrimitiveMesh: {{shape: {shape}}}}}]")
    return "{" + ", ".join(fields) + "}"


def fmt(v):
    return ", ".join(f"{x:g}" for x in v)


def pivot(name, position, children, indent):
    pad = " " * indent
    lines = [f"{pad}- name: {name}", f"{pad}  position: [{fmt(position)}]", f"{pad}  children:"]
    for c in children:
        if isinstance(c, str):
            lines.append(f"{pad}    - {c}")
        else:
            lines.extend(c)
    return lines


def eyes(y, z, spread, size):
    return [
        node("Eye", "Sphere", "white", (-spread, y, z), (size, size * 1.1, size * 0.6)),
        node("Eye 2", "Sphere", "white", (spread, y, z), (size, size * 1.1, size * 0.6)),
        node("Pupil", "Sphere", "ink", (-spread, y - size * 0.05, z + size * 0.25), (size * 0.55, size * 0.6, size * 0.3)),
        node("Pupil 2", "Sphere", "ink", (spread, y - size * 0.05, z + size * 0.25), (size * 0.55, size * 0.6, size * 0.3)),
        node("Shine", "Sphere", "white", (-spread + size * 0.1, y + size * 0.15, z + size * 0.36), (size * 0.2,) * 3),
        node("Shine 2", "Sphere", "white", (spread + size * 0.1, y + size * 0.15, z + size * 0.36), (size * 0.2,) * 3),
    ]


# Four-legged animals ----------------------------------------------------------------------------------------

QUADRUPEDS = {
    # name: body colour, belly colour, ears, extra pieces, comment
    "pup": dict(body="white", belly="butter", ears="pointed", ear_inner="coral", nose="ink", tail="curl",
                about="A husky pup facing +z: white with a cream muzzle and chest, pointed ears, a curled tail."),
    "bunny": dict(body="white", belly="butter", ears="long", ear_inner="coral", nose="coral", tail="puff",
                  about="A toy bunny facing +z: long ears lined in pink, a puff of a tail; the relay's jumper."),
    "otter": dict(body="wood", belly="butter", ears="small", ear_inner="wood", nose="ink", tail="flat",
                  about="A toy otter facing +z: brown with a cream face, small round ears, a flat tail; the swimmer."),
    "cub": dict(body="coral", belly="butter", ears="round", ear_inner="butter", nose="ink", tail="puff",
                about="A toy bear cub facing +z in coral with cream ears and tummy; the relay's fighter."),
    "rhino": dict(body="lilac", belly="toy_lilac", ears="small", ear_inner="lilac", nose="ink", tail="puff", horn=True,
                  about="A toy rhino facing +z in lilac with a cream horn; it butts through walls."),
    "bear": dict(body="wood", belly="butter", ears="round", ear_inner="butter", nose="ink", tail="puff",
                 about="A big brown toy bear facing +z, the one that chases the sled and eats at the igloo."),
}


def quadruped(name, spec):
    body, belly = spec["body"], spec["belly"]
    head = [
        node("Skull", "Sphere", body, (0, 0, 0), (0.36, 0.32, 0.32)),
        node("Muzzle", "Sphere", belly, (0, -0.05, 0.15), (0.2, 0.14, 0.14)),
        node("Nose", "Sphere", spec["nose"], (0, -0.01, 0.22), (0.07, 0.05, 0.04)),
        node("Cheek", "Sphere", "coral", (-0.12, -0.06, 0.12), (0.06, 0.035, 0.02)),
        node("Cheek 2", "Sphere", "coral", (0.12, -0.06, 0.12), (0.06, 0.035, 0.02)),
    ] + eyes(0.05, 0.13, 0.08, 0.075)
    ears = spec["ears"]
    for side, x in (("", -1), (" 2", 1)):
        if ears == "pointed":
            head.append(node("Ear" + side, "Capsule", body, (0.1 * x, 0.17, -0.02), (0.09, 0.09, 0.05), (0, 0, -20 * x)))
            head.append(node("Ear inner" + side, "Capsule", spec["ear_inner"], (0.1 * x, 0.17, 0.005), (0.05, 0.06, 0.02), (0, 0, -20 * x)))
        elif ears == "long":
            head.append(node("Ear" + side, "Capsule", body, (0.07 * x, 0.27, -0.03), (0.08, 0.17, 0.05), (0, 0, -10 * x)))
            head.append(node("Ear inner" + side, "Capsule", spec["ear_inner"], (0.07 * x, 0.27, -0.005), (0.045, 0.13, 0.02), (0, 0, -10 * x)))
        elif ears == "round":
            head.append(node("Ear" + side, "Sphere", body, (0.13 * x, 0.14, -0.02), (0.1, 0.1, 0.06)))
            head.append(node("Ear inner" + side, "Sphere", spec["ear_inner"], (0.13 * x, 0.14, 0.0), (0.06, 0.06, 0.03)))
        else:
            head.append(node("Ear" + side, "Sphere", body, (0.13 * x, 0.12, -0.03), (0.07, 0.07, 0.04)))
    if spec.get("horn"):
        head.append(node("Horn", "Capsule", "butter", (0, 0.06, 0.23), (0.06, 0.09, 0.06), (40, 0, 0)))
    tail = {"curl": node("Fluff", "Sphere", body, (0, 0.06, -0.04), (0.1, 0.14, 0.1), (-30, 0, 0)),
            "puff": node("Fluff", "Sphere", belly if name == "bunny" else body, (0, 0, -0.02), (0.1, 0.1, 0.1)),
            "flat": node("Fluff", "Capsule", body, (0, -0.02, -0.12), (0.09, 0.14, 0.05), (80, 0, 0))}[spec["tail"]]
    lines = [
        f"# {spec['about']}",
        "# Written by tools/animals/animals.py: change the generator, not this file.",
        f"name: {name.capitalize()}",
        "components:",
        "  - Animator: {controller: parts/figures/runners/quadruped_animator}",
        "children:",
        "  - name: Body",
        "    position: [0, 0.3, 0]",
        "    children:",
        "      - " + node("Torso", "Sphere", body, (0, 0, 0), (0.34, 0.3, 0.5)),
        "      - " + node("Chest", "Sphere", belly, (0, -0.04, 0.12), (0.24, 0.22, 0.28)),
    ]
    lines += pivot("Head", (0, 0.17, 0.26), head, 6)
    for leg, (x, z) in {"Leg FL": (-0.1, 0.14), "Leg FR": (0.1, 0.14), "Leg BL": (-0.1, -0.14), "Leg BR": (0.1, -0.14)}.items():
        lines += pivot(leg, (x, -0.08, z), [
            node("Limb", "Capsule", body, (0, -0.1, 0), (0.1, 0.12, 0.1)),
            node("Paw", "Sphere", belly, (0, -0.2, 0.02), (0.1, 0.06, 0.12)),
        ], 6)
    lines += pivot("Tail", (0, 0.04, -0.25), [tail], 6)
    return "\n".join(lines) + "\n"


# Clips: the same bones in every animal. Rotations are Euler degrees.
def clip(about, length, bones, loop=True, scales=None):
    out = [f"# {about}", "# Written by tools/animals/animals.py.", "asset: AnimationClip", f"length: {length:g}"]
    if not loop:
        out.append("loop: false")
    out.append("bones:")
    for path, keys in bones.items():
        parts = [f"path: {path}"]
        if "p" in keys:
            times, values = zip(*keys["p"])
            parts.append(f"positionTimes: [{fmt(times)}]")
            parts.append("positions: [" + ", ".join(f"[{fmt(v)}]" for v in values) + "]")
        if "r" in keys:
            times, values = zip(*keys["r"])
            parts.append(f"rotationTimes: [{fmt(times)}]")
            parts.append("rotations: [" + ", ".join(f"[{fmt(v)}]" for v in values) + "]")
        if scales and path in scales:
            times, values = zip(*scales[path])
            parts.append(f"scaleTimes: [{fmt(times)}]")
            parts.append("scales: [" + ", ".join(f"[{fmt(v)}]" for v in values) + "]")
        if len(parts) > 1:
            out.append("  - {" + ", ".join(parts) + "}")
    return "\n".join(out) + "\n"


REST = {
    "Body": {"p": [(0, (0, 0.3, 0))], "r": [(0, (0, 0, 0))]},
    "Body/Head": {"r": [(0, (0, 0, 0))]},
    "Body/Leg FL": {"r": [(0, (0, 0, 0))]},
    "Body/Leg FR": {"r": [(0, (0, 0, 0))]},
    "Body/Leg BL": {"r": [(0, (0, 0, 0))]},
    "Body/Leg BR": {"r": [(0, (0, 0, 0))]},
    "Body/Tail": {"r": [(0, (0, 0, 0))]},
}


def pose(**changes):
    bones = {k: dict(v) for k, v in REST.items()}
    for k, v in changes.items():
        bones["Body/" + k.replace("_", " ") if k != "Body" else "Body"] = v
    return bones


def swing(amount, length, phase=0):
    """A leg swinging back and forth over the clip."""
    a = amount if phase == 0 else -amount
    return {"r": [(0, (a, 0, 0)), (length / 2, (-a, 0, 0)), (length, (a, 0, 0))]}


QUAD_CLIPS = {
    "Idle": ("Standing, breathing, the tail wagging now and then.", 2, pose(
        Body={"p": [(0, (0, 0.3, 0)), (1, (0, 0.31, 0)), (2, (0, 0.3, 0))]},
        Head={"r": [(0, (0, 0, 0)), (1, (-4, 0, 3)), (2, (0, 0, 0))]},
        Tail={"r": [(0, (0, -20, 0)), (0.5, (0, 20, 0)), (1, (0, -20, 0)), (2, (0, -20, 0))]}), True),
    "Run": ("A bounding run: legs in pairs, the body bobbing, ears and tail streaming.", 0.4, pose(
        Body={"p": [(0, (0, 0.3, 0)), (0.1, (0, 0.36, 0)), (0.2, (0, 0.3, 0)), (0.3, (0, 0.36, 0)), (0.4, (0, 0.3, 0))],
              "r": [(0, (-4, 0, 0)), (0.2, (4, 0, 0)), (0.4, (-4, 0, 0))]},
        Leg_FL=swing(40, 0.4), Leg_FR=swing(40, 0.4), Leg_BL=swing(40, 0.4, 1), Leg_BR=swing(40, 0.4, 1),
        Head={"r": [(0, (5, 0, 0)), (0.2, (-5, 0, 0)), (0.4, (5, 0, 0))]},
        Tail={"r": [(0, (-30, 0, 0)), (0.2, (-10, 0, 0)), (0.4, (-30, 0, 0))]}), True),
    "Swim": ("Low in the water, paddling, the head held up.", 0.8, pose(
        Body={"p": [(0, (0, 0.18, 0)), (0.4, (0, 0.2, 0)), (0.8, (0, 0.18, 0))], "r": [(0, (-6, 0, 0))]},
        Leg_FL=swing(50, 0.8), Leg_FR=swing(50, 0.8, 1), Leg_BL=swing(30, 0.8, 1), Leg_BR=swing(30, 0.8),
        Head={"r": [(0, (-12, 0, 0))]},
        Tail={"r": [(0, (0, -25, 0)), (0.4, (0, 25, 0)), (0.8, (0, -25, 0))]}), True),
    "JumpAttack": ("A leap up and forward over what is in the way, and a landing.", 1.25, pose(
        Body={"p": [(0, (0, 0.3, 0)), (0.15, (0, 0.24, 0)), (0.6, (0, 1.0, 0)), (1.05, (0, 0.3, 0)), (1.25, (0, 0.3, 0))],
              "r": [(0, (0, 0, 0)), (0.15, (10, 0, 0)), (0.4, (-20, 0, 0)), (0.8, (15, 0, 0)), (1.1, (0, 0, 0))]},
        Leg_FL={"r": [(0, (0, 0, 0)), (0.3, (-60, 0, 0)), (0.9, (30, 0, 0)), (1.2, (0, 0, 0))]},
        Leg_FR={"r": [(0, (0, 0, 0)), (0.3, (-60, 0, 0)), (0.9, (30, 0, 0)), (1.2, (0, 0, 0))]},
        Leg_BL={"r": [(0, (0, 0, 0)), (0.3, (50, 0, 0)), (0.9, (-20, 0, 0)), (1.2, (0, 0, 0))]},
        Leg_BR={"r": [(0, (0, 0, 0)), (0.3, (50, 0, 0)), (0.9, (-20, 0, 0)), (1.2, (0, 0, 0))]},
        Tail={"r": [(0, (-40, 0, 0))]}), False),
    "Die": ("Caught: it sits down where it is, ears low, and looks sorry.", 0.6, pose(
        Body={"p": [(0, (0, 0.3, 0)), (0.4, (0, 0.22, -0.06))], "r": [(0, (0, 0, 0)), (0.4, (-35, 0, 0))]},
        Leg_BL={"r": [(0, (0, 0, 0)), (0.4, (-55, 0, 0))]}, Leg_BR={"r": [(0, (0, 0, 0)), (0.4, (-55, 0, 0))]},
        Leg_FL={"r": [(0, (0, 0, 0)), (0.4, (35, 0, 0))]}, Leg_FR={"r": [(0, (0, 0, 0)), (0.4, (35, 0, 0))]},
        Head={"r": [(0, (0, 0, 0)), (0.4, (40, 0, 8))]}, Tail={"r": [(0, (40, 0, 0))]}), False),
    "Attack": ("Up on its hind legs, paws raised, a big roar.", 1, pose(
        Body={"p": [(0, (0, 0.3, 0)), (0.3, (0, 0.5, -0.1))], "r": [(0, (0, 0, 0)), (0.3, (-55, 0, 0)), (0.6, (-50, 0, 0)), (1, (-55, 0, 0))]},
        Leg_FL={"r": [(0, (0, 0, 0)), (0.3, (-70, 0, -20)), (0.6, (-40, 0, -20)), (1, (-70, 0, -20))]},
        Leg_FR={"r": [(0, (0, 0, 0)), (0.3, (-70, 0, 20)), (0.6, (-40, 0, 20)), (1, (-70, 0, 20))]},
        Leg_BL={"r": [(0, (0, 0, 0)), (0.3, (55, 0, 0))]}, Leg_BR={"r": [(0, (0, 0, 0)), (0.3, (55, 0, 0))]},
        Head={"r": [(0, (0, 0, 0)), (0.3, (30, 0, 0)), (0.6, (15, 0, 0)), (1, (30, 0, 0))]}), True),
    "Eat": ("Head down, munching happily.", 0.8, pose(
        Body={"r": [(0, (8, 0, 0))]},
        Head={"r": [(0, (30, 0, 0)), (0.2, (45, 0, 0)), (0.4, (30, 0, 0)), (0.6, (45, 0, 0)), (0.8, (30, 0, 0))]},
        Tail={"r": [(0, (0, -25, 0)), (0.4, (0, 25, 0)), (0.8, (0, -25, 0))]}), True),
}


def controller(header, clips, default, states, triggers=None, once=(), back=(), fade=0.15):
    """An animator controller: `header` (its comment, one line a row), the clips under the folder `clips`, one per
    state and named for it, and one trigger each of `triggers` (by default every state) that fades from any state
    into the state of its name over `fade` seconds. States in `once` play once; those in `back` go back to `default`
    at their end."""
    out = [f"# {line}" for line in header.split("\n")]
    out += ["asset: AnimatorController", f"defaultState: {default}", "parameters:"]
    triggers = states if triggers is None else triggers
    out += [f"  - {{name: {t}, type: Trigger}}" for t in triggers]
    out.append("states:")
    for s in states:
        loop = "false" if s in once else "true"
        out.append(f"  - {{name: {s}, clip: {clips}/{s}, loop: {loop}}}")
    out.append("transitions:")
    for t in triggers:
        out.append(f"  - {{to: {t}, conditions: [{{parameter: {t}}}], duration: {fade}}}")
    for s in back:
        out.append(f"  - {{from: {s}, to: {default}, exitTime: 1, duration: 0.2}}")
    return "\n".join(out) + "\n"


SIGNED = "Written by tools/animals/animals.py."


# The musher ---------------------------------------------------------------------------------------------------

def musher():
    lines = [
        "# The musher riding the sled, facing +z: a round toy in a coral parka and a mint bobble hat, on a wooden sled.",
        "# Written by tools/animals/animals.py: change the generator, not this file.",
        "name: Musher",
        "components:",
        "  - Animator: {controller: parts/figures/runners/musher_animator}",
        "children:",
        "  - " + node("Runner", "Capsule", "ink", (-0.2, 0.03, 0), (0.05, 0.42, 0.05), (90, 0, 0)),
        "  - " + node("Runner 2", "Capsule", "ink", (0.2, 0.03, 0), (0.05, 0.42, 0.05), (90, 0, 0)),
        "  - " + node("Deck", "Cube", "wood", (0, 0.1, -0.05), (0.5, 0.06, 0.8)),
        "  - " + node("Bow", "Capsule", "wood", (0, 0.16, 0.36), (0.08, 0.26, 0.08), (0, 0, 90)),
        "  - name: Rider",
        "    position: [0, 0.13, -0.1]",
        "    children:",
        "      - " + node("Parka", "Sphere", "coral", (0, 0.32, 0), (0.46, 0.5, 0.4)),
        "      - " + node("Zip", "Sphere", "butter", (0, 0.3, 0.17), (0.06, 0.34, 0.06)),
        "      - " + node("Boot", "Sphere", "ink", (-0.12, 0.06, 0.08), (0.14, 0.1, 0.2)),
        "      - " + node("Boot 2", "Sphere", "ink", (0.12, 0.06, 0.08), (0.14, 0.1, 0.2)),
        "      - " + node("Mitten", "Sphere", "mint", (-0.2, 0.38, 0.24), (0.1, 0.1, 0.1)),
        "      - " + node("Mitten 2", "Sphere", "mint", (0.2, 0.38, 0.24), (0.1, 0.1, 0.1)),
    ]
    head = [
        node("Face", "Sphere", "butter", (0, 0, 0), (0.34, 0.32, 0.32)),
        node("Hat", "Sphere", "mint", (0, 0.1, -0.01), (0.36, 0.24, 0.35)),
        node("Bobble", "Sphere", "white", (0, 0.24, -0.02), (0.1, 0.1, 0.1)),
        node("Brim", "Capsule", "white", (0, 0.04, 0.0), (0.09, 0.19, 0.33), (0, 0, 90)),
        node("Cheek", "Sphere", "coral", (-0.1, -0.06, 0.14), (0.06, 0.035, 0.02)),
        node("Cheek 2", "Sphere", "coral", (0.1, -0.06, 0.14), (0.06, 0.035, 0.02)),
        node("Smile", "Capsule", "ink", (0, -0.08, 0.16), (0.02, 0.04, 0.02), (0, 0, 90)),
    ] + eyes(-0.01, 0.14, 0.065, 0.06)
    lines += pivot("Head", (0, 0.7, 0.02), head, 6)
    return "\n".join(lines) + "\n"


MUSHER_CLIPS = {
    "Idle": ("Sitting on the sled, swaying a little.", 2, {
        "Rider": {"p": [(0, (0, 0.13, -0.1))], "r": [(0, (0, 0, 0)), (1, (0, 0, 3)), (2, (0, 0, 0))]},
        "Rider/Head": {"r": [(0, (0, 0, 0)), (1, (-3, 0, -4)), (2, (0, 0, 0))]}}, True),
    "Run": ("Riding along, leaning into the wind, bouncing on the bumps.", 0.5, {
        "Rider": {"p": [(0, (0, 0.13, -0.1)), (0.25, (0, 0.16, -0.1)), (0.5, (0, 0.13, -0.1))], "r": [(0, (12, 0, 0))]},
        "Rider/Head": {"r": [(0, (-8, 0, 0)), (0.25, (-12, 0, 0)), (0.5, (-8, 0, 0))]}}, True),
    "Fall": ("Tumbles off the sled onto its side in the snow.", 0.8, {
        "Rider": {"p": [(0, (0, 0.13, -0.1)), (0.3, (0.2, 0.3, 0.1)), (0.8, (0.55, -0.05, 0.1))],
                  "r": [(0, (0, 0, 0)), (0.3, (0, 0, -40)), (0.8, (0, 0, -90))]},
        "Rider/Head": {"r": [(0, (0, 0, 0)), (0.8, (20, 0, 10))]}}, False),
}


# The bath whale ------------------------------------------------------------------------------------------------

def whale():
    lines = [
        "# A round toy whale facing +z: sky blue with a cream belly, a fluke and two flippers, and a spout that",
        "# shows when it roars. Written by tools/animals/animals.py: change the generator, not this file.",
        "name: Whale",
        "components:",
        "  - Animator: {controller: parts/figures/runners/whale_animator}",
        "children:",
        "  - name: Body",
        "    position: [0, 0.25, 0]",
        "    children:",
        "      - " + node("Hull", "Sphere", "sky", (0, 0, 0), (0.62, 0.48, 0.9)),
        "      - " + node("Belly", "Sphere", "butter", (0, -0.1, 0.06), (0.5, 0.32, 0.74)),
        "      - " + node("Cheek", "Sphere", "coral", (-0.22, -0.02, 0.3), (0.08, 0.05, 0.03)),
        "      - " + node("Cheek 2", "Sphere", "coral", (0.22, -0.02, 0.3), (0.08, 0.05, 0.03)),
        "      - " + node("Smile", "Capsule", "ink", (0, -0.06, 0.44), (0.02, 0.08, 0.02), (0, 0, 90)),
    ]
    lines += ["      - " + e for e in eyes(0.08, 0.34, 0.16, 0.09)]
    lines += pivot("Flipper", (-0.28, -0.1, 0.1), [node("Fin", "Sphere", "sky", (-0.1, 0, 0), (0.24, 0.05, 0.14), (0, 0, -20))], 6)
    lines += pivot("Flipper 2", (0.28, -0.1, 0.1), [node("Fin", "Sphere", "sky", (0.1, 0, 0), (0.24, 0.05, 0.14), (0, 0, 20))], 6)
    lines += pivot("Tail", (0, 0.02, -0.42), [
        node("Stem", "Sphere", "sky", (0, 0, -0.1), (0.2, 0.16, 0.3)),
        node("Fluke", "Sphere", "sky", (-0.12, 0.04, -0.26), (0.22, 0.04, 0.12), (0, 25, 0)),
        node("Fluke 2", "Sphere", "sky", (0.12, 0.04, -0.26), (0.22, 0.04, 0.12), (0, -25, 0)),
    ], 6)
    lines += [
        "      - name: Spout",
        "        position: [0, 0.3, 0.1]",
        "        scale: [0.01, 0.01, 0.01]",
        "        children:",
        "          - " + node("Jet", "Capsule", "white", (0, 0.2, 0), (0.08, 0.2, 0.08)),
        "          - " + node("Spray", "Sphere", "white", (0, 0.45, 0), (0.3, 0.12, 0.3)),
    ]
    return "\n".join(lines) + "\n"


def wpose(**changes):
    bones = {"Body": {"p": [(0, (0, 0.25, 0))], "r": [(0, (0, 0, 0))]}, "Body/Tail": {"r": [(0, (0, 0, 0))]},
             "Body/Flipper": {"r": [(0, (0, 0, 0))]}, "Body/Flipper 2": {"r": [(0, (0, 0, 0))]},
             "Body/Spout": {"p": [(0, (0, 0.3, 0.1))]}}
    for k, v in changes.items():
        bones["Body" if k == "Body" else "Body/" + k.replace("_", " ")] = v
    bones.setdefault("Body/Spout", {})
    return bones


WHALE_CLIPS = {
    "Swim": ("Bobbing along, the tail beating.", 1, wpose(
        Body={"p": [(0, (0, 0.25, 0)), (0.5, (0, 0.29, 0)), (1, (0, 0.25, 0))], "r": [(0, (-3, 0, 0)), (0.5, (3, 0, 0)), (1, (-3, 0, 0))]},
        Tail={"r": [(0, (-20, 0, 0)), (0.5, (20, 0, 0)), (1, (-20, 0, 0))]},
        Flipper={"r": [(0, (0, 0, -10)), (0.5, (0, 0, 10)), (1, (0, 0, -10))]},
        Flipper_2={"r": [(0, (0, 0, 10)), (0.5, (0, 0, -10)), (1, (0, 0, 10))]}), True),
    "SwimEat": ("A gulp: a quick lunge and a happy wiggle.", 0.5, wpose(
        Body={"p": [(0, (0, 0.25, 0)), (0.15, (0, 0.3, 0.12)), (0.5, (0, 0.25, 0))], "r": [(0, (0, 0, 0)), (0.15, (-10, 0, 0)), (0.3, (0, 0, 8)), (0.5, (0, 0, 0))]},
        Tail={"r": [(0, (-25, 0, 0)), (0.25, (25, 0, 0)), (0.5, (-25, 0, 0))]}), False),
    "SwimDamage": ("Bumped: it jolts back and shakes.", 0.6, wpose(
        Body={"p": [(0, (0, 0.25, 0)), (0.1, (0, 0.28, -0.15)), (0.6, (0, 0.25, 0))], "r": [(0, (0, 0, 0)), (0.1, (15, 0, 0)), (0.25, (0, 0, -10)), (0.4, (0, 0, 10)), (0.6, (0, 0, 0))]}), False),
    "Torpedo": ("A dart up onto the next step, nose first.", 0.6, wpose(
        Body={"p": [(0, (0, 0.25, 0)), (0.25, (0, 0.45, 0)), (0.6, (0, 0.25, 0))], "r": [(0, (0, 0, 0)), (0.2, (-25, 0, 0)), (0.45, (10, 0, 0)), (0.6, (0, 0, 0))]},
        Tail={"r": [(0, (-35, 0, 0)), (0.15, (35, 0, 0)), (0.3, (-35, 0, 0)), (0.6, (0, 0, 0))]}), False),
    "Run": ("Full speed to the end: the tail a blur.", 0.4, wpose(
        Body={"p": [(0, (0, 0.27, 0)), (0.2, (0, 0.31, 0)), (0.4, (0, 0.27, 0))], "r": [(0, (-6, 0, 0))]},
        Tail={"r": [(0, (-35, 0, 0)), (0.2, (35, 0, 0)), (0.4, (-35, 0, 0))]},
        Flipper={"r": [(0, (0, 0, -25)), (0.2, (0, 0, 25)), (0.4, (0, 0, -25))]},
        Flipper_2={"r": [(0, (0, 0, 25)), (0.2, (0, 0, -25)), (0.4, (0, 0, 25))]}), True),
    "Roar": ("Head up, a big spout of water.", 1.2, wpose(
        Body={"p": [(0, (0, 0.25, 0)), (0.3, (0, 0.32, 0))], "r": [(0, (0, 0, 0)), (0.3, (-18, 0, 0)), (1.2, (-14, 0, 0))]},
        Spout={"p": [(0, (0, 0.3, 0.1))]},
        Tail={"r": [(0, (0, 0, 0)), (0.3, (30, 0, 0)), (0.6, (20, 0, 0)), (0.9, (30, 0, 0)), (1.2, (20, 0, 0))]}), False),
}


def whale_controller():
    states = list(WHALE_CLIPS)
    return controller("The bath whale: it swims, and each trigger plays its state; a gulp, a bump and a dart go back to\n"
                      f"swimming. {SIGNED}", f"{OUT}/whale_clips", "Swim", states,
                      once=[s for s in states if s not in ("Swim", "Run")], back=("SwimEat", "SwimDamage", "Torpedo"),
                      fade=0.12)


# The bees ------------------------------------------------------------------------------------------------------

def bee(queen=False):
    name = "Queen bee" if queen else "Bee"
    about = ("The queen of the bee parade, facing +z: a bigger gold bee with a crown."
             if queen else "A toy bumblebee facing +z: gold with ink stripes, round eyes and two white wings.")
    lines = [
        f"# {about}",
        "# Written by tools/animals/animals.py: change the generator, not this file.",
        f"name: {name}",
        "components:",
        "  - Animator: {controller: parts/figures/runners/bee_animator}",
        "children:",
        "  - name: Body",
        "    position: [0, 0, 0]",
        "    children:",
        "      - " + node("Abdomen", "Sphere", "gold", (0, -0.01, -0.1), (0.32, 0.3, 0.4)),
        "      - " + node("Stripe", "Sphere", "ink", (0, -0.01, -0.06), (0.326, 0.306, 0.07)),
        "      - " + node("Stripe 2", "Sphere", "ink", (0, -0.01, -0.18), (0.27, 0.25, 0.06)),
        "      - " + node("Stinger", "Capsule", "ink", (0, -0.02, -0.3), (0.035, 0.05, 0.035), (90, 0, 0)),
    ]
    head = [
        node("Face", "Sphere", "butter", (0, 0, 0), (0.26, 0.24, 0.24)),
        node("Cheek", "Sphere", "coral", (-0.075, -0.045, 0.1), (0.045, 0.028, 0.02)),
        node("Cheek 2", "Sphere", "coral", (0.075, -0.045, 0.1), (0.045, 0.028, 0.02)),
        node("Smile", "Capsule", "ink", (0, -0.06, 0.115), (0.015, 0.03, 0.015), (0, 0, 90)),
        node("Antenna", "Capsule", "ink", (-0.05, 0.14, 0.02), (0.015, 0.06, 0.015), (20, 0, 25)),
        node("Antenna 2", "Capsule", "ink", (0.05, 0.14, 0.02), (0.015, 0.06, 0.015), (20, 0, -25)),
        node("Tip", "Sphere", "ink", (-0.075, 0.19, 0.04), (0.035, 0.035, 0.035)),
        node("Tip 2", "Sphere", "ink", (0.075, 0.19, 0.04), (0.035, 0.035, 0.035)),
    ] + eyes(0.025, 0.09, 0.055, 0.06)
    if queen:
        head += [
            node("Crown", "Capsule", "sun", (0, 0.13, -0.01), (0.12, 0.03, 0.12)),
            node("Point", "Sphere", "sun", (-0.045, 0.17, -0.01), (0.03, 0.06, 0.03)),
            node("Point 2", "Sphere", "sun", (0, 0.18, -0.01), (0.03, 0.07, 0.03)),
            node("Point 3", "Sphere", "sun", (0.045, 0.17, -0.01), (0.03, 0.06, 0.03)),
            node("Jewel", "Sphere", "coral", (0, 0.14, 0.05), (0.03, 0.03, 0.02)),
        ]
    lines += pivot("Head", (0, 0.04, 0.15), head, 6)
    lines += pivot("Wing", (-0.07, 0.13, -0.06), [
        node("Blade", "Sphere", "white", (-0.1, 0.03, -0.02), (0.22, 0.03, 0.13), (0, 20, 15))], 6)
    lines += pivot("Wing 2", (0.07, 0.13, -0.06), [
        node("Blade", "Sphere", "white", (0.1, 0.03, -0.02), (0.22, 0.03, 0.13), (0, -20, -15))], 6)
    return "\n".join(lines) + "\n"


def flap(length, beats, amount=35):
    """Both wings beating up and down, mirrored, `beats` times over the clip."""
    step = length / (beats * 2)
    keys = [(round(i * step, 4), amount if i % 2 == 0 else -amount) for i in range(beats * 2 + 1)]
    return {"r": [(t, (0, 0, z)) for t, z in keys]}, {"r": [(t, (0, 0, -z)) for t, z in keys]}


def bee_clips():
    wing, wing2 = flap(0.6, 6)
    slow, slow2 = flap(0.6, 3, 20)
    still = {"r": [(0, (0, 0, -10))]}
    return {
        "Fly": ("Hovering along: the wings a blur, the body bobbing.", 0.6, {
            "Body": {"p": [(0, (0, 0, 0)), (0.3, (0, 0.04, 0)), (0.6, (0, 0, 0))], "r": [(0, (-6, 0, 0)), (0.3, (-2, 0, 0)), (0.6, (-6, 0, 0))]},
            "Body/Head": {"r": [(0, (0, 0, 0)), (0.3, (-4, 0, 0)), (0.6, (0, 0, 0))]},
            "Body/Wing": wing, "Body/Wing 2": wing2}, True),
        "Sting": ("Stinger first, jabbing back and forth: a tickle, not a hurt.", 0.5, {
            "Body": {"p": [(0, (0, 0, 0)), (0.125, (0, 0.02, -0.1)), (0.25, (0, 0, 0)), (0.375, (0, 0.02, -0.1)), (0.5, (0, 0, 0))],
                     "r": [(0, (12, 0, 0)), (0.125, (-10, 0, 0)), (0.25, (12, 0, 0)), (0.375, (-10, 0, 0)), (0.5, (12, 0, 0))]},
            "Body/Head": {"r": [(0, (-10, 0, 6)), (0.25, (-10, 0, -6)), (0.5, (-10, 0, 6))]},
            "Body/Wing": slow, "Body/Wing 2": slow2}, True),
        "Die": ("Out of the parade: the wings stop and it tumbles down, dizzy.", 0.8, {
            "Body": {"p": [(0, (0, 0, 0)), (0.8, (0, -0.1, 0))], "r": [(0, (0, 0, 0)), (0.4, (0, 0, 120)), (0.8, (0, 0, 180))]},
            "Body/Head": {"r": [(0, (0, 0, 0)), (0.8, (20, 0, 0))]},
            "Body/Wing": still, "Body/Wing 2": {"r": [(0, (0, 0, 10))]}}, False),
    }


def bee_controller():
    return controller(f"The bees: they fly; triggers Sting and Die play those states, from any state.\n{SIGNED}",
                      f"{OUT}/bee_clips", "Fly", ["Fly", "Sting", "Die"], triggers=["Sting", "Die"], once=("Die",))


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "content"
    out = os.path.join(root, OUT)
    os.makedirs(os.path.join(out, "quadruped_clips"), exist_ok=True)
    os.makedirs(os.path.join(out, "musher_clips"), exist_ok=True)
    for name, spec in QUADRUPEDS.items():
        write(os.path.join(out, name + ".yaml"), quadruped(name, spec))
    for state, (about, length, bones, loop) in QUAD_CLIPS.items():
        write(os.path.join(out, "quadruped_clips", state + ".yaml"), clip(about, length, bones, loop))
    write(os.path.join(out, "quadruped_animator.yaml"),
          controller(f"Quadruped animals of the runners: one trigger per state, from any state.\n{SIGNED}",
                     f"{OUT}/quadruped_clips", "Idle", list(QUAD_CLIPS), once={"JumpAttack", "Die"}))
    os.makedirs(os.path.join(out, "whale_clips"), exist_ok=True)
    write(os.path.join(out, "whale.yaml"), whale())
    spout = {"Body/Spout": [(0, (0.01, 0.01, 0.01))]}
    for state, (about, length, bones, loop) in WHALE_CLIPS.items():
        grow = {"Body/Spout": [(0, (0.01, 0.01, 0.01)), (0.3, (1, 1, 1)), (1, (1, 1.2, 1)), (1.2, (0.6, 0.6, 0.6))]}
        write(os.path.join(out, "whale_clips", state + ".yaml"),
              clip(about, length, bones, loop, grow if state == "Roar" else spout))
    write(os.path.join(out, "whale_animator.yaml"), whale_controller())
    write(os.path.join(out, "musher.yaml"), musher())
    for state, (about, length, bones, loop) in MUSHER_CLIPS.items():
        write(os.path.join(out, "musher_clips", state + ".yaml"), clip(about, length, bones, loop))
    write(os.path.join(out, "musher_animator.yaml"),
          controller(f"The musher: one trigger per state, from any state.\n{SIGNED}", f"{OUT}/musher_clips", "Idle",
                     list(MUSHER_CLIPS), once={"Fall"}))
    os.makedirs(os.path.join(out, "bee_clips"), exist_ok=True)
    write(os.path.join(out, "bee.yaml"), bee())
    write(os.path.join(out, "queen_bee.yaml"), bee(queen=True))
    for state, (about, length, bones, loop) in bee_clips().items():
        write(os.path.join(out, "bee_clips", state + ".yaml"), clip(about, length, bones, loop))
    write(os.path.join(out, "bee_animator.yaml"), bee_controller())


def write(path, text):
    with open(path, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
