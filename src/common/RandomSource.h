// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's one source of chance.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual void seed(unsigned int value) = 0;
    // a whole number from low to high, both included
    virtual int between(int low, int high) = 0;
};
