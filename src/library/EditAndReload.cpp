// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/EditAndReload.h"

#include "agent/AgentService.h"
#include "common/Desktop.h"
#include "common/RuntimeError.h"
#include "common/Services.h"
#include "dj/Module1.h"
#include "library/CommentsLoader.h"
#include "library/EntryFile.h"
#include "library/TextFile.h"
#include "library/TriggersLoader.h"

#include <QDir>
#include <QSet>
#include <QUrl>

namespace {

const QString CommentsFile = QStringLiteral("comments.txt");
const QString TriggersFile = QStringLiteral("triggers.txt");
constexpr int AnimationLimit = 30;

QString edit(const Module1& shared, Services& services, const QString& fileName)
{
    const QString path = TextFile::find(shared.ProgramFolder, fileName);
    if (path.isEmpty())
        return {};
    if (services.desktop.openUrl(QUrl::fromLocalFile(path)))
        return {};
    return QStringLiteral("No text editor could be started to open %1.\n\nOpen the file with "
                          "any text editor; once it is saved, reload it from the Config menu.")
        .arg(QDir::toNativeSeparators(path));
}

// The line of the first comment whose animation the character does not offer, or 0. The
// comments loader stops at that line, so it is the one its error is about.
int unofferedAnimationLine(const Module1& shared)
{
    QSet<QString> offered;
    if (shared.Character) {
        for (const QString& name : shared.Character->animationNames())
            offered.insert(name.toCaseFolded());
    }
    try {
        const EntryFile file =
            EntryFile::read(shared.ProgramFolder, CommentsFile, CommentTable::MaxComments);
        const QStringList& lines = file.entries();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString rest = TextFile::withoutFirstCharacter(lines.at(i));
            const qsizetype close = rest.indexOf(u'"');
            if (close < 0)
                return 0;
            const QString animation = TextFile::leftCharacters(rest.left(close), AnimationLimit);
            if (!offered.contains(animation.toCaseFolded()))
                return EntryFile::lineNumber(i);
        }
    } catch (const RuntimeError&) {
        // the file changed since the load: no line to name
    }
    return 0;
}

// A load that raised an error left the table as it was before.
QString keptNotice(const Module1& shared, const QString& fileName)
{
    if (fileName == CommentsFile)
        return shared.Comments.CommentsLoaded
                   ? QStringLiteral("The comments loaded before are still in use.")
                   : QStringLiteral("No comments are in use until the file loads.");
    return shared.Triggers.TriggersLoaded
               ? QStringLiteral("The triggers loaded before are still in use.")
               : QStringLiteral("No triggers are in use until the file loads.");
}

// Why a load that raised no error still left the table marked as not loaded.
QString notLoadedMessage(const Module1& shared, const QString& fileName, qint16 count)
{
    const QString path = TextFile::find(shared.ProgramFolder, fileName);
    if (path.isEmpty())
        return QStringLiteral("There is no file %1 in %2.")
            .arg(fileName, QDir::toNativeSeparators(shared.ProgramFolder));
    const QString shown = QDir::toNativeSeparators(path);
    try {
        const EntryFile file = EntryFile::read(shared.ProgramFolder, fileName, 1);
        if (file.outcome() == EntryFile::Outcome::Refused)
            return QStringLiteral("The file %1 is not a Mixtalk file: it is shorter than %2 bytes, "
                                  "or its first line lacks \"by Quennick for Corvid Softworks\".")
                .arg(shown)
                .arg(EntryFile::MinimumBytes);
    } catch (const RuntimeError& error) {
        return error.description().trimmed();
    }
    return QStringLiteral("Reading %1 took too long; only its first %2 entries were read.")
        .arg(shown)
        .arg(count);
}

template <typename Load, typename Loaded>
QString reload(Module1& shared, Services& services, const QString& fileName, Load load,
               Loaded loaded)
{
    try {
        load(shared, services);
    } catch (const RuntimeError& error) {
        return LoadFailureMessage(shared, fileName, error);
    }
    if (loaded(shared))
        return {};
    return notLoadedMessage(shared, fileName,
                            fileName == CommentsFile ? shared.Comments.CommentCount
                                                     : shared.Triggers.TriggerCount);
}

} // namespace

QString EditComments(const Module1& shared, Services& services)
{
    return edit(shared, services, CommentsFile);
}

QString EditTriggers(const Module1& shared, Services& services)
{
    return edit(shared, services, TriggersFile);
}

QString ReloadComments(Module1& shared, Services& services)
{
    return reload(shared, services, CommentsFile, LoadComments,
                  [](const Module1& state) { return state.Comments.CommentsLoaded; });
}

QString ReloadTriggers(Module1& shared, Services& services)
{
    return reload(shared, services, TriggersFile, LoadTriggers,
                  [](const Module1& state) { return state.Triggers.TriggersLoaded; });
}

QString LoadFailureMessage(const Module1& shared, const QString& fileName,
                           const RuntimeError& error)
{
    const QString description = error.description().trimmed();
    const QString path = TextFile::find(shared.ProgramFolder, fileName);
    QString message;
    if (!path.isEmpty() && description.contains(path)) {
        message = description; // the loader named the file, and the line where there is one
    } else {
        const QString shown = path.isEmpty() ? fileName : QDir::toNativeSeparators(path);
        const int line = fileName == CommentsFile ? unofferedAnimationLine(shared) : 0;
        message = line > 0
                      ? QStringLiteral("The file %1 cannot be used (line %2): %3")
                            .arg(shown)
                            .arg(line)
                            .arg(description)
                      : QStringLiteral("The file %1 cannot be used: %2").arg(shown, description);
    }
    return message + QStringLiteral("\n\n") + keptNotice(shared, fileName);
}
