# Builds the game's low-poly models in Blender and writes them as glTF binaries.
# Run: blender -b --factory-startup -P tools/models/make_models.py -- OUT_DIR
# Every model stands on the ground (y = 0 in the game, which is Blender's z = 0), faces +Z in the
# game (Blender's -Y after the exporter's Y-up conversion turns Blender +Y into game -Z), and is
# sized in game units: a racer is about one unit tall, a track tile is one line deep.
import math
import os
import sys

import bmesh
import bpy

OUT = sys.argv[sys.argv.index("--") + 1] if "--" in sys.argv else "content/models"
os.makedirs(OUT, exist_ok=True)
bpy.ops.wm.read_factory_settings(use_empty=True)  # no default cube, camera or light

PALETTE = {
    "coral": (1.00, 0.42, 0.36), "sunflower": (1.00, 0.80, 0.15), "violet": (0.55, 0.36, 0.95),
    "sky": (0.25, 0.65, 1.00), "lime": (0.55, 0.88, 0.22), "pink": (1.00, 0.45, 0.75),
    "white": (0.97, 0.97, 0.95), "ink": (0.10, 0.10, 0.14), "sand": (0.93, 0.82, 0.62),
    "cream": (0.98, 0.93, 0.80), "teal": (0.10, 0.75, 0.70), "danger": (1.00, 0.30, 0.12),
    "grass": (0.40, 0.72, 0.30), "grass_dark": (0.30, 0.60, 0.25), "stone": (0.62, 0.62, 0.66),
    "wood": (0.60, 0.40, 0.22), "steel": (0.55, 0.58, 0.64), "gold": (1.00, 0.76, 0.20),
}
_materials = {}


def material(name):
    if name not in _materials:
        m = bpy.data.materials.new(name)
        m.diffuse_color = (*PALETTE[name], 1.0)
        m.use_nodes = True
        bsdf = m.node_tree.nodes["Principled BSDF"]
        bsdf.inputs["Base Color"].default_value = (*PALETTE[name], 1.0)
        bsdf.inputs["Roughness"].default_value = 0.8
        _materials[name] = m
    return _materials[name]


def finish(obj, colour, smooth=False):
    obj.data.materials.clear()
    obj.data.materials.append(material(colour))
    for p in obj.data.polygons:
        p.use_smooth = smooth
    return obj


def box(colour, size, at=(0, 0, 0), rot=(0, 0, 0)):
    bpy.ops.mesh.primitive_cube_add(size=1, location=at, rotation=rot)
    o = bpy.context.active_object
    o.scale = size
    return finish(o, colour)


def ball(colour, radius, at=(0, 0, 0), segments=12, rings=8, scale=(1, 1, 1)):
    bpy.ops.mesh.primitive_uv_sphere_add(segments=segments, ring_count=rings, radius=radius, location=at)
    o = bpy.context.active_object
    o.scale = scale
    return finish(o, colour, smooth=True)


def cylinder(colour, radius, depth, at=(0, 0, 0), rot=(0, 0, 0), vertices=12):
    bpy.ops.mesh.primitive_cylinder_add(vertices=vertices, radius=radius, depth=depth, location=at, rotation=rot)
    return finish(bpy.context.active_object, colour)


def cone(colour, r1, r2, depth, at=(0, 0, 0), rot=(0, 0, 0), vertices=8):
    bpy.ops.mesh.primitive_cone_add(vertices=vertices, radius1=r1, radius2=r2, depth=depth, location=at, rotation=rot)
    return finish(bpy.context.active_object, colour)


def torus(colour, major, minor, at=(0, 0, 0)):
    # Thin rings lying on the track, seen from above: 12 x 4 reads as round at any distance and
    # costs a fifth of a finer ring; the track has a couple of dozen in view.
    bpy.ops.mesh.primitive_torus_add(major_radius=major, minor_radius=minor, major_segments=12,
                                     minor_segments=4, location=at)
    return finish(bpy.context.active_object, colour)


def drop_bottom(obj):
    """Deletes the faces looking straight down, which nobody sees of a flat thing lying on the
    ground (the camera is always above the track): fewer triangles for a software driver to
    shade. Only for what carries no outline: an outline's hull needs the model closed."""
    mesh = bmesh.new()
    mesh.from_mesh(obj.data)
    bottoms = [f for f in mesh.faces if f.normal.z < -0.99]
    bmesh.ops.delete(mesh, geom=bottoms, context="FACES")
    mesh.to_mesh(obj.data)
    mesh.free()
    return obj


def export(name):
    for o in bpy.context.scene.objects:
        o.select_set(True)
    bpy.context.view_layer.objects.active = bpy.context.scene.objects[0]
    bpy.ops.object.transform_apply(location=False, rotation=True, scale=True)
    bpy.ops.object.join()
    path = os.path.join(OUT, name + ".glb")
    bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", export_apply=True, use_selection=False,
                              export_yup=True, export_normals=True, export_materials="EXPORT")
    bpy.ops.wm.read_factory_settings(use_empty=True)
    _materials.clear()
    print("wrote", path)


# Racers face Blender -Y, which the exporter turns into the game's +Z (forward).
FRONT = -1


def eyes(y, z, spread=0.14, r=0.075):
    for side in (-1, 1):
        ball("white", r, at=(side * spread, FRONT * y, z), segments=8, rings=6)
        ball("ink", r * 0.55, at=(side * spread, FRONT * (y + r * 0.6), z), segments=6, rings=4)


def racer_round(colour):
    ball(colour, 0.38, at=(0, 0, 0.42), scale=(1, 1, 1.1))
    eyes(0.33, 0.55)
    for side in (-1, 1):  # ears
        cone(colour, 0.11, 0.0, 0.25, at=(side * 0.2, 0, 0.9), rot=(0, side * 0.35, 0))
    for side in (-1, 1):  # feet, half hidden under the body
        ball("ink", 0.1, at=(side * 0.16, FRONT * 0.08, 0.06), segments=8, rings=4, scale=(1, 1.3, 0.6))


def racer_hat(colour):
    ball(colour, 0.36, at=(0, 0, 0.4), scale=(1.05, 1, 1.05))
    eyes(0.32, 0.5)
    cylinder("ink", 0.3, 0.04, at=(0, 0, 0.76))
    cylinder("ink", 0.2, 0.26, at=(0, 0, 0.9))
    cylinder(colour, 0.205, 0.06, at=(0, 0, 0.82))


def racer_tall(colour):
    cylinder(colour, 0.3, 0.7, at=(0, 0, 0.45), vertices=10)
    ball(colour, 0.3, at=(0, 0, 0.8), segments=10, rings=6)
    eyes(0.28, 0.7, spread=0.12)
    ball("white", 0.09, at=(0, 0, 1.12), segments=8, rings=6)  # pompom
    for side in (-1, 1):
        ball("ink", 0.1, at=(side * 0.15, FRONT * 0.06, 0.06), segments=8, rings=4, scale=(1, 1.3, 0.6))


def racer_cube(colour):
    box(colour, (0.62, 0.62, 0.62), at=(0, 0, 0.4))
    eyes(0.31, 0.48, spread=0.15, r=0.08)
    cone("gold", 0.1, 0.0, 0.22, at=(0, 0, 0.82), vertices=6)  # antenna tip
    cylinder("ink", 0.02, 0.16, at=(0, 0, 0.76))


LOOKS = [("coral", racer_round), ("sunflower", racer_hat), ("violet", racer_tall), ("sky", racer_cube),
         ("lime", racer_round), ("pink", racer_hat)]
for colour, build in LOOKS:
    build(colour)
    export("racer_" + colour)

# The ring under the player's racer, so it is always recognisable.
torus("gold", 0.45, 0.05, at=(0, 0, 0.03))
export("player_ring")

# Track tiles: one line deep (game Z = Blender -Y), the width of the track, two close tones.
for name, colour in (("tile_light", "cream"), ("tile_dark", "sand")):
    box(colour, (5.0, 1.0, 0.3), at=(0, 0, -0.15))
    box("grass", (1.5, 1.0, 0.2), at=(-3.25, 0, -0.2))
    box("grass_dark", (1.5, 1.0, 0.2), at=(3.25, 0, -0.2))
    export(name)

# Blinking hazard: a block of spikes; its colour is driven at run time (safe teal, danger red).
box("steel", (1.0, 0.8, 0.16), at=(0, 0, 0.08))
for x in (-0.3, 0.0, 0.3):
    for y in (-0.2, 0.2):
        cone("white", 0.12, 0.0, 0.4, at=(x, y, 0.36), vertices=6)
export("hazard_spikes")

# Pulse obstacle: a hammer on a post that swings when set off.
cylinder("wood", 0.08, 1.4, at=(1.3, 0, 0.7))
cylinder("steel", 0.1, 1.4, at=(0.6, 0, 1.35), rot=(0, math.pi / 2, 0))
cylinder("danger", 0.28, 0.6, at=(0, 0, 1.35), rot=(math.pi / 2, 0, 0))
export("obstacle_hammer")

# Moving hazard: a rolling log with bands.
cylinder("wood", 0.3, 3.0, at=(0, 0, 0.3), rot=(0, math.pi / 2, 0), vertices=10)
for x in (-1.0, 0.0, 1.0):
    cylinder("danger", 0.31, 0.12, at=(x, 0, 0.3), rot=(0, math.pi / 2, 0), vertices=10)
export("hazard_log")

# Punch pad: a spring pad that throws racers forward.
drop_bottom(cylinder("steel", 0.45, 0.1, at=(0, 0, 0.05)))
drop_bottom(cylinder("gold", 0.38, 0.08, at=(0, 0, 0.16)))
cone("white", 0.16, 0.0, 0.06, at=(0, FRONT * 0.1, 0.23), rot=(math.pi / 2, 0, 0), vertices=3)
export("punch_pad")

# Stay zone: a sticky puddle with bubbles (low cones: a track shows rows of puddles at once).
drop_bottom(cylinder("violet", 0.7, 0.04, at=(0, 0, 0.02), vertices=14))
for i in range(5):
    a = i * 2 * math.pi / 5
    drop_bottom(cone("pink", 0.08, 0.0, 0.08, at=(0.45 * math.cos(a), 0.45 * math.sin(a), 0.08), vertices=5))
export("stay_puddle")

# Carrier: a conveyor strip that moves racers along.
drop_bottom(box("steel", (1.2, 2.0, 0.1), at=(0, 0, 0.05)))
for y in (-0.6, 0.0, 0.6):
    cone("teal", 0.18, 0.0, 0.02, at=(0, FRONT * y, 0.12), rot=(0, 0, math.pi if FRONT > 0 else 0), vertices=3)
export("carrier")

# Scale-change zone: a glowing ring on the ground.
torus("teal", 0.6, 0.07, at=(0, 0, 0.05))
export("scale_ring")

# Finish arch with a chequered band.
for side in (-1, 1):
    box("white", (0.3, 0.3, 2.4), at=(side * 2.6, 0, 1.2))
for i in range(10):
    box("ink" if i % 2 == 0 else "white", (0.55, 0.3, 0.3), at=(-2.475 + i * 0.55, 0, 2.25))
    box("white" if i % 2 == 0 else "ink", (0.55, 0.3, 0.3), at=(-2.475 + i * 0.55, 0, 1.95))
export("finish_arch")

# Scenery, dimmer than the track.
cylinder("wood", 0.12, 0.6, at=(0, 0, 0.3), vertices=6)
cone("grass_dark", 0.55, 0.0, 1.2, at=(0, 0, 1.1), vertices=7)
export("tree")
ball("stone", 0.45, at=(0, 0, 0.2), segments=6, rings=4, scale=(1.3, 1, 0.6))
export("stone")
