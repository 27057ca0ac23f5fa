// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/TriggersLoader.h"
#include "common/Characters.h"

#include "common/Clock.h"
#include "common/Services.h"
#include "common/WaitCursor.h"
#include "library/EntryFile.h"
#include "library/LibraryState.h"
#include "library/TextFile.h"
#include "panel/ControlPanel.h"
#include "settings/SettingsState.h"

namespace {

// Lengths in characters that each field is cut to after it is taken apart; longer text is
// shortened without an error.
constexpr int MatchLimit = 50;
constexpr int AnimationLimit = 30;
constexpr int WordsLimit = 100;
constexpr qint64 ReadingDeadlineMs = 90 * 1000;

struct Trigger
{
    QString match;
    QString animation;
    QString words;
};

// everything after the first double quote of text; all of text when it holds none
QString afterQuote(const QString& text)
{
    // With no quote indexOf gives -1, so mid(0) keeps the whole text; an animation or words field
    // without its opening quote is still read.
    return text.mid(text.indexOf(u'"') + 1);
}

// "Match" "Animation" "Words", taken apart by position: the match keeps its blanks, the
// animation loses the blanks before it, and the words keep those just inside their quotes.
Trigger takeApart(const EntryFile& file, const QString& line, int lineNumber)
{
    const auto [match, afterMatch] =
        file.firstField(line, lineNumber, QStringLiteral("no double quote closes the match text"));
    Trigger trigger;
    trigger.match = Characters::left(match, MatchLimit);

    const QString animationPart =
        TextFile::trimSpaces(afterQuote(TextFile::trimSpaces(afterMatch)));
    const qsizetype animationEnd = animationPart.indexOf(u'"');
    if (animationEnd < 0)
        file.fail(lineNumber, QStringLiteral("no double quote closes the animation name"));
    trigger.animation = Characters::left(animationPart.left(animationEnd), AnimationLimit);

    const QString wordsPart = TextFile::trimSpaces(animationPart.mid(animationEnd + 1));
    if (wordsPart.isEmpty())
        file.fail(lineNumber, QStringLiteral("no words follow the animation name"));
    const QString quoted = afterQuote(wordsPart);
    if (quoted.isEmpty())
        file.fail(lineNumber, QStringLiteral("nothing follows the double quote of the words"));
    // withoutLast drops the last character whether or not it is the closing quote.
    trigger.words = Characters::left(Characters::withoutLast(quoted), WordsLimit);
    return trigger;
}

} // namespace

void LoadTriggers(LibraryState& library, Services& services)
{
    const WaitCursor wait(services.desktop);
    const EntryFile file = EntryFile::read(library.ProgramFolder, QStringLiteral("triggers.txt"),
                                           TriggerTable::MaxTriggers);
    // Only a missing file changes the label; a refused file leaves the count shown before.
    if (file.outcome() == EntryFile::Outcome::Missing)
        services.panel.setText(Control::TriggerCount, QStringLiteral("No Cfg"));
    if (file.outcome() != EntryFile::Outcome::Read) {
        library.Triggers.TriggersLoaded = false;
        return;
    }

    const qint64 deadline = services.clock.steadyMilliseconds() + ReadingDeadlineMs;
    // filled apart from the table in use, which changes only once the file has been read
    TriggerTable table = library.Triggers;
    table.TriggerCount = 0;
    const QStringList& lines = file.entries();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Entries number at most MaxTriggers, the limit given to read, so the index stays within
        // the 101-slot arrays; it counts up before the line is taken apart, but a throw leaves
        // library.Triggers untouched since only the local copy holds the entry.
        const auto entry = size_t(++table.TriggerCount);
        Trigger trigger = takeApart(file, lines.at(i), EntryFile::lineNumber(i));
        table.TriggerMatch[entry] = std::move(trigger.match);
        table.TriggerAnimation[entry] = std::move(trigger.animation);
        table.TriggerText[entry] = std::move(trigger.words);
        if (deadline < services.clock.steadyMilliseconds())
            break;
    }

    // A passed deadline still replaces the table in use with the entries read so far, but leaves
    // the count label as it was.
    table.TriggersLoaded = !(deadline < services.clock.steadyMilliseconds());
    library.Triggers = std::move(table);
    if (library.Triggers.TriggersLoaded)
        services.panel.setText(Control::TriggerCount,
                               QString::number(library.Triggers.TriggerCount));
}

void Check8_Click(LibraryState& library, SettingsState& settings, Services& services)
{
    // While settings load, the tick changes neither the setting nor the controls.
    if (settings.SettingsLoading)
        return;
    const bool on = services.panel.isChecked(Control::UseTriggers);
    settings.Settings.TriggersEnabled = on;
    services.panel.setEnabled(Controls::triggerControls(), on);
    if (!on) {
        // Unticking clears only the label; library.Triggers keeps what was loaded.
        services.panel.setText(Control::TriggerCount, QString());
        return;
    }
    services.panel.setChecked(Control::TestComment, true);
    // Runs after the setting and controls are updated, so a RuntimeError from a bad file leaves
    // them ticked and enabled.
    LoadTriggers(library, services);
}
