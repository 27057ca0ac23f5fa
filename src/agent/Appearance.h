// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct Module1;
struct Services;

// Puts the character in the middle of the screen's work area at its present size.
void CentreCharacter(Module1& shared, Services& services);
// Sizes the character by the factor shown in Label17, or 0 by 0 while "DJ Invisible" is ticked.
void ApplyAgentSize(Module1& shared, Services& services);
