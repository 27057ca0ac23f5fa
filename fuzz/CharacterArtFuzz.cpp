// SPDX-FileCopyrightText: 2026 Corvid Softworks
// SPDX-License-Identifier: GPL-3.0-or-later
// Loads any character file with any art, as the stage does, and draws its first frame: the
// character is refused with a RuntimeError or drawn, and either comes quickly. Art that would
// take long to draw (a <use> of a <use> of ..., a million shapes from a few hundred bytes) must
// be refused before it is drawn. Two checks find the art that gets through: Qt's renderer,
// drawing the frame once more onto a device that counts, draws no more shapes than the loader
// counted before accepting the art; and the fuzzer's -timeout (the replay's time limit per
// input) catches whatever else is slow.
//
// Input: the character file, NUL, the art it names as "Fuzz.svg".
#include "FuzzApplication.h"
#include "FuzzInput.h"
#include "common/RuntimeError.h"
#include "platform/stage/CharacterFile.h"
#include "platform/stage/SvgCost.h"
#include "support/TempFolder.h"

#include <QGuiApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

namespace {

// Drawing costs grow with the shapes, which is what the art can multiply; the pixels are
// bounded by the format (2000 by 2000), and a smaller picture keeps the fuzzer fast.
constexpr int MaximumSide = 256;

// A paint device that draws nothing and counts the shapes it is asked to draw (text aside,
// whose runs follow its length, not references).
class ShapeCounter : public QPaintDevice
{
public:
    qint64 shapes() const { return m_engine.shapes; }
    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return MaximumSide;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    struct Engine : QPaintEngine
    {
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        Type type() const override { return User; }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++shapes; }
        void drawImage(const QRectF&, const QImage&, const QRectF&,
                       Qt::ImageConversionFlags) override
        {
            ++shapes;
        }
        void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { ++shapes; }
        void drawPath(const QPainterPath&) override { ++shapes; }
        void drawRects(const QRect*, int count) override { shapes += count; }
        void drawRects(const QRectF*, int count) override { shapes += count; }
        void drawLines(const QLine*, int count) override { shapes += count; }
        void drawLines(const QLineF*, int count) override { shapes += count; }
        void drawEllipse(const QRectF&) override { ++shapes; }
        void drawEllipse(const QRect&) override { ++shapes; }
        void drawPoints(const QPointF*, int count) override { shapes += count; }
        void drawPoints(const QPoint*, int count) override { shapes += count; }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++shapes; }
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override { ++shapes; }
        void drawTextItem(const QPointF&, const QTextItem&) override {}

        qint64 shapes = 0;
    };
    mutable Engine m_engine;
};

const CharacterFrame* firstFrame(const CharacterManifest& manifest)
{
    if (const CharacterAnimation* rest = manifest.animation(manifest.rest);
        rest && !rest->frames.isEmpty())
        return &rest->frames.first();
    return manifest.speaking.isEmpty() ? nullptr : &manifest.speaking.first();
}

// the shapes Qt draws for the frame, set against what the loader counted for it
void checkShapesDrawn(const QByteArray& art, const CharacterFrame& frame)
{
    const std::optional<SvgCost> cost = SvgCost::measure(art);
    QSvgRenderer renderer(art);
    if (!cost || !renderer.isValid())
        __builtin_trap(); // the loader accepted what it cannot measure
    for (const QString& element : frame.elements) {
        ShapeCounter counter;
        QPainter painter(&counter);
        renderer.render(&painter, element, QRectF(0, 0, MaximumSide, MaximumSide));
        painter.end();
        // every element counts as one shape, groups and uses included; a shape may be drawn
        // as its fill and its outline
        if (counter.shapes() > 2 * cost->of(element))
            __builtin_trap(); // the art draws more than the loader counted
    }
}

void ignoreMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    keepApplication<QGuiApplication>();
    // Qt's SVG renderer warns of every broken link on standard error: noise here
    qInstallMessageHandler(ignoreMessage);
    static TempFolder* folder = new TempFolder;

    const QList<QByteArray> fields = FuzzInput::fields(data, size, 2);
    const QString path = folder->write(QStringLiteral("Fuzz.acs"), fields[0]);
    folder->write(QStringLiteral("Fuzz.svg"), fields[1]);
    std::shared_ptr<const CharacterFile> character;
    try {
        character = CharacterFile::load(path);
    } catch (const RuntimeError&) {
        return 0;
    }
    const CharacterManifest& manifest = character->manifest();
    if (const CharacterFrame* frame = firstFrame(manifest)) {
        const QSize size(std::min<int>(manifest.width, MaximumSide),
                         std::min<int>(manifest.height, MaximumSide));
        if (character->render(frame->elements, size).size() != size)
            __builtin_trap();
        checkShapesDrawn(fields[1], *frame);
    }
    return 0;
}
