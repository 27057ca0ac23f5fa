#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Corvid Softworks
# SPDX-License-Identifier: GPL-3.0-or-later
# Bolt the robot: its parts, drawn in a 128 by 128 box, and its voice.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen import *
from common_anims import animations, poses_for

S = 'stroke="%s" stroke-width="2.2" stroke-linejoin="round" stroke-linecap="round"' % OUT
METAL = "url(#bt-metal)"
GLOW = "#5ff2e6"
defs = f'''
<linearGradient id="bt-metal" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#c9d8e6"/><stop offset="1" stop-color="#7f98b0"/></linearGradient>
<linearGradient id="bt-arm" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#b4c6d8"/><stop offset="1" stop-color="#8099b1"/></linearGradient>
<g id="tail"><path d="M80,96 C96,98 100,108 94,116 C90,121 96,125 102,122" fill="none" stroke="{OUT}" stroke-width="5" stroke-linecap="round"/><path d="M80,96 C96,98 100,108 94,116 C90,121 96,125 102,122" fill="none" stroke="#ff9f1c" stroke-width="2.4" stroke-linecap="round"/><rect x="100" y="117" width="8" height="7" rx="1.5" fill="#4a5d70" {S}/></g>
<g id="foot"><path d="M-9,4 L-9,-2 C-9,-5 -6,-6 -3,-6 L3,-6 C6,-6 9,-5 9,-2 L9,4 Z" fill="#4a5d70" {S}/><path d="M-6,1 L6,1" stroke="#7f98b0" stroke-width="1.5" stroke-linecap="round"/></g>
<g id="feet"><use xlink:href="#foot" transform="translate(53 114)"/><use xlink:href="#foot" transform="translate(75 114)"/></g>
<g id="feet-l-up"><use xlink:href="#foot" transform="translate(52 111) rotate(-10)"/><use xlink:href="#foot" transform="translate(75 114)"/></g>
<g id="feet-r-up"><use xlink:href="#foot" transform="translate(53 114)"/><use xlink:href="#foot" transform="translate(76 111) rotate(10)"/></g>
<g id="feet-fly"><use xlink:href="#foot" transform="translate(55 114) scale(0.85)"/><use xlink:href="#foot" transform="translate(73 114) scale(0.85)"/><path d="M51,119 L55,126 L59,119 M69,119 L73,126 L77,119" fill="#ffd23f" stroke="#ff9f1c" stroke-width="1.5" stroke-linejoin="round"/></g>
<g id="body">
<rect x="58" y="54" width="12" height="8" fill="#4a5d70" {S}/>
<rect x="40" y="60" width="48" height="50" rx="12" fill="{METAL}" {S}/>
<rect x="50" y="70" width="28" height="26" rx="6" fill="#2b4458" {S}/>
<circle cx="64" cy="83" r="7" fill="#ff9f1c" stroke="#ffd23f" stroke-width="2"/>
<circle cx="54.5" cy="103" r="2.2" fill="#2ec4b6"/><circle cx="64" cy="103" r="2.2" fill="#ffd23f"/><circle cx="73.5" cy="103" r="2.2" fill="#e8423f"/>
<path d="M44,66 C44,63 46,62 49,62" fill="none" stroke="#eef5fb" stroke-width="2" stroke-linecap="round"/>
</g>
<g id="wing-l">
<path d="M44,64 L40,64 C36,64 34,67 34,71 L34,92" fill="none" stroke="{OUT}" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>
<path d="M44,64 L40,64 C36,64 34,67 34,71 L34,92" fill="none" stroke="url(#bt-arm)" stroke-width="4.4" stroke-linecap="round" stroke-linejoin="round"/>
<circle cx="34" cy="78" r="3.4" fill="#4a5d70" {S}/>
<path d="M27,95 C27,91 30,90 34,90 C38,90 41,91 41,95 L42,104 L38,101 L36,106 L32,106 L30,101 L26,104 Z" fill="#ff9f1c" {S}/>
</g>
<g id="wing-r"><use xlink:href="#wing-l" transform="matrix(-1 0 0 1 128 0)"/></g>
<g id="head">
<path d="M64,20 L64,9" stroke="{OUT}" stroke-width="2.4"/>
<circle cx="64" cy="7" r="4.2" fill="#e8423f" {S}/><circle cx="62.8" cy="5.8" r="1.2" fill="#ffffff"/>
<rect x="36" y="30" width="6" height="14" rx="2" fill="#4a5d70" {S}/><rect x="86" y="30" width="6" height="14" rx="2" fill="#4a5d70" {S}/>
<rect x="40" y="18" width="48" height="40" rx="11" fill="{METAL}" {S}/>
<rect x="45" y="24" width="38" height="29" rx="8" fill="#1f3547" stroke="{OUT}" stroke-width="1.6"/>
<path d="M48,28 C50,26 54,25.5 58,25.5" fill="none" stroke="#3d6580" stroke-width="1.8" stroke-linecap="round"/>
</g>
<g id="eye-ring"><circle cx="0" cy="0" r="5.6" fill="#10242f" stroke="{GLOW}" stroke-width="2.2"/></g>
<g id="pupil"><circle cx="0" cy="0" r="2.4" fill="{GLOW}"/></g>
<g id="eyes-open"><use xlink:href="#eye-ring" transform="translate(55.5 36)"/><use xlink:href="#eye-ring" transform="translate(72.5 36)"/><use xlink:href="#pupil" transform="translate(55.5 36)"/><use xlink:href="#pupil" transform="translate(72.5 36)"/></g>
<g id="eyes-right"><use xlink:href="#eye-ring" transform="translate(55.5 36)"/><use xlink:href="#eye-ring" transform="translate(72.5 36)"/><use xlink:href="#pupil" transform="translate(58 36)"/><use xlink:href="#pupil" transform="translate(75 36)"/></g>
<g id="eyes-left"><use xlink:href="#eye-ring" transform="translate(55.5 36)"/><use xlink:href="#eye-ring" transform="translate(72.5 36)"/><use xlink:href="#pupil" transform="translate(53 36)"/><use xlink:href="#pupil" transform="translate(70 36)"/></g>
<g id="eyes-up"><use xlink:href="#eye-ring" transform="translate(55.5 36)"/><use xlink:href="#eye-ring" transform="translate(72.5 36)"/><use xlink:href="#pupil" transform="translate(56.5 33.5)"/><use xlink:href="#pupil" transform="translate(73.5 33.5)"/></g>
<g id="eyes-down"><use xlink:href="#eye-ring" transform="translate(55.5 36)"/><use xlink:href="#eye-ring" transform="translate(72.5 36)"/><use xlink:href="#pupil" transform="translate(55.5 38.5)"/><use xlink:href="#pupil" transform="translate(72.5 38.5)"/></g>
<g id="eyes-wide"><circle cx="55.5" cy="35.5" r="7" fill="#10242f" stroke="{GLOW}" stroke-width="2.4"/><circle cx="72.5" cy="35.5" r="7" fill="#10242f" stroke="{GLOW}" stroke-width="2.4"/><circle cx="55.5" cy="35.5" r="1.8" fill="{GLOW}"/><circle cx="72.5" cy="35.5" r="1.8" fill="{GLOW}"/></g>
<g id="eyes-half"><path d="M49.9,36 a5.6,5.6 0 0 0 11.2,0 Z M66.9,36 a5.6,5.6 0 0 0 11.2,0 Z" fill="#10242f" stroke="{GLOW}" stroke-width="2.2" stroke-linejoin="round"/><circle cx="55.5" cy="37.5" r="1.8" fill="{GLOW}"/><circle cx="72.5" cy="37.5" r="1.8" fill="{GLOW}"/></g>
<g id="eyes-squint"><path d="M50,35 L61,35 M67,35 L78,35" stroke="{GLOW}" stroke-width="3" stroke-linecap="round"/><path d="M50,38.5 L61,38.5 M67,38.5 L78,38.5" stroke="{GLOW}" stroke-width="1.6" stroke-linecap="round" opacity="0.6"/></g>
<g id="eyes-closed"><path d="M50,37 L61,37 M67,37 L78,37" stroke="{GLOW}" stroke-width="2.8" stroke-linecap="round"/></g>
<g id="eyes-happy"><path d="M50,39 L55.5,33 L61,39 M67,39 L72.5,33 L78,39" fill="none" stroke="{GLOW}" stroke-width="2.8" stroke-linecap="round" stroke-linejoin="round"/></g>
<g id="eyes-sad"><use xlink:href="#eyes-down"/><path d="M49,33 L61,29.5 L61,27 L49,27 Z M67,29.5 L79,33 L79,27 L67,27 Z" fill="#1f3547"/><path d="M49.5,32.5 L61,29.5 M67,29.5 L78.5,32.5" stroke="{GLOW}" stroke-width="1.6" stroke-linecap="round"/></g>
<g id="brows-raised"><path d="M50,27.5 L61,26.5 M67,26.5 L78,27.5" stroke="#ff9f1c" stroke-width="2.4" stroke-linecap="round"/></g>
<g id="brows-worried"><path d="M50,29 L60,26.5 M68,26.5 L78,29" stroke="#ff9f1c" stroke-width="2.4" stroke-linecap="round"/></g>
<g id="brows-confused"><path d="M50,27 L61,26 M67,29.5 L78,28.5" stroke="#ff9f1c" stroke-width="2.4" stroke-linecap="round"/></g>
<g id="brows-frown"><path d="M50,26.5 L60,29 M68,29 L78,26.5" stroke="#ff9f1c" stroke-width="2.4" stroke-linecap="round"/></g>
<g id="beak-closed"><rect x="57" y="45.5" width="14" height="3.2" rx="1.6" fill="{GLOW}"/></g>
<g id="beak-half"><rect x="56.5" y="43.5" width="15" height="7" rx="3" fill="#10242f" stroke="{GLOW}" stroke-width="1.8"/><path d="M58.5,47 L61,45.5 L63.5,48.5 L66,45.5 L68.5,48.5 L70,47" fill="none" stroke="{GLOW}" stroke-width="1.3" stroke-linejoin="round"/></g>
<g id="beak-open"><rect x="55.5" y="42.5" width="17" height="9.5" rx="4" fill="#10242f" stroke="{GLOW}" stroke-width="1.8"/><path d="M57.5,47 L60,43.8 L62.5,50.5 L65,43.8 L67.5,50.5 L70,44.5 L71,47" fill="none" stroke="{GLOW}" stroke-width="1.3" stroke-linejoin="round"/></g>
''' + props_defs()

c = {
    "title": "Bolt the robot, a Mixtalk character",
    "defs": defs,
    "shoulder_l": (44, 64), "shoulder_r": (84, 64),
    "neck": (64, 58), "ground": (64, 118), "tail_pivot": (80, 96),
    "base": "translate(6.4 12) scale(0.9)",
}

header = '''# Bolt the robot: a Mixtalk character (see docs/character-format.md)
name=Bolt
width=128
height=128
art=Bolt.svg
# a robot: Flite's kal16, an old diphone voice, sounds machine-made yet is understood
# (espeak-ng's robot voice was not: see bench/README.md)
engine=flite
flite-voice=kal16
voice=en-gb
pitch=34
speed=160
gender=male
rest=RestPose
show=Show
hide=Hide
idle=Blink Blink Idle'''

write(c, poses_for(Pose), animations(), ["rest", "talk-half", "talk-open"], header, "Bolt")
