# SPDX-FileCopyrightText: 2026 Corvid Softworks
# SPDX-License-Identifier: GPL-3.0-or-later
"""Pieces the bench scripts share: private players and sound servers, the program in a scratch
folder, its trace, CPU and memory readings."""

import os
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))


def now():
    return time.monotonic()
