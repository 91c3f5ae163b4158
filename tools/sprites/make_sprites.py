#!/usr/bin/env python3
"""Builds the sprite frames and the program icon and writes them as XPM files.

Every figure is assembled from shared parts (one head, one torso per
character) so that a character looks the same in all of its frames. Parts are
filled shapes; each is laid down with a one-pixel black ring around it, back
to front, so outlines stay one pixel wide and separate the parts that overlap.

Usage: make_sprites.py [assets-folder]   (default: the repository's assets/)
"""

import math
import os
import sys

SIZE = 32
CLEAR = "clear"  # a white area: transparent in the stored frame
BLACK = (0, 0, 0)


def exact5(r, g, b):
    """The nearest colour whose channels survive a round trip through 5 bits."""
    def channel(v):
        c = max(0, min(31, round(v * 31 / 255)))
        return (c << 3) | (c >> 2)
    colour = (channel(r), channel(g), channel(b))
    assert colour != (255, 255, 255), "white must stay transparent"
    return colour


# Colour checks belong to the frames only; the icon has its own palette.


# ---------------------------------------------------------------- shapes

def disk(cx, cy, r):
    return {(x, y) for x in range(SIZE) for y in range(SIZE)
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r}


def ellipse(cx, cy, rx, ry):
    return {(x, y) for x in range(SIZE) for y in range(SIZE)
            if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0}


def rect(x1, y1, x2, y2):
    """Columns x1..x2 and rows y1..y2, inclusive."""
    return {(x, y) for x in range(x1, x2 + 1) for y in range(y1, y2 + 1)}


def polygon(points):
    """Pixels whose centres lie inside the polygon (even-odd rule)."""
    inside = set()
    for y in range(SIZE):
        for x in range(SIZE):
            px, py = x + 0.5, y + 0.5
            crossings = 0
            for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
                if (y1 > py) != (y2 > py):
                    if px < x1 + (py - y1) * (x2 - x1) / (y2 - y1):
                        crossings += 1
            if crossings % 2:
                inside.add((x, y))
    return inside


def stroke(points, width):
    """A thick polyline through pixel centres."""
    half = width / 2.0
    pixels = set()
    for (x1, y1), (x2, y2) in zip(points, points[1:]):
        dx, dy = x2 - x1, y2 - y1
        length2 = dx * dx + dy * dy or 1e-9
        for y in range(SIZE):
            for x in range(SIZE):
                t = max(0.0, min(1.0, ((x - x1) * dx + (y - y1) * dy) / length2))
                ex, ey = x1 + t * dx - x, y1 + t * dy - y
                if ex * ex + ey * ey <= half * half + 0.01:
                    pixels.add((x, y))
    return pixels


def stamp(rows, left, top, legend):
    """An ASCII picture: each character maps to a colour through the legend;
    '.' is nothing. Returns {pixel: colour}."""
    out = {}
    for dy, row in enumerate(rows):
        for dx, ch in enumerate(row):
            if ch != ".":
                out[(int(left) + dx, int(top) + dy)] = legend[ch]
    return out


def shift(pixels, dx, dy):
    if isinstance(pixels, dict):
        return {(x + dx, y + dy): c for (x, y), c in pixels.items()}
    return {(x + dx, y + dy) for x, y in pixels}


def mirror(pixels, axis):
    """Mirror about column `axis` (x -> 2*axis - x)."""
    return {(2 * axis - x, y) for x, y in pixels}


# ---------------------------------------------------------------- colouring

def shaded(mask, light, mid, dark):
    """Light from the upper left: edges facing it are light, edges facing
    away are dark."""
    out = {}
    for x, y in mask:
        if (x + 1, y) not in mask or (x, y + 1) not in mask:
            out[(x, y)] = dark
        elif (x - 1, y) not in mask or (x, y - 1) not in mask:
            out[(x, y)] = light
        else:
            out[(x, y)] = mid
    return out


def flat(mask, colour):
    return {p: colour for p in mask}


GREY_RAMP = [exact5(v, v, v) for v in
             (231, 214, 198, 181, 165, 148, 132, 115, 99, 82, 66, 49)]


def ball(cx, cy, r):
    """The shiny grey ball head: twelve greys by distance from a highlight at
    the upper left, the brightest spot left white."""
    mask = disk(cx, cy, r)
    hx, hy = cx - 0.42 * r, cy - 0.45 * r
    out = {}
    for x, y in mask:
        d = math.hypot(x + 0.5 - hx, y + 0.5 - hy) / (1.45 * r)
        if d < 0.13:
            out[(x, y)] = CLEAR
            continue
        index = int((d - 0.13) / 0.87 * len(GREY_RAMP))
        out[(x, y)] = GREY_RAMP[max(0, min(len(GREY_RAMP) - 1, index))]
    return out


# ---------------------------------------------------------------- frames

class Frame:
    def __init__(self):
        self.pixels = {}  # (x, y) -> colour or CLEAR

    def part(self, coloured, outline=True, ring=None):
        """Lays a part over what is there, with its black ring first (the
        given ring, or the pixels next to the part)."""
        if ring is not None:
            for p in ring:
                self.pixels[p] = BLACK
        elif outline:
            for x, y in coloured:
                for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                    if n not in coloured:
                        self.pixels[n] = BLACK
        self.pixels.update(coloured)
        return self

    def paint(self, coloured):
        """Colours laid over without a ring (details inside a part)."""
        self.pixels.update(coloured)
        return self

    def erase(self, mask):
        for p in mask:
            self.pixels.pop(p, None)
        return self

    def grid(self):
        rows = [[None] * SIZE for _ in range(SIZE)]
        for (x, y), colour in self.pixels.items():
            if 0 <= x < SIZE and 0 <= y < SIZE and colour != CLEAR:
                rows[y][x] = colour
        return rows


SHADOW = exact5(82, 82, 82)


def shadow(frame, left, right):
    """A flat dark oval on the two bottom rows, columns left..right."""
    cx, rx = (left + right + 1) / 2.0, (right - left + 1) / 2.0
    frame.part(flat(ellipse(cx, 30.6, rx, 1.3), SHADOW), outline=False)


# ---------------------------------------------------------------- vorn

V_YELLOW = [exact5(255, 239, 66), exact5(239, 206, 16), exact5(181, 140, 0)]
V_PURPLE = [exact5(165, 90, 206), exact5(123, 49, 165), exact5(82, 24, 115)]
V_HAND = [exact5(255, 115, 57), exact5(214, 57, 16)]
V_EMBLEM = exact5(156, 156, 156)
V_KHAKI = [exact5(206, 189, 132), exact5(173, 156, 99)]
V_PEACH = exact5(255, 206, 156)
V_BROWN = [exact5(156, 99, 41), exact5(107, 66, 24)]
V_RED = [exact5(239, 33, 33), exact5(165, 0, 0)]

V_HEAD = (15.0, 9.0, 5.3)


def vorn_legs(frame, stride):
    """stride 0 standing, 1 a step, 2 a full stride (the left leg out)."""
    left_bottom, right_bottom = {0: (11, 16), 1: (9.2, 16), 2: (5, 17)}[stride]
    right = polygon([(16, 21), (20, 21), (right_bottom + 4, 31), (right_bottom, 31)])
    left = polygon([(11, 21), (15, 21), (left_bottom + 4, 31), (left_bottom, 31)])
    frame.part(shaded(right, *V_PURPLE))
    frame.part(shaded(left, *V_PURPLE))


def vorn_torso(frame):
    body = polygon([(11, 14.2), (19, 14.2), (20.6, 16), (20.2, 23), (9.8, 23), (9.4, 16)])
    frame.part(shaded(body, *V_YELLOW))
    shirt = polygon([(12.6, 14.5), (17.4, 14.5), (16.2, 23), (13.8, 23)])
    frame.paint(flat(shirt, BLACK))
    frame.paint({(14, 17): V_EMBLEM, (15, 17): V_EMBLEM,
                 (14, 18): V_EMBLEM, (15, 18): V_EMBLEM, (14, 16): V_EMBLEM})
    frame.paint({(11, 16): CLEAR, (10, 17): CLEAR})


def vorn_arm_down(frame, side):
    if side == "left":
        arm = stroke([(9.0, 16.2), (8.2, 21.5)], 2.6)
        hand = disk(8.4, 23.4, 1.5)
    else:
        arm = stroke([(20.0, 16.2), (20.8, 21.5)], 2.6)
        hand = disk(20.8, 23.4, 1.5)
    frame.part(shaded(arm, *V_YELLOW))
    frame.part(shaded(hand, V_HAND[0], V_HAND[0], V_HAND[1]))


def head(frame, cx, cy, r):
    # A ring from a wider disk is rounder than the pixels next to the disk.
    frame.part(ball(cx, cy, r), ring=disk(cx, cy, r + 1.0) - disk(cx, cy, r))


def vorn_head(frame):
    head(frame, *V_HEAD)


def vorn_standing(stride):
    f = Frame()
    shadow(f, 15, 25)
    vorn_legs(f, stride)
    vorn_torso(f)
    vorn_arm_down(f, "left")
    vorn_arm_down(f, "right")
    vorn_head(f)
    return f


PLACARD = [
    "KKKKKKKKKKKKK..",
    "KbpppppppppppK.",
    "KbKKKKKKKKKKKKK",
    "KbKkkkkkkkkkkkK",
    "KbKkkkkkkkkkkdK",
    "KbKkkkkkkkkkkdK",
    "KbKkkkkkkkkkkdK",
    "KbKkkkkkkkkkkdK",
    "KbKkkkkkkkkkkdK",
    "KbKkkkkkkkkkkdK",
    "KbKkkkkkkkkkkdK",
    "KbKkkkkkkkkkkdK",
    "KbKkkkkkkkkkkdK",
    ".KKkdddddddddddK",
    "..KKKKKKKKKKKKK",
]

HEART = [
    ".KK.KK.",
    "KrwKrrK",
    "KrrrrRK",
    ".KrrRK.",
    "..KRK..",
    "...K...",
]


def vorn_placard(heart):
    f = Frame()
    shadow(f, 16, 25)
    pole = rect(25, 14, 26, 30)
    f.part(shaded(pole, V_BROWN[0], V_BROWN[0], V_BROWN[1]))
    legend = {"K": BLACK, "b": V_BROWN[0], "p": V_PEACH, "k": V_KHAKI[0],
              "d": V_KHAKI[1], "r": V_RED[0], "R": V_RED[1], "w": CLEAR}
    board = [row[:15] for row in PLACARD]
    f.paint(stamp(board, 17, 0, legend))
    vorn_legs(f, 0)
    vorn_torso(f)
    vorn_arm_down(f, "left")
    arm = stroke([(20.3, 16.2), (23.4, 19.5)], 3)
    f.part(shaded(arm, *V_YELLOW))
    hand = disk(25.9, 19.4, 1.6)
    f.part(shaded(hand, V_HAND[0], V_HAND[0], V_HAND[1]))
    vorn_head(f)
    if heart:
        f.paint(stamp(HEART, 22, 5, legend))
    return f


def vorn_frames():
    return [
        ("vorn 0: standing, arms at his sides", vorn_standing(0)),
        ("vorn 1: holding up a blank placard on a pole", vorn_placard(False)),
        ("vorn 2: holding up the placard with a red heart", vorn_placard(True)),
        ("vorn 3: standing, the left leg starting a step", vorn_standing(1)),
        ("vorn 4: standing, the left leg out in a full stride", vorn_standing(2)),
    ]



# ---------------------------------------------------------------- rollergirl

G_PINK = [exact5(255, 165, 148), exact5(239, 115, 99), exact5(189, 66, 66)]
G_DOT = exact5(255, 214, 206)
G_GREEN = [exact5(66, 198, 66), exact5(16, 123, 33)]
G_PEACH = [exact5(255, 214, 173), exact5(239, 173, 123), exact5(198, 123, 82)]
G_WHEEL = [exact5(132, 148, 181), exact5(82, 99, 132)]

SKATE = [
    ".KKKK..",
    "KwwwwK.",
    "KKKKKKK",
    "KbBKbBK",
    ".KK.KK.",
]


def skate(frame, left, bottom):
    """A roller skate, toe to the left, its wheels' outline on row `bottom`."""
    legend = {"K": BLACK, "w": CLEAR, "b": G_WHEEL[0], "B": G_WHEEL[1]}
    frame.paint(stamp(SKATE, left, bottom - len(SKATE) + 1, legend))


def limb(frame, points, width, colours):
    frame.part(shaded(stroke(points, width), *colours))


def girl_arm(frame, pose, side, dy=0):
    sx = 10.2 if side == "left" else 15.8
    sy = 16.2 + dy
    sign = -1 if side == "left" else 1
    if pose == "down":
        points = [(sx, sy), (sx + sign * 4.0, sy + 5.8)]
    elif pose == "out":
        points = [(sx, sy), (sx + sign * 8.2, sy + 1.6)]
    elif pose == "chest":
        points = [(sx, sy), (sx + sign * 6.0, sy + 2.8), (sx + sign * 0.6, sy + 1.0)]
    elif pose == "floor":
        points = [(sx, sy), (sx + sign * 3.6, sy + 6.0)]
    limb(frame, points, 2, G_PEACH)


def girl_body(frame, dy=0, hem=0):
    dress = polygon([(10, 14.6 + dy), (16, 14.6 + dy), (19.6 + hem, 23 + dy),
                     (6.4 - hem, 23 + dy)])
    frame.part(shaded(dress, *G_PINK))
    dots = {(x, y) for x, y in dress
            if (x + 2 * (y // 3)) % 4 == 0 and y % 3 == 1
            and (x + 1, y) in dress and (x - 1, y) in dress and (x, y + 1) in dress}
    frame.paint(flat(dots, G_DOT))
    frame.paint({(10, 17 + dy): CLEAR, (9, 19 + dy): CLEAR})
    bow = {(11, 15): G_GREEN[0], (11, 16): G_GREEN[0], (12, 16): G_GREEN[0],
           (13, 16): G_GREEN[1], (14, 16): G_GREEN[0], (15, 16): G_GREEN[0],
           (15, 15): G_GREEN[0], (11, 17): G_GREEN[1], (15, 17): G_GREEN[1],
           (12, 15): G_GREEN[1], (14, 15): G_GREEN[1], (13, 17): G_GREEN[1]}
    frame.paint(shift(bow, 0, dy))


def girl_leg(frame, points, skate_left, skate_bottom):
    limb(frame, points, 2, G_PEACH)
    skate(frame, skate_left, skate_bottom)


def girl_head(frame, cx=13.0, cy=9.0):
    head(frame, cx, cy, 5.3)


def girl_upper(frame, arms, dy=0, hem=0, cx=13.0, cy=9.0):
    """Arms behind the dress unless they come in front of the chest."""
    for pose, side in zip(arms, ("left", "right")):
        if pose == "out":
            girl_arm(frame, pose, side, dy)
    girl_body(frame, dy, hem)
    for pose, side in zip(arms, ("left", "right")):
        if pose != "out":
            girl_arm(frame, pose, side, dy)
    girl_head(frame, cx, cy)


def girl_standing(arms, legs="apart"):
    f = Frame()
    shadow(f, 13, 25)
    if legs == "apart":
        girl_leg(f, [(14.6, 22.5), (15.2, 26.0)], 13, 31)
        girl_leg(f, [(11.4, 22.5), (10.6, 26.0)], 8, 31)
    else:
        girl_leg(f, [(13.6, 22.5), (13.6, 26.0)], 11, 31)
        girl_leg(f, [(12.2, 22.5), (12.2, 26.0)], 10, 31)
    girl_upper(f, arms)
    return f


def girl_kick_back():
    f = Frame()
    shadow(f, 10, 25)
    girl_leg(f, [(14.6, 22.5), (17.0, 23.0), (19.5, 21.0)], 18, 24)
    girl_leg(f, [(11.4, 22.5), (10.6, 26.0)], 8, 31)
    girl_upper(f, ("out", "out"))
    return f


def girl_landing():
    f = Frame()
    shadow(f, 12, 25)
    girl_leg(f, [(14.6, 22.5), (17.6, 24.0), (17.2, 25.0)], 15, 29)
    girl_leg(f, [(11.4, 22.5), (10.6, 26.0)], 8, 31)
    girl_upper(f, ("out", "out"))
    return f


def girl_split():
    f = Frame()
    shadow(f, 8, 25)
    girl_leg(f, [(14.6, 22.5), (19.5, 24.0)], 18, 27)
    girl_leg(f, [(11.4, 22.5), (6.5, 24.0)], 2, 27)
    girl_upper(f, ("out", "out"))
    return f


def girl_kick_forward():
    f = Frame()
    shadow(f, 9, 25)
    girl_leg(f, [(14.4, 22.5), (14.4, 25.0)], 12, 29)
    girl_leg(f, [(11.4, 22.5), (6.5, 22.6)], 2, 25)
    girl_upper(f, ("out", "out"))
    return f


def daze():
    """Short dashes on a ring around the head, the ones behind it hidden."""
    pixels = set()
    for step in range(9):
        angle = math.pi * (0.5 + step / 4.5)
        for half in (-0.11, 0.11):
            x = 13.0 + 9.4 * math.cos(angle + half)
            y = 7.6 - 5.2 * math.sin(angle + half)
            pixels.add((int(x), int(y)))
    return pixels - disk(13.0, 13.0, 6.3)


def girl_seated(arms, dazed=False):
    f = Frame()
    shadow(f, 8, 25)
    girl_leg(f, [(14.6, 27.0), (19.5, 28.0)], 18, 31)
    girl_leg(f, [(11.4, 27.0), (6.5, 28.0)], 2, 31)
    pose = "out" if arms == "out" else "floor"
    girl_upper(f, (pose, pose), dy=5, hem=1, cy=13.0)
    if dazed:
        f.paint(flat(daze(), BLACK))
    return f


def girl_bowing():
    f = Frame()
    shadow(f, 13, 25)
    girl_leg(f, [(14.6, 22.5), (15.2, 26.0)], 13, 31)
    girl_leg(f, [(11.4, 22.5), (10.6, 26.0)], 8, 31)
    girl_upper(f, ("down", "down"), cx=11.6, cy=13.0)
    return f


def girl_frames():
    return [
        ("rollergirl 0: standing, arms hanging at her sides", girl_standing(("down", "down"))),
        ("rollergirl 1: standing, both arms stretched out", girl_standing(("out", "out"))),
        ("rollergirl 2: arms out, on the left skate, the right leg kicked up behind", girl_kick_back()),
        ("rollergirl 3: in the air, arms out, legs in a split", girl_split()),
        ("rollergirl 4: arms out, the left leg kicked forward, the right skate down", girl_kick_forward()),
        ("rollergirl 5: seated on the floor, legs splayed, arms out, dazed", girl_seated("out", True)),
        ("rollergirl 6: seated on the floor, legs splayed, arms out", girl_seated("out")),
        ("rollergirl 7: seated on the floor, legs splayed, arms down", girl_seated("down")),
        ("rollergirl 8: arms out, on the left skate, the right leg bent (landing)", girl_landing()),
        ("rollergirl 9: standing, elbows out, hands raised to chest height", girl_standing(("chest", "chest"))),
        ("rollergirl 10: arms out, legs drawn together", girl_standing(("out", "out"), "together")),
        ("rollergirl 11: standing, the left arm out, the right arm hanging", girl_standing(("out", "down"))),
        ("rollergirl 12: bowing, the head lowered onto the chest", girl_bowing()),
    ]


# ---------------------------------------------------------------- superman

S_BLUE = [exact5(66, 123, 239), exact5(24, 57, 173)]
S_RED = [exact5(239, 33, 24), exact5(156, 8, 8)]
S_YELLOW = [exact5(255, 231, 41), exact5(214, 165, 0)]
S_SKIN = [exact5(255, 206, 165), exact5(214, 148, 107)]

EMBLEM = [
    ".yyy.",
    "yRRRy",
    "yRyyy",
    ".yRR.",
    "..y..",
]


def blue(mask):
    return shaded(mask, S_BLUE[0], S_BLUE[0], S_BLUE[1])


def super_torso(frame, left, top):
    body = polygon([(left + 2, top), (left + 10, top), (left + 11.6, top + 1.8),
                    (left + 11.2, top + 8.5), (left + 0.8, top + 8.5), (left + 0.4, top + 1.8)])
    frame.part(blue(body))
    legend = {"y": S_YELLOW[0], "R": S_RED[0]}
    frame.paint(stamp(EMBLEM, left + 4, top + 1, legend))
    belt = {(x, y) for x, y in body if y == int(top + 7)}
    frame.paint(flat(belt, S_RED[1]))
    frame.paint({(x, y): S_YELLOW[1] for x, y in belt if x == int(left) + 6})


def fist(frame, cx, cy):
    frame.part(shaded(disk(cx, cy, 1.6), S_SKIN[0], S_SKIN[0], S_SKIN[1]))


def super_standing():
    f = Frame()
    shadow(f, 14, 25)
    cape = polygon([(12, 15), (21, 15), (24.6, 28.5), (19, 28.5)])
    f.part(shaded(cape, S_RED[0], S_RED[0], S_RED[1]))
    f.part(blue(polygon([(16, 22), (20, 22), (20, 29), (16, 29)])))
    f.part(blue(polygon([(11, 22), (15, 22), (15, 29), (11, 29)])))
    for left in (10, 15):
        f.part(shaded(rect(left, 29, left + 4, 30), S_RED[0], S_RED[0], S_RED[1]))
    super_torso(f, 9, 14.6)
    f.part(blue(stroke([(9.2, 16.2), (8.2, 21.5)], 2.6)))
    f.part(blue(stroke([(20.0, 16.2), (20.8, 21.5)], 2.6)))
    fist(f, 8.4, 23.4)
    fist(f, 20.8, 23.4)
    head(f, 15.0, 9.0, 5.3)
    return f


def super_flying(edge):
    """edge: the cape's trailing edge, top to bottom, as (x, y) points."""
    f = Frame()
    cape = polygon([(10, 16)] + edge + [(13, 28)])
    f.part(shaded(cape, S_RED[0], S_RED[0], S_RED[1]))
    f.part(blue(polygon([(10.4, 23), (16.6, 23), (15.4, 29), (11.6, 29)])))
    f.part(shaded(polygon([(11.6, 28.5), (15.4, 28.5), (14.6, 31), (12.4, 31)]),
                  S_RED[0], S_RED[0], S_RED[1]))
    f.part(blue(stroke([(16.4, 17.2), (18.4, 22.0)], 2.6)))
    fist(f, 18.8, 23.6)
    super_torso(f, 7.5, 15.6)
    f.part(blue(stroke([(8.8, 17.2), (5.2, 7.4)], 2.6)))
    fist(f, 4.6, 5.4)
    head(f, 13.0, 10.0, 5.3)
    return f


def super_frames():
    flutter_a = [(20.6, 16.5), (22.6, 19.5), (20.4, 21.5), (22.8, 24.5), (20.0, 26.5), (21.5, 29.5)]
    flutter_b = [(21.2, 16.0), (20.6, 18.5), (23.4, 21.5), (20.6, 23.5), (23.6, 27.0), (20.2, 29.5)]
    return [
        ("superman 0: standing, the cape hanging down", super_standing()),
        ("superman 1: flying, the fist raised, the cape blown out", super_flying(flutter_a)),
        ("superman 2: flying, the cape's edge fluttered the other way", super_flying(flutter_b)),
    ]


# ---------------------------------------------------------------- oddball


def oval(frame, cx, cy, rx, ry):
    """A hollow oval: white inside, drawn over whatever lies behind it."""
    inside = ellipse(cx, cy, rx, ry)
    frame.part(flat(inside, CLEAR), ring=ellipse(cx, cy, rx + 1.0, ry + 1.0) - inside)


def mitten(frame, cx, cy, side):
    sign = -1 if side == "left" else 1
    oval(frame, cx - sign * 1.6, cy - 1.7, 0.8, 1.2)
    oval(frame, cx, cy, 1.7, 2.0)


def odd_frame(body_dx=0, body_dy=0, hands=((6.9, 21.0), (24.1, 21.0)), feet=(0, 0), eyes="open"):
    f = Frame()
    for (cx, dy) in ((12.5, feet[0]), (19.5, feet[1])):
        oval(f, cx, 27.6 - dy, 2.6, 1.1)
    oval(f, 15.5 + body_dx, 20.5 + body_dy, 5.0, 4.6)
    mitten(f, hands[0][0], hands[0][1], "left")
    mitten(f, hands[1][0], hands[1][1], "right")
    oval(f, 15.5 + body_dx, 9.0 + body_dy, 7.0, 7.0)
    oval(f, 12.5 + body_dx, 11.6 + body_dy, 1.7, 1.6)
    ex, ey = 13 + body_dx, 7 + body_dy
    if eyes == "open":
        f.paint(flat({(ex, ey), (ex, ey + 1), (ex + 5, ey), (ex + 5, ey + 1)}, BLACK))
    else:
        arcs = {(ex - 1, ey + 1), (ex, ey), (ex + 1, ey + 1),
                (ex + 4, ey + 1), (ex + 5, ey), (ex + 6, ey + 1)}
        f.paint(flat(arcs, BLACK))
    return f


def odd_frames():
    return [
        ("oddball 0: standing, hands at its sides", odd_frame()),
        ("oddball 1: both feet lifted, the left higher (a step)", odd_frame(feet=(2, 1))),
        ("oddball 2: standing, the eyes shut", odd_frame(eyes="shut")),
        ("oddball 3: the hands further out and lower", odd_frame(hands=((4.9, 22.0), (26.1, 22.0)))),
        ("oddball 4: stretching up, the hands raised and wider",
         odd_frame(-1, -1, hands=((4.9, 20.0), (26.1, 19.0)))),
    ]


# ---------------------------------------------------------------- icon

WINDOWS16 = {
    "black": (0, 0, 0), "maroon": (128, 0, 0), "green": (0, 128, 0),
    "olive": (128, 128, 0), "navy": (0, 0, 128), "purple": (128, 0, 128),
    "teal": (0, 128, 128), "silver": (192, 192, 192), "grey": (128, 128, 128),
    "red": (255, 0, 0), "lime": (0, 255, 0), "yellow": (255, 255, 0),
    "blue": (0, 0, 255), "fuchsia": (255, 0, 255), "aqua": (0, 255, 255),
    "white": (255, 255, 255),
}


def icon_frame():
    """Vorn with the heart placard, recoloured into the 16 standard colours;
    the white highlights become opaque, as an icon has no tile beneath it."""
    w = WINDOWS16
    by_part = {V_YELLOW[0]: w["yellow"], V_YELLOW[1]: w["yellow"], V_YELLOW[2]: w["olive"],
               V_PURPLE[0]: w["fuchsia"], V_PURPLE[1]: w["fuchsia"], V_PURPLE[2]: w["purple"],
               V_HAND[0]: w["red"], V_HAND[1]: w["maroon"], V_EMBLEM: w["silver"],
               V_KHAKI[0]: w["silver"], V_KHAKI[1]: w["grey"], V_PEACH: w["white"],
               V_BROWN[0]: w["maroon"], V_BROWN[1]: w["maroon"],
               V_RED[0]: w["red"], V_RED[1]: w["maroon"], SHADOW: w["grey"], BLACK: w["black"]}
    frame = vorn_placard(True)
    out = Frame()
    for p, colour in frame.pixels.items():
        if colour == CLEAR:
            out.pixels[p] = w["white"]
        elif colour == SHADOW:
            # A shorter shadow keeps the icon's corner clear at small sizes.
            if p[0] < 24:
                out.pixels[p] = w["grey"]
        elif colour in GREY_RAMP:
            level = colour[0]
            out.pixels[p] = (w["white"] if level >= 215 else w["silver"] if level >= 150
                             else w["grey"] if level >= 90 else w["black"])
        else:
            out.pixels[p] = by_part[colour]
    return out

# ---------------------------------------------------------------- writing

def xpm(name, comment, grid):
    colours = sorted({c for row in grid for c in row if c is not None})
    keys = "Kabcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJLMNOPQRSTUVWXYZ"
    legend = {}
    for index, colour in enumerate(sorted(colours, key=lambda c: (c != BLACK, c))):
        legend[colour] = keys[index]
    lines = ["/* XPM */", "/* %s */" % comment,
             "static const char *%s[] = {" % name,
             '"%d %d %d 1",' % (SIZE, SIZE, len(legend) + 1),
             '"  c None",']
    for colour, key in legend.items():
        lines.append('"%s c #%02X%02X%02X",' % ((key,) + colour))
    for y, row in enumerate(grid):
        text = "".join(" " if c is None else legend[c] for c in row)
        lines.append('"%s"%s' % (text, "," if y < SIZE - 1 else ""))
    lines.append("};")
    return "\n".join(lines) + "\n"


def write_set(folder, name, frames):
    os.makedirs(folder, exist_ok=True)
    for index, (comment, frame) in enumerate(frames):
        path = os.path.join(folder, "%d.xpm" % index)
        with open(path, "w") as out:
            out.write(xpm("%s_%d" % (name, index), comment, frame.grid()))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    sprites = os.path.join(assets, "sprites")
    write_set(os.path.join(sprites, "ivorn"), "ivorn", vorn_frames())
    write_set(os.path.join(sprites, "igirl"), "igirl", girl_frames())
    write_set(os.path.join(sprites, "isuper"), "isuper", super_frames())
    write_set(os.path.join(sprites, "iodd"), "iodd", odd_frames())
    icon_folder = os.path.join(assets, "icon")
    os.makedirs(icon_folder, exist_ok=True)
    with open(os.path.join(icon_folder, "MAINICON.xpm"), "w") as out:
        out.write(xpm("MAINICON", "program icon: vorn holding up the placard with the red heart",
                      icon_frame().grid()))


if __name__ == "__main__":
    main()
