// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/stage/CharacterManifest.h"

#include <QImage>
#include <QSize>
#include <memory>

class QSvgRenderer;

// A character ready to be drawn: its manifest and its art, with every frame the manifest
// names found in the art.
class CharacterFile
{
public:
    // Raises RuntimeError naming the file (and the line) when the character file or its art
    // cannot be used.
    static std::shared_ptr<const CharacterFile> load(const QString& hostPath);
    ~CharacterFile();

    const CharacterManifest& manifest() const { return m_manifest; }
    const QString& path() const { return m_path; }

    // The elements drawn in order, as placed in the art, scaled to size; transparent around.
    QImage render(const QStringList& elements, QSize size) const;

private:
    CharacterFile() = default;

    QString m_path;
    CharacterManifest m_manifest;
    std::unique_ptr<QSvgRenderer> m_art;
};
