"""Builds the Quivara sample characters in Blender and exports them as binary FBX.

Run from the repository root (Blender 3.4 or later, headless):

    blender -b --factory-startup --python samples/make_samples.py -- [--out DIR] [NAME ...]

NAME is any of Hero, Caped, Horse, Dog, Spider (all of them when none is given); DIR defaults to the
folder of this script. Each sample is written to DIR/<Name>/<Name>.fbx; the two humanoids also get
DIR/<Name>/<Name>_colliders.json, the collider preset fitted to their body.

Samples
    Hero    humanoid on the UE5 Mannequin bone names, 180 cm, with ten hair strands (hair_NN_MM),
            a twelve-strip skirt closed into a ring (skirt_NN_MM), and chest and glute jiggle bones
            (breast_NN_MM, glute_NN_MM).
    Caped   the same skeleton scaled to 185.4 cm, with an eight-strip cape (cape_NN_MM) and short hair.
    Horse   four-legged rig, horse-like (it has subneck_01), 160 cm at the withers, mane and tail hair.
    Dog     four-legged rig, dog-like (spine_03 and neck, no subneck bones), 60 cm at the withers.
    Spider  many-legged rig: pelvis, head, abdomen and eight legs leg_<side><pair>_<joint>.

Coordinates
    Everything below is designed in engine space: centimetres, X forward, Y right, Z up. Every sample
    stands on the ground (Z = 0) at the origin, faces +X and has its left side at -Y.
    The Blender scene is in metres (unit scale 1). Blender is right-handed and the engine left-handed,
    so an engine point (x, y, z) cm is placed at Blender (x, -y, z) / 100 m; the engine's FBX import
    mirrors Y back.
    Export settings: axis_up Z, axis_forward Y, so the file declares UpAxis 2, FrontAxis 1 with sign -1,
    CoordAxis 0: a right-handed, Z-up, front -Y frame, which is the frame the engine's FBX import
    converts to, so its scene conversion has no rotation to apply. apply_scale_options FBX_SCALE_UNITS:
    the file's UnitScaleFactor is 100 (one file unit is one metre, 100 cm) and no node carries a scale;
    the engine's unit conversion multiplies every length by 100.
    Reading a file with assimp: node positions come out in metres in the file's right-handed frame; the
    engine position of a bone is (x, -y, z) * UnitScaleFactor.
    The armature object is named "Armature": an identity null node above the skeleton's first bone
    "root"; it is not a skin cluster, so it is not a bone.
    No leaf bones are added; every bone deforms, so every bone is also a skin cluster of the mesh.

Bone order
    Bones are created parents first, siblings in the order listed here, and the FBX keeps that order.
    The physics node sorts chains by the index of their root bone and joins each cloth strip to the
    next strip of its kind (the last to the first), so the roots of the skirt and cape strips are
    consecutive children of one bone, in order around the body.

Determinism
    Running the script twice gives byte-identical files. The exporter derives object ids from Python's
    string hash, so the script re-runs itself with PYTHONHASHSEED=0; the header's CreationTimeStamp is
    fixed to 1970-01-01 10:00:00 (the exporter already fixes CreationTime and FileId); the id caches are
    cleared before every export, so one sample exported alone is the same as in a full run. The meshes
    are flat shaded: smooth vertex normals are summed on several threads in no fixed order and change
    in their last bits from run to run. The file's Creator string names the Blender version that wrote
    it; another Blender version may also round a few numbers differently.
"""

import datetime
import json
import math
import os
import sys

import bpy

if os.environ.get("PYTHONHASHSEED") != "0":
	sys.stdout.flush()
	os.execve(bpy.app.binary_path, [bpy.app.binary_path] + sys.argv[1:], dict(os.environ, PYTHONHASHSEED="0"))

SAMPLE_NAMES = ("Hero", "Caped", "Horse", "Dog", "Spider")
CREATION_TIME = datetime.datetime(1970, 1, 1, 10, 0, 0)

# Turns every sample about Z before export, degrees (positive turns +X toward +Y). 0 keeps the samples
# facing +X; 90 would make them face +Y, the way the engine's own Mannequin mesh is authored (its
# Third Person character Blueprint turns the mesh by -90 degrees of yaw).
FACING_YAW_DEG = 0.0


# ---------------------------------------------------------------------------------------------------
# Small vector helpers on tuples (engine space, cm)

def add(a, b):
	return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
	return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, s):
	return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
	return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
	return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
	return math.sqrt(dot(a, a))


def normalize(a):
	l = length(a)
	return mul(a, 1.0 / l) if l > 1e-9 else (0.0, 0.0, 0.0)


def lerp(a, b, t):
	return add(a, mul(sub(b, a), t))


def mirror_y(p):
	return (p[0], -p[1], p[2])


def rounded(p, digits=2):
	return tuple(round(c, digits) + 0.0 for c in p)


def smoothstep(x):
	x = min(max(x, 0.0), 1.0)
	return x * x * (3.0 - 2.0 * x)


# ---------------------------------------------------------------------------------------------------
# Skeleton description

class Rig:
	"""Bones in creation order: name -> parent and head position (engine space, cm)."""

	def __init__(self):
		self.order = []
		self.parent = {}
		self.pos = {}
		self.tail = {}

	def add(self, name, parent, pos, tail=None):
		assert name not in self.pos, name
		assert parent is None or parent in self.pos, (name, parent)
		self.order.append(name)
		self.parent[name] = parent
		self.pos[name] = rounded(pos)
		if tail is not None:
			self.tail[name] = rounded(tail)
		return name

	def children(self, name):
		return [b for b in self.order if self.parent[b] == name]

	def bone_tail(self, name):
		"""Where the Blender bone points: its given tail, its first child, or on along its parent."""
		if name in self.tail:
			return self.tail[name]
		head = self.pos[name]
		kids = self.children(name)
		if kids and length(sub(self.pos[kids[0]], head)) > 0.5:
			return self.pos[kids[0]]
		parent = self.parent[name]
		if parent is not None:
			d = sub(head, self.pos[parent])
			if length(d) > 0.5:
				return add(head, mul(normalize(d), max(2.0, 0.5 * length(d))))
		return add(head, (0.0, 0.0, 5.0))


# ---------------------------------------------------------------------------------------------------
# Body made of tubes: the skinned mesh, and the distance field the hair and cloth are draped over

class Tube:
	"""A capsule-like tube from A to B whose radius follows Radii (evenly spaced from A to B).

	Skinning: Bones is either one bone (rigid, optionally blending half-way into EndBone over the last
	30 % and the end cap) or several bones spread along the axis (weights interpolated between them).
	"""

	def __init__(self, a, b, radii, bones, end_bone=None, sides=8, collide=True):
		self.a = a
		self.b = b
		self.radii = list(radii)
		self.bones = list(bones)
		self.end_bone = end_bone
		self.sides = sides
		self.collide = collide

	def radius_at(self, t):
		t = min(max(t, 0.0), 1.0)
		k = len(self.radii) - 1
		x = t * k
		i = min(int(math.floor(x)), k - 1)
		return self.radii[i] + (self.radii[i + 1] - self.radii[i]) * (x - i)

	def param(self, p):
		d = sub(self.b, self.a)
		return dot(sub(p, self.a), d) / max(dot(d, d), 1e-9)

	def sdf(self, p):
		t = min(max(self.param(p), 0.0), 1.0)
		q = lerp(self.a, self.b, t)
		return length(sub(p, q)) - self.radius_at(t)


def body_sdf(tubes, p):
	return min(t.sdf(p) for t in tubes if t.collide)


def sdf_gradient(tubes, p):
	h = 0.01
	g = []
	for axis in range(3):
		e = [0.0, 0.0, 0.0]
		e[axis] = h
		g.append((body_sdf(tubes, add(p, tuple(e))) - body_sdf(tubes, sub(p, tuple(e)))) / (2.0 * h))
	return normalize(tuple(g))


def push_out(tubes, p, clearance):
	"""Moves p along the field's gradient until it is at least clearance outside the body."""
	for _ in range(40):
		s = body_sdf(tubes, p)
		if s >= clearance - 1e-4:
			break
		p = add(p, mul(sdf_gradient(tubes, p), clearance - s + 0.01))
	return p


def drape(tubes, root, joints, segment, clearance, outward=None, flare=0.0):
	"""A strand hanging from root: each joint one segment below the last, kept off the body.

	outward(p) gives a horizontal direction the strand flares toward (skirts, capes), by flare per
	unit of drop. Returns the joint positions, root first.
	"""
	points = [root]
	for _ in range(joints - 1):
		prev = points[-1]
		d = (0.0, 0.0, -1.0)
		if outward is not None:
			d = normalize(add(d, mul(outward(prev), flare)))
		p = add(prev, mul(d, segment))
		for _ in range(20):
			q = push_out(tubes, p, clearance)
			q = add(prev, mul(normalize(sub(q, prev)), segment))
			moved = length(sub(q, p))
			p = q
			if moved < 1e-3:
				break
		points.append(rounded(p))
	return points


def ray_surface(tubes, origin, direction, clearance, reach=80.0):
	"""The first point along a ray from origin (inside the body) that is clearance outside it."""
	step = 0.05
	t = 0.0
	while t <= reach and body_sdf(tubes, add(origin, mul(direction, t))) < clearance:
		t += step
	return add(origin, mul(direction, t))


# ---------------------------------------------------------------------------------------------------
# Mesh assembly

class MeshBuilder:
	def __init__(self):
		self.verts = []
		self.faces = []
		self.weights = []

	def vertex(self, p, weights):
		total = sum(weights.values())
		self.verts.append(rounded(p, 3))
		self.weights.append({b: w / total for b, w in weights.items() if w > 0.0})
		return len(self.verts) - 1

	def tube(self, tube, rig):
		u = normalize(sub(tube.b, tube.a))
		ref = (0.0, 0.0, 1.0) if abs(u[2]) < 0.9 else (1.0, 0.0, 0.0)
		v = normalize(sub(ref, mul(u, dot(ref, u))))
		w = cross(u, v)
		n = tube.sides
		axis_len = length(sub(tube.b, tube.a))

		def weights_at(t):
			if len(tube.bones) == 1:
				bone = tube.bones[0]
				if tube.end_bone is None:
					return {bone: 1.0}
				e = 0.5 * smoothstep((t - 0.7) / 0.3)
				return {bone: 1.0 - e, tube.end_bone: e} if e > 0.0 else {bone: 1.0}
			params = [tube.param(rig.pos[b]) for b in tube.bones]
			if t <= params[0]:
				return {tube.bones[0]: 1.0}
			for i in range(len(params) - 1):
				if t <= params[i + 1]:
					f = (t - params[i]) / max(params[i + 1] - params[i], 1e-9)
					return {tube.bones[i]: 1.0 - f, tube.bones[i + 1]: f}
			return {tube.bones[-1]: 1.0}

		# Rings: a cap ring before A, one ring per radius value, a cap ring after B; poles at both ends.
		rings = []
		r0 = tube.radii[0]
		r1 = tube.radii[-1]
		rings.append((sub(tube.a, mul(u, 0.7 * r0)), 0.71 * r0, -0.7 * r0 / max(axis_len, 1e-9)))
		k = len(tube.radii) - 1
		for i, r in enumerate(tube.radii):
			t = i / k
			rings.append((lerp(tube.a, tube.b, t), r, t))
		rings.append((add(tube.b, mul(u, 0.7 * r1)), 0.71 * r1, 1.0 + 0.7 * r1 / max(axis_len, 1e-9)))

		ring_ids = []
		for center, r, t in rings:
			ids = []
			for s in range(n):
				ang = 2.0 * math.pi * s / n
				p = add(center, add(mul(v, r * math.cos(ang)), mul(w, r * math.sin(ang))))
				ids.append(self.vertex(p, weights_at(t)))
			ring_ids.append(ids)
		start_pole = self.vertex(sub(tube.a, mul(u, r0)), weights_at(-r0 / max(axis_len, 1e-9)))
		end_pole = self.vertex(add(tube.b, mul(u, r1)), weights_at(1.0 + r1 / max(axis_len, 1e-9)))
		for i in range(len(ring_ids) - 1):
			lo = ring_ids[i]
			hi = ring_ids[i + 1]
			for s in range(n):
				s1 = (s + 1) % n
				self.faces.append((lo[s], lo[s1], hi[s1]))
				self.faces.append((lo[s], hi[s1], hi[s]))
		for s in range(n):
			s1 = (s + 1) % n
			self.faces.append((start_pole, ring_ids[0][s1], ring_ids[0][s]))
			self.faces.append((end_pole, ring_ids[-1][s], ring_ids[-1][s1]))

	def sheet(self, strands, closed):
		"""Two-sided cloth between neighbouring strands. strands: lists of (point, bone), root first,
		the virtual tip last (as the physics node extends every chain)."""
		count = len(strands)
		pairs = count if closed else count - 1
		for side in (0, 1):
			ids = [[self.vertex(p, {bone: 1.0}) for p, bone in strand] for strand in strands]
			for c in range(pairs):
				a = ids[c]
				b = ids[(c + 1) % count]
				for j in range(len(a) - 1):
					quad = (a[j], a[j + 1], b[j + 1], b[j])
					if side == 1:
						quad = quad[::-1]
					self.faces.append((quad[0], quad[1], quad[2]))
					self.faces.append((quad[0], quad[2], quad[3]))

	def ribbon(self, strand, across, width):
		"""A two-sided hair card along one strand (list of (point, bone)), width cm across."""
		half = mul(normalize(across), 0.5 * width)
		for side in (0, 1):
			left = [self.vertex(sub(p, half), {bone: 1.0}) for p, bone in strand]
			right = [self.vertex(add(p, half), {bone: 1.0}) for p, bone in strand]
			for j in range(len(strand) - 1):
				quad = (left[j], left[j + 1], right[j + 1], right[j])
				if side == 1:
					quad = quad[::-1]
				self.faces.append((quad[0], quad[1], quad[2]))
				self.faces.append((quad[0], quad[2], quad[3]))


def with_tip(rig, bones):
	"""Joint positions of a chain plus the virtual tip half a segment beyond the last joint."""
	pts = [rig.pos[b] for b in bones]
	tip = add(pts[-1], mul(sub(pts[-1], pts[-2]), 0.5))
	return [(p, b) for p, b in zip(pts, bones)] + [(tip, bones[-1])]


def add_chain(rig, kind, chain, parent, points):
	names = []
	prev = parent
	for j, p in enumerate(points):
		name = "%s_%02d_%02d" % (kind, chain, j + 1)
		rig.add(name, prev, p)
		names.append(name)
		prev = name
	return names


# ---------------------------------------------------------------------------------------------------
# Humanoids on the UE5 Mannequin bone names

FINGERS = (
	# name, offset across the palm (cm, + toward the thumb), length scale
	("index", 2.4, 1.0),
	("middle", 0.8, 1.06),
	("ring", -0.8, 1.0),
	("pinky", -2.4, 0.82),
)


def humanoid_skeleton(rig, s):
	"""Mannequin core skeleton at scale s (1 = 180 cm). Left side at -Y."""
	P = lambda x, y, z: (x * s, y * s, z * s)
	rig.add("root", None, P(0, 0, 0), tail=P(0, 0, 10))
	rig.add("pelvis", "root", P(0, 0, 97))
	rig.add("spine_01", "pelvis", P(-0.5, 0, 103))
	rig.add("spine_02", "spine_01", P(-1.0, 0, 111))
	rig.add("spine_03", "spine_02", P(-1.2, 0, 119))
	rig.add("spine_04", "spine_03", P(-0.8, 0, 127))
	rig.add("spine_05", "spine_04", P(0, 0, 136))
	rig.add("neck_01", "spine_05", P(1.0, 0, 148))
	rig.add("neck_02", "neck_01", P(1.5, 0, 154))
	rig.add("head", "neck_02", P(2.0, 0, 160), tail=P(2.0, 0, 175))
	for side, sy in (("l", -1.0), ("r", 1.0)):
		arm_dir = normalize((0.0, sy * math.sin(math.radians(50)), -math.cos(math.radians(50))))
		clav = rig.add("clavicle_" + side, "spine_05", P(2.0, 3.5 * sy, 144))
		upper = rig.add("upperarm_" + side, clav, P(-1.5, 17.0 * sy, 141))
		elbow = add(add(rig.pos[upper], mul(arm_dir, 29.0 * s)), P(-1.5, 0, 0))
		lower = rig.add("lowerarm_" + side, upper, elbow)
		wrist = add(add(rig.pos[lower], mul(arm_dir, 26.0 * s)), P(3.0, 0, 0))
		hand = rig.add("hand_" + side, lower, wrist, tail=add(wrist, mul(arm_dir, 9.0 * s)))
		forward = (1.0, 0.0, 0.0)
		base = add(rig.pos[hand], mul(arm_dir, 1.5 * s))
		for finger, across, scale in FINGERS:
			start = add(base, mul(forward, across * s))
			p = start
			prev = hand
			for seg, seg_len in (("metacarpal", 0.0), ("01", 7.0), ("02", 4.0), ("03", 2.8)):
				p = add(p, mul(arm_dir, seg_len * scale * s))
				name = "%s_%s_%s" % (finger, seg, side)
				tail = add(p, mul(arm_dir, 2.2 * scale * s)) if seg == "03" else None
				prev = rig.add(name, prev, p, tail=tail)
		thumb_dir = normalize(add(arm_dir, mul(forward, 1.2)))
		p = add(add(rig.pos[hand], mul(arm_dir, 2.0 * s)), mul(forward, 3.0 * s))
		prev = hand
		for seg, seg_len in (("01", 0.0), ("02", 4.0), ("03", 3.5)):
			p = add(p, mul(thumb_dir, seg_len * s))
			tail = add(p, mul(thumb_dir, 3.0 * s)) if seg == "03" else None
			prev = rig.add("thumb_%s_%s" % (seg, side), prev, p, tail=tail)
	for side, sy in (("l", -1.0), ("r", 1.0)):
		thigh = rig.add("thigh_" + side, "pelvis", P(0.5, 9.5 * sy, 92))
		calf = rig.add("calf_" + side, thigh, P(1.5, 10.0 * sy, 50))
		foot = rig.add("foot_" + side, calf, P(-1.0, 10.5 * sy, 8))
		rig.add("ball_" + side, foot, P(11.0, 10.5 * sy, 3.5), tail=P(17.0, 10.5 * sy, 3.2))


def humanoid_body(rig, s, jiggle):
	"""Body tubes (radii in cm) and the collider preset fitted to them."""
	P = lambda x, y, z: (x * s, y * s, z * s)
	R = lambda values: [v * s for v in values]
	pos = rig.pos
	tubes = []
	colliders = []

	def collider(a, b, radii, groups, fixed, profile, end_up_m=None):
		entry = {"driving_bone": a, "end_bone": b if end_up_m is None else "%s^%s" % (b, fmt(end_up_m * s))}
		entry["radius_cm"] = round(max(radii), 2)
		entry["collides_with"] = list(groups)
		entry["fixed_radius"] = fixed
		if profile:
			entry["cloth_profile_cm"] = [round(v, 2) for v in resample(radii, 5)]
		colliders.append(entry)

	hips = R([15.0, 15.0, 14.5])
	tubes.append(Tube(pos["pelvis"], pos["spine_01"], hips, ["pelvis"], "spine_01", sides=12))
	collider("pelvis", "spine_01", hips, ("hair", "cloth"), False, True)
	hip_bar = R([11.5, 12.5, 12.5, 11.5])
	tubes.append(Tube(pos["thigh_l"], pos["thigh_r"], hip_bar, ["pelvis"], sides=12))
	collider("thigh_l", "thigh_r", hip_bar, ("cloth",), True, True)
	belly = R([14.5, 13.5, 13.5])
	tubes.append(Tube(pos["spine_01"], pos["spine_03"], belly, ["spine_01", "spine_02", "spine_03"], sides=12))
	collider("spine_01", "spine_03", belly, ("hair", "cloth"), False, False)
	chest = R([13.5, 14.5, 14.5])
	tubes.append(Tube(pos["spine_03"], pos["spine_05"], chest, ["spine_03", "spine_04", "spine_05"], sides=12))
	collider("spine_03", "spine_05", chest, ("hair", "cloth"), False, False)
	neck_base = R([7.0, 6.0])
	tubes.append(Tube(pos["spine_05"], pos["neck_01"], neck_base, ["spine_05", "neck_01"]))
	collider("spine_05", "neck_01", neck_base, ("hair",), False, False)
	tubes.append(Tube(pos["neck_01"], pos["head"], R([5.8, 5.5]), ["neck_01", "neck_02", "head"]))
	# Head: a vertical capsule from 4 to 10.5 cm above the head bone, radius 9.5 (crown at 180 cm).
	head_r = R([9.5, 9.5])
	tubes.append(Tube(add(pos["head"], P(0, 0, 4.0)), add(pos["head"], P(0, 0, 10.5)), head_r, ["head"], sides=12))
	collider("neck_01", "head", head_r, ("hair",), True, False, end_up_m=0.105)
	for side in ("l", "r"):
		leg = R([8.5, 7.5, 6.0])
		tubes.append(Tube(pos["thigh_" + side], pos["calf_" + side], leg, ["thigh_" + side], "calf_" + side))
		collider("thigh_" + side, "calf_" + side, leg, ("cloth",), True, True)
	for side in ("l", "r"):
		shin = R([6.0, 5.5, 4.5])
		tubes.append(Tube(pos["calf_" + side], pos["foot_" + side], shin, ["calf_" + side], "foot_" + side))
		collider("calf_" + side, "foot_" + side, shin, ("cloth",), True, True)
	for side in ("l", "r"):
		upper = R([5.5, 4.5])
		tubes.append(Tube(pos["upperarm_" + side], pos["lowerarm_" + side], upper, ["upperarm_" + side], "lowerarm_" + side))
		collider("upperarm_" + side, "lowerarm_" + side, upper, ("hair", "cloth"), False, False)
	for side in ("l", "r"):
		fore = R([4.2, 3.2])
		tubes.append(Tube(pos["lowerarm_" + side], pos["hand_" + side], fore, ["lowerarm_" + side], "hand_" + side))
		collider("lowerarm_" + side, "hand_" + side, fore, ("hair", "cloth"), False, False)
	for side in ("l", "r"):
		tubes.append(Tube(pos["clavicle_" + side], pos["upperarm_" + side], R([6.0, 5.5]), ["clavicle_" + side], "upperarm_" + side))
		tubes.append(Tube(pos["hand_" + side], rig.tail["hand_" + side], R([3.0, 2.6]), ["hand_" + side], sides=6))
		tubes.append(Tube(pos["foot_" + side], pos["ball_" + side], R([4.5, 3.5]), ["foot_" + side], "ball_" + side))
		tubes.append(Tube(pos["ball_" + side], rig.tail["ball_" + side], R([3.5, 3.0]), ["ball_" + side], sides=8))
	if jiggle:
		for chain in ("breast_00", "breast_01", "glute_00", "glute_01"):
			a = chain + "_01"
			b = chain + "_02"
			radii = R([5.5, 5.0]) if chain.startswith("breast") else R([6.5, 5.5])
			tubes.append(Tube(pos[a], pos[b], radii, [a], b))
	return tubes, colliders


def fmt(x):
	return ("%.4f" % x).rstrip("0").rstrip(".")


def resample(values, count):
	t = Tube((0, 0, 0), (1, 0, 0), values, ["x"])
	return [t.radius_at(i / (count - 1)) for i in range(count)]


def add_jiggle_bones(rig, s):
	P = lambda x, y, z: (x * s, y * s, z * s)
	# Chest: each breast a two-joint chain off spine_04 (a chain needs two joints; the second swings).
	for chain, sy in ((0, -1.0), (1, 1.0)):
		add_chain(rig, "breast", chain, "spine_04", [P(6.0, 9.0 * sy, 130.0), P(13.0, 9.5 * sy, 128.5)])
	for chain, sy in ((0, -1.0), (1, 1.0)):
		add_chain(rig, "glute", chain, "pelvis", [P(-6.0, 7.5 * sy, 90.0), P(-12.0, 8.0 * sy, 86.5)])


def build_hair(rig, tubes, mesh, s, strands, joints, segment, azimuth_from, azimuth_to, elevation):
	"""Hair strands rooted on the scalp (just outside the head capsule's crown), draped down the head."""
	crown = add(rig.pos["head"], (0.0, 0.0, 10.5 * s))
	radius = 9.5 * s + 0.6
	for i in range(strands):
		az = math.radians(azimuth_from + (azimuth_to - azimuth_from) * i / (strands - 1))
		el = math.radians(elevation)
		root = add(crown, mul((math.cos(el) * math.cos(az), math.cos(el) * math.sin(az), math.sin(el)), radius))
		points = drape(tubes, rounded(root), joints, segment * s, 1.0)
		names = add_chain(rig, "hair", i, "head", points)
		across = (-math.sin(az), math.cos(az), 0.0)
		mesh.ribbon(with_tip(rig, names), across, 2.0 * s)


def build_skirt(rig, tubes, mesh, s, strips, joints, segment, root_height):
	center = (-0.25 * s, 0.0, root_height * s)
	strands = []
	for i in range(strips):
		az = 2.0 * math.pi * i / strips
		direction = (math.cos(az), math.sin(az), 0.0)
		root = ray_surface(tubes, center, direction, 1.0)
		outward = lambda p: normalize((p[0] - center[0], p[1] - center[1], 0.0))
		points = drape(tubes, rounded(root), joints, segment * s, 1.5, outward, 0.2)
		names = add_chain(rig, "skirt", i, "pelvis", points)
		strands.append(with_tip(rig, names))
	mesh.sheet(strands, closed=True)


def build_cape(rig, tubes, mesh, s, strips, joints, segment, span, root_height):
	strands = []
	for i in range(strips):
		y = (-0.5 * span + span * i / (strips - 1)) * s
		root = ray_surface(tubes, (0.0, y, root_height * s), (-1.0, 0.0, 0.0), 1.0)
		points = drape(tubes, rounded(root), joints, segment * s, 1.5, lambda p: (-1.0, 0.0, 0.0), 0.08)
		names = add_chain(rig, "cape", i, "spine_05", points)
		strands.append(with_tip(rig, names))
	mesh.sheet(strands, closed=False)


def make_humanoid(name):
	rig = Rig()
	mesh = MeshBuilder()
	if name == "Hero":
		s = 1.0
		humanoid_skeleton(rig, s)
		add_jiggle_bones(rig, s)
		tubes, colliders = humanoid_body(rig, s, jiggle=True)
		build_hair(rig, tubes, mesh, s, strands=10, joints=5, segment=7.0, azimuth_from=60.0, azimuth_to=300.0, elevation=40.0)
		build_skirt(rig, tubes, mesh, s, strips=12, joints=5, segment=12.0, root_height=100.0)
	else:
		s = 1.03
		humanoid_skeleton(rig, s)
		tubes, colliders = humanoid_body(rig, s, jiggle=False)
		build_hair(rig, tubes, mesh, s, strands=8, joints=4, segment=4.5, azimuth_from=70.0, azimuth_to=290.0, elevation=45.0)
		build_cape(rig, tubes, mesh, s, strips=8, joints=6, segment=13.0, span=42.0, root_height=143.0)
	for tube in tubes:
		mesh.tube(tube, rig)
	return rig, mesh, {"capsules": colliders}


# ---------------------------------------------------------------------------------------------------
# Four-legged rigs

def leg_bones(rig, side, sy, fore, parent, points):
	"""points: thigh_b, thigh, leg, foot, toes positions for the left side (-Y); mirrored for right."""
	names = []
	prev = parent
	end = "fore" if fore else "hind"
	for seg, p in zip(("thigh_b", "thigh", "leg", "foot", "toes"), points):
		q = p if sy < 0 else mirror_y(p)
		tail = None
		if seg == "toes":
			tail = add(q, (8.0 if fore else 6.0, 0.0, 0.0))
		prev = rig.add("%s_%s_%s" % (seg, end, side), prev, q, tail=tail)
		names.append(prev)
	return names


def leg_tubes(rig, names, radii):
	"""Thigh, leg and foot segments; the foot segment stops one radius above the toes joint, which
	stands on the ground, so the mesh never dips below it."""
	tubes = []
	for i in range(1, 4):
		a, b = names[i], names[i + 1]
		end = rig.pos[b] if i < 3 else add(rig.pos[b], (0.0, 0.0, radii[3]))
		tubes.append(Tube(rig.pos[a], end, [radii[i - 1], radii[i]], [a], b))
	return tubes


def hoof_tube(rig, toes, radius):
	"""A horizontal block on the ground under the toes joint: its lowest vertices lie at Z = 0."""
	lift = (0.0, 0.0, radius)
	return Tube(add(rig.pos[toes], lift), add(rig.tail[toes], lift), [radius, radius], [toes], sides=8)


def make_horse():
	rig = Rig()
	mesh = MeshBuilder()
	rig.add("root", None, (0, 0, 0), tail=(0, 0, 10))
	rig.add("pelvis", "root", (-50, 0, 140))
	rig.add("spine_01", "pelvis", (-20, 0, 146))
	rig.add("spine_02", "spine_01", (10, 0, 150))
	rig.add("subneck_01", "spine_02", (38, 0, 152))
	rig.add("subneck_02", "subneck_01", (55, 0, 166))
	rig.add("subneck_03", "subneck_02", (69, 0, 180))
	rig.add("neck", "subneck_03", (81, 0, 193))
	rig.add("head", "neck", (92, 0, 201), tail=(112, 0, 172))
	rig.add("jaw", "head", (112, 0, 168), tail=(124, 0, 156))
	for side, sy in (("l", -1.0), ("r", 1.0)):
		ear = rig.add("ear_01_" + side, "head", (89, 6 * sy, 212))
		rig.add("ear_02_" + side, ear, (87, 8 * sy, 226), tail=(86, 8.5 * sy, 230))
	tail = ["pelvis"]
	for i, p in enumerate(((-68, 0, 143), (-80, 0, 137), (-88, 0, 126), (-93, 0, 113))):
		tail.append(rig.add("tail_%02d" % (i + 1), tail[-1], p, tail=(-96, 0, 100) if i == 3 else None))
	legs = {}
	for side, sy in (("l", -1.0), ("r", 1.0)):
		# Fore: withers, elbow, knee (ahead of the elbow-fetlock line: fore legs bend forward), fetlock, hoof.
		legs["fore_" + side] = leg_bones(rig, side, sy, True, "spine_02",
			[(30, -10, 148), (36, -15, 100), (50, -14, 58), (38, -14, 16), (42, -14, 0)])
	for side, sy in (("l", -1.0), ("r", 1.0)):
		# Hind: hip, stifle, hock (behind the stifle-fetlock line: hind legs bend backward), fetlock, hoof.
		legs["hind_" + side] = leg_bones(rig, side, sy, False, "pelvis",
			[(-56, -12, 136), (-40, -16, 97), (-66, -14, 56), (-58, -14, 17), (-55, -14, 0)])

	pos = rig.pos
	tubes = []
	# Barrel: 33 cm round, hung 22 cm below the spine line (withers at 160 cm).
	tubes.append(Tube((-62, 0, 118), (44, 0, 127), [30, 33, 33, 31, 26], ["pelvis", "spine_01", "spine_02", "subneck_01"], sides=14))
	tubes.append(Tube(pos["subneck_01"], pos["neck"], [19, 15, 12], ["subneck_01", "subneck_02", "subneck_03", "neck"], sides=12))
	tubes.append(Tube(pos["neck"], pos["head"], [11, 10.5], ["neck", "head"], sides=10))
	tubes.append(Tube(pos["head"], (124, 0, 156), [10.5, 9, 7], ["head", "jaw"], sides=10))
	for side in ("l", "r"):
		tubes.append(Tube(pos["ear_01_" + side], rig.tail["ear_02_" + side], [3, 2.2, 0.6], ["ear_01_" + side, "ear_02_" + side], sides=6))
	tubes.append(Tube(pos["tail_01"], pos["tail_04"], [6, 5, 4, 3.5], tail[1:], sides=8))
	for key, names in legs.items():
		radii = [9, 7, 5, 4.5] if key.startswith("fore") else [11, 8, 5.5, 4.5]
		tubes.append(Tube(pos[names[0]], pos[names[1]], [12, radii[0]], [names[0]], names[1], sides=10))
		tubes += leg_tubes(rig, names, radii)
		tubes.append(hoof_tube(rig, names[4], 6.0))

	# Mane: six strands along the crest from the poll back to the withers, falling on the left side.
	# Numbered head first, and the tail strands from the tip up, so that chain numbers follow the
	# bone order (a bone's subtree comes right after it).
	crest = [pos[b] for b in ("subneck_01", "subneck_02", "subneck_03", "neck", "head")]
	crest_parent = ["subneck_01", "subneck_02", "subneck_03", "neck", "neck"]
	crest_radius = [19, 17, 15, 12, 11]
	for i in range(6):
		f = 0.85 - 0.7 * i / 5
		k = min(int(f * 4), 3)
		local = f * 4 - k
		axis_p = lerp(crest[k], crest[k + 1], local)
		d = normalize(sub(crest[k + 1], crest[k]))
		up_back = normalize((-d[2], 0.0, d[0]))
		r = crest_radius[k] + (crest_radius[k + 1] - crest_radius[k]) * local + 0.5
		root = add(axis_p, mul(up_back, r))
		points = drape(tubes, rounded(root), 3, 8.0, 1.0, lambda p: (0.0, -1.0, 0.0), 0.6)
		names = add_chain(rig, "hair", i, crest_parent[k], points)
		mesh.ribbon(with_tip(rig, names), d, 5.0)
	# Tail hair: three strands from the dock, hanging down between the hocks.
	for i, (bone, dy) in enumerate((("tail_04", 2.0), ("tail_03", -2.0), ("tail_02", 0.0))):
		root = add(pos[bone], (-2.0, dy, -3.0))
		points = drape(tubes, rounded(root), 4, 14.0, 1.0)
		names = add_chain(rig, "hair", 6 + i, bone, points)
		mesh.ribbon(with_tip(rig, names), (0.0, 1.0, 0.0), 6.0)
	for tube in tubes:
		mesh.tube(tube, rig)
	return rig, mesh, None


def make_dog():
	rig = Rig()
	mesh = MeshBuilder()
	rig.add("root", None, (0, 0, 0), tail=(0, 0, 5))
	rig.add("pelvis", "root", (-24, 0, 53))
	rig.add("spine_01", "pelvis", (-10, 0, 56))
	rig.add("spine_02", "spine_01", (4, 0, 57))
	rig.add("spine_03", "spine_02", (16, 0, 57))
	rig.add("neck", "spine_03", (24, 0, 63))
	rig.add("head", "neck", (32, 0, 71), tail=(44, 0, 66))
	rig.add("jaw", "head", (42, 0, 65), tail=(50, 0, 63))
	for side, sy in (("l", -1.0), ("r", 1.0)):
		ear = rig.add("ear_01_" + side, "head", (30, 4.5 * sy, 77))
		rig.add("ear_02_" + side, ear, (28, 6 * sy, 83), tail=(27.5, 6.5 * sy, 85))
	tail = ["pelvis"]
	for i, p in enumerate(((-31, 0, 56), (-37, 0, 58), (-43, 0, 59), (-48, 0, 58))):
		tail.append(rig.add("tail_%02d" % (i + 1), tail[-1], p, tail=(-52, 0, 56) if i == 3 else None))
	legs = {}
	for side, sy in (("l", -1.0), ("r", 1.0)):
		# Fore: shoulder blade, elbow, wrist (ahead of the elbow-paw line), paw, toes.
		legs["fore_" + side] = leg_bones(rig, side, sy, True, "spine_03",
			[(17, -6, 55), (19, -9, 33), (27, -8.5, 14), (22, -8.5, 4), (26, -8.5, 0)])
	for side, sy in (("l", -1.0), ("r", 1.0)):
		# Hind: hip, stifle, hock (behind the stifle-paw line), paw, toes.
		legs["hind_" + side] = leg_bones(rig, side, sy, False, "pelvis",
			[(-26, -7, 49), (-16, -9, 33), (-30, -8.5, 15), (-27, -8.5, 4), (-24, -8.5, 0)])

	pos = rig.pos
	tubes = []
	tubes.append(Tube((-28, 0, 46), (20, 0, 48), [11, 12.5, 13, 12], ["pelvis", "spine_01", "spine_02", "spine_03"], sides=12))
	tubes.append(Tube(pos["spine_03"], pos["head"], [8, 6.5], ["spine_03", "neck", "head"], sides=10))
	tubes.append(Tube(pos["head"], (47, 0, 64), [6.5, 4.5, 3], ["head", "jaw"], sides=10))
	for side in ("l", "r"):
		tubes.append(Tube(pos["ear_01_" + side], rig.tail["ear_02_" + side], [2.2, 1.5, 0.4], ["ear_01_" + side, "ear_02_" + side], sides=6))
	tubes.append(Tube(pos["tail_01"], rig.tail["tail_04"], [2.5, 2, 1.5, 0.8], tail[1:], sides=6))
	for key, names in legs.items():
		radii = [3.8, 2.6, 2.2, 2.0] if key.startswith("fore") else [4.5, 3.0, 2.2, 2.0]
		tubes.append(Tube(pos[names[0]], pos[names[1]], [5, radii[0]], [names[0]], names[1], sides=8))
		tubes += leg_tubes(rig, names, radii)
		tubes.append(hoof_tube(rig, names[4], 2.0))
	for tube in tubes:
		mesh.tube(tube, rig)
	return rig, mesh, None


# ---------------------------------------------------------------------------------------------------
# Many-legged rig

def make_spider():
	rig = Rig()
	mesh = MeshBuilder()
	rig.add("root", None, (0, 0, 0), tail=(0, 0, 5))
	rig.add("pelvis", "root", (0, 0, 18), tail=(10, 0, 19))
	# The head is level with the pelvis and the leg tips are centred under it: the rig's up axis is
	# taken from the pelvis over the tips' centre, square to the pelvis-head line.
	rig.add("head", "pelvis", (12, 0, 18), tail=(19, 0, 18))
	rig.add("abdomen_01", "pelvis", (-12, 0, 21))
	rig.add("abdomen_02", "abdomen_01", (-34, 0, 24), tail=(-40, 0, 24))
	pos = rig.pos
	tubes = [
		Tube((-6, 0, 18), pos["head"], [8, 9, 7], ["pelvis", "head"], sides=12),
		Tube(pos["abdomen_01"], pos["abdomen_02"], [7, 13, 12, 6], ["abdomen_01", "abdomen_02"], sides=12),
	]
	# Legs: pair 1 in front, pair 4 at the back, left side first; each leg rises to its knee and
	# comes down to a tip on the ground. Joints: hip (on the body), knee, ankle, tip.
	for side, sy in (("l", -1.0), ("r", 1.0)):
		for pair, az_deg in ((1, 38.0), (2, 72.0), (3, 108.0), (4, 142.0)):
			az = math.radians(az_deg)
			d = (math.cos(az), sy * math.sin(az), 0.0)
			points = [
				add((0.0, 0.0, 18.0), mul(d, 7.0)),
				add(mul(d, 22.0), (0.0, 0.0, 33.0)),
				add(mul(d, 38.0), (0.0, 0.0, 15.0)),
				mul(d, 45.0),
			]
			prev = "pelvis"
			names = []
			for j, p in enumerate(points):
				tail = add(p, mul(d, 3.0)) if j == 3 else None
				prev = rig.add("leg_%s%d_%02d" % (side, pair, j + 1), prev, p, tail=tail)
				names.append(prev)
			radii = [2.6, 2.0, 1.4, 0.6]
			for j in range(3):
				# The last segment stops one radius above the tip, which touches the ground.
				end = pos[names[j + 1]] if j < 2 else add(pos[names[3]], (0.0, 0.0, radii[3]))
				tubes.append(Tube(pos[names[j]], end, [radii[j], radii[j + 1]], [names[j]], names[j + 1], sides=6))
	for tube in tubes:
		mesh.tube(tube, rig)
	return rig, mesh, None


# ---------------------------------------------------------------------------------------------------
# Blender scene and export

def to_blender(p):
	"""Engine cm (left-handed, Z up) to Blender metres (right-handed): Y flips."""
	if FACING_YAW_DEG:
		c = math.cos(math.radians(FACING_YAW_DEG))
		s = math.sin(math.radians(FACING_YAW_DEG))
		p = (p[0] * c - p[1] * s, p[0] * s + p[1] * c, p[2])
	return (p[0] * 0.01, -p[1] * 0.01, p[2] * 0.01)


def build_scene(name, rig, mesh):
	bpy.ops.wm.read_factory_settings(use_empty=True)
	scene = bpy.context.scene
	scene.name = name
	scene.unit_settings.system = 'METRIC'
	scene.unit_settings.scale_length = 1.0

	arm = bpy.data.armatures.new("Armature")
	arm_obj = bpy.data.objects.new("Armature", arm)
	scene.collection.objects.link(arm_obj)
	bpy.context.view_layer.objects.active = arm_obj
	bpy.ops.object.mode_set(mode='EDIT')
	for bone in rig.order:
		eb = arm.edit_bones.new(bone)
		eb.head = to_blender(rig.pos[bone])
		eb.tail = to_blender(rig.bone_tail(bone))
		eb.roll = 0.0
		eb.use_connect = False
		eb.use_deform = True
		if rig.parent[bone] is not None:
			eb.parent = arm.edit_bones[rig.parent[bone]]
	bpy.ops.object.mode_set(mode='OBJECT')

	me = bpy.data.meshes.new(name + "_Mesh")
	me.from_pydata([to_blender(v) for v in mesh.verts], [], mesh.faces)
	me.update()
	# Flat shading: face normals are computed face by face, while smooth vertex normals are summed
	# across threads in a varying order and would change the last bits of the file from run to run.
	for poly in me.polygons:
		poly.use_smooth = False
	obj = bpy.data.objects.new(name + "_Mesh", me)
	scene.collection.objects.link(obj)
	obj.parent = arm_obj
	groups = {bone: obj.vertex_groups.new(name=bone) for bone in rig.order}
	for i, weights in enumerate(mesh.weights):
		for bone, w in sorted(weights.items()):
			groups[bone].add([i], w, 'REPLACE')
	mod = obj.modifiers.new("Armature", 'ARMATURE')
	mod.object = arm_obj


def export_fbx(path):
	from io_scene_fbx import export_fbx_bin, fbx_utils
	original_header = export_fbx_bin.fbx_header_elements

	def fixed_time_header(root, scene_data, time=None):
		return original_header(root, scene_data, CREATION_TIME)

	fbx_utils._keys_to_uuids.clear()
	fbx_utils._uuids_to_keys.clear()
	export_fbx_bin.fbx_header_elements = fixed_time_header
	try:
		bpy.ops.export_scene.fbx(
			filepath=path,
			use_selection=False,
			object_types={'ARMATURE', 'MESH'},
			global_scale=1.0,
			apply_unit_scale=True,
			apply_scale_options='FBX_SCALE_UNITS',
			axis_forward='Y',
			axis_up='Z',
			bake_space_transform=False,
			use_mesh_modifiers=False,
			mesh_smooth_type='FACE',
			add_leaf_bones=False,
			primary_bone_axis='X',
			secondary_bone_axis='Y',
			use_armature_deform_only=False,
			armature_nodetype='NULL',
			bake_anim=False,
			path_mode='AUTO',
			embed_textures=False,
		)
	finally:
		export_fbx_bin.fbx_header_elements = original_header


BUILDERS = {
	"Hero": lambda: make_humanoid("Hero"),
	"Caped": lambda: make_humanoid("Caped"),
	"Horse": make_horse,
	"Dog": make_dog,
	"Spider": make_spider,
}


def main():
	argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
	out = os.path.dirname(os.path.abspath(__file__))
	names = []
	i = 0
	while i < len(argv):
		if argv[i] == "--out":
			out = argv[i + 1]
			i += 2
			continue
		if argv[i] not in BUILDERS:
			raise SystemExit("unknown sample %r (expected one of %s)" % (argv[i], ", ".join(SAMPLE_NAMES)))
		names.append(argv[i])
		i += 1
	for name in names or SAMPLE_NAMES:
		rig, mesh, preset = BUILDERS[name]()
		folder = os.path.join(out, name)
		os.makedirs(folder, exist_ok=True)
		build_scene(name, rig, mesh)
		export_fbx(os.path.join(folder, name + ".fbx"))
		if preset is not None:
			with open(os.path.join(folder, name + "_colliders.json"), "w", encoding="utf-8", newline="\n") as f:
				json.dump(preset, f, indent=2)
				f.write("\n")
		print("sample %s: %d bones, %d vertices, %d triangles" % (name, len(rig.order), len(mesh.verts), len(mesh.faces)))


main()
