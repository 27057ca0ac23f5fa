// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/EditAndReload.h"
#include "common/Characters.h"

#include "agent/AgentService.h"
#include "agent/Stage.h"
#include "common/Desktop.h"
#include "common/RuntimeError.h"
#include "common/Services.h"
#include "library/CommentsLoader.h"
#include "library/EntryFile.h"
#include "library/LibraryState.h"
#include "library/TextFile.h"
#include "library/TriggersLoader.h"

#include <QDir>
#include <QSet>
#include <QUrl>

namespace {

const QString CommentsFile = QStringLiteral("comments.txt");
const QString TriggersFile = QStringLiteral("triggers.txt");
constexpr int AnimationLimit = 30;

QString edit(const LibraryState& library, Services& services, const QString& fileName)
{
    const QString path = TextFile::find(library.ProgramFolder, fileName);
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
int unofferedAnimationLine(const LibraryState& library, const Stage& stage)
{
    QSet<QString> offered;
    if (stage.Character) {
        for (const QString& name : stage.Character->animationNames())
            offered.insert(name.toCaseFolded());
    }
    try {
        const EntryFile file =
            EntryFile::read(library.ProgramFolder, CommentsFile, CommentTable::MaxComments);
        const QStringList& lines = file.entries();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString rest = Characters::withoutFirst(lines.at(i));
            const qsizetype close = rest.indexOf(u'"');
            if (close < 0)
                return 0;
            const QString animation = Characters::left(rest.left(close), AnimationLimit);
            if (!offered.contains(animation.toCaseFolded()))
                return EntryFile::lineNumber(i);
        }
    } catch (const RuntimeError&) {
        // the file changed since the load: no line to name
    }
    return 0;
}

// What the DJ uses now that a load did not complete.
QString keptNotice(const LibraryState& library, const QString& fileName)
{
    if (fileName == CommentsFile)
        return library.Comments.CommentsLoaded
                   ? QStringLiteral("The comments loaded before are still in use.")
                   : QStringLiteral("The DJ uses no comments until the file loads: it announces "
                                    "each song by its title and artist.");
    return library.Triggers.TriggersLoaded
               ? QStringLiteral("The triggers loaded before are still in use.")
               : QStringLiteral("No triggers are in use until the file loads.");
}

// Why a load that raised no error still left the table marked as not loaded.
QString notLoadedMessage(const LibraryState& library, const QString& fileName)
{
    const QString path = TextFile::find(library.ProgramFolder, fileName);
    if (path.isEmpty())
        return QStringLiteral("There is no file %1 in %2.")
            .arg(fileName, QDir::toNativeSeparators(library.ProgramFolder));
    const QString shown = QDir::toNativeSeparators(path);
    try {
        const EntryFile file = EntryFile::read(library.ProgramFolder, fileName, 1);
        if (file.outcome() == EntryFile::Outcome::Refused)
            return QStringLiteral("The file %1 is not a Mixtalk file: it is shorter than %2 bytes, "
                                  "or its first line lacks \"by Quennick for Corvid Softworks\".")
                .arg(shown)
                .arg(EntryFile::MinimumBytes);
    } catch (const RuntimeError& error) {
        return error.description().trimmed();
    }
    return QStringLiteral("Reading %1 took too long, so it was not loaded.").arg(shown);
}

// Runs load, the loader of fileName into table, which raises RuntimeError and then keeps the
// table as it was. A file that is there but cannot be used keeps the table in use too, so that
// an edit gone wrong does not take the DJ's words away until it is put right; a file that is
// gone leaves the table as load left it, with nothing in use, as at a start without the file.
// Answers what happened when the file did not load, with what the DJ uses now.
template <typename Table, typename Load>
QString reload(LibraryState& library, const Stage& stage, const QString& fileName, Table& table,
               bool Table::*loaded, Load load)
{
    const Table before = table;
    try {
        load();
    } catch (const RuntimeError& error) {
        return LoadFailureMessage(library, stage, fileName, error);
    }
    if (table.*loaded)
        return {};
    const QString why = notLoadedMessage(library, fileName);
    if (!TextFile::find(library.ProgramFolder, fileName).isEmpty())
        table = before;
    return why + QStringLiteral("\n\n") + keptNotice(library, fileName);
}

} // namespace

QString EditComments(const LibraryState& library, Services& services)
{
    return edit(library, services, CommentsFile);
}

QString EditTriggers(const LibraryState& library, Services& services)
{
    return edit(library, services, TriggersFile);
}

QString ReloadComments(LibraryState& library, const Stage& stage, DjSettings& settings,
                       Services& services)
{
    return reload(library, stage, CommentsFile, library.Comments, &CommentTable::CommentsLoaded,
                  [&] {
                      LoadComments(library, stage, settings, services);
                      if (!library.Comments.CommentsLoaded &&
                          TextFile::find(library.ProgramFolder, CommentsFile).isEmpty())
                          UseNoComments(library, settings, services);
                  });
}

QString ReloadTriggers(LibraryState& library, const Stage& stage, Services& services)
{
    return reload(library, stage, TriggersFile, library.Triggers, &TriggerTable::TriggersLoaded,
                  [&] { LoadTriggers(library, services); });
}

QString LoadFailureMessage(const LibraryState& library, const Stage& stage, const QString& fileName,
                           const RuntimeError& error)
{
    const QString description = error.description().trimmed();
    const QString path = TextFile::find(library.ProgramFolder, fileName);
    QString message;
    if (!path.isEmpty() && description.contains(path)) {
        message = description; // the loader named the file, and the line where there is one
    } else {
        const QString shown = path.isEmpty() ? fileName : QDir::toNativeSeparators(path);
        const int line = fileName == CommentsFile ? unofferedAnimationLine(library, stage) : 0;
        message = line > 0
                      ? QStringLiteral("The file %1 cannot be used (line %2): %3")
                            .arg(shown)
                            .arg(line)
                            .arg(description)
                      : QStringLiteral("The file %1 cannot be used: %2").arg(shown, description);
    }
    return message + QStringLiteral("\n\n") + keptNotice(library, fileName);
}
