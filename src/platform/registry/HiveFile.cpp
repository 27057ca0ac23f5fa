// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/registry/HiveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// .bad, .bad.1, ... up to this many copies are kept beside a hive
constexpr int MaxDamagedCopies = 1000;

// closes the descriptor it holds
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// makes a rename in the folder survive a power loss
void syncFolder(const QString& folder)
{
    const FileDescriptor fd(
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0)
        ::fsync(fd.get());
}

bool pathTaken(const QString& path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool writeAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size() || !file.flush())
        return false;
    // the data must be on the disk before the rename makes it the file
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != ENOTSUP)
        return false;
    return file.commit();
}

} // namespace

HiveFile::HiveFile(QString filePath, QString rootName)
    : m_filePath(std::move(filePath)), m_rootName(std::move(rootName)), m_document(m_rootName)
{}

std::optional<RegistryValue> HiveFile::value(const QString& keyPath, const QString& name) const
{
    refresh();
    return m_document.value(keyPath, name);
}

void HiveFile::setValue(const QString& keyPath, const QString& name, const RegistryValue& value)
{
    refresh();
    if (m_unreadable)
        return;
    if (!m_document.setValue(keyPath, name, value))
        return; // an unchanged file stays as the user wrote it
    // what did not reach the disk must not be read back
    if (!save())
        m_loaded = false;
}

QList<HiveFile::ValueName> HiveFile::valueNames() const
{
    refresh();
    return m_document.valueNames();
}

HiveFile::Stamp HiveFile::stampOf(const QString& path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {true,
            quint64(info.st_dev),
            quint64(info.st_ino),
            qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
            qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec};
}

// File times are coarse: a change within the same tick as the last one can leave the stamp
// as it was, so a file changed this recently is compared by its content.
bool HiveFile::isRacy(const Stamp& stamp)
{
    constexpr qint64 Window = 2'000'000'000; // nanoseconds
    if (!stamp.exists)
        return false;
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    const qint64 nowNs = qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    return std::max(stamp.modified, stamp.changed) > nowNs - Window;
}

void HiveFile::refresh() const
{
    const Stamp now = stampOf(m_filePath);
    if (m_loaded && now == m_stamp && !m_racy)
        return;
    const bool compare = m_loaded && !m_unreadable;
    m_loaded = true;
    m_stamp = now;
    m_racy = isRacy(now);
    m_unreadable = false;
    if (!now.exists) {
        forgetContent();
        return;
    }
    QFile file(m_filePath);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        m_unreadable = true;
        forgetContent();
        return;
    }
    if (compare && bytes == m_bytes)
        return;
    m_document = HiveDocument::parse(m_rootName, bytes);
    m_bytes = bytes;
    m_damagedLine = m_document.firstUnreadableLine();
}

void HiveFile::forgetContent() const
{
    m_document = HiveDocument(m_rootName);
    m_bytes.clear();
    m_damagedLine = 0;
}

bool HiveFile::save()
{
    const QString folder = QFileInfo(m_filePath).absolutePath();
    if (!QDir().mkpath(folder))
        return false;
    if (m_damagedLine > 0 && !keepDamagedOriginal())
        return false;
    const QByteArray bytes = m_document.render();
    if (!writeAtomically(m_filePath, bytes))
        return false;
    syncFolder(folder);
    m_damagedLine = 0;
    m_bytes = bytes;
    m_stamp = stampOf(m_filePath);
    m_racy = isRacy(m_stamp);
    return true;
}

bool HiveFile::keepDamagedOriginal() const
{
    const QString first = m_filePath + QStringLiteral(".bad");
    for (int n = 0; n < MaxDamagedCopies; ++n) {
        const QString candidate = n == 0 ? first : first + u'.' + QString::number(n);
        if (!pathTaken(candidate)) {
            if (!writeAtomically(candidate, m_bytes))
                return false;
            qWarning("mixtalk: line %lld of %s could not be read; the file as it was is kept as %s",
                     qlonglong(m_damagedLine), qPrintable(m_filePath), qPrintable(candidate));
            return true;
        }
    }
    return false;
}
