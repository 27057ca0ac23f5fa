// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/windir/WindowsTree.h"

#include "platform/paths/ProgramFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

namespace {

// Avoids a doubled separator when folder is the root, e.g. "/" and "etc" give "/etc".
QString joinPath(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// The entry of folder whose name equals name without regard to case; of several, the first
// in code order, so the answer does not depend on the order the file system lists them in.
QString foldedEntry(const QString& folder, const QString& name)
{
    // Hidden and system entries are searched too, so a dot file can answer a case-folded look-up.
    QString found;
    QDirIterator entries(folder,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        const QString entry = entries.fileName();
        // An entry whose QFileInfo does not exist, such as a link to nothing, is skipped; among
        // matches the smallest by code-unit order wins, e.g. "SYSTEM" over "System".
        if (entry.compare(name, Qt::CaseInsensitive) == 0 && (found.isEmpty() || entry < found) &&
            entries.fileInfo().exists())
            found = entry;
    }
    return found;
}

// Greedy match that backs up only to the last "*": for "abcd" and "a*d", after the star "d" fails
// against "b" and "c", resume moves t to 2 and then 3, where "d" matches and the pattern ends.
// Comparing UCS-4 code points makes "?" take one whole character, even one outside the basic
// plane.
bool wildcardMatch(const QList<uint>& text, const QList<uint>& pattern)
{
    qsizetype t = 0;
    qsizetype p = 0;
    qsizetype star = -1; // position of the last "*" seen in pattern
    qsizetype resume = 0;
    // An empty pattern matches only empty text; empty text matches a pattern of stars only.
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == text[t])) {
            ++t;
            ++p;
        } else if (star >= 0) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest of the text.
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace

// A relative root is made absolute against the current directory once, at construction.
WindowsTree::WindowsTree(QString rootHostPath)
    : m_root(QDir::cleanPath(QDir(rootHostPath).absolutePath()))
{}

QString WindowsTree::defaultRoot()
{
    // A variable that is set but empty falls back to the installed data.
    const QString fromEnvironment = qEnvironmentVariable("MIXTALK_WINDOWS");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return ProgramFolders::installedDataDir() + QStringLiteral("/windows");
}

QString WindowsTree::windowsDirectory() const
{
    return m_root;
}

bool WindowsTree::fileExists(const QString& path) const
{
    const QString hostPath = resolve(path);
    return !hostPath.isEmpty() && QFileInfo(hostPath).isFile();
}

QString WindowsTree::resolve(const QString& path) const
{
    // The empty string is the "not found" answer that fileExists and list test for; a path holding
    // a null character gets it too.
    if (path.isEmpty() || path.contains(QChar(u'\0')))
        return {};
    QString normal = path;
    normal.replace(u'\\', u'/');
    const QStringList names = normal.split(u'/', Qt::SkipEmptyParts);
    // Relative paths resolve against the process's current directory, not m_root; e.g.
    // "\\foo\\\\bar" becomes "/foo//bar", names [foo, bar], start "/".
    const QString start = normal.startsWith(u'/') ? QStringLiteral("/") : QDir::currentPath();
    // A path of separators only, such as "\\\\", names the root itself.
    if (names.isEmpty())
        return start;

    // the path as written is the usual case and costs one look-up
    const QString asWritten = joinPath(start, names.join(u'/'));
    if (QFileInfo::exists(asWritten))
        return asWritten;

    QString current = start;
    // Walks name by name, keeping the exact name where it exists and otherwise the case-folded
    // match, e.g. "/Windows/System.ini" reaches a host "/windows/system.ini".
    for (const QString& name : names) {
        const QString exact = joinPath(current, name);
        if (QFileInfo::exists(exact)) {
            current = exact;
            continue;
        }
        const QString entry = foldedEntry(current, name);
        // One missing name makes the whole path missing.
        if (entry.isEmpty())
            return {};
        current = joinPath(current, entry);
    }
    return current;
}

QStringList WindowsTree::list(const QString& folder, const QString& pattern) const
{
    const QString hostFolder = resolve(folder);
    if (hostFolder.isEmpty() || !QFileInfo(hostFolder).isDir())
        return {};
    QStringList names;
    // QDir::Files without QDir::Hidden leaves out dot files and subfolders.
    QDirIterator entries(hostFolder, QDir::Files);
    while (entries.hasNext()) {
        entries.next();
        if (matchesPattern(entries.fileName(), pattern))
            names.append(entries.fileName());
    }
    // Orders without regard to case and breaks ties by code order, so "A.txt" comes before "a.txt"
    // whatever order the host lists them in.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

bool WindowsTree::matchesPattern(const QString& name, const QString& pattern)
{
    // Both name and pattern are case-folded, so matching compares folded code points.
    const QList<uint> text = name.toCaseFolded().toUcs4();
    if (wildcardMatch(text, pattern.toCaseFolded().toUcs4()))
        return true;
    // e.g. "*.*" against "readme": the first match fails for want of a dot, and the chopped
    // pattern "*" matches; a name holding a dot gets no second try.
    return pattern.endsWith(QStringLiteral(".*")) && !name.contains(u'.') &&
           wildcardMatch(text, pattern.chopped(2).toCaseFolded().toUcs4());
}
