// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/registry/HiveFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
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

// The system's reason for a failure of file, which says more than the file's own words
// ("Existing file ... is not writable", or none at all for a short write); those words when
// the system gave none.
QString reasonFor(const QSaveFile& file, int error)
{
    return error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : file.errorString();
}

// the system's reason for the failure; empty when the file was written
QString writeAtomically(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return reasonFor(file, errno);
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush())
        return reasonFor(file, errno);
    // the data must be on the disk before the rename makes it the file
    if (::fsync(file.handle()) != 0 && errno != EINVAL && errno != ENOTSUP)
        return reasonFor(file, errno);
    errno = 0;
    if (!file.commit())
        return reasonFor(file, errno);
    return {};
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
    beginBatch();
    refresh();
    m_held.append({keyPath, name, value});
    if (!m_unreadable && m_document.setValue(keyPath, name, value))
        m_changed = true;
    endBatch(); // a write of its own fails silently
}

void HiveFile::beginBatch()
{
    ++m_batchDepth;
}

QString HiveFile::endBatch()
{
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return {};
    // a file changed on disk meanwhile is read again, with the held values laid over it
    refresh();
    QString failure;
    if (m_unreadable && !m_held.isEmpty())
        failure = QStringLiteral("%1 cannot be read (%2), so it is left as it is")
                      .arg(QFileInfo(m_filePath).fileName(), m_readFailure);
    else if (m_changed) // an unchanged file stays as the user wrote it
        failure = save();
    // what did not reach the disk must not be read back
    if (!failure.isEmpty())
        m_loaded = false;
    m_held.clear();
    m_changed = false;
    return failure;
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
        applyHeldValues();
        return;
    }
    QFile file(m_filePath);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (!file.isOpen() || file.error() != QFileDevice::NoError) {
        m_unreadable = true;
        m_readFailure = file.errorString();
        forgetContent();
        return;
    }
    if (compare && bytes == m_bytes)
        return; // m_document is that text with the held values
    m_document = HiveDocument::parse(m_rootName, bytes);
    m_bytes = bytes;
    m_damagedLine = m_document.firstUnreadableLine();
    applyHeldValues();
}

void HiveFile::forgetContent() const
{
    m_document = HiveDocument(m_rootName);
    m_bytes.clear();
    m_damagedLine = 0;
    m_changed = false;
}

void HiveFile::applyHeldValues() const
{
    m_changed = false;
    for (const HeldValue& held : m_held) {
        if (m_document.setValue(held.keyPath, held.name, held.value))
            m_changed = true;
    }
}

QString HiveFile::save()
{
    const QString folder = QFileInfo(m_filePath).absolutePath();
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
    if (error)
        return QString::fromLocal8Bit(error.message());
    if (m_damagedLine > 0) {
        if (const QString failure = keepDamagedOriginal(); !failure.isEmpty())
            return failure;
    }
    const QByteArray bytes = m_document.render();
    if (const QString failure = writeAtomically(m_filePath, bytes); !failure.isEmpty())
        return failure;
    syncFolder(folder);
    m_damagedLine = 0;
    m_bytes = bytes;
    m_stamp = stampOf(m_filePath);
    m_racy = isRacy(m_stamp);
    return {};
}

QString HiveFile::keepDamagedOriginal() const
{
    const QString first = m_filePath + QStringLiteral(".bad");
    for (int n = 0; n < MaxDamagedCopies; ++n) {
        const QString candidate = n == 0 ? first : first + u'.' + QString::number(n);
        if (!pathTaken(candidate)) {
            if (const QString failure = writeAtomically(candidate, m_bytes); !failure.isEmpty())
                return failure;
            qWarning("mixtalk: line %lld of %s could not be read; the file as it was is kept as %s",
                     qlonglong(m_damagedLine), qPrintable(m_filePath), qPrintable(candidate));
            return {};
        }
    }
    return QStringLiteral("%1 copies of the damaged file are kept beside it already")
        .arg(MaxDamagedCopies);
}
