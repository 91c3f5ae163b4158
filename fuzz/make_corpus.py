#!/usr/bin/env python3
"""Writes the seed corpus of each fuzz target into fuzz/corpus/<target>/.

The seeds come from the stage's routines, the actors' starting scripts and the
built-in text as they stand in the tree, plus the integer forms of the
argument rules. Run it again after any of those change."""

import hashlib
import pathlib
import re
import struct

root = pathlib.Path(__file__).resolve().parent.parent
corpus = root / "fuzz" / "corpus"


def cpp_strings(text):
    return [bytes(s, "latin-1").decode("unicode_escape").encode("latin-1")
            for s in re.findall(r'"((?:[^"\\]|\\.)*)"', text)]


def routines():
    source = (root / "stage" / "Routines.h").read_text()
    found = {}
    for name, body in re.findall(r"inline constexpr std::array (\w+)\{(.*?)\};", source, re.S):
        found[name] = cpp_strings(body)
    return found


def starting_scripts():
    source = (root / "stage" / "Unit1.cpp").read_text()
    setup = source[source.index("TForm1::FormCreate"):]
    setup = setup[:setup.index("\n}\n")]
    scripts = {}
    for actor, line in re.findall(r"(bob\w+)->script\.Add\(\"((?:[^\"\\]|\\.)*)\"\)", setup):
        scripts.setdefault(actor, []).append(line.encode("latin-1"))
    for listed in re.findall(r"for \(const char\* line :\s*\{(.*?)\}\)", setup, re.S):
        scripts["listed"] = cpp_strings(listed)
    return list(scripts.values())


def builtin_text():
    path = root / "assets" / "script" / "builtin.txt"
    return path.read_bytes() if path.exists() else None


INTEGER_FORMS = [
    b"0", b"7", b" 7", b"  -7", b"+7", b"-7", b"$1F", b"x1F", b"X1f", b"0x1f", b"0X1F",
    b"-$1F", b"- 7", b"7 ", b"", b"   ", b"-", b"+", b"$", b"0x", b"x", b"2147483647",
    b"2147483648", b"-2147483648", b"-2147483649", b"$FFFFFFFF", b"$80000000",
    b"$000000001", b"$100000000", b"0000000000002147483647", b"99999999999999999999",
    b"\t7", b"1x", b"0x-1", b"+0x1", b"00x1", b"$ 1", b"1e3", b"\xa07",
]

KEYWORDS = [b"freeze", b"run", b"vorn", b"rollergirl", b"oddball", b"superman", b"none",
            b"all", b"all clear", b"bow", b"cheer", b"jump", b"missjump"]
COMMANDS = [b"think", b"say", b"gosub", b"nop", b"left", b"right", b"up", b"down", b"clear"]


def actor_input(lines, registers=None, ticks_code=12):
    flags = (ticks_code << 1) | (1 if registers else 0)
    head = bytes([flags]) + (struct.pack("<iii", *registers) if registers else b"")
    return head + b"\n".join(lines)


def stage_input(text, ops=b"", utf8=False):
    return bytes([1 if utf8 else 0, len(ops)]) + ops + text


def write(target, seeds):
    folder = corpus / target
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.iterdir():
        old.unlink()
    for seed in seeds:
        (folder / hashlib.sha1(seed).hexdigest()).write_bytes(seed)


def main():
    scripts = list(routines().values()) + starting_scripts()
    builtin = builtin_text()
    builtin_lines = builtin.splitlines() if builtin else []

    intconv = list(INTEGER_FORMS)

    actor = [actor_input(s) for s in scripts]
    actor += [actor_input([kw + form]) for kw in (b"xpos ", b"ypos ", b"pict ", b"goto ", b"popn ")
              for form in INTEGER_FORMS]
    actor += [actor_input([c]) for c in COMMANDS]
    actor += [
        actor_input([b"nop", b"left"], (100, 100, 0)),
        actor_input([b"left", b"left"], (100, 100, 0)),
        actor_input([b"right", b"down"], (2147483647, 2147483647, 0)),
        actor_input([b"left", b"up"], (-2147483648, -2147483648, 0)),
        actor_input([b"a", b"b", b"c"], (0, 0, 3)),
        actor_input([b"nop"], (0, 0, -1)),
        actor_input([b"nop", b"goto 2147483647"], (0, 0, 2147483647)),
        actor_input([b"goto 0", b"nop"]),
        actor_input([b"popn 0", b"a", b"b"]),
        actor_input([b"popn 5", b"a", b"b", b"c"]),
        actor_input([b"popn 2147483647", b"a"]),
        actor_input([b"gosub"] + [b"l%d" % i for i in range(20)]),
        actor_input([b"a", b"b", b"c", b"d", b"clear"], (0, 0, 4)),
        actor_input([b" goto 10", b"goto 10 ", b"goto   10", b"hupp!", b"banannas"]),
        bytes([24]) + b"say\r\nthink\rnop\n\rleft\n",
    ]
    if builtin_lines:
        actor.append(actor_input(builtin_lines))

    beat, effect, event, redraw = b"\x00", b"\x01", b"\x02", b"\x03"
    tempo_1, tempo_1000, advance = b"\x05", bytes([31 << 3 | 5]), bytes([16 << 3 | 4])
    show = (beat + redraw) * 8 + effect * 4 + event * 3
    stage = [stage_input(b"\n".join(s), show) for s in scripts]
    stage += [stage_input(b"all\n" + b"\n".join(s), show) for s in scripts]
    stage += [stage_input(kw, show) for kw in KEYWORDS]
    stage += [
        stage_input(b"", show),
        stage_input(b"\n"),
        stage_input(b"a\n\n"),
        stage_input(b"superman\nsay\nvorn\nbanannas", show),
        stage_input(b"all\nthink\nbanannas", show),
        stage_input(b"none\njump", show),
        stage_input(b"rollergirl\nbow", show),
        stage_input(b"freeze\nrun", tempo_1 + advance * 4),
        stage_input(b"all\ngoto 0\nnop", beat * 3 + advance),
        stage_input(b"all\nxpos 1x", beat * 3 + tempo_1 + advance),
        stage_input(b"superman\nxpos 2147483647\nypos -2147483648", beat * 3 + effect * 8),
        stage_input(b"Vorn\n vorn\nvorn \nall  clear\nclear all", show),
        stage_input(b"vorn\n" + b"W" * 40 + b"\n" + b"|" * 60 + b"vorn" + b"\n" + b"a " * 30, show),
        stage_input(b"all\n\xe4\x80\x81\x8d\xa0\xff\x00\x1a", show),
        stage_input("all\n\u00e4\u20ac\U0001F600\u2028x\u2029y".encode("utf-8"), show, utf8=True),
        stage_input(b"all\r\nsay\rthink\r\n\r\nnop", show),
        stage_input(b"all\nleft\nright\nup\ndown", (beat * 6) + tempo_1000 + advance),
    ]
    if builtin:
        stage.append(stage_input(builtin, show))
        stage.append(stage_input(builtin, tempo_1 + advance * 8 + beat * 20))
        stage.append(stage_input(builtin.decode("cp1252", errors="replace").encode("utf-8"), show, utf8=True))

    xpm = [path.read_bytes() for path in sorted((root / "assets").glob("**/*.xpm"))]
    xpm += [
        b'/* XPM */\n{"2 1 2 2", ".. c None", "K. c #000000", "..K."};\n',
        b'/* XPM */\n{"1 1 1 1 0 0", "a s x m #FFFFFF c none", "a"};\n',
        b'/* XPM */\n{"2 2 2 1", "\\" c #0a0B0c", "\\\\ c None", "\\"\\\\", "\\\\\\""};\n',
    ]

    def surface_op(op, x, y, width, height, text=b""):
        def coordinate(value):
            # A 32-bit position and the offset that reaches past it.
            position = max(-2**31, min(2**31 - 1, value))
            return struct.pack(">ih", position, value - position)
        record = bytes([op]) + coordinate(x) + coordinate(y) + bytes([width, height])
        return record + (bytes([len(text)]) + text if op == 2 else b"")

    def bubble(x, y, text):
        return b"".join([
            surface_op(3, x, y, 0, 0), surface_op(1, x - 6, y - 21, 11, 15),
            surface_op(1, x + 53, y - 21, 11, 15), surface_op(0, x, y - 21, 58, 15),
            surface_op(0, x + 7, y - 8, 3, 8), surface_op(0, x, y - 20, 58, 13),
            surface_op(2, x, y - 20, 0, 0, text), surface_op(1, x, y - 8, 8, 8),
            surface_op(1, x + 4, y - 5, 6, 6)])

    surface = [bubble(x, y, text) for x, y, text in [
        (10, 30, b"i love gliv"), (-20, 25, b"W@gj_, \xc4\xe4"), (30, 50, b"\t\x01\x1f|||"),
        (-2147483648, 2147483647, b"limits"), (40, 5, b"x" * 40)]]
    surface.append(surface_op(0, 0, 0, 48, 40) + surface_op(4, 0x123456, 0, 0, 0) +
                   surface_op(0, 1, 1, 46, 38))

    write("fuzz_intconv", intconv)
    write("fuzz_actor", actor)
    write("fuzz_stage", stage)
    write("fuzz_xpm", xpm)
    write("fuzz_surface", surface)


if __name__ == "__main__":
    main()
