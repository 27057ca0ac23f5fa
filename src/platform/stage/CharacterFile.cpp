// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/stage/CharacterFile.h"

#include "common/RuntimeError.h"
#include "platform/stage/SvgCost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// 8 << 20 bytes is 8 MiB.
constexpr qint64 MaximumArtSize = 8 << 20;
// The shipped characters draw about 5,500 shapes in all and under a hundred in a frame.
constexpr qint64 MaximumShapes = 100'000;
// The sum of the shape costs of a frame's elements, checked for each frame separately.
constexpr qint64 MaximumFrameShapes = 2'000;

// The message names the character file and the manifest line, so an art problem points at the line
// that named the art or the frame.
[[noreturn]] void fail(const QString& path, int line, const QString& what)
{
    throw RuntimeError(ErrorNumber::BadFileFormat,
                       QStringLiteral("The character file %1 cannot be used (line %2): %3")
                           .arg(path)
                           .arg(line)
                           .arg(what));
}

// the art as named, else a file of that name in another letter case
QString findArt(const QString& characterPath, const QString& art)
{
    // The art is looked up beside the character file: "/chars/bob.chr" with art "Bob.svg" looks
    // for "/chars/Bob.svg" first.
    const QFileInfo exact(QFileInfo(characterPath).dir(), art);
    if (exact.isFile())
        return exact.filePath();
    const QDir folder = exact.dir();
    // The first name in the listing's name order that matches without regard to case is taken.
    const QStringList files = folder.entryList(QDir::Files, QDir::Name);
    for (const QString& name : files)
        if (name.compare(exact.fileName(), Qt::CaseInsensitive) == 0)
            return folder.filePath(name);
    // An empty result makes load() report the art as unopenable.
    return QString();
}

} // namespace

CharacterFile::~CharacterFile() = default;

// The order of checks is: the manifest (whose own errors are thrown first), the art's size, its
// shape cost, whether the SVG parses, then every named frame. m_art is set only after all of these
// pass, so a returned character always has a renderer.
std::shared_ptr<const CharacterFile> CharacterFile::load(const QString& hostPath)
{
    std::shared_ptr<CharacterFile> character(new CharacterFile);
    character->m_path = hostPath;
    character->m_manifest = CharacterManifest::read(hostPath);
    const CharacterManifest& manifest = character->m_manifest;

    const QString artPath = findArt(hostPath, manifest.art);
    QFile artFile(artPath);
    if (artPath.isEmpty() || !artFile.open(QIODevice::ReadOnly))
        fail(hostPath, manifest.artLine,
             QStringLiteral("its art file %1 cannot be opened").arg(manifest.art));
    // The size is checked before reading, and read() still takes at most MaximumArtSize bytes.
    if (artFile.size() > MaximumArtSize)
        fail(hostPath, manifest.artLine,
             QStringLiteral("its art file %1 is too large").arg(manifest.art));
    const QByteArray artBytes = artFile.read(MaximumArtSize);
    // The shapes are counted on the raw bytes before QSvgRenderer parses them. No result means an
    // element refers to itself.
    const std::optional<SvgCost> cost = SvgCost::measure(artBytes);
    if (!cost)
        fail(hostPath, manifest.artLine,
             QStringLiteral("its art file %1 has an element that uses itself").arg(manifest.art));
    if (cost->total() > MaximumShapes)
        fail(hostPath, manifest.artLine,
             QStringLiteral("its art file %1 would draw more than %2 shapes, far more than a "
                            "character needs")
                 .arg(manifest.art)
                 .arg(MaximumShapes));
    auto art = std::make_unique<QSvgRenderer>();
    // An empty viewBox is refused because render() divides by its width and height.
    if (!art->load(artBytes) || art->viewBoxF().isEmpty())
        fail(hostPath, manifest.artLine,
             QStringLiteral("its art file %1 is not a readable SVG image").arg(manifest.art));

    // Fails on the first element the art lacks; otherwise sums the cost of each element. For
    // example, "mouth+eyes" costing 30 and 40 shapes gives 70, well under 2,000.
    const auto check = [&](const CharacterFrame& frame) {
        qint64 shapes = 0;
        for (const QString& element : frame.elements) {
            if (!art->elementExists(element))
                fail(hostPath, frame.line,
                     QStringLiteral("the frame \"%1\" is not in the art file %2")
                         .arg(element, manifest.art));
            shapes += cost->of(element);
        }
        // every frame is drawn on the window's thread as the character moves
        if (shapes > MaximumFrameShapes)
            fail(hostPath, frame.line,
                 QStringLiteral("the frame \"%1\" would draw more than %2 shapes")
                     .arg(frame.elements.join(u' '))
                     .arg(MaximumFrameShapes));
    };
    // Mouth shapes carry no time but are checked like any other frame.
    for (const CharacterFrame& frame : manifest.speaking)
        check(frame);
    for (const CharacterAnimation& animation : manifest.animations) {
        for (const CharacterFrame& frame : animation.frames)
            check(frame);
        for (const CharacterFrame& frame : animation.returnFrames)
            check(frame);
    }
    character->m_art = std::move(art);
    return character;
}

QImage CharacterFile::render(const QStringList& elements, QSize size) const
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // Filled first, so an empty size still returns a transparent image without painting.
    image.fill(Qt::transparent);
    if (size.isEmpty())
        return image;
    QPainter painter(&image);
    const QRectF box = m_art->viewBoxF();
    // These factors map viewBox units to pixels: a viewBox 200 units wide drawn 100 pixels wide
    // gives sx = 0.5.
    const qreal sx = size.width() / box.width();
    const qreal sy = size.height() / box.height();
    for (const QString& element : elements) {
        // The element's bounds are taken through its own transform, so it lands where the art
        // places it. Elements with no area are skipped.
        const QRectF bounds =
            m_art->transformForElement(element).mapRect(m_art->boundsOnElement(element));
        if (bounds.width() <= 0 || bounds.height() <= 0)
            continue;
        // The viewBox origin is subtracted before scaling: bounds x = 50, box x = 10 and sx = 0.5
        // give x = 20 pixels.
        m_art->render(&painter, element,
                      QRectF((bounds.x() - box.x()) * sx, (bounds.y() - box.y()) * sy,
                             bounds.width() * sx, bounds.height() * sy));
    }
    return image;
}
