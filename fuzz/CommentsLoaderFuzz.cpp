// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
// Loads any bytes as comments.txt: the load completes within the table's limits, fails
// silently, or raises a RuntimeError; the table in use changes only when the load completes
// or runs out of time.
#include "common/RuntimeError.h"
#include "library/CommentsLoader.h"
#include "support/DjFixture.h"
#include "support/LibraryFiles.h"

#include <cstddef>
#include <cstdint>

namespace {

DjFixture& fixture()
{
    static DjFixture* f = [] {
        auto* made = new DjFixture;
        LibraryFiles::useProgramFolder(*made);
        LibraryFiles::giveCharacter(*made, LibraryFiles::defaultAnimations() +
                                               QStringList{QStringLiteral("Dance")});
        return made;
    }();
    return *f;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DjFixture& f = fixture();
    f.folder.write(QStringLiteral("program/comments.txt"),
                   QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const CommentTable before = f.shared.Comments;
    try {
        LoadComments(f.shared, f.shared, f.shared.Settings, f.services);
    } catch (const RuntimeError&) {
        const CommentTable& after = f.shared.Comments;
        if (after.CommentCount != before.CommentCount ||
            after.CommentsLoaded != before.CommentsLoaded)
            __builtin_trap(); // a failed load changed the table in use
        return 0;
    }
    const CommentTable& table = f.shared.Comments;
    if (table.CommentCount < 0 || table.CommentCount > CommentTable::MaxComments)
        __builtin_trap();
    if (!table.CommentsLoaded)
        return 0;
    const QStringList offered = f.shared.Character->animationNames();
    // limits in characters: at most twice as many UTF-16 units
    for (int i = 1; i <= table.CommentCount; ++i) {
        const QString& animation = table.CommentAnimation[size_t(i)];
        if (animation.size() > 60 || table.CommentText[size_t(i)].size() > 200 ||
            !offered.contains(animation, Qt::CaseInsensitive))
            __builtin_trap(); // over the limits, or an animation the character lacks
    }
    if (f.panel.text(Control::CommentCount) != QString::number(table.CommentCount) ||
        f.desktop.waitCursor)
        __builtin_trap();
    return 0;
}
