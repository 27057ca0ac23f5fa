# SPDX-FileCopyrightText: 2026 Corvid Softworks
# SPDX-License-Identifier: GPL-3.0-or-later
# Poses and animations shared by every character: same frame names, same timing.

def poses_for(Pose):
    P = {}
    def add(name, **kw):
        P[name] = Pose(**kw)
    add("rest")
    add("rest-breath", sy=1.015, sx=0.99, lw=3, rw=3)
    add("talk-half", beak="beak-half")
    add("talk-open", beak="beak-open")
    # blink
    add("blink-half", eyes="eyes-half")
    add("blink-closed", eyes="eyes-closed")
    # flying in and out
    add("fly-1", dy=-96, lw=130, rw=130, feet="feet-fly", props=[("pr-whoosh", 64, 100)])
    add("fly-2", dy=-72, lw=40, rw=40, feet="feet-fly", eyes="eyes-down")
    add("fly-3", dy=-48, lw=130, rw=130, feet="feet-fly", eyes="eyes-down", props=[("pr-whoosh", 64, 124)])
    add("fly-4", dy=-26, lw=40, rw=40, feet="feet-fly", eyes="eyes-down")
    add("fly-5", dy=-9, lw=120, rw=120, eyes="eyes-down", props=[("pr-whoosh", 64, 122)])
    add("land", sy=0.92, sx=1.06, lw=60, rw=60, eyes="eyes-happy")
    add("crouch", sy=0.9, sx=1.07, lw=20, rw=20, eyes="eyes-up")
    add("takeoff-1", dy=-12, lw=130, rw=130, feet="feet-fly", eyes="eyes-up")
    add("takeoff-2", dy=-34, lw=40, rw=40, feet="feet-fly", eyes="eyes-up", props=[("pr-whoosh", 64, 122)])
    add("takeoff-3", dy=-60, lw=130, rw=130, feet="feet-fly", eyes="eyes-up")
    add("takeoff-4", dy=-88, lw=40, rw=40, feet="feet-fly", eyes="eyes-up", props=[("pr-whoosh", 64, 120)])
    add("takeoff-5", dy=-120, lw=130, rw=130, feet="feet-fly")
    # greet: a bow with one wing sweeping out
    add("greet-1", rw=50, eyes="eyes-happy", beak="beak-half")
    add("greet-2", rw=95, hy=6, sy=0.95, eyes="eyes-closed", head=-4)
    add("greet-3", rw=110, hy=8, sy=0.93, eyes="eyes-closed", head=-6, lw=10)
    add("greet-4", rw=140, eyes="eyes-happy", beak="beak-open", head=-6)
    add("greet-5", rw=150, eyes="eyes-happy", beak="beak-half", head=-6)
    # wave
    add("wave-1", rw=140, eyes="eyes-happy", beak="beak-half", head=-4)
    add("wave-2", rw=152, eyes="eyes-happy", beak="beak-half", head=-7)
    add("wave-3", rw=118, eyes="eyes-happy", beak="beak-half", head=-2)
    add("arm-down", rw=60)
    # pleased
    add("pleased-1", eyes="eyes-happy", beak="beak-half", props=[("pr-sparkle", 100, 20, 0.8)])
    add("pleased-2", dy=-8, lw=35, rw=35, eyes="eyes-happy", beak="beak-open", props=[("pr-sparkle", 100, 16), ("pr-sparkle", 26, 26, 0.6)])
    add("pleased-3", sy=0.94, sx=1.04, lw=15, rw=15, eyes="eyes-happy", beak="beak-half", props=[("pr-sparkle", 102, 22, 0.7), ("pr-sparkle", 24, 22, 0.9)])
    # surprised
    add("surprised-1", dy=-7, sy=1.02, lw=70, rw=70, eyes="eyes-wide", beak="beak-open", brows="brows-raised", props=[("pr-exclaim", 104, 22)])
    add("surprised-2", dy=-4, sy=1.02, lw=80, rw=80, eyes="eyes-wide", beak="beak-open", brows="brows-raised", head=-3, props=[("pr-exclaim", 104, 20, 1.1)])
    add("surprised-3", dy=-2, lw=55, rw=55, eyes="eyes-wide", beak="beak-half", brows="brows-raised", props=[("pr-exclaim", 104, 22)])
    # confused: scratches the head, looks left and right
    add("confused-1", rw=150, head=8, eyes="eyes-left", brows="brows-confused", props=[("pr-question", 104, 20)])
    add("confused-2", rw=162, head=10, eyes="eyes-left", brows="brows-confused", props=[("pr-question", 104, 18)])
    add("confused-3", rw=150, head=-8, eyes="eyes-right", brows="brows-confused", beak="beak-half", props=[("pr-question", 106, 20, 1.1)])
    add("confused-4", rw=162, head=-10, eyes="eyes-right", brows="brows-confused", props=[("pr-question", 106, 18, 1.1)])
    # explain: both wings drawing on a board
    add("explain-1", lw=60, rw=25, beak="beak-half", eyes="eyes-right")
    add("explain-2", lw=85, rw=40, beak="beak-open", eyes="eyes-right", head=-4)
    add("explain-3", lw=30, rw=70, beak="beak-half", eyes="eyes-left", head=4)
    add("explain-4", lw=45, rw=95, beak="beak-open", eyes="eyes-left", head=5)
    # announce: a megaphone at the beak
    add("announce-1", rw=70, props=[("pr-megaphone", 76, 54)], eyes="eyes-open")
    add("announce-2", rw=82, beak="beak-open", eyes="eyes-closed", props=[("pr-megaphone", 74, 50, 1, -10), ("pr-sound", 102, 44)], brows="brows-raised")
    add("announce-3", rw=78, beak="beak-half", eyes="eyes-closed", props=[("pr-megaphone", 75, 52, 1, -5), ("pr-sound", 104, 46, 1.15)], brows="brows-raised")
    # congratulate: claps, then a raised wing
    add("clap-open", lw=45, rw=45, eyes="eyes-happy", beak="beak-open", props=[("pr-confetti", 96, 22)])
    add("clap-shut", lw=-30, rw=-30, eyes="eyes-happy", beak="beak-half", props=[("pr-confetti", 32, 24), ("pr-sparkle", 64, 82, 0.7)])
    add("thumbs-up", rw=150, eyes="eyes-happy", beak="beak-open", head=-5, props=[("pr-sparkle", 108, 14), ("pr-confetti", 28, 22)])
    # get attention: leans forward and taps on the glass
    add("attention-1", sx=1.07, sy=1.07, dy=6, eyes="eyes-wide", brows="brows-raised")
    add("attention-2", sx=1.08, sy=1.08, dy=8, hy=5, eyes="eyes-wide", brows="brows-raised", props=[("pr-tap", 64, 126)])
    add("attention-3", sx=1.07, sy=1.07, dy=5, hy=-1, eyes="eyes-wide", beak="beak-half", lw=60, rw=60)
    # think: a wing tip at the chin, eyes up
    add("think-1", rw=-35, head=6, eyes="eyes-up")
    add("think-2", rw=-45, head=8, eyes="eyes-up", props=[("pr-dot", 92, 26, 0.8)])
    add("think-3", rw=-45, head=8, eyes="eyes-up", props=[("pr-dot", 92, 26, 0.8), ("pr-dot", 100, 16)])
    add("think-4", rw=-40, head=8, eyes="eyes-up", props=[("pr-dot", 92, 26, 0.8), ("pr-dot", 100, 16), ("pr-cloud", 110, 6, 0.9)])
    # sad
    add("sad-1", hy=3, lw=-6, rw=-6, eyes="eyes-sad", brows="brows-worried")
    add("sad-2", hy=5, sy=0.97, lw=-10, rw=-10, eyes="eyes-sad", brows="brows-worried", props=[("pr-tear", 47, 52)])
    add("sad-3", hy=6, sy=0.96, lw=-10, rw=-10, eyes="eyes-closed", brows="brows-worried", beak="beak-half", props=[("pr-tear", 47, 58)])
    # idle: shifts from foot to foot, preens, looks around
    add("idle-lean-l", rot=-3, feet="feet-r-up", eyes="eyes-left")
    add("idle-lean-r", rot=3, feet="feet-l-up", eyes="eyes-right")
    add("idle-preen", head=-22, hx=-4, lw=25, eyes="eyes-closed")
    add("idle-look-l", eyes="eyes-left", head=-5)
    add("idle-look-r", eyes="eyes-right", head=5)
    # acknowledge: a nod
    add("nod-down", hy=5, head=0, eyes="eyes-happy", sy=0.98)
    add("nod-up", hy=-2, eyes="eyes-open")
    # alert
    add("alert-1", sy=1.05, hy=-3, rw=90, eyes="eyes-wide", brows="brows-raised")
    add("alert-2", sy=1.06, hy=-4, head=-5, rw=150, eyes="eyes-wide", brows="brows-raised", beak="beak-half", props=[("pr-exclaim", 24, 22)])
    add("alert-3", sy=1.06, hy=-4, head=-6, rw=145, eyes="eyes-open", brows="brows-raised", beak="beak-open", props=[("pr-exclaim", 24, 20, 1.1)])
    # decline: shakes the head, wings crossed
    add("decline-1", lw=-45, rw=-45, eyes="eyes-closed", brows="brows-frown")
    add("decline-2", lw=-45, rw=-45, head=-12, eyes="eyes-closed", brows="brows-frown", props=[("pr-shake", 96, 36)])
    add("decline-3", lw=-45, rw=-45, head=12, eyes="eyes-closed", brows="brows-frown", props=[("pr-shake", 32, 36, 1, 180)])
    # don't recognize: tilt, squint, shrug
    add("dontknow-1", head=14, eyes="eyes-squint", brows="brows-confused")
    add("dontknow-2", head=16, dy=-3, lw=40, rw=40, eyes="eyes-squint", brows="brows-confused", props=[("pr-question", 22, 20, 0.9)])
    add("dontknow-3", head=16, dy=-5, lw=55, rw=55, eyes="eyes-squint", brows="brows-confused", beak="beak-half", props=[("pr-question", 22, 18)])
    # uncertain: a flat wing rocking, so-so
    add("unsure-1", rw=85, eyes="eyes-left", brows="brows-confused", head=-4)
    add("unsure-2", rw=98, eyes="eyes-left", brows="brows-confused", beak="beak-half", head=-6)
    add("unsure-3", rw=74, eyes="eyes-right", brows="brows-confused", head=-2)
    return P

def animations():
    return [
        ("RestPose", [("rest", 400), ("rest-breath", 400)], [("rest", 100)]),
        ("Show", [("fly-1", 90), ("fly-2", 90), ("fly-3", 90), ("fly-4", 90), ("fly-5", 90), ("land", 140), ("rest", 160)], []),
        ("Hide", [("crouch", 160), ("takeoff-1", 90), ("takeoff-2", 90), ("takeoff-3", 90), ("takeoff-4", 90), ("takeoff-5", 90)], []),
        ("Greet", [("greet-1", 160), ("greet-2", 180), ("greet-3", 400), ("greet-2", 160), ("greet-4", 200), ("greet-5", 200), ("greet-4", 200)], [("arm-down", 120)]),
        ("Wave", [("wave-1", 150), ("wave-2", 170), ("wave-3", 170), ("wave-2", 170), ("wave-3", 170), ("wave-2", 170), ("wave-1", 150)], [("arm-down", 120)]),
        ("Pleased", [("pleased-1", 200), ("pleased-2", 160), ("pleased-3", 140), ("pleased-2", 160), ("pleased-3", 160), ("pleased-1", 400)], [("rest", 80)]),
        ("Surprised", [("surprised-1", 140), ("surprised-2", 160), ("surprised-1", 160), ("surprised-2", 200), ("surprised-3", 400)], [("rest", 100)]),
        ("Confused", [("confused-1", 200), ("confused-2", 200), ("confused-1", 200), ("confused-2", 200), ("confused-3", 240), ("confused-4", 200), ("confused-3", 300)], [("arm-down", 120)]),
        ("Explain", [("explain-1", 220), ("explain-2", 220), ("explain-3", 220), ("explain-4", 220), ("explain-1", 220), ("explain-2", 260)], [("rest", 100)]),
        ("Announce", [("announce-1", 200), ("announce-2", 260), ("announce-3", 220), ("announce-2", 260), ("announce-3", 300)], [("announce-1", 140), ("arm-down", 100)]),
        ("Congratulate", [("clap-open", 130), ("clap-shut", 130), ("clap-open", 130), ("clap-shut", 130), ("clap-open", 130), ("clap-shut", 160), ("thumbs-up", 600)], [("arm-down", 120)]),
        ("GetAttention", [("attention-1", 160), ("attention-2", 130), ("attention-1", 130), ("attention-2", 130), ("attention-1", 130), ("attention-2", 130), ("attention-3", 400)], [("rest", 100)]),
        ("Think", [("think-1", 200), ("think-2", 300), ("think-3", 300), ("think-4", 700)], [("think-1", 120), ("rest", 80)]),
        ("Sad", [("sad-1", 300), ("sad-2", 500), ("sad-3", 600), ("sad-2", 400)], [("sad-1", 150)]),
        ("Idle", [("idle-lean-l", 400), ("rest", 200), ("idle-lean-r", 400), ("rest", 200), ("idle-preen", 500), ("rest", 200), ("idle-look-l", 500), ("idle-look-r", 500)], [("rest", 100)]),
        ("Acknowledge", [("nod-down", 160), ("nod-up", 160), ("nod-down", 160), ("nod-up", 200)], [("rest", 80)]),
        ("Alert", [("alert-1", 120), ("alert-2", 300), ("alert-3", 300), ("alert-2", 300)], [("alert-1", 100)]),
        ("Blink", [("blink-half", 50), ("blink-closed", 90), ("blink-half", 50)], [("rest", 50)]),
        ("Decline", [("decline-1", 200), ("decline-2", 180), ("decline-3", 180), ("decline-2", 180), ("decline-3", 180), ("decline-1", 300)], [("rest", 100)]),
        ("DontRecognize", [("dontknow-1", 300), ("dontknow-2", 250), ("dontknow-3", 300), ("dontknow-2", 250), ("dontknow-3", 400)], [("dontknow-1", 120)]),
        ("Uncertain", [("unsure-1", 200), ("unsure-2", 200), ("unsure-3", 200), ("unsure-2", 200), ("unsure-3", 200), ("unsure-1", 300)], [("arm-down", 120)]),
    ]
