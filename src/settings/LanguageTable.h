// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The display text of a language code as the language list shows it and the "Language"
// setting stores it: the language's name, " (", the code as given, ")". The code is looked up
// without regard to letter case; an unknown code gives an empty name.
QString LanguageNameFor(const QString& code);
