// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stage/CharacterManifest.h"

#include "common/RuntimeError.h"

#include <QFile>

namespace {

[[noreturn]] void fail(const QString& path, int line, const QString& what)
{
    throw RuntimeError(ErrorNumber::BadFileFormat,
                       QStringLiteral("The character file %1 cannot be used (line %2): %3")
                           .arg(path)
                           .arg(line)
                           .arg(what));
}

qint16 size(const QString& path, int line, const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value <= 0 || value > 2000)
        fail(path, line,
             QStringLiteral("a size of 1 to 2000 pixels was expected, not \"%1\"").arg(text));
    return qint16(value);
}

} // namespace

CharacterManifest CharacterManifest::read(const QString& hostPath)
{
    QFile file(hostPath);
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(ErrorNumber::FileNotFound,
                           QStringLiteral("The character file %1 cannot be opened: %2")
                               .arg(hostPath, file.errorString()));
    CharacterManifest manifest;
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        const QString line = QString::fromUtf8(file.readLine(4096)).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue; // sections and lines the headless character does not need
        const QString key = line.left(equals).trimmed().toLower();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == u"name")
            manifest.name = value;
        else if (key == u"width")
            manifest.width = size(hostPath, lineNumber, value);
        else if (key == u"height")
            manifest.height = size(hostPath, lineNumber, value);
        else if (key == u"animation")
            manifest.animations.append(value.section(u' ', 0, 0));
    }
    if (manifest.width == 0 || manifest.height == 0)
        fail(hostPath, lineNumber, QStringLiteral("it gives no width and height"));
    return manifest;
}
