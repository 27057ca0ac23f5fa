#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Corvid Softworks
# SPDX-License-Identifier: GPL-3.0-or-later
# Miso the cat: its parts, drawn in a 128 by 128 box, and its voice.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen import *
from common_anims import animations, poses_for

S = 'stroke="%s" stroke-width="2.2" stroke-linejoin="round" stroke-linecap="round"' % OUT
FUR = "url(#ms-fur)"
STRIPE = "#d9772e"
defs = f'''
<linearGradient id="ms-fur" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffb866"/><stop offset="1" stop-color="#f08f3c"/></linearGradient>
<g id="tail"><path d="M78,104 C96,108 108,100 106,86 C105,78 110,72 116,74 C122,76 120,84 116,84 C113,84 113,80 114,79" fill="none" stroke="{OUT}" stroke-width="10" stroke-linecap="round"/><path d="M78,104 C96,108 108,100 106,86 C105,78 110,72 116,74 C122,76 120,84 116,84 C113,84 113,80 114,79" fill="none" stroke="#f5a14f" stroke-width="5.6" stroke-linecap="round"/><path d="M92,104 L94,109 M102,98 L107,100 M104,87 L109,86" stroke="{STRIPE}" stroke-width="2.2" stroke-linecap="round"/></g>
<g id="foot"><ellipse cx="0" cy="0" rx="8" ry="5" fill="#fff1dc" {S}/><path d="M-3,-2 L-3,2 M2,-2 L2,2" stroke="#c9a98a" stroke-width="1.3" stroke-linecap="round"/></g>
<g id="feet"><use xlink:href="#foot" transform="translate(52 112)"/><use xlink:href="#foot" transform="translate(76 112)"/></g>
<g id="feet-l-up"><use xlink:href="#foot" transform="translate(51 109) rotate(-12)"/><use xlink:href="#foot" transform="translate(76 112)"/></g>
<g id="feet-r-up"><use xlink:href="#foot" transform="translate(52 112)"/><use xlink:href="#foot" transform="translate(77 109) rotate(12)"/></g>
<g id="feet-fly"><use xlink:href="#foot" transform="translate(55 114) rotate(25) scale(0.85)"/><use xlink:href="#foot" transform="translate(73 114) rotate(-25) scale(0.85)"/></g>
<g id="body">
<path d="M64,52 C80,52 90,70 91,88 C92,104 82,113 64,113 C46,113 36,104 37,88 C38,70 48,52 64,52 Z" fill="{FUR}" {S}/>
<path d="M64,66 C73,66 78,78 78,92 C78,104 72,110 64,110 C56,110 50,104 50,92 C50,78 55,66 64,66 Z" fill="#fff1dc"/>
<path d="M40,80 L46,82 M39,90 L45,91 M88,80 L82,82 M89,90 L83,91" stroke="{STRIPE}" stroke-width="2.2" stroke-linecap="round"/>
</g>
<g id="wing-l">
<path d="M47,62 C40,66 37,78 37,92 L37,101" fill="none" stroke="{OUT}" stroke-width="12" stroke-linecap="round"/>
<path d="M47,62 C40,66 37,78 37,92 L37,101" fill="none" stroke="#f7a24f" stroke-width="7.6" stroke-linecap="round"/>
<path d="M38,78 L43,79 M37.5,86 L42.5,86.5" stroke="{STRIPE}" stroke-width="2" stroke-linecap="round"/>
<ellipse cx="37" cy="103" rx="6.2" ry="5.2" fill="#fff1dc" {S}/>
<path d="M35,101 L35,105 M39,101 L39,105" stroke="#c9a98a" stroke-width="1.2" stroke-linecap="round"/>
</g>
<g id="wing-r"><use xlink:href="#wing-l" transform="matrix(-1 0 0 1 128 0)"/></g>
<g id="head">
<path d="M42,34 L40,8 L60,22 Z" fill="{FUR}" {S}/><path d="M45,28 L44,14 L55,22 Z" fill="#ff9eb0"/>
<path d="M86,34 L88,8 L68,22 Z" fill="{FUR}" {S}/><path d="M83,28 L84,14 L73,22 Z" fill="#ff9eb0"/>
<ellipse cx="64" cy="40" rx="25" ry="20" fill="{FUR}" {S}/>
<path d="M58,21 L59,27 M64,20 L64,27 M70,21 L69,27" stroke="{STRIPE}" stroke-width="2.2" stroke-linecap="round"/>
<ellipse cx="64" cy="49" rx="11" ry="7.5" fill="#fff1dc"/>
<circle cx="46" cy="47" r="3.8" fill="#ff7f8a" opacity="0.5"/><circle cx="82" cy="47" r="3.8" fill="#ff7f8a" opacity="0.5"/>
<path d="M52,48 L38,46 M52,51 L38,53 M76,48 L90,46 M76,51 L90,53" stroke="{OUT}" stroke-width="1.1" stroke-linecap="round"/>
</g>
<g id="eye-white"><ellipse cx="0" cy="0" rx="6.5" ry="7.2" fill="#c8f08a" {S}/></g>
<g id="pupil"><ellipse cx="0" cy="0" rx="2.4" ry="4.4" fill="{OUT}"/><circle cx="1" cy="-2" r="1.2" fill="#ffffff"/></g>
<g id="eyes-open"><use xlink:href="#eye-white" transform="translate(54.5 37)"/><use xlink:href="#eye-white" transform="translate(73.5 37)"/><use xlink:href="#pupil" transform="translate(55 37.5)"/><use xlink:href="#pupil" transform="translate(73 37.5)"/></g>
<g id="eyes-right"><use xlink:href="#eye-white" transform="translate(54.5 37)"/><use xlink:href="#eye-white" transform="translate(73.5 37)"/><use xlink:href="#pupil" transform="translate(57.5 37.5)"/><use xlink:href="#pupil" transform="translate(76.5 37.5)"/></g>
<g id="eyes-left"><use xlink:href="#eye-white" transform="translate(54.5 37)"/><use xlink:href="#eye-white" transform="translate(73.5 37)"/><use xlink:href="#pupil" transform="translate(51.5 37.5)"/><use xlink:href="#pupil" transform="translate(70.5 37.5)"/></g>
<g id="eyes-up"><use xlink:href="#eye-white" transform="translate(54.5 37)"/><use xlink:href="#eye-white" transform="translate(73.5 37)"/><use xlink:href="#pupil" transform="translate(56 34)"/><use xlink:href="#pupil" transform="translate(75 34)"/></g>
<g id="eyes-down"><use xlink:href="#eye-white" transform="translate(54.5 37)"/><use xlink:href="#eye-white" transform="translate(73.5 37)"/><use xlink:href="#pupil" transform="translate(54.5 40)"/><use xlink:href="#pupil" transform="translate(73.5 40)"/></g>
<g id="eyes-wide"><ellipse cx="54.5" cy="36" rx="7.5" ry="8.6" fill="#c8f08a" {S}/><ellipse cx="73.5" cy="36" rx="7.5" ry="8.6" fill="#c8f08a" {S}/><circle cx="54.5" cy="36.5" r="4.2" fill="{OUT}"/><circle cx="73.5" cy="36.5" r="4.2" fill="{OUT}"/><circle cx="56" cy="35" r="1.4" fill="#ffffff"/><circle cx="75" cy="35" r="1.4" fill="#ffffff"/></g>
<g id="lid-half"><path d="M48,37.5 C48,28 61,28 61,37.5 Z" fill="#f9a653" {S}/></g>
<g id="eyes-half"><use xlink:href="#eyes-open"/><use xlink:href="#lid-half"/><use xlink:href="#lid-half" transform="translate(19 0)"/></g>
<g id="eyes-squint"><use xlink:href="#eyes-open"/><path d="M48,39 C48,28 61,28 61,39 Z M67,39 C67,28 80,28 80,39 Z" fill="#f9a653" {S}/></g>
<g id="eyes-closed"><path d="M48,38 q6.5,5 13,0 M67,38 q6.5,5 13,0" fill="none" stroke="{OUT}" stroke-width="2.6" stroke-linecap="round"/></g>
<g id="eyes-happy"><path d="M48,40 q6.5,-8 13,0 M67,40 q6.5,-8 13,0" fill="none" stroke="{OUT}" stroke-width="2.6" stroke-linecap="round"/></g>
<g id="eyes-sad"><use xlink:href="#eyes-down"/><path d="M48,35.5 C48.5,30 52,28.5 56,29 L61,31.5 C61,29 58,27 54.5,27.5 C50,28 48,31 48,35.5 Z" fill="#f9a653"/><path d="M48,35 L61,29.5 M67,29.5 L80,35" stroke="{OUT}" stroke-width="2.2" stroke-linecap="round"/></g>
<g id="brows-raised"><path d="M49,26 q5.5,-4 11,0 M68,26 q5.5,-4 11,0" fill="none" stroke="{OUT}" stroke-width="2.4" stroke-linecap="round"/></g>
<g id="brows-worried"><path d="M49,29.5 L59,26 M69,26 L79,29.5" fill="none" stroke="{OUT}" stroke-width="2.4" stroke-linecap="round"/></g>
<g id="brows-confused"><path d="M49,26 q5.5,-5 11,-1 M68,29.5 L79,28" fill="none" stroke="{OUT}" stroke-width="2.4" stroke-linecap="round"/></g>
<g id="brows-frown"><path d="M49,26 L59,29.5 M69,29.5 L79,26" fill="none" stroke="{OUT}" stroke-width="2.4" stroke-linecap="round"/></g>
<g id="nose"><path d="M60.5,44.5 L67.5,44.5 L64,48.5 Z" fill="#ff8fa3" stroke="{OUT}" stroke-width="1.6" stroke-linejoin="round"/></g>
<g id="beak-closed"><path d="M64,48.5 L64,51 C62.5,53.5 59,53.5 58,51 M64,51 C65.5,53.5 69,53.5 70,51" fill="none" stroke="{OUT}" stroke-width="1.7" stroke-linecap="round"/><use xlink:href="#nose"/></g>
<g id="beak-half"><path d="M58.5,50.5 C59,56.5 69,56.5 69.5,50.5 C67,51.5 61,51.5 58.5,50.5 Z" fill="#8a2432" stroke="{OUT}" stroke-width="1.7" stroke-linejoin="round"/><use xlink:href="#nose"/></g>
<g id="beak-open"><path d="M58,50 C58,60 70,60 70,50 C67,51.5 61,51.5 58,50 Z" fill="#8a2432" stroke="{OUT}" stroke-width="1.7" stroke-linejoin="round"/><ellipse cx="64" cy="56" rx="3.6" ry="2.2" fill="#ff8a8a"/><use xlink:href="#nose"/></g>
''' + props_defs()

c = {
    "title": "Miso the cat, a Mixtalk character",
    "defs": defs,
    "shoulder_l": (47, 63), "shoulder_r": (81, 63),
    "neck": (64, 58), "ground": (64, 116), "tail_pivot": (78, 104),
    "base": "translate(6.4 12) scale(0.9)",
}

header = '''# Miso the cat: a Mixtalk character (see docs/character-format.md)
name=Miso
width=128
height=128
art=Miso.svg
engine=flite
flite-voice=slt
voice=en-us
pitch=50
speed=180
gender=female
rest=RestPose
show=Show
hide=Hide
idle=Blink Blink Idle'''

write(c, poses_for(Pose), animations(), ["rest", "talk-half", "talk-open"], header, "Miso")
