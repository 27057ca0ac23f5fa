// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/RestrictedFolder.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// the size of the file system that stands in for a full disk
constexpr const char* FullFolderOptions = "size=64k,mode=0755";

// write may take fewer bytes than asked, so this loops until all are written. It returns false on
// an error or on a write of nothing.
bool writeWhole(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

} // namespace

RestrictedFolder::RestrictedFolder(const QString& folder, Kind kind)
    : m_folder(folder), m_kind(kind), m_path(QFile::encodeName(folder)),
      m_fillerPath(QFile::encodeName(QDir(folder).filePath(QStringLiteral(".filler"))))
{
    // Only a full folder needs its files copied. The tmpfs mounted over the folder hides them, so
    // their contents are read here, in the parent, and written back after the mount.
    if (kind != Kind::Full)
        return;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            m_files.append({QFile::encodeName(file.fileName()), file.readAll()});
    }
}

bool RestrictedFolder::applyInPrivateNamespace() const
{
    // Gives this process a mount namespace of its own and makes every mount private, so the mounts
    // below do not spread back to the host's namespace.
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return false;
    const char* path = m_path.constData();
    // A bind mount cannot be made read-only when it is created. The folder is therefore bound onto
    // itself and then remounted read-only.
    if (m_kind == Kind::ReadOnly)
        return ::mount(path, path, nullptr, MS_BIND, nullptr) == 0 &&
               ::mount(nullptr, path, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    if (::mount("tmpfs", path, "tmpfs", 0, FullFolderOptions) != 0)
        return false;
    for (const File& file : m_files) {
        const int fd =
            ::open(file.path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool copied = fd >= 0 && writeWhole(fd, file.bytes.constData(), file.bytes.size());
        if (fd >= 0)
            ::close(fd);
        if (!copied)
            return false;
    }
    // Filling comes last, after the files are back, so they exist and only new writes find no
    // space.
    return fill();
}

// Takes the space left with a file that has no name and stays open, without O_CLOEXEC, so
// that a program started afterwards holds it as well.
bool RestrictedFolder::fill() const
{
    // O_EXCL fails if a file of that name already exists. Unlinking the file at once means its
    // space stays taken only while some process holds the descriptor.
    const int fd = ::open(m_fillerPath.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0 || ::unlink(m_fillerPath.constData()) != 0)
        return false;
    static const char zeros[4096] = {};
    // Writes until the file system refuses; on this small tmpfs that means the disk is full.
    while (::write(fd, zeros, sizeof zeros) > 0) {
    }
    return true;
}

RestrictedRun withRestrictedFolder(const QString& folder, RestrictedFolder::Kind kind,
                                   const std::function<bool()>& check)
{
    // Without root there is no mount namespace. A read-only folder is imitated by removing the
    // write permission around check(), and a full folder cannot be made at all.
    if (::geteuid() != 0) {
        if (kind == RestrictedFolder::Kind::Full)
            return RestrictedRun::Unavailable;
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const bool held = check();
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner);
        return held ? RestrictedRun::Held : RestrictedRun::Failed;
    }
    const RestrictedFolder restricted(folder, kind);
    // check() runs in the child, so the namespace and its mounts end with it, and anything check()
    // changes in memory never reaches the test's process.
    const pid_t child = ::fork();
    if (child == 0) {
        // Exit code 2 marks a namespace that could not be set up and maps to Unavailable below;
        // codes 0 and 1 carry check()'s result.
        if (!restricted.applyInPrivateNamespace())
            ::_exit(2);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    // A child killed by a signal, or one that could not be forked or waited for, counts as failed.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return RestrictedRun::Failed;
    switch (WEXITSTATUS(status)) {
    case 0:
        return RestrictedRun::Held;
    case 2:
        return RestrictedRun::Unavailable;
    default:
        return RestrictedRun::Failed;
    }
}
