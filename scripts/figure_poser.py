"""Poses figure skeletons from their rig, sprite sheets and palettes, and draws strips of their animations.

It reads the same files as the game (art/<atlas>/*.svg and *.xml, resources/Skeletons/**.xml) with the rules of
docs/content.md, so that the contact sheets show what the game will show: every slot's attachment resolved through
the skeleton's sprite prefixes, every palette applied, every bone curve eased.
"""
import copy
import math
import pathlib
import re
import xml.etree.ElementTree as ET

SVG = "http://www.w3.org/2000/svg"
XLINK = "http://www.w3.org/1999/xlink"
HREF = f"{{{XLINK}}}href"

FRAMES = 8  # poses per animation strip, besides one at each event
STRIP_SCALE = 0.7
FIGURE_CELL = (230, 250)  # units of one pose, feet 40 above the bottom
STRIP_ANIMATIONS = ["spawn", "idle", "walk", "run", "attack1", "attack2", "attack3", "attack4", "attack_range",
                    "skill", "attacked", "death"]
GEAR_SLOTS = ["left_shoulder", "right_shoulder", "left_arm", "right_arm", "left_foot", "right_foot", "left_leg",
              "right_leg"]


# ---------------------------------------------------------------- eases (as the engine's time/ease.cpp)

def _out_bounce(t):
    n, d = 7.5625, 2.75
    if t < 1 / d:
        return n * t * t
    if t < 2 / d:
        t -= 1.5 / d
        return n * t * t + 0.75
    if t < 2.5 / d:
        t -= 2.25 / d
        return n * t * t + 0.9375
    t -= 2.625 / d
    return n * t * t + 0.984375


def _in_curve(family, t):
    if family == "Sine":
        return 1 - math.cos(t * math.pi / 2)
    if family == "Quad":
        return t * t
    if family == "Cubic":
        return t ** 3
    if family == "Quart":
        return t ** 4
    if family == "Expo":
        return 0 if t <= 0 else 2 ** (10 * t - 10)
    if family == "Back":
        return 2.70158 * t ** 3 - 1.70158 * t * t
    if family == "Bounce":
        return 1 - _out_bounce(1 - t)
    if family == "Elastic":
        if t <= 0 or t >= 1:
            return 0 if t <= 0 else 1
        return -(2 ** (10 * t - 10)) * math.sin((t * 10 - 10.75) * (2 * math.pi / 3))
    raise ValueError(f"unknown ease family {family}")


def ease(name, t):
    if name == "linear":
        return t
    if name == "step":
        return 1 if t >= 1 else 0
    match = re.fullmatch(r"(in|out|inOut)(Sine|Quad|Cubic|Quart|Expo|Back|Bounce|Elastic)", name)
    if not match:
        raise ValueError(f"unknown ease {name}")
    kind, family = match.groups()
    if kind == "in":
        return _in_curve(family, t)
    if kind == "out":
        return 1 - _in_curve(family, 1 - t)
    return _in_curve(family, 2 * t) / 2 if t < 0.5 else 1 - _in_curve(family, 2 - 2 * t) / 2


def parse_keys(text, numeric=True):
    keys = []
    for item in text.split():
        parts = item.split(":")
        time = float(parts[0])
        if numeric:
            keys.append((time, float(parts[1]), parts[2] if len(parts) > 2 else "inOutSine"))
        else:
            keys.append((time, parts[1], "step"))
    return keys


def sample(keys, time):
    if time <= keys[0][0]:
        return keys[0][1]
    for (t0, v0, _), (t1, v1, curve) in zip(keys, keys[1:]):
        if time <= t1:
            if isinstance(v0, str):
                return v0 if time < t1 else v1
            span = t1 - t0
            return v1 if span <= 0 else v0 + (v1 - v0) * ease(curve, (time - t0) / span)
    return keys[-1][1]


# ---------------------------------------------------------------- skeletons

class Skeleton:
    def __init__(self):
        self.bones = {}  # name -> dict, in file order
        self.slots = {}  # name -> dict, in draw order
        self.attachments = {}  # (slot, name) -> sprite
        self.animations = {}  # name -> (duration, bone curves, slot curves, events)
        self.variables = {}
        self.sprites = []  # prefixes


def load_skeleton(root, path, variables=None):
    element = ET.parse(root / "resources" / f"{path}.xml").getroot()
    own = {k: v for k, v in element.attrib.items() if k not in ("base", "sprites")}
    merged = dict(own)
    merged.update(variables or {})
    skeleton = load_skeleton(root, element.get("base"), merged) if element.get("base") else Skeleton()
    for key, value in merged.items():
        skeleton.variables.setdefault(key, value)
    if element.get("sprites"):
        skeleton.sprites = element.get("sprites").split()
    skeleton.bones.setdefault("root", {"parent": None, "x": 0.0, "y": 0.0, "rotation": 0.0, "scaleX": 1.0,
                                       "scaleY": 1.0})
    for child in element:
        name = child.get("name")
        if child.tag == "Bone":
            bone = skeleton.bones.setdefault(name, {"parent": "root", "x": 0.0, "y": 0.0, "rotation": 0.0,
                                                    "scaleX": 1.0, "scaleY": 1.0})
            for key in ("x", "y", "rotation", "scaleX", "scaleY"):
                if child.get(key) is not None:
                    bone[key] = float(child.get(key))
            if child.get("parent"):
                bone["parent"] = child.get("parent")
        elif child.tag == "Slot":
            slot = skeleton.slots.get(name)
            if slot is None:
                slot = {"bone": "root", "attachment": name, "x": 0.0, "y": 0.0, "rotation": 0.0, "scale": 1.0,
                        "color": "#ffffff", "blend": "normal"}
                if child.get("before") and child.get("before") in skeleton.slots:
                    items = list(skeleton.slots.items())
                    at = [k for k, _ in items].index(child.get("before"))
                    items.insert(at, (name, slot))
                    skeleton.slots = dict(items)
                else:
                    skeleton.slots[name] = slot
            for key in ("bone", "attachment", "color", "blend"):
                if child.get(key) is not None:
                    slot[key] = child.get(key)
            for key in ("x", "y", "rotation", "scale"):
                if child.get(key) is not None:
                    slot[key] = float(child.get(key))
        elif child.tag == "Attachment":
            skeleton.attachments[(child.get("slot"), child.get("name"))] = child.get("sprite")
        elif child.tag == "Animation":
            if child.get("like") == name:
                raise ValueError(f"{path}: animation {name} is like itself")
            base = skeleton.animations.get(child.get("like"), (0.0, {}, {}, [])) if child.get("like") else None
            bones, slots, events = ({k: dict(v) for k, v in base[1].items()}, {k: dict(v) for k, v in
                                    base[2].items()}, list(base[3])) if base else ({}, {}, [])
            own_events = []
            for curve in child:
                if curve.tag == "Bone":
                    target = bones.setdefault(curve.get("name"), {})
                    for key, value in curve.attrib.items():
                        if key != "name":
                            target[key] = parse_keys(value)
                elif curve.tag == "Slot":
                    target = slots.setdefault(curve.get("name"), {})
                    for key, value in curve.attrib.items():
                        if key != "name":
                            target[key] = parse_keys(value, numeric=(key == "alpha"))
                elif curve.tag == "Event":
                    own_events.append((float(curve.get("time")), curve.get("name")))
            duration = float(child.get("duration", base[0] if base else 0))
            skeleton.animations[name] = (duration, bones, slots, own_events or events)
    return skeleton


def substitute(text, variables):
    return re.sub(r"\$\{(\w+)\}", lambda m: variables.get(m.group(1), m.group(0)), text)


# ---------------------------------------------------------------- sprites

def parse_css(text):
    rules = {}
    for selector, body in re.findall(r"\.([\w-]+)\s*\{([^}]*)\}", text):
        props = dict((k.strip(), v.strip()) for k, v in (p.split(":", 1) for p in body.split(";") if ":" in p))
        rules.setdefault(selector, {}).update(props)
    return rules


def palette_css(colours):
    rules = {}
    for name, colour in colours.items():
        rules.setdefault(name, {})["fill"] = colour
        rules.setdefault(f"{name}-line", {})["stroke"] = colour
        if "-" not in name:
            for suffix, factor in (("shade", 0.78), ("light", 1.3)):
                if f"{name}-{suffix}" not in colours:
                    rules.setdefault(f"{name}-{suffix}", {})["fill"] = scale_colour(colour, factor)
    return rules


def scale_colour(colour, factor):
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    if factor > 1:
        mix = factor - 1
        r, g, b = (round(c + (255 - c) * mix) for c in (r, g, b))
    else:
        r, g, b = (round(c * factor) for c in (r, g, b))
    return f"#{min(r, 255):02x}{min(g, 255):02x}{min(b, 255):02x}"


class Sheet:
    def __init__(self, path):
        self.path = path
        self.root = ET.parse(path).getroot()
        self.css = {}
        self.ids = {}
        for style in self.root.iter(f"{{{SVG}}}style"):
            for selector, props in parse_css(style.text or "").items():
                self.css.setdefault(selector, {}).update(props)
        for element in self.root.iter():
            if element.get("id"):
                self.ids[element.get("id")] = element
        self.groups = {}
        for group in self.root.iter(f"{{{SVG}}}g"):
            name = group.get("data-sprite") or group.get("data-part")
            if name:
                self.groups[name] = group


class Drawing:
    """One sprite: a list of (sheet, group, placing transform, palette colours)."""

    def __init__(self, layers, box=None):
        self.layers = layers
        self.box = box


class Library:
    def __init__(self, folder):
        self.sheets = [Sheet(p) for p in sorted(folder.glob("*.svg"))]
        self.parts = {}
        self.sprites = {}
        self.assembled = []  # names made by <Sprite>, in file order
        for sheet in self.sheets:
            for name, group in sheet.groups.items():
                if group.get("data-sprite"):
                    self.sprites[name] = Drawing([(sheet, group, "", {})])
                else:
                    self.parts[name] = (sheet, group)
        for path in sorted(folder.glob("*.xml")):
            self._assemble(ET.parse(path).getroot())

    def _colours(self, element, palettes):
        colours = dict(palettes.get(element.get("palette"), {})) if element.get("palette") else {}
        colours.update({k: v for k, v in element.attrib.items() if v.startswith("#")})
        return colours

    def _assemble(self, root):
        palettes = {}
        for element in root:
            if element.tag == "Palette":
                palettes[element.get("name")] = {k: v for k, v in element.attrib.items() if k != "name"}
            elif element.tag == "Set":
                colours = self._colours(element, palettes)
                source, target = element.get("from"), element.get("to")
                for name, (sheet, group) in self.parts.items():
                    if name.startswith(source):
                        self.sprites[target + name[len(source):]] = Drawing([(sheet, group, "", colours)])
            elif element.tag == "Sprite":
                colours = self._colours(element, palettes)
                layers = []
                for part in element.findall("Part"):
                    own = dict(colours)
                    own.update(self._colours(part, palettes))
                    placing = (f"translate({part.get('x', '0')} {part.get('y', '0')}) rotate({part.get('rotate', '0')})"
                               f" scale({'-' if part.get('flip') == 'true' else ''}{part.get('scale', '1')} "
                               f"{part.get('scale', '1')})")
                    source = part.get("src")
                    if source in self.parts:
                        sheet, group = self.parts[source]
                        layers.append((sheet, group, placing, own))
                    elif source in self.sprites:
                        for sheet, group, inner, inner_colours in self.sprites[source].layers:
                            merged = dict(inner_colours)
                            merged.update(own)
                            layers.append((sheet, group, f"{placing} {inner}", merged))
                    else:
                        raise KeyError(f"Sprite {element.get('name')}: no part or sprite {source}")
                box = [float(v) for v in element.get("box").split()] if element.get("box") else None
                self.sprites[element.get("name")] = Drawing(layers, box)
                self.assembled.append(element.get("name"))

    def find(self, name):
        return self.sprites.get(name)


def styled_copy(sheet, group, colours):
    """The group's drawing with its classes resolved to inline styles and its <use>s expanded."""
    rules = {k: dict(v) for k, v in sheet.css.items()}
    for selector, props in palette_css(colours).items():
        rules.setdefault(selector, {}).update(props)
    body = copy.deepcopy(group)
    for key in list(body.attrib):
        if key == "transform" or key.startswith("data-"):
            del body.attrib[key]

    def expand(element):
        for index, child in enumerate(list(element)):
            if child.tag == f"{{{SVG}}}use":
                target = sheet.ids[child.get(HREF).lstrip("#")]
                wrapper = ET.Element(f"{{{SVG}}}g")
                transform = f"translate({child.get('x', '0')} {child.get('y', '0')}) {child.get('transform', '')}"
                wrapper.set("transform", transform)
                for key in ("class", "fill", "stroke", "stroke-width", "opacity"):
                    if child.get(key) is not None:
                        wrapper.set(key, child.get(key))
                inner = copy.deepcopy(target)
                inner.attrib.pop("id", None)
                wrapper.append(inner)
                element.remove(child)
                element.insert(index, wrapper)
                child = wrapper
            expand(child)

    expand(body)
    for element in body.iter():
        classes = (element.get("class") or "").split()
        style = {}
        for name in classes:
            style.update(rules.get(name, {}))
        if style:
            element.set("style", ";".join(f"{k}:{v}" for k, v in style.items()))
        for key in ("fill", "stroke", "clip-path"):
            value = element.get(key) or ""
            if value.startswith("url(#"):
                element.set(key, value.replace("url(#", f"url(#{sheet.path.stem}-"))
    return body


# ---------------------------------------------------------------- posing

def matrix(x, y, rotation, sx, sy):
    c, s = math.cos(math.radians(rotation)), math.sin(math.radians(rotation))
    return (c * sx, s * sx, -s * sy, c * sy, x, y)


def multiply(a, b):
    return (a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1], a[0] * b[2] + a[2] * b[3],
            a[1] * b[2] + a[3] * b[3], a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5])


def pose(skeleton, animation, time, skins):
    """World matrices (y up) of the bones and the slots' state at a time of an animation."""
    duration, bone_curves, slot_curves, _ = skeleton.animations.get(animation, (0, {}, {}, []))
    world = {}

    def bone_matrix(name):
        if name in world:
            return world[name]
        bone = skeleton.bones[name]
        curves = bone_curves.get(name, {})
        x = bone["x"] + (sample(curves["x"], time) if "x" in curves else 0)
        y = bone["y"] + (sample(curves["y"], time) if "y" in curves else 0)
        rotation = bone["rotation"] + (sample(curves["rotate"], time) if "rotate" in curves else 0)
        uniform = sample(curves["scale"], time) if "scale" in curves else 1
        sx = bone["scaleX"] * uniform * (sample(curves["scaleX"], time) if "scaleX" in curves else 1)
        sy = bone["scaleY"] * uniform * (sample(curves["scaleY"], time) if "scaleY" in curves else 1)
        local = matrix(x, y, rotation, sx, sy)
        parent = bone["parent"]
        world[name] = multiply(bone_matrix(parent), local) if parent else local
        return world[name]

    slots = []
    for name, slot in skeleton.slots.items():
        curves = slot_curves.get(name, {})
        attachment = skins.get(name, slot["attachment"])
        if "attachment" in curves:
            attachment = sample(curves["attachment"], time)
        alpha = sample(curves["alpha"], time) if "alpha" in curves else 1.0
        place = multiply(bone_matrix(slot["bone"]),
                         matrix(slot["x"], slot["y"], slot["rotation"], slot["scale"], slot["scale"]))
        slots.append((name, attachment, alpha, place))
    return slots


def resolve(library, skeleton, slot, attachment):
    if attachment in (None, "-"):
        return None
    attachment = substitute(attachment, skeleton.variables)
    if (slot, attachment) in skeleton.attachments:
        return library.find(skeleton.attachments[(slot, attachment)])
    for prefix in skeleton.sprites:
        found = library.find(prefix + attachment)
        if found:
            return found
    found = library.find(attachment)
    if found is None:
        raise KeyError(f"no sprite for slot {slot} attachment {attachment}")
    return found


def draw_pose(library, skeleton, animation, time, skins):
    """An SVG group of the figure at a time: feet on 0, y down."""
    group = ET.Element(f"{{{SVG}}}g")
    for name, attachment, alpha, (a, b, c, d, e, f) in pose(skeleton, animation, time, skins):
        drawing = resolve(library, skeleton, name, attachment)
        if drawing is None or alpha <= 0:
            continue
        # y up to y down on both sides: F M F.
        place = ET.SubElement(group, f"{{{SVG}}}g", transform=f"matrix({a} {-b} {-c} {d} {e} {-f})",
                              opacity=f"{alpha:.3f}")
        for sheet, part, placing, colours in drawing.layers:
            holder = ET.SubElement(place, f"{{{SVG}}}g", transform=placing) if placing else place
            holder.append(styled_copy(sheet, part, colours))
    return group


def default_skins(ranged, armor="armor_0_0", weapon="weapon_0_0"):
    """The skin rule of the game for a hero wearing nothing (or the given armour and weapon)."""
    skins = {"weapon": "range_weapon" if ranged else weapon, "helmet": "helmet_0_0", "armor": armor,
             "shield": "shield_0_0"}
    for slot in GEAR_SLOTS:
        skins[slot] = f"{slot}_{armor}"
    return skins


WEAPONTEXT = "weapon text"  # a skins key that is no slot: the worn weapon, which names the swing effect


def swing_of(skins, animation):
    """The effect animation that the game plays beside a combo attack: "{weapon}_{step}", or the punch."""
    weapon = skins.get(WEAPONTEXT, "weapon_0_0")
    if animation == "attack4":
        return "weapon_0_0_1"
    if animation in ("attack1", "attack2", "attack3") and weapon != "weapon_0_0":
        return f"{weapon}_{animation[-1]}"
    return None


def dressed_in(library, skins, grade):
    """The skins of a hero wearing all four items of a gear grade "{class}_{sub}", where they are drawn."""
    dressed = dict(skins)
    dressed[WEAPONTEXT] = f"weapon_{grade}"
    if library.find(f"hero/armor_{grade}"):
        dressed.update(default_skins(skins["weapon"] == "range_weapon", f"armor_{grade}", f"weapon_{grade}"))
        dressed.update({"helmet": f"helmet_{grade}", "shield": f"shield_{grade}"})
    return dressed


def defs_of(library):
    defs = ET.Element(f"{{{SVG}}}defs")
    for sheet in library.sheets:
        for element in sheet.root.iter():
            if element.tag in (f"{{{SVG}}}linearGradient", f"{{{SVG}}}radialGradient", f"{{{SVG}}}clipPath"):
                clone = copy.deepcopy(element)
                clone.set("id", f"{sheet.path.stem}-{element.get('id')}")
                defs.append(clone)
    return defs


def strip_picture(library, skeleton, skins, title, effect=None, figure_scale=STRIP_SCALE):
    """Every animation of the strip list, one row each: FRAMES poses at even times and one at each event; the
    effect skeleton, when given, drawn over the body as the game plays it beside it."""
    width, height = FIGURE_CELL
    k = STRIP_SCALE
    rows = [a for a in STRIP_ANIMATIONS if a in skeleton.animations]
    columns = FRAMES + 1
    out = ET.Element(f"{{{SVG}}}svg", width=str(int(150 + columns * width * k)),
                     height=str(int(40 + len(rows) * height * k)))
    out.append(defs_of(library))
    ET.SubElement(out, f"{{{SVG}}}rect", width="100%", height="100%", fill="#e9f4f8")
    text = ET.SubElement(out, f"{{{SVG}}}text", x="8", y="24", style="font: bold 18px 'Noto Sans CJK KR'",
                         fill="#2b1d2e")
    text.text = title
    for row, animation in enumerate(rows):
        duration, _, _, events = skeleton.animations[animation]
        top = 40 + row * height * k
        ground = top + (height - 40) * k
        label = ET.SubElement(out, f"{{{SVG}}}text", x="8", y=str(top + height * k / 2),
                              style="font: bold 15px 'Noto Sans CJK KR'", fill="#2b1d2e")
        label.text = animation
        for line, (time, name) in enumerate(events):
            event_text = ET.SubElement(out, f"{{{SVG}}}text", x="8", y=str(top + height * k / 2 + 16 * (line + 1)),
                                       style="font: 10px 'Noto Sans CJK KR'", fill="#54405e")
            event_text.text = f"{time:g} {substitute(name, skeleton.variables)}"
        ET.SubElement(out, f"{{{SVG}}}line", x1="150", x2="100%", y1=str(ground), y2=str(ground),
                      stroke="#b8c8d8", **{"stroke-width": "2"})
        times = [(duration * i / FRAMES, False) for i in range(FRAMES)] + [(t, True) for t, _ in events]
        for column, (time, is_event) in enumerate(sorted(times)):
            left = 150 + column * width * k
            if is_event:
                ET.SubElement(out, f"{{{SVG}}}rect", x=str(left + 2), y=str(top + 2), width=str(width * k - 4),
                              height=str(height * k - 4), rx="8", fill="#ffe9a0", opacity="0.5")
            place = ET.SubElement(out, f"{{{SVG}}}g",
                                  transform=f"translate({left + width * k / 2} {ground}) scale({figure_scale})")
            place.append(draw_pose(library, skeleton, animation, time, skins))
            swing = swing_of(skins, animation)
            if effect is not None and swing in effect.animations:
                # A hero's swing runs at half the figure's rate.
                place.append(draw_pose(library, effect, swing, time * 0.5, {}))
            elif effect is not None and animation in effect.animations:
                place.append(draw_pose(library, effect, animation, time, {}))
            stamp = ET.SubElement(out, f"{{{SVG}}}text", x=str(left + 4), y=str(top + height * k - 6),
                                  style="font: 10px sans-serif", fill="#7d8a99")
            stamp.text = f"{time:.2f}"
    return ET.tostring(out, encoding="unicode")


def lineup_picture(library, figures):
    """The figures side by side in their rest pose, then at two moments of their idle and an attack."""
    width = 200
    out = ET.Element(f"{{{SVG}}}svg", width=str(width * len(figures) + 40), height="560")
    out.append(defs_of(library))
    ET.SubElement(out, f"{{{SVG}}}rect", width="100%", height="100%", fill="#e9f4f8")
    for index, (name, skeleton, skins) in enumerate(figures):
        for row, (animation, time) in enumerate((("idle", 0.0), ("attack1" if skins["weapon"] != "range_weapon"
                                                                   else "attack_range", 0.45))):
            place = ET.SubElement(out, f"{{{SVG}}}g",
                                  transform=f"translate({40 + width * (index + 0.5)} {240 + row * 270}) scale(1.1)")
            place.append(draw_pose(library, skeleton, animation, time, skins))
        label = ET.SubElement(out, f"{{{SVG}}}text", x=str(40 + width * (index + 0.5)), y="265",
                              style="font: bold 15px 'Noto Sans CJK KR'", fill="#2b1d2e",
                              **{"text-anchor": "middle"})
        label.text = name
    return ET.tostring(out, encoding="unicode")


def assembled_picture(library, names=None):
    """Every sprite that a <Sprite> assembles, cut to its box (or a square round its pivot), labelled."""
    cell, columns = 150, 8
    names = library.assembled if names is None else names
    rows = (len(names) + columns - 1) // columns
    out = ET.Element(f"{{{SVG}}}svg", width=str(cell * columns), height=str(cell * rows))
    out.append(defs_of(library))
    ET.SubElement(out, f"{{{SVG}}}rect", width="100%", height="100%", fill="#9fb3c8")
    for index, name in enumerate(names):
        drawing = library.find(name)
        x, y, w, h = drawing.box or (-70, -120, 140, 150)
        scale = min((cell - 30) / w, (cell - 30) / h)
        left, top = (index % columns) * cell, (index // columns) * cell
        ET.SubElement(out, f"{{{SVG}}}rect", x=str(left + 5), y=str(top + 5), width=str(cell - 10),
                      height=str(cell - 10), rx="6", fill="#b8c8d8")
        clip = ET.SubElement(out, f"{{{SVG}}}clipPath", id=f"box{index}")
        ET.SubElement(clip, f"{{{SVG}}}rect", x=str(x), y=str(y), width=str(w), height=str(h))
        place = ET.SubElement(out, f"{{{SVG}}}g", transform=(
            f"translate({left + (cell - w * scale) / 2} {top + 8}) scale({scale}) translate({-x} {-y})"))
        inner = ET.SubElement(place, f"{{{SVG}}}g", {"clip-path": f"url(#box{index})"})
        for sheet, part, placing, colours in drawing.layers:
            holder = ET.SubElement(inner, f"{{{SVG}}}g", transform=placing) if placing else inner
            holder.append(styled_copy(sheet, part, colours))
        label = ET.SubElement(out, f"{{{SVG}}}text", x=str(left + 9), y=str(top + cell - 14),
                              style="font: bold 11px 'Noto Sans CJK KR'", fill="#2b1d2e")
        label.text = name
    return ET.tostring(out, encoding="unicode")


def hero_figures(root, library):
    """Every hero skeleton, dressed by the skin rule; a hero with a ranged weapon of its own is taken as ranged."""
    figures = []
    folder = root / "resources" / "Skeletons" / "char"
    for path in sorted(folder.glob("char*.xml"), key=lambda p: int(re.sub(r"\D", "", p.stem) or 0)):
        skeleton = load_skeleton(root, f"Skeletons/char/{path.stem}")
        ranged = any(library.find(prefix + "range_weapon") for prefix in skeleton.sprites[:1])
        figures.append((path.stem, skeleton, default_skins(ranged)))
    return figures


def render_all(root, out, rasterize):
    library = Library(root / "art" / "heroes")
    figures = hero_figures(root, library)
    targets = []
    if not figures:
        return targets
    target = out / "heroes-lineup.png"
    rasterize(lineup_picture(library, figures), target, "#e9f4f8")
    targets.append(target)
    target = out / "heroes-assembled.png"
    rasterize(assembled_picture(library), target, "#9fb3c8")
    targets.append(target)
    target = out / "heroes-gear-icons.png"
    icons = [n for n in library.assembled if re.fullmatch(r"(weapon|shield|helmet|armor)_\d_\d", n)]
    rasterize(assembled_picture(library, sorted(icons, key=lambda n: (n.split("_")[1:], n))), target, "#9fb3c8")
    targets.append(target)
    effect_path = root / "resources" / "Skeletons" / "effects" / "swing.xml"
    effect = load_skeleton(root, "Skeletons/effects/swing") if effect_path.exists() else None
    geared = []
    for index, (name, skeleton, skins) in enumerate(figures):
        # Hero k wears grade k (mod 6) in a sub-grade that turns with every six, so the strips cover them all.
        grade = f"{index % 6 + 1}_{index // 6 % 3 + 1}"
        dressed = dressed_in(library, skins, grade)
        geared.append((f"{name} in {grade}", skeleton, dressed))
        for title, dress in ((name, skins), (f"{name}-gear", dressed)):
            target = out / f"heroes-{title}-strips.png"
            rasterize(strip_picture(library, skeleton, dress, title, effect), target, "#e9f4f8")
            targets.append(target)
    for pick in (0, 1):
        if len(figures) > pick:
            name, skeleton, skins = figures[pick]
            grades = [f"{c}_{s}" for c in range(1, 7) for s in range(1, 4)]
            target = out / f"heroes-gear-grades-{name}.png"
            rasterize(lineup_picture(library, [(g, skeleton, dressed_in(library, skins, g)) for g in grades]), target,
                      "#e9f4f8")
            targets.append(target)
    target = out / "heroes-lineup-gear.png"
    rasterize(lineup_picture(library, geared), target, "#e9f4f8")
    targets.append(target)
    return targets


# ---------------------------------------------------------------- enemies and bosses

def enemy_figures(root):
    """Every enemy skeleton with its template's effect skeleton and collider, by key."""
    figures = []
    for path in sorted((root / "resources" / "Prefabs" / "enemy").glob("enemy*.xml"),
                       key=lambda p: int(re.sub(r"\D", "", p.stem))):
        template = ET.parse(path).getroot()
        parts = {child.get("name"): child.get("data") for child in template}
        skeleton = load_skeleton(root, parts["skeleton"])
        effect = load_skeleton(root, parts["effect"]) if parts.get("effect") else None
        offset = numbers_of(template.get("offset", "0 0"))
        figures.append((int(re.sub(r"\D", "", path.stem)), skeleton, effect, float(template.get("radius")),
                        offset[1]))
    return figures


def numbers_of(text):
    return [float(v) for v in text.split()]


def enemy_lineup_picture(library, figures, title, per_row, cell, k):
    """The figures in rows, each at rest and at the strike of its first attack, with its collider drawn and the
    line 40 / 1.3 units above the feet below which a ballistic shot ends."""
    rows = (len(figures) + per_row - 1) // per_row
    out = ET.Element(f"{{{SVG}}}svg", width=str(int(per_row * cell[0] * k + 40)),
                     height=str(int(40 + rows * 2 * cell[1] * k)))
    out.append(defs_of(library))
    ET.SubElement(out, f"{{{SVG}}}rect", width="100%", height="100%", fill="#e9f4f8")
    heading = ET.SubElement(out, f"{{{SVG}}}text", x="8", y="26", style="font: bold 18px 'Noto Sans CJK KR'",
                            fill="#2b1d2e")
    heading.text = title
    for index, (key, skeleton, effect, radius, offset) in enumerate(figures):
        column, row = index % per_row, index // per_row
        for line, animation in enumerate(("idle", "attack1")):
            x = 20 + (column + 0.5) * cell[0] * k
            y = 40 + (row * 2 + line + 1) * cell[1] * k - 30 * k
            place = ET.SubElement(out, f"{{{SVG}}}g", transform=f"translate({x} {y}) scale({k})")
            time = next((t for t, _ in skeleton.animations.get(animation, (0, {}, {}, []))[3]), 0.0) \
                if line else 0.0
            place.append(draw_pose(library, skeleton, animation, time, {}))
            if line and effect is not None and animation in effect.animations:
                place.append(draw_pose(library, effect, animation, time, {}))
            if not line:
                ET.SubElement(place, f"{{{SVG}}}circle", cx="0", cy=str(-offset), r=str(radius), fill="none",
                              stroke="#ff2fd0", **{"stroke-width": "2", "stroke-dasharray": "6 4"})
                ET.SubElement(place, f"{{{SVG}}}line", x1=str(-radius), x2=str(radius), y1=str(-40 / 1.3),
                              y2=str(-40 / 1.3), stroke="#3f9b3c", **{"stroke-width": "2"})
        label = ET.SubElement(out, f"{{{SVG}}}text", x=str(20 + (column + 0.5) * cell[0] * k),
                              y=str(40 + (row * 2 + 1) * cell[1] * k - 8), style="font: bold 13px sans-serif",
                              fill="#2b1d2e", **{"text-anchor": "middle"})
        label.text = f"enemy{key}"
    return ET.tostring(out, encoding="unicode")


def render_enemies(root, out, rasterize):
    folder = root / "art" / "enemies"
    if not folder.is_dir():
        return []
    library = Library(folder)
    figures = enemy_figures(root)
    targets = []
    enemies = [f for f in figures if f[0] < 100]
    bosses = [f for f in figures if f[0] >= 100]
    for name, group, per_row, cell, k in (("enemies", enemies, 10, (200, 200), 0.9),
                                          ("bosses", bosses, 6, (420, 400), 0.7)):
        if not group:
            continue
        target = out / f"{name}-lineup.png"
        rasterize(enemy_lineup_picture(library, group, name, per_row, cell, k), target, "#e9f4f8")
        targets.append(target)
    seen = set()
    for key, skeleton, effect, _, _ in figures:
        # One strip per rig (its first member), where the motion lives.
        if skeleton.sprites and skeleton_rig(root, key) in seen:
            continue
        seen.add(skeleton_rig(root, key))
        target = out / f"enemies-enemy{key}-strips.png"
        rasterize(strip_picture(library, skeleton, {}, f"enemy{key}", effect, 0.7 if key < 100 else 0.42),
                  target, "#e9f4f8")
        targets.append(target)
    return targets


def skeleton_rig(root, key):
    return ET.parse(root / "resources" / "Skeletons" / "enemy" / f"enemy{key}.xml").getroot().get("base")


def effect_strip_picture(library, rows, cell, title, low=0.5):
    """One row per (skeleton, animation): FRAMES poses at even times, the origin `low` of the way down the cell."""
    width, height = cell
    out = ET.Element(f"{{{SVG}}}svg", width=str(int(190 + FRAMES * width)), height=str(int(40 + len(rows) * height)))
    out.append(defs_of(library))
    ET.SubElement(out, f"{{{SVG}}}rect", width="100%", height="100%", fill="#6f8aa3")
    heading = ET.SubElement(out, f"{{{SVG}}}text", x="8", y="24", style="font: bold 18px sans-serif", fill="#ffffff")
    heading.text = title
    for row, (name, skeleton, animation) in enumerate(rows):
        duration = skeleton.animations[animation][0]
        top = 40 + row * height
        label = ET.SubElement(out, f"{{{SVG}}}text", x="8", y=str(top + height / 2), fill="#ffffff",
                              style="font: bold 13px sans-serif")
        label.text = f"{name} {animation}"
        for column in range(FRAMES):
            time = duration * column / FRAMES
            left = 190 + column * width
            ET.SubElement(out, f"{{{SVG}}}rect", x=str(left + 1), y=str(top + 1), width=str(width - 2),
                          height=str(height - 2), fill="none", stroke="#8aa2b8")
            place = ET.SubElement(out, f"{{{SVG}}}g", transform=f"translate({left + width / 2} {top + height * low})")
            place.append(tinted_pose(library, skeleton, animation, time, out))
    return ET.tostring(out, encoding="unicode")


def slot_colour(skeleton, animation, slot, time):
    curves = skeleton.animations[animation][2].get(slot, {})
    return sample(curves["color"], time) if "color" in curves else skeleton.slots[slot]["color"]


def tinted_pose(library, skeleton, animation, time, svg):
    """draw_pose with each slot multiplied by its colour, as the game tints it (the summon grades)."""
    group = draw_pose(library, skeleton, animation, time, {})
    shown = [name for name, attachment, alpha, _ in pose(skeleton, animation, time, {})
             if resolve(library, skeleton, name, attachment) is not None and alpha > 0]
    for name, element in zip(shown, list(group)):
        colour = slot_colour(skeleton, animation, name, time)[1:7]
        if colour.lower() == "ffffff":
            continue
        red, green, blue = (int(colour[i:i + 2], 16) / 255 for i in (0, 2, 4))
        key = f"tint-{colour}"
        if svg.find(f".//*[@id='{key}']") is None:
            tint = ET.SubElement(svg, f"{{{SVG}}}filter", id=key)
            ET.SubElement(tint, f"{{{SVG}}}feColorMatrix", type="matrix",
                          values=f"{red} 0 0 0 0 0 {green} 0 0 0 0 0 {blue} 0 0 0 0 0 1 0")
        element.set("filter", f"url(#{key})")
    return group


# The effect skeletons by the cell they need: projectiles round their point, effects that stand on a figure's
# feet, and the wide banner.
EFFECT_GROUPS = {
    "range": ("Skeletons/range", (120, 120), "shot spin beam onfire onice"),
    "range-beams": ("Skeletons/range", (120, 460), ""),
    "standing": ("Skeletons/range", (200, 200), ""),
    "battle": ("Skeletons/effects", (220, 220), "swing bosswarning summon"),
    "bosswarning": ("Skeletons/effects", (720, 160), ""),
    "summon": ("Skeletons/effects", (220, 220), ""),
}


def render_effects(root, out, rasterize):
    """Strips of every projectile's flight and burst and of the battle effects: effects-{group}.png."""
    library = Library(root / "art" / "effects")
    beams = {"fireline", "shockwave1", "plasmalaser1"}
    chosen = {"range": lambda s: s not in beams, "range-beams": lambda s: s in beams,
              "standing": lambda s: s in ("onfire", "onice"), "battle": lambda s: True,
              "bosswarning": lambda s: s == "bosswarning", "summon": lambda s: s == "summon"}
    targets = []
    for group, (folder, cell, skipped) in EFFECT_GROUPS.items():
        rows = []
        for path in sorted((root / "resources" / folder).glob("*.xml")):
            stem = path.stem
            if stem in skipped.split() or not chosen[group](stem):
                continue
            skeleton = load_skeleton(root, f"{folder}/{stem}")
            rows += [(stem, skeleton, animation) for animation in skeleton.animations]
        if rows:
            target = out / f"effects-{group}.png"
            low = 0.93 if group == "range-beams" else 0.75 if group == "standing" else 0.5  # beams rise, effects stand
            rasterize(effect_strip_picture(library, rows, cell, group, low), target, "#6f8aa3")
            targets.append(target)
    return targets
