#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Corvid Softworks
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a character's SVG art and its .acs file from a table of poses: each frame is a
# group of <use> references to the character's parts, moved and turned.
import os, sys

OUT = "#23303a"  # outline colour shared by all characters

def fmt(v):
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s == "-0" else s

class Pose:
    def __init__(self, **kw):
        self.lw = 0; self.rw = 0          # wing/arm angles, degrees raised outwards
        self.lwid = "wing-l"; self.rwid = "wing-r"
        self.head = 0; self.hx = 0; self.hy = 0
        self.dx = 0; self.dy = 0; self.rot = 0; self.sx = 1; self.sy = 1
        self.eyes = "eyes-open"; self.beak = "beak-closed"; self.brows = None
        self.props = []; self.tail = 0; self.feet = "feet"; self.front = []
        self.extra_head = []
        self.__dict__.update(kw)

def ch_transform(p, pivot):
    px, py = pivot
    t = []
    if p.dx or p.dy:
        t.append("translate(%s %s)" % (fmt(p.dx), fmt(p.dy)))
    if p.rot:
        t.append("rotate(%s %s %s)" % (fmt(p.rot), fmt(px), fmt(py)))
    if p.sx != 1 or p.sy != 1:
        t.append("translate(%s %s) scale(%s %s) translate(%s %s)" % (
            fmt(px), fmt(py), fmt(p.sx), fmt(p.sy), fmt(-px), fmt(-py)))
    return " ".join(t)

def use(ref, transform=""):
    if transform:
        return '<use xlink:href="#%s" transform="%s"/>' % (ref, transform)
    return '<use xlink:href="#%s"/>' % ref

def frame_svg(name, p, c):
    parts = []
    if p.tail:
        parts.append(use("tail", "rotate(%s %s %s)" % (fmt(p.tail), *map(fmt, c["tail_pivot"]))))
    else:
        parts.append(use("tail"))
    parts.append(use(p.feet))
    parts.append(use("body"))
    lsx, lsy = c["shoulder_l"]; rsx, rsy = c["shoulder_r"]
    parts.append(use(p.lwid, "rotate(%s %s %s)" % (fmt(p.lw), fmt(lsx), fmt(lsy)) if p.lw else ""))
    parts.append(use(p.rwid, "rotate(%s %s %s)" % (fmt(-p.rw), fmt(rsx), fmt(rsy)) if p.rw else ""))
    nx, ny = c["neck"]
    ht = []
    if p.hx or p.hy:
        ht.append("translate(%s %s)" % (fmt(p.hx), fmt(p.hy)))
    if p.head:
        ht.append("rotate(%s %s %s)" % (fmt(p.head), fmt(nx), fmt(ny)))
    head = [use("head"), use(p.eyes), use(p.beak)]
    if p.brows:
        head.append(use(p.brows))
    head += [use(x) for x in p.extra_head]
    parts.append('<g transform="%s">%s</g>' % (" ".join(ht), "".join(head)) if ht else "".join(head))
    for ref in p.front:
        parts.append(use(ref))
    for prop in p.props:
        ref, x, y = prop[:3]
        s = prop[3] if len(prop) > 3 else 1
        r = prop[4] if len(prop) > 4 else 0
        t = "translate(%s %s)" % (fmt(x), fmt(y))
        if r:
            t += " rotate(%s)" % fmt(r)
        if s != 1:
            t += " scale(%s)" % fmt(s)
        parts.append(use(ref, t))
    body = "".join(parts)
    tr = ch_transform(p, c["ground"])
    base = c.get("base", "")
    if base:
        tr = (base + " " + tr).strip()
    if tr:
        return '<g id="%s"><g transform="%s">%s</g></g>' % (name, tr, body)
    return '<g id="%s">%s</g>' % (name, body)

CHARS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "windows",
                     "MSAgent", "Chars")


def write(c, poses, animations, speaking, header, name):
    """Writes <name>.svg and <name>.acs into the windows tree, or into the folder argv[1]."""
    folder = sys.argv[1] if len(sys.argv) > 1 else CHARS
    svg_path = os.path.join(folder, name + ".svg")
    acs_path = os.path.join(folder, name + ".acs")
    defs = c["defs"]
    frames = "\n".join(frame_svg(n, p, c) for n, p in poses.items())
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           'viewBox="0 0 128 128" width="128" height="128">\n'
           '<!-- SPDX-FileCopyrightText: 2026 Corvid Softworks -->\n'
           '<!-- SPDX-License-Identifier: GPL-3.0-or-later -->\n'
           '<!-- Made by docs/character-art/%s.py; every frame is a group in defs -->\n'
           '<title>%s</title>\n<defs>\n%s\n%s\n</defs>\n<use xlink:href="#rest"/>\n</svg>\n') % (
               name.lower(), c["title"], defs.strip(), frames)
    open(svg_path, "w").write(svg)
    used = set()
    lines = [header.strip(), "speaking=" + " ".join(speaking), ""]
    for name, seq, ret in animations:
        lines.append("animation=" + name)
        for f, ms in seq:
            assert f in poses, f
            used.add(f)
            lines.append("frame=%s %d" % (f, ms))
        for f, ms in ret:
            assert f in poses, f
            used.add(f)
            lines.append("return=%s %d" % (f, ms))
        lines.append("")
    lines.append("end")
    open(acs_path, "w").write("\n".join(lines) + "\n")
    unused = set(poses) - used - set(speaking)
    if unused:
        print("unused frames:", sorted(unused), file=sys.stderr)


def props_defs():
    S = 'stroke="%s" stroke-width="2.2" stroke-linejoin="round" stroke-linecap="round"' % OUT
    return f'''<g id="pr-question"><path d="M-5,-7 C-5,-14 5,-14 5,-7 C5,-2 0,-1.5 0,3" fill="none" stroke="{OUT}" stroke-width="7" stroke-linecap="round"/><path d="M-5,-7 C-5,-14 5,-14 5,-7 C5,-2 0,-1.5 0,3" fill="none" stroke="#ffd23f" stroke-width="3.6" stroke-linecap="round"/><circle cx="0" cy="10" r="3.2" fill="#ffd23f" stroke="{OUT}" stroke-width="1.6"/></g>
<g id="pr-exclaim"><path d="M-3,-14 L3,-14 L1.8,3 L-1.8,3 Z" fill="#e8423f" {S}/><circle cx="0" cy="9" r="3.2" fill="#e8423f" stroke="{OUT}" stroke-width="1.8"/></g>
<g id="pr-sparkle"><path d="M0,-8 C1,-2 2,-1 8,0 C2,1 1,2 0,8 C-1,2 -2,1 -8,0 C-2,-1 -1,-2 0,-8 Z" fill="#ffd23f" stroke="{OUT}" stroke-width="1.5" stroke-linejoin="round"/></g>
<g id="pr-dot"><circle cx="0" cy="0" r="3" fill="#ffffff" stroke="{OUT}" stroke-width="1.6"/></g>
<g id="pr-cloud"><path d="M-12,4 C-16,4 -16,-3 -11,-3 C-11,-9 -3,-10 -1,-6 C1,-11 10,-10 10,-4 C15,-4 16,4 11,4 Z" fill="#ffffff" stroke="{OUT}" stroke-width="1.8" stroke-linejoin="round"/><circle cx="-5" cy="-0.5" r="1.4" fill="{OUT}"/><circle cx="0" cy="-0.5" r="1.4" fill="{OUT}"/><circle cx="5" cy="-0.5" r="1.4" fill="{OUT}"/></g>
<g id="pr-tear"><path d="M0,-6 C3,-1 4,2 4,4 C4,7.5 -4,7.5 -4,4 C-4,2 -3,-1 0,-6 Z" fill="#7fd0ff" stroke="{OUT}" stroke-width="1.5"/></g>
<g id="pr-confetti"><rect x="-14" y="-6" width="5" height="3" fill="#e8423f" transform="rotate(25)"/><rect x="6" y="-10" width="5" height="3" fill="#2f7fd8" transform="rotate(-30)"/><circle cx="-2" cy="4" r="2" fill="#ffd23f"/><rect x="10" y="6" width="4" height="3" fill="#6ad35a" transform="rotate(40)"/><circle cx="-10" cy="10" r="1.8" fill="#c45bd6"/><rect x="0" y="-14" width="4" height="3" fill="#f59a23" transform="rotate(10)"/></g>
<g id="pr-megaphone"><path d="M0,-4 L20,-12 C23,-4 23,4 20,12 L0,4 Z" fill="#e8423f" {S}/><ellipse cx="20.5" cy="0" rx="3" ry="12" fill="#ff9e9e" {S}/><rect x="-5" y="-4" width="6" height="8" rx="2" fill="#ffd23f" {S}/><path d="M6,4 L8,12" stroke="{OUT}" stroke-width="3" stroke-linecap="round"/></g>
<g id="pr-sound"><path d="M0,-8 q5,8 0,16 M6,-12 q8,12 0,24" fill="none" stroke="{OUT}" stroke-width="2" stroke-linecap="round"/></g>
<g id="pr-tap"><path d="M-8,-6 L-4,-3 M0,-9 L0,-4 M8,-6 L4,-3" fill="none" stroke="{OUT}" stroke-width="2" stroke-linecap="round"/></g>
<g id="pr-whoosh"><path d="M-10,0 q10,-4 20,0 M-6,6 q8,-3 14,0" fill="none" stroke="#9fb4c4" stroke-width="2" stroke-linecap="round"/></g>
<g id="pr-shake"><path d="M0,-6 q-4,6 0,12 M-5,-9 q-6,9 0,18" fill="none" stroke="{OUT}" stroke-width="1.8" stroke-linecap="round"/></g>
'''
