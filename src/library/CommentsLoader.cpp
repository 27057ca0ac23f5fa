// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/CommentsLoader.h"
#include "common/Characters.h"

#include "agent/Stage.h"
#include "common/Clock.h"
#include "common/RuntimeError.h"
#include "common/Services.h"
#include "common/WaitCursor.h"
#include "library/EntryFile.h"
#include "library/LibraryState.h"
#include "library/TextFile.h"
#include "panel/ControlPanel.h"
#include "settings/DjSettings.h"

#include <QSet>

namespace {

constexpr int AnimationLimit = 30;
constexpr int WordsLimit = 100;
constexpr qint64 ReadingDeadlineMs = 90 * 1000;

// the character's animations, case-folded once per load so each entry costs one lookup
QSet<QString> offeredAnimations(const AgentCharacter* character)
{
    QSet<QString> offered;
    if (!character)
        return offered;
    const QStringList names = character->animationNames();
    offered.reserve(names.size());
    for (const QString& name : names)
        offered.insert(name.toCaseFolded());
    return offered;
}

struct Comment
{
    QString animation;
    QString words;
};

// "Animation" "Words": the first character is skipped whatever it is, the animation runs to
// the next double quote, everything up to the following one is skipped, and the words are
// the rest without its last character. No field is trimmed.
Comment takeApart(const EntryFile& file, const QString& line, int lineNumber)
{
    const auto [name, afterName] = file.firstField(
        line, lineNumber, QStringLiteral("no double quote closes the animation name"));
    Comment comment;
    comment.animation = Characters::left(name, AnimationLimit);
    if (afterName.isEmpty())
        file.fail(lineNumber, QStringLiteral("no words follow the animation name"));
    // without an opening quote for the words nothing is skipped
    const QString quoted = afterName.mid(afterName.indexOf(u'"') + 1);
    if (quoted.isEmpty())
        file.fail(lineNumber, QStringLiteral("nothing follows the double quote of the words"));
    comment.words = Characters::left(Characters::withoutLast(quoted), WordsLimit);
    return comment;
}

} // namespace

void LoadComments(LibraryState& library, const Stage& stage, DjSettings& settings,
                  Services& services)
{
    const WaitCursor wait(services.desktop);
    const EntryFile file = EntryFile::read(library.ProgramFolder, QStringLiteral("comments.txt"),
                                           CommentTable::MaxComments);
    if (file.outcome() != EntryFile::Outcome::Read) {
        library.Comments.CommentsLoaded = false;
        return;
    }

    const QSet<QString> offered = offeredAnimations(stage.Character);
    const qint64 deadline = services.clock.steadyMilliseconds() + ReadingDeadlineMs;
    // filled apart from the table in use, which changes only once the file has been read
    CommentTable table = library.Comments;
    table.CommentCount = 0;
    const QStringList& lines = file.entries();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qint16 entry = ++table.CommentCount;
        const Comment comment = takeApart(file, lines.at(i), EntryFile::lineNumber(i));
        table.CommentAnimation[size_t(entry)] = comment.animation;
        if (!offered.contains(comment.animation.toCaseFolded()))
            throw RuntimeError(ErrorNumber::MissingPrerequisites,
                               QStringLiteral("\r\nAnimation '") + comment.animation +
                                   QStringLiteral("' is not supported by the MS Agent ") +
                                   settings.AgentName);
        table.CommentText[size_t(entry)] = comment.words;
        if (deadline < services.clock.steadyMilliseconds())
            break;
    }

    if (deadline < services.clock.steadyMilliseconds()) {
        table.CommentsLoaded = false;
        library.Comments = std::move(table);
        return;
    }
    table.CommentsLoaded = true;
    library.Comments = std::move(table);
    services.panel.setText(Control::CommentCount, QString::number(library.Comments.CommentCount));
    settings.PickRange = ComputePickRange(settings.ChancePercent, library.Comments.CommentCount);
    services.panel.setText(Control::ChancePercent, QString::number(settings.ChancePercent));
    services.panel.setValue(Control::ChanceBar, 100 - settings.ChancePercent);
}

void UseNoComments(LibraryState& library, DjSettings& settings, Services& services)
{
    settings.PickRange = 1;
    library.Comments.CommentCount = 0;
    services.panel.setText(Control::CommentCount, QStringLiteral("No Cfg"));
}
