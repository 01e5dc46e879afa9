#include "ui/kit/charts/ChartTexts.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygonF>
#include <QWidget>
#include <algorithm>

TextDrawingChart::~TextDrawingChart() = default;

bool TextDrawingChart::mayOverlap(const ChartText&, const ChartText&) const
{
    return false;
}

namespace {

/// A paint engine that draws nothing and notes where each text would lie.
class ChartTextEngine final : public QPaintEngine
{
public:
    ChartTextEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }

    QList<ChartText> texts;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}

    void drawTextItem(const QPointF& at, const QTextItem& item) override
    {
        if (item.text().trimmed().isEmpty())
            return;
        const QRectF line(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        const QTransform toDevice = painter()->combinedTransform();
        QRectF box = toDevice.map(QPolygonF(line)).boundingRect();
        if (painter()->hasClipping())
            box &= toDevice.map(QPolygonF(painter()->clipBoundingRect())).boundingRect();
        if (box.width() <= 0 || box.height() <= 0)
            return; // clipped away: nothing of it shows
        texts.append(
            {item.text(), box, !qFuzzyIsNull(toDevice.m12()) || !qFuzzyIsNull(toDevice.m21()), item.font()});
    }
};

/// A device of the chart's size and dots per inch (so that its fonts come out
/// as large as on screen) that only notes texts.
class ChartTextDevice final : public QPaintDevice
{
public:
    ChartTextDevice(QSize size, int dpiX, int dpiY)
        : m_size(size)
        , m_dpiX(std::max(1, dpiX))
        , m_dpiY(std::max(1, dpiY))
    {
    }

    QPaintEngine* paintEngine() const override { return &m_engine; }
    [[nodiscard]] QList<ChartText> texts() const { return m_engine.texts; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmWidthMM: return int(m_size.width() * 25.4 / m_dpiX);
        case PdmHeightMM: return int(m_size.height() * 25.4 / m_dpiY);
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX: return m_dpiX;
        case PdmDpiY:
        case PdmPhysicalDpiY: return m_dpiY;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize m_size;
    int m_dpiX;
    int m_dpiY;
    mutable ChartTextEngine m_engine;
};

} // namespace

namespace ChartTexts {

QList<ChartText> drawnBy(QSize size, int dpiX, int dpiY, const std::function<void(QPainter&)>& paint)
{
    if (size.width() <= 0 || size.height() <= 0 || !paint)
        return {};
    ChartTextDevice device(size, dpiX, dpiY);
    QPainter painter(&device);
    paint(painter);
    painter.end();
    return device.texts();
}

QList<ChartText> of(const QWidget& chart, const TextDrawingChart& drawing)
{
    return drawnBy(chart.size(), chart.logicalDpiX(), chart.logicalDpiY(), [&](QPainter& painter) {
        painter.setFont(chart.font());
        drawing.paintWhole(painter);
    });
}

QList<std::pair<ChartText, ChartText>> overlapping(const QWidget& chart, const TextDrawingChart& drawing)
{
    const QList<ChartText> texts = of(chart, drawing);
    QList<std::pair<ChartText, ChartText>> found;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            const QRectF both = texts[i].box & texts[j].box;
            if (both.width() > 1 && both.height() > 1 && !drawing.mayOverlap(texts[i], texts[j]))
                found.append({texts[i], texts[j]});
        }
    }
    return found;
}

} // namespace ChartTexts
