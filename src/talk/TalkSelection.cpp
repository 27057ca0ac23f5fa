// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "talk/TalkSelection.h"

#include "common/Clock.h"
#include "common/RandomSource.h"
#include "common/Services.h"
#include "common/TextNumber.h"
#include "dj/Module1.h"
#include "panel/ControlPanel.h"
#include "talk/Sift.h"

namespace {

constexpr qint64 SelectionDeadlineMs = 20000;
constexpr quint32 TriggeredColor = 0xFF0000;
constexpr quint32 CommentColor = 0x280100;

bool isSongSpecific(const QString& comment)
{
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

void chooseWithHistory(Module1& shared, Services& services, qint16 range, qint16 count,
                       qint16 history)
{
    PickState& pick = shared.Pick;
    SongState& song = shared.Song;
    const bool mustTalkRule = services.panel.isChecked(Control::MustTalkEnabled);
    const qint64 deadline = services.clock.steadyMilliseconds() + SelectionDeadlineMs;
    do {
        pick.PickIndex = draw(services, range);
        if (pick.PickIndex <= count) {
            for (int slot = 1; slot <= history; ++slot) {
                if (pick.HistoryRing[size_t(slot)] == pick.PickIndex)
                    pick.PickIndex = 0;
            }
        }
        if (mustTalkRule && pick.PickIndex > count &&
            song.DjlessCount >= shared.Settings.MaxTransWithoutDj)
            pick.PickIndex = 0;
    } while (pick.PickIndex == 0 && services.clock.steadyMilliseconds() < deadline);

    if (pick.PickIndex > count) {
        ++song.DjlessCount;
    } else {
        if (++pick.HistoryPos > history)
            pick.HistoryPos = 1;
        pick.HistoryRing[size_t(pick.HistoryPos)] = pick.PickIndex;
        song.DjlessCount = 0;
    }
}

void choosePlain(Module1& shared, Services& services, qint16 range, qint16 count)
{
    PickState& pick = shared.Pick;
    const bool sequential = !services.panel.isChecked(Control::RandomComments);
    const bool disallowSongComments = services.panel.isChecked(Control::NoSongComments);
    const auto eligible = [&](qint16 index) {
        return !(index <= count && disallowSongComments &&
                 isSongSpecific(shared.Comments.CommentText[size_t(std::max<qint16>(index, 0))]));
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

void takeTestRequest(Module1& shared, Services& services)
{
    SongState& song = shared.Song;
    shared.TestRequested = false;
    if (song.PreviousArtist.isEmpty() || song.PreviousArtist == u"Someone")
        song.PreviousArtist = QStringLiteral("Someone Else");
    if (song.PreviousTitle.isEmpty() || song.PreviousTitle == u"Some song")
        song.PreviousTitle = QStringLiteral("Another Song");
    const QString entry = services.panel.text(Control::TestLine);
    const qint64 number = TextNumber::whole(entry);
    if (services.panel.isChecked(Control::TestComment)) {
        shared.Pick.PickIndex = qint16(number);
        shared.SpokenText.clear();
        shared.SpokenAnimation.clear();
        shared.TriggerIndex = 0;
        return;
    }
    const size_t index = size_t(std::clamp<qint64>(number, 0, TriggerTable::MaxTriggers));
    shared.SpokenAnimation = shared.Triggers.TriggerAnimation[index];
    shared.SpokenText = shared.Triggers.TriggerText[index];
    shared.TriggerIndex = TextNumber::value(entry);
}

bool triggersInUse(const Module1& shared, const Services& services)
{
    return services.panel.isChecked(Control::UseTriggers) && shared.Triggers.TriggersLoaded;
}

void takeCommentOrTrigger(Module1& shared, Services& services)
{
    const size_t comment =
        size_t(std::clamp<qint16>(shared.Pick.PickIndex, 0, CommentTable::MaxComments));
    const bool commentInRange = shared.Pick.PickIndex <= shared.Comments.CommentCount;
    const auto useComment = [&] {
        shared.SpokenAnimation =
            commentInRange ? shared.Comments.CommentAnimation[comment] : QString();
        shared.SpokenText = commentInRange ? shared.Comments.CommentText[comment] : QString();
    };
    if (!triggersInUse(shared, services)) {
        useComment();
        return;
    }
    const TriggerTable& triggers = shared.Triggers;
    for (int i = 1; i <= triggers.TriggerCount; ++i) {
        const QString& match = triggers.TriggerMatch[size_t(i)];
        if (shared.Song.CurrentArtist.contains(match, Qt::CaseInsensitive) ||
            shared.Song.CurrentTitle.contains(match, Qt::CaseInsensitive)) {
            shared.SpokenAnimation = triggers.TriggerAnimation[size_t(i)];
            shared.SpokenText = triggers.TriggerText[size_t(i)];
            shared.TriggerIndex = i;
            return;
        }
    }
    useComment();
}

} // namespace

void ChooseWords(Module1& shared, Services& services)
{
    DjSettings& settings = shared.Settings;
    const qint16 count = shared.Comments.CommentCount;
    if (services.panel.isChecked(Control::AlwaysTalks))
        settings.PickRange = count;

    if (shared.TestRequested) {
        takeTestRequest(shared, services);
    } else {
        const qint16 range = settings.PickRange;
        const qint16 history = settings.History;
        const bool historyMode = services.panel.isChecked(Control::RandomComments) &&
                                 !services.panel.isChecked(Control::NoSongComments) &&
                                 range > history && count > history;
        if (historyMode)
            chooseWithHistory(shared, services, range, count, history);
        else
            choosePlain(shared, services, range, count);
        shared.TriggerIndex = 0;
        shared.SpokenText.clear();
        shared.SpokenAnimation.clear();
    }

    if (!shared.Comments.CommentsLoaded) {
        if (shared.SpokenAnimation.isEmpty())
            shared.SpokenAnimation = QStringLiteral("RestPose");
        if (shared.SpokenText.isEmpty())
            shared.SpokenText = FallbackAnnouncement(shared.Song);
        return;
    }
    if (!triggersInUse(shared, services) && shared.Pick.PickIndex > count) {
        shared.SpokenAnimation.clear();
        shared.SpokenText.clear();
        return;
    }
    if (shared.TriggerIndex == 0)
        takeCommentOrTrigger(shared, services);
    shared.SpokenText = Sift(shared, services, shared.SpokenText);
}

void ShowWords(Module1& shared, Services& services)
{
    ControlPanel& panel = services.panel;
    const Control lastEntry = Control::LastEntry;
    if (!shared.SpokenAnimation.isEmpty()) {
        if (shared.TriggerIndex > 0) {
            panel.setColor(lastEntry, TriggeredColor);
            panel.setText(lastEntry,
                          QStringLiteral("Triggered (#%1) / %2")
                              .arg(QString::number(shared.TriggerIndex), shared.SpokenAnimation));
        } else {
            panel.setColor(lastEntry, CommentColor);
            panel.setText(lastEntry, QString::number(shared.Pick.PickIndex) +
                                         QStringLiteral(" / ") + shared.SpokenAnimation);
        }
    } else {
        panel.setText(lastEntry, QStringLiteral("DJ-less song transition"));
    }
    shared.Song.PreviousTitle = shared.Song.CurrentTitle;
    shared.Song.PreviousArtist = shared.Song.CurrentArtist;
    panel.setText(Control::LastWords, shared.SpokenText);
}
