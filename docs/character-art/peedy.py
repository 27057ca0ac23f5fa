#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Corvid Softworks
# SPDX-License-Identifier: GPL-3.0-or-later
# Peedy the parrot: its parts, drawn in a 128 by 128 box, and its voice.
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen import *
from common_anims import animations, poses_for

S = 'stroke="%s" stroke-width="2.2" stroke-linejoin="round" stroke-linecap="round"' % OUT
GREEN = "url(#pd-green)"
defs = f'''
<linearGradient id="pd-green" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#6ad35a"/><stop offset="1" stop-color="#34a345"/></linearGradient>
<linearGradient id="pd-wing" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3fb04a"/><stop offset="1" stop-color="#23883a"/></linearGradient>
<g id="tail">
<path d="M66,96 C74,106 82,113 95,119 C96,112 86,102 74,93 Z" fill="#2f7fd8" {S}/>
<path d="M62,97 C66,109 72,119 84,127 C87,120 80,106 70,95 Z" fill="#e8423f" {S}/>
<path d="M58,99 C57,109 59,117 65,124 C69,117 68,106 64,98 Z" fill="#ffd23f" {S}/>
</g>
<g id="foot"><path d="M-7,2 C-7,-3 -3,-5 0,-5 C3,-5 7,-3 7,2 C7,4 -7,4 -7,2 Z" fill="#f29b4b" {S}/><path d="M-2.5,3 L-2.5,0 M2.5,3 L2.5,0" stroke="{OUT}" stroke-width="1.4" stroke-linecap="round"/></g>
<g id="feet"><use xlink:href="#foot" transform="translate(55 113)"/><use xlink:href="#foot" transform="translate(73 113)"/></g>
<g id="feet-l-up"><use xlink:href="#foot" transform="translate(54 110) rotate(-12)"/><use xlink:href="#foot" transform="translate(73 113)"/></g>
<g id="feet-r-up"><use xlink:href="#foot" transform="translate(55 113)"/><use xlink:href="#foot" transform="translate(74 110) rotate(12)"/></g>
<g id="feet-fly"><use xlink:href="#foot" transform="translate(57 115) rotate(20) scale(0.8)"/><use xlink:href="#foot" transform="translate(71 115) rotate(-20) scale(0.8)"/></g>
<g id="body">
<path d="M64,54 C84,54 90,72 90,88 C90,104 79,114 64,114 C49,114 38,104 38,88 C38,72 44,54 64,54 Z" fill="{GREEN}" {S}/>
<path d="M64,70 C74,70 80,82 80,94 C80,105 72,111 64,111 C56,111 48,105 48,94 C48,82 54,70 64,70 Z" fill="#c8ec7c"/>
<path d="M57,86 q3.5,3 7,0 q3.5,3 7,0 M54,95 q3.5,3 7,0 q3.5,3 7,0 q3.5,3 7,0" fill="none" stroke="#9ccb55" stroke-width="1.5" stroke-linecap="round"/>
</g>
<g id="wing-l">
<path d="M46,62 C34,64 28,80 29,95 C30,102 33,106 37,109 C41,100 47,92 50,82 C52,74 51,66 46,62 Z" fill="url(#pd-wing)" {S}/>
<path d="M29.5,93 C30,100 33,105 37,109 C39,105 41,101 43.5,97 C39,97 34,96 29.5,93 Z" fill="#2f7fd8" {S}/>
<path d="M44,68 C39,72 36,80 35,88" fill="none" stroke="#8fe07f" stroke-width="1.6" stroke-linecap="round"/>
</g>
<g id="wing-r"><use xlink:href="#wing-l" transform="matrix(-1 0 0 1 128 0)"/></g>
<g id="head">
<path d="M58,24 C50,16 47,9 50,3 C56,6 61,13 62,22 Z" fill="#f59a23" {S}/>
<path d="M70,24 C78,16 81,9 78,3 C72,6 67,13 66,22 Z" fill="#ffd23f" {S}/>
<path d="M60,23 C57,13 59,5 64,0 C69,5 71,13 68,23 Z" fill="#e8423f" {S}/>
<ellipse cx="64" cy="40" rx="23" ry="21" fill="{GREEN}" {S}/>
<ellipse cx="64" cy="42" rx="15" ry="12" fill="#f6f1dc"/>
<circle cx="47" cy="48" r="4" fill="#ff7f8a" opacity="0.55"/><circle cx="81" cy="48" r="4" fill="#ff7f8a" opacity="0.55"/>
</g>
<g id="eye-white"><ellipse cx="0" cy="0" rx="7" ry="8" fill="#ffffff" {S}/></g>
<g id="pupil"><circle cx="0" cy="0" r="3.8" fill="{OUT}"/><circle cx="1.3" cy="-1.5" r="1.3" fill="#ffffff"/></g>
<g id="eyes-open"><use xlink:href="#eye-white" transform="translate(55 37)"/><use xlink:href="#eye-white" transform="translate(73 37)"/><use xlink:href="#pupil" transform="translate(56 38.5)"/><use xlink:href="#pupil" transform="translate(72 38.5)"/></g>
<g id="eyes-right"><use xlink:href="#eye-white" transform="translate(55 37)"/><use xlink:href="#eye-white" transform="translate(73 37)"/><use xlink:href="#pupil" transform="translate(59 38)"/><use xlink:href="#pupil" transform="translate(76 38)"/></g>
<g id="eyes-left"><use xlink:href="#eye-white" transform="translate(55 37)"/><use xlink:href="#eye-white" transform="translate(73 37)"/><use xlink:href="#pupil" transform="translate(52 38)"/><use xlink:href="#pupil" transform="translate(69 38)"/></g>
<g id="eyes-up"><use xlink:href="#eye-white" transform="translate(55 37)"/><use xlink:href="#eye-white" transform="translate(73 37)"/><use xlink:href="#pupil" transform="translate(57.5 33.5)"/><use xlink:href="#pupil" transform="translate(74.5 33.5)"/></g>
<g id="eyes-down"><use xlink:href="#eye-white" transform="translate(55 37)"/><use xlink:href="#eye-white" transform="translate(73 37)"/><use xlink:href="#pupil" transform="translate(55.5 41)"/><use xlink:href="#pupil" transform="translate(72.5 41)"/></g>
<g id="eyes-wide"><ellipse cx="55" cy="36" rx="8" ry="9.5" fill="#ffffff" {S}/><ellipse cx="73" cy="36" rx="8" ry="9.5" fill="#ffffff" {S}/><circle cx="55.5" cy="36.5" r="2.6" fill="{OUT}"/><circle cx="72.5" cy="36.5" r="2.6" fill="{OUT}"/></g>
<g id="lid-half"><path d="M47.6,37.5 C47.6,27 62.4,27 62.4,37.5 Z" fill="#55c653" {S}/></g>
<g id="eyes-half"><use xlink:href="#eyes-open"/><use xlink:href="#lid-half"/><use xlink:href="#lid-half" transform="translate(18 0)"/></g>
<g id="eyes-squint"><use xlink:href="#eyes-open"/><path d="M47.6,39 C47.6,27 62.4,27 62.4,39 Z M65.6,39 C65.6,27 80.4,27 80.4,39 Z" fill="#55c653" {S}/></g>
<g id="eyes-closed"><path d="M48.5,38 q6.5,5 13,0 M66.5,38 q6.5,5 13,0" fill="none" stroke="{OUT}" stroke-width="2.6" stroke-linecap="round"/></g>
<g id="eyes-happy"><path d="M48.5,40 q6.5,-8 13,0 M66.5,40 q6.5,-8 13,0" fill="none" stroke="{OUT}" stroke-width="2.6" stroke-linecap="round"/></g>
<g id="eyes-sad"><use xlink:href="#eyes-down"/><path d="M47.6,36 C48,30 52,28.5 56,29 L62.4,32 C62,29 58,27 55,27.5 C50,28 47.6,31 47.6,36 Z" fill="#55c653"/><path d="M47.6,35 L62.4,29.5 M65.6,29.5 L80.4,35" stroke="{OUT}" stroke-width="2.2" stroke-linecap="round"/></g>
<g id="brows-raised"><path d="M49,25 q6,-4 12,0 M67,25 q6,-4 12,0" fill="none" stroke="{OUT}" stroke-width="2.4" stroke-linecap="round"/></g>
<g id="brows-worried"><path d="M49,29 L60,25 M68,25 L79,29" fill="none" stroke="{OUT}" stroke-width="2.4" stroke-linecap="round"/></g>
<g id="brows-confused"><path d="M49,25 q6,-5 12,-1 M67,29 L79,27" fill="none" stroke="{OUT}" stroke-width="2.4" stroke-linecap="round"/></g>
<g id="brows-frown"><path d="M49,25 L60,29 M68,29 L79,25" fill="none" stroke="{OUT}" stroke-width="2.4" stroke-linecap="round"/></g>
<g id="beak-upper"><path d="M55.5,45 C55.5,40 72.5,40 72.5,45 C72.5,50 68.5,56 64,60 C59.5,56 55.5,50 55.5,45 Z" fill="#ffc83d" {S}/><circle cx="60.5" cy="44" r="1" fill="{OUT}"/><circle cx="67.5" cy="44" r="1" fill="{OUT}"/><path d="M59,47 C61,45.5 63,45 65,45" fill="none" stroke="#fff2b8" stroke-width="1.4" stroke-linecap="round"/></g>
<g id="beak-closed"><path d="M58.5,50 C58.5,55 61,57.5 64,57.5 C67,57.5 69.5,55 69.5,50 Z" fill="#e39630" {S}/><use xlink:href="#beak-upper"/></g>
<g id="beak-half"><path d="M57.5,50 C57.5,60 61,63 64,63 C67,63 70.5,60 70.5,50 Z" fill="#e39630" {S}/><path d="M59.5,51 C59.5,57 62,59.5 64,59.5 C66,59.5 68.5,57 68.5,51 Z" fill="#8a2432"/><use xlink:href="#beak-upper"/></g>
<g id="beak-open"><path d="M57,51 C57,64 61,67.5 64,67.5 C67,67.5 71,64 71,51 Z" fill="#e39630" {S}/><path d="M59,52 C59,61 62,64 64,64 C66,64 69,61 69,52 Z" fill="#8a2432"/><ellipse cx="64" cy="61" rx="3.5" ry="2.4" fill="#ff8a8a"/><use xlink:href="#beak-upper"/></g>
<g id="beak-smile"><use xlink:href="#beak-half"/></g>
'''+ props_defs() + '''
'''

c = {
    "title": "Peedy the parrot, a Mixtalk character",
    "defs": defs,
    "shoulder_l": (45, 66), "shoulder_r": (83, 66),
    "neck": (64, 60), "base": "translate(6.4 12) scale(0.9)", "ground": (64, 116), "tail_pivot": (64, 98),
}

header = '''# Peedy the parrot: a Mixtalk character (see docs/character-format.md)
name=Peedy
width=128
height=128
art=Peedy.svg
engine=flite
flite-voice=rms
voice=en-us
pitch=50
speed=170
rest=RestPose
show=Show
hide=Hide
idle=Blink Blink Idle'''

write(c, poses_for(Pose), animations(), ["rest", "talk-half", "talk-open"], header, "Peedy")
