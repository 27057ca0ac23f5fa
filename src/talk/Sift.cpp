// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "talk/Sift.h"

#include "common/Clock.h"
#include "common/Services.h"
#include "common/WaitCursor.h"
#include "settings/DjSettings.h"
#include "talk/TalkState.h"

namespace {

// Each variable gets its own 10 seconds, since the deadline is set again for every variable.
constexpr qint64 VariableDeadlineMs = 10 * 1000;
const QString RestPose = QStringLiteral("RestPose");

enum class Rule {
    Blank,    // empties the text and the animation
    Previous, // the value, or the fallback announcement when the previous song is unknown
    Plain,
    Time,
};

struct Variable
{
    QString name;
    Rule rule;
    // Points at the live field the variable is replaced with; it is null for #Blank and #Time,
    // whose rules use no field.
    const QString* value;
};

} // namespace

QString Sift(TalkState& talk, const DjSettings& settings, Services& services, QString& text)
{
    const WaitCursor wait(services.desktop);
    const SongState& song = talk.Song;
    // longer names first: "#Artist" lies inside "#PrevArtist", "#Title" inside "#PrevTitle"
    const Variable variables[] = {
        {QStringLiteral("#Blank"), Rule::Blank, nullptr},
        {QStringLiteral("#PrevArtist"), Rule::Previous, &song.PreviousArtist},
        {QStringLiteral("#PrevTitle"), Rule::Previous, &song.PreviousTitle},
        {QStringLiteral("#Artist"), Rule::Plain, &song.CurrentArtist},
        {QStringLiteral("#Title"), Rule::Plain, &song.CurrentTitle},
        {QStringLiteral("#VIP"), Rule::Plain, &settings.VipName},
        {QStringLiteral("#Station"), Rule::Plain, &settings.StationName},
        {QStringLiteral("#DJname"), Rule::Plain, &settings.DjName},
        {QStringLiteral("#Time"), Rule::Time, nullptr},
    };

    for (const Variable& variable : variables) {
        const qint64 deadline = services.clock.steadyMilliseconds() + VariableDeadlineMs;
        // A replacement that holds the variable itself is found again by the next search, for
        // ever: the fallback is certain at once, without waiting for the deadline.
        bool endless = false;
        qsizetype at = -1;
        do {
            // The search always starts at 0 and each pass replaces only the first match, so
            // "#Artist and #artist" takes two passes.
            at = text.indexOf(variable.name, 0, Qt::CaseInsensitive);
            if (at < 0)
                break;
            // Clearing the text makes the next search fail, so the loop ends and every later
            // variable finds nothing.
            if (variable.rule == Rule::Blank) {
                text.clear();
                talk.SpokenAnimation.clear();
                continue;
            }
            // The whole text becomes the fallback, and the loop goes on searching it. The search
            // comes back only when the current song's own names hold this variable.
            if (variable.rule == Rule::Previous && variable.value->isEmpty()) {
                text = FallbackAnnouncement(song);
                talk.SpokenAnimation = RestPose;
                endless = text.contains(variable.name, Qt::CaseInsensitive);
                continue;
            }
            // The time of day is read again for each replacement.
            const QString value = variable.rule == Rule::Time
                                      ? SpokenTime(services.clock.timeOfDay())
                                      : SaidAsText(*variable.value);
            // For example, an artist tagged "#Artist Band" would be found again after every
            // replacement, so nothing is replaced and the fallback is used instead.
            endless = value.contains(variable.name, Qt::CaseInsensitive);
            if (!endless)
                text.replace(at, variable.name.size(), value);
        } while (!endless && !(deadline < services.clock.steadyMilliseconds()));

        // This runs for each variable, after its loop ends for any reason.
        if (endless || deadline < services.clock.steadyMilliseconds()) {
            text = FallbackAnnouncement(song);
            talk.SpokenAnimation = RestPose;
        }
    }
    return text;
}

QString FallbackAnnouncement(const SongState& song)
{
    return QStringLiteral("This song is ") + SaidAsText(song.CurrentTitle) +
           QStringLiteral(" by ") + SaidAsText(song.CurrentArtist) + u'.';
}

QString SaidAsText(QString text)
{
    // Doubling backslashes turns "AC\DC" into "AC\\DC".
    return text.replace(u'\\', QStringLiteral("\\\\"));
}

QString SpokenTime(QTime time)
{
    int hour = time.hour();
    // Hours 13 to 23 become 1 to 11, while 0 and 12 stay as they are. For example, 15:05 is said
    // "3 O5".
    if (hour > 12)
        hour -= 12;
    const int minute = time.minute();
    QString spoken = QString::number(hour) + u' ';
    if (minute == 0)
        spoken += QStringLiteral("O'clock");
    else if (minute < 10)
        spoken += QStringLiteral("O") + QString::number(minute);
    else
        spoken += QString::number(minute);
    return spoken;
}
