// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/LanguageTable.h"

namespace {

struct LanguageEntry
{
    // Hexadecimal digits in upper case, which LanguageNameFor compares against the upper-cased
    // code.
    const char16_t* code;
    const char16_t* name;
};

// The names are stored settings texts: their spellings must stay as they are.
constexpr LanguageEntry Languages[] = {
    {u"401", u"Arabic"},
    {u"42D", u"Basque"},
    {u"41A", u"Croation"},
    {u"405", u"Czech"},
    {u"406", u"Danish"},
    {u"413", u"Dutch"},
    {u"40B", u"Finnish"},
    {u"40C", u"French"},
    {u"407", u"German"},
    {u"408", u"Greek"},
    {u"40D", u"Hebrew"},
    {u"40E", u"Hungarian"},
    {u"410", u"Italian"},
    {u"411", u"Japanese"},
    {u"412", u"Korean"},
    {u"414", u"Norwegian"},
    {u"415", u"Polish"},
    {u"816", u"Portuguese"},
    {u"416", u"Brazilian Portuguese"},
    {u"418", u"Romanian"},
    {u"419", u"Russian"},
    {u"804", u"Simp Chinese"},
    {u"41B", u"Slovakian"},
    {u"424", u"Slovenian"},
    {u"C0A", u"Spanish"},
    {u"41D", u"Swedish"},
    {u"41E", u"Thai"},
    {u"404", u"Trad Chinese"},
    {u"41F", u"Turkish"},
    {u"409", u"English"},
};

} // namespace

QString LanguageNameFor(const QString& code)
{
    const QString key = code.toUpper();
    QString name;
    // The table is searched in order, and the first matching code gives the name.
    for (const LanguageEntry& entry : Languages) {
        if (key == QStringView(entry.code)) {
            name = QString::fromUtf16(entry.name);
            break;
        }
    }
    // Example: "c0a" gives "Spanish (c0a)" with the code kept as given, while an unknown "zz"
    // gives " (zz)" with a leading space.
    return name + QStringLiteral(" (") + code + u')';
}
