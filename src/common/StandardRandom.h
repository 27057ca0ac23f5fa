// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/RandomSource.h"

#include <random>

class StandardRandom : public RandomSource
{
public:
    void seed(unsigned int value) override { m_engine.seed(value); }
    int between(int low, int high) override
    {
        // A new distribution is made for each call, so no state carries over between ranges; low
        // must not exceed high.
        return std::uniform_int_distribution<int>(low, high)(m_engine);
    }

private:
    // Until seed() is called, the engine starts from its default seed and gives the same sequence
    // every run.
    std::mt19937 m_engine;
};
