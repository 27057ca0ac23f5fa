// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "talk/TalkSelection.h"

#include "common/Clock.h"
#include "common/RandomSource.h"
#include "common/Services.h"
#include "common/TextNumber.h"
#include "library/LibraryState.h"
#include "panel/ControlPanel.h"
#include "settings/DjSettings.h"
#include "talk/Sift.h"
#include "talk/TalkState.h"

namespace {

// Both choosers redraw for at most this long; when the time is up, PickIndex may be left at 0.
constexpr qint64 SelectionDeadlineMs = 20000;
// ShowWords colours the "Last Action" entry with this for a triggered line and with CommentColor
// for a comment.
constexpr quint32 TriggeredColor = 0xFF0000;
constexpr quint32 CommentColor = 0x280100;

bool isSongSpecific(const QString& comment)
{
    // Upper-casing once makes the check ignore letter case; a comment holding any of the four song
    // variables counts as song-specific.
    const QString upper = comment.toUpper();
    for (const char16_t* variable : {u"#PREVTITLE", u"#TITLE", u"#PREVARTIST", u"#ARTIST"}) {
        if (upper.contains(QString::fromUtf16(variable)))
            return true;
    }
    return false;
}

qint16 draw(Services& services, qint16 range)
{
    // a range of 0 draws 1 every time, as floor(random x 0) + 1 would
    return qint16(range >= 1 ? services.random.between(1, range) : 1);
}

void chooseWithHistory(TalkState& talk, const DjSettings& settings, Services& services,
                       qint16 range, qint16 count, qint16 history)
{
    PickState& pick = talk.Pick;
    SongState& song = talk.Song;
    const bool mustTalkRule = services.panel.isChecked(Control::MustTalkEnabled);
    const qint64 deadline = services.clock.steadyMilliseconds() + SelectionDeadlineMs;
    do {
        pick.PickIndex = draw(services, range);
        // Only silent draws skip the history check. A comment found in slots 1..history is
        // refused: with history 3 and the ring holding 4, 7 and 2, a draw of 7 becomes 0 and is
        // drawn again.
        if (pick.PickIndex <= count) {
            for (int slot = 1; slot <= history; ++slot) {
                if (pick.HistoryRing[size_t(slot)] == pick.PickIndex)
                    pick.PickIndex = 0;
            }
        }
        // Once the silent transitions in a row reach MaxTransWithoutDj, a silent draw is refused.
        // For example, with a maximum of 2 and a count already at 2, only a comment can end the
        // loop.
        if (mustTalkRule && pick.PickIndex > count &&
            song.DjlessCount >= settings.MaxTransWithoutDj)
            pick.PickIndex = 0;
    } while (pick.PickIndex == 0 && services.clock.steadyMilliseconds() < deadline);

    if (pick.PickIndex > count) {
        ++song.DjlessCount;
    } else {
        // The ring wraps after history slots: with history 3, the positions go 1, 2, 3, 1. A
        // position left above a smaller history starts again at 1.
        if (++pick.HistoryPos > history)
            pick.HistoryPos = 1;
        pick.HistoryRing[size_t(pick.HistoryPos)] = pick.PickIndex;
        song.DjlessCount = 0;
    }
}

void choosePlain(TalkState& talk, const LibraryState& library, Services& services, qint16 range,
                 qint16 count)
{
    PickState& pick = talk.Pick;
    const bool sequential = !services.panel.isChecked(Control::RandomComments);
    const bool disallowSongComments = services.panel.isChecked(Control::NoSongComments);
    // An index above count is a silent draw and always eligible; std::max keeps a negative index
    // from reading before the table.
    const auto eligible = [&](qint16 index) {
        return !(index <= count && disallowSongComments &&
                 isSongSpecific(library.Comments.CommentText[size_t(std::max<qint16>(index, 0))]));
    };
    // When no comment qualifies and no draw can be silent, no number of draws can succeed:
    // the answer is "nothing" at once, not after the deadline.
    if (disallowSongComments && (sequential || range <= count)) {
        bool anyEligible = false;
        for (qint16 index = 1; index <= count && !anyEligible; ++index)
            anyEligible = eligible(index);
        if (!anyEligible) {
            pick.PickIndex = 0;
            return;
        }
    }
    const qint64 deadline = services.clock.steadyMilliseconds() + SelectionDeadlineMs;
    do {
        // Sequential order ignores the range and wraps to 1 past count: with count 3, position 3
        // is followed by 1.
        if (sequential) {
            if (++pick.SequencePos > count)
                pick.SequencePos = 1;
            pick.PickIndex = pick.SequencePos;
        } else {
            pick.PickIndex = draw(services, range);
        }
        if (!eligible(pick.PickIndex))
            pick.PickIndex = 0;
    } while (pick.PickIndex == 0 && services.clock.steadyMilliseconds() < deadline);
}

void takeTestRequest(TalkState& talk, const LibraryState& library, Services& services)
{
    SongState& song = talk.Song;
    // The flag is cleared at once, so only this one transition uses the tester's entry.
    talk.TestRequested = false;
    // Filling in placeholders lets #PrevArtist and #PrevTitle expand, instead of sending the text
    // to the fallback.
    if (song.PreviousArtist.isEmpty() || song.PreviousArtist == u"Someone")
        song.PreviousArtist = QStringLiteral("Someone Else");
    if (song.PreviousTitle.isEmpty() || song.PreviousTitle == u"Some song")
        song.PreviousTitle = QStringLiteral("Another Song");
    const QString entry = services.panel.text(Control::TestLine);
    const qint64 number = TextNumber::whole(entry);
    // In comment mode, the entry's whole number becomes the pick. The text is cleared and
    // TriggerIndex set to 0, so ChooseWords fetches the comment or a matching trigger afterwards.
    if (services.panel.isChecked(Control::TestComment)) {
        talk.Pick.PickIndex = qint16(number);
        talk.SpokenText.clear();
        talk.SpokenAnimation.clear();
        talk.TriggerIndex = 0;
        return;
    }
    // The trigger number is clamped to 0..MaxTriggers before it indexes the tables.
    const size_t index = size_t(std::clamp<qint64>(number, 0, TriggerTable::MaxTriggers));
    talk.SpokenAnimation = library.Triggers.TriggerAnimation[index];
    talk.SpokenText = library.Triggers.TriggerText[index];
    // When this is nonzero, ChooseWords keeps these words and only expands their variables.
    talk.TriggerIndex = TextNumber::value(entry);
}

bool triggersInUse(const LibraryState& library, const Services& services)
{
    return services.panel.isChecked(Control::UseTriggers) && library.Triggers.TriggersLoaded;
}

void takeCommentOrTrigger(TalkState& talk, const LibraryState& library, Services& services)
{
    // The clamp only keeps the index inside the table; commentInRange makes a silent pick give
    // empty words.
    const size_t comment =
        size_t(std::clamp<qint16>(talk.Pick.PickIndex, 0, CommentTable::MaxComments));
    const bool commentInRange = talk.Pick.PickIndex <= library.Comments.CommentCount;
    const auto useComment = [&] {
        talk.SpokenAnimation =
            commentInRange ? library.Comments.CommentAnimation[comment] : QString();
        talk.SpokenText = commentInRange ? library.Comments.CommentText[comment] : QString();
    };
    // With triggers in use, a matching trigger speaks even at a silent pick; only when none
    // matches does the comment, or the silence, apply.
    if (!triggersInUse(library, services)) {
        useComment();
        return;
    }
    const TriggerTable& triggers = library.Triggers;
    // Triggers are tried in table order and the first one found in the artist or the title, in any
    // letter case, wins.
    for (int i = 1; i <= triggers.TriggerCount; ++i) {
        const QString& match = triggers.TriggerMatch[size_t(i)];
        if (talk.Song.CurrentArtist.contains(match, Qt::CaseInsensitive) ||
            talk.Song.CurrentTitle.contains(match, Qt::CaseInsensitive)) {
            talk.SpokenAnimation = triggers.TriggerAnimation[size_t(i)];
            talk.SpokenText = triggers.TriggerText[size_t(i)];
            talk.TriggerIndex = i;
            return;
        }
    }
    useComment();
}

} // namespace

void ChooseWords(TalkState& talk, const LibraryState& library, DjSettings& settings,
                 Services& services)
{
    const qint16 count = library.Comments.CommentCount;
    // Setting the range to count means no random draw can go above it, so the draw is never
    // silent. This change stays in the settings held in memory.
    if (services.panel.isChecked(Control::AlwaysTalks))
        settings.PickRange = count;

    if (talk.TestRequested) {
        takeTestRequest(talk, library, services);
    } else {
        const qint16 range = settings.PickRange;
        const qint16 history = settings.History;
        // History applies only to random choice with song comments allowed, and when both the
        // range and count exceed the history. For example, range 10, history 5 and count 8 use it,
        // while range 5 and history 5 do not.
        const bool historyMode = services.panel.isChecked(Control::RandomComments) &&
                                 !services.panel.isChecked(Control::NoSongComments) &&
                                 range > history && count > history;
        if (historyMode)
            chooseWithHistory(talk, settings, services, range, count, history);
        else
            choosePlain(talk, library, services, range, count);
        // The words are cleared here so that takeCommentOrTrigger fills them below, since
        // TriggerIndex is 0.
        talk.TriggerIndex = 0;
        talk.SpokenText.clear();
        talk.SpokenAnimation.clear();
    }

    // Without a comment file, the fallback fills whatever is empty, and the function returns
    // before Sift, so these words are not expanded.
    if (!library.Comments.CommentsLoaded) {
        if (talk.SpokenAnimation.isEmpty())
            talk.SpokenAnimation = QStringLiteral("RestPose");
        if (talk.SpokenText.isEmpty())
            talk.SpokenText = FallbackAnnouncement(talk.Song);
        return;
    }
    // A silent pick with no triggers in use leaves both fields empty, and the transition passes
    // with the DJ silent.
    if (!triggersInUse(library, services) && talk.Pick.PickIndex > count) {
        talk.SpokenAnimation.clear();
        talk.SpokenText.clear();
        return;
    }
    if (talk.TriggerIndex == 0)
        takeCommentOrTrigger(talk, library, services);
    // Sift edits SpokenText in place through the reference and returns the same text.
    talk.SpokenText = Sift(talk, settings, services, talk.SpokenText);
}

void ShowWords(TalkState& talk, Services& services)
{
    ControlPanel& panel = services.panel;
    const Control lastEntry = Control::LastEntry;
    // The choice of label depends on the animation alone, so words without an animation are still
    // shown as a DJ-less transition.
    if (!talk.SpokenAnimation.isEmpty()) {
        if (talk.TriggerIndex > 0) {
            panel.setColor(lastEntry, TriggeredColor);
            panel.setText(lastEntry,
                          QStringLiteral("Triggered (#%1) / %2")
                              .arg(QString::number(talk.TriggerIndex), talk.SpokenAnimation));
        } else {
            panel.setColor(lastEntry, CommentColor);
            panel.setText(lastEntry, QString::number(talk.Pick.PickIndex) + QStringLiteral(" / ") +
                                         talk.SpokenAnimation);
        }
    } else {
        panel.setText(lastEntry, QStringLiteral("DJ-less song transition"));
    }
    // The names are moved only after the label is set, and they become the previous song of the
    // next transition.
    talk.Song.PreviousTitle = talk.Song.CurrentTitle;
    talk.Song.PreviousArtist = talk.Song.CurrentArtist;
    panel.setText(Control::LastWords, talk.SpokenText);
}
