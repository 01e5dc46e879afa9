/*
 * Turns a ScanChartInput into three cached pixmaps and a hover box above them. setInput compares
 * the new input with the held one once per layer and raises dirty flags, and invalidate raises
 * them all. paintEvent spends the flags: it redraws the layers that need it through
 * ScanChartPainter, then copies the three in order. The sweep is drawn last because the traces'
 * legend has to know where the other texts stand, which m_taken carries from one paint to the
 * next. The hover box keeps its own state, so pointer moves raise no flag.
 */
#include "ui/frequency/scans/ScanChart.h"
#include "ui/kit/scale/KitLook.h"

#include "coordination/rules/RegionRules.h"
#include "platform/UserDefaults.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"

#include <QEvent>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool sameBackground(const ScanChartInput& a, const ScanChartInput& b)
{
    // These are the fields the background layer draws from. A field that the layer starts to use
    // must be added here too, or a change of it leaves the old pixmap on screen.
    return a.minMHz == b.minMHz && a.maxMHz == b.maxMHz && a.refLevel == b.refLevel && a.zones == b.zones &&
           a.otherBands == b.otherBands && a.excluded == b.excluded && a.ownSignals == b.ownSignals &&
           a.manualExcluded == b.manualExcluded && a.forbiddenBands == b.forbiddenBands &&
           a.licenceBands == b.licenceBands;
}

bool sameMarks(const ScanChartInput& a, const ScanChartInput& b)
{
    // The zones count for the marks as well: a channel that breaks its licence is hatched where it
    // lies outside them. The reference level moves the threshold line.
    return a.minMHz == b.minMHz && a.maxMHz == b.maxMHz && a.refLevel == b.refLevel && a.zones == b.zones &&
           a.carriers == b.carriers && a.imdProducts == b.imdProducts && a.thresholdDBm == b.thresholdDBm &&
           a.rfChannels == b.rfChannels && a.previews == b.previews && a.conflicts == b.conflicts;
}

bool sameSweep(const ScanChartInput& a, const ScanChartInput& b)
{
    // The range and reference level stand in all three comparisons because they place everything
    // on the plot. A new timestamp alone repaints this layer and no other.
    return a.minMHz == b.minMHz && a.maxMHz == b.maxMHz && a.refLevel == b.refLevel && a.result == b.result &&
           a.peakHold == b.peakHold && a.timestamp == b.timestamp && a.traces == b.traces &&
           a.traceLegend == b.traceLegend;
}

/// Whether the font (with the fallbacks Qt finds) has a glyph for every character.
bool hasGlyphs(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    // Glyph runs exist only for lines that have been laid out, so one line is made although
    // nothing is drawn.
    layout.beginLayout();
    (void)layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (const quint32 glyph : run.glyphIndexes()) {
            // Glyph index 0 is the font's "missing" glyph. A text without any runs passes as
            // drawable.
            if (glyph == 0)
                return false;
        }
    }
    return true;
}

QColor hoverAlpha(QColor c, double a)
{
    c.setAlphaF(float(a));
    return c;
}

} // namespace

QFont ScanChart::readoutFont(const QWidget* widget)
{
    return KitText::steadyDigits(UIScale::textFont(widget, UIScale::kCaption));
}

ScanReadoutLine ScanChart::readoutLine(const QString& line, const QFont& font)
{
    ScanReadoutLine out{line, std::nullopt, QString(), QColor()};
    // No blank gives -1 and a leading blank 0; both leave the line as it is. "RF 1" has its blank
    // at 2 but begins with a letter, so it stays whole too, while the first half of a surrogate
    // pair lies above 0x2000 and goes on to the glyph test.
    const qsizetype space = line.indexOf(QLatin1Char(' '));
    // A mark is one symbol (two UTF-16 units beyond the basic plane, and
    // perhaps a variation selector) before the first blank.
    if (space <= 0 || space > 3 || line.at(0).isLetterOrNumber() || line.at(0).unicode() < 0x2000)
        return out;
    const QString mark = line.left(space);
    if (hasGlyphs(mark, font))
        return out;
    // From here the mark is out of the text. "🟨 needs a licence" has its blank at 2, so the text
    // becomes "needs a licence" with a yellow swatch; a mark matched by none of the cases below
    // leaves just the text.
    out.text = line.mid(space + 1);
    const char32_t code = mark.toUcs4().value(0);
    if (code == U'\U0001F7E8')
        out.swatch = KitColors::yellow();
    else if (code == U'\U0001F7E5')
        out.swatch = KitColors::red();
    else if (code == U'\u26D4') {
        out.symbol = QStringLiteral("xmark.octagon.fill");
        out.symbolColor = KitColors::red();
    } else if (code == U'\U0001F512') {
        out.symbol = QStringLiteral("lock.fill");
        // An invalid colour makes ScanChartHover::paintEvent draw the symbol in the tooltip's text
        // colour.
        out.symbolColor = QColor();
    }
    return out;
}

/// The hover read-out over the chart, by the pointer: 14 points right of
/// it (at most 320 from the right edge) and 40 above (at least 4 from the
/// top). It takes no input, so the chart under it keeps the pointer.
class ScanChartHover : public QWidget
{
public:
    explicit ScanChartHover(ScanChart* chart)
        : QWidget(chart)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

    void set(std::optional<QPointF> at, const QString& text)
    {
        if (at == m_at && text == m_text)
            return;
        m_at = at;
        m_text = text;
        // The overlay is see-through, so Qt has the chart paint beneath it as well; with no flag
        // raised that costs three pixmap copies.
        update();
    }
    [[nodiscard]] const QString& text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_at || m_text.isEmpty())
            return;
        QPainter p(this);
        const double s = UIScale::factorFor(this);
        p.setFont(ScanChart::readoutFont(this));
        const QFontMetricsF fm(p.font());
        QList<ScanReadoutLine> lines;
        for (const QString& l : m_text.split(QLatin1Char('\n')))
            lines.append(ScanChart::readoutLine(l, p.font()));
        // A mark drawn in place of a glyph: a square of the text's height and a blank.
        const double markWidth = fm.height() * 0.8 + fm.horizontalAdvance(QLatin1Char(' '));
        const auto marked = [](const ScanReadoutLine& l) { return l.swatch || !l.symbol.isEmpty(); };
        double w = 0;
        for (const ScanReadoutLine& l : std::as_const(lines))
            w = std::max(w, fm.horizontalAdvance(l.text) + (marked(l) ? markWidth : 0));
        // Six points of margin on each side; the cells below start at the same six points.
        const QSizeF box(w + 12 * s, double(lines.size()) * fm.height() + 12 * s);
        // At scale 1 on a chart 800 wide, a pointer at x 600 gives min(614, 480) = 480. On a chart
        // narrower than 320 points the limit is 0, so the box starts at the left edge instead of
        // outside it.
        const double x = std::min(m_at->x() + 14 * s, std::max(0.0, width() - 320 * s));
        const double y = std::max(4 * s, m_at->y() - 40 * s);
        const QRectF rect(QPointF(x, y), box);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(palette().color(QPalette::Mid), 1));
        p.setBrush(hoverAlpha(palette().color(QPalette::ToolTipBase), 0.95));
        p.drawRoundedRect(rect, 6 * s, 6 * s);
        const QColor ink = palette().color(QPalette::ToolTipText);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const ScanReadoutLine& l = lines[i];
            QRectF cell(rect.left() + 6 * s, rect.top() + 6 * s + double(i) * fm.height(), w, fm.height());
            if (marked(l)) {
                const double side = fm.height() * 0.8;
                const QRectF square(cell.left(), cell.center().y() - side / 2, side, side);
                if (l.swatch) {
                    p.setPen(Qt::NoPen);
                    p.setBrush(*l.swatch);
                    p.drawRoundedRect(square.adjusted(side * 0.1, side * 0.1, -side * 0.1, -side * 0.1),
                                      side * 0.15, side * 0.15);
                } else {
                    const int px = int(std::lround(side));
                    p.drawPixmap(square.topLeft(),
                                 SymbolGlyph::icon(l.symbol, l.symbolColor.isValid() ? l.symbolColor : ink,
                                                   px, devicePixelRatioF())
                                     .pixmap(px, px));
                }
                // The text moves right by the same width that was added when the box was measured,
                // so a marked line still fits.
                cell.setLeft(cell.left() + markWidth);
            }
            p.setPen(ink);
            p.drawText(cell, Qt::AlignLeft | Qt::AlignVCenter, l.text);
        }
    }

private:
    std::optional<QPointF> m_at;
    QString m_text;
};

ScanChart::ScanChart(QWidget* parent)
    : QWidget(parent)
    , m_hover(new ScanChartHover(this))
{
    // Qt no longer clears the widget before paintEvent, so the layers must cover every pixel. The
    // background layer does so by filling the whole size with the window colour first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, move events come only while a button is held, and the read-out could not
    // follow a free pointer.
    setMouseTracking(true);
    // The raster follows the chosen country and the labels the language.
    connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this](const QString& key) {
        if (key == QLatin1String(RegionRules::kKey) || key == QLatin1String("language"))
            invalidate();
    });
}

ScanChartGeometry ScanChart::geometry() const
{
    // The arguments match those ScanChartPainter::paint uses, so xOf and mhzAt agree with what the
    // layers show.
    return ScanChartGeometry::of(width(), height(), UIScale::factorFor(this), m_input.minMHz, m_input.maxMHz,
                                 m_input.refLevel);
}

void ScanChart::setInput(const ScanChartInput& input)
{
    // The comparisons must run before m_input is replaced. An input that differs only in a field
    // none of the three compares is dropped here without being stored.
    const bool background = !sameBackground(input, m_input);
    const bool marks = !sameMarks(input, m_input);
    const bool sweep = !sameSweep(input, m_input);
    if (!background && !marks && !sweep)
        return;
    m_input = input;
    // Flags are added to, never cleared here: if one input changes the marks and a second only the
    // sweep before Qt paints, both layers are still redrawn.
    m_backgroundDirty = m_backgroundDirty || background;
    m_marksDirty = m_marksDirty || marks;
    m_sweepDirty = m_sweepDirty || sweep;
    update();
}

void ScanChart::setHover(std::optional<QPointF> at, const QString& text)
{
    m_hover->set(at, text);
}

const QString& ScanChart::hoverText() const
{
    return m_hover->text();
}

QList<ScanPoint> ScanChart::reduced(const QList<ScanPoint>& points, double lowMHz, double highMHz,
                                    int columns)
{
    columns = std::max(1, columns);
    const double lo = lowMHz * 1000.0;
    const double hi = highMHz * 1000.0;
    const double span = std::max(1e-9, hi - lo);
    // Two points per column is the most the reduction would give, so a shorter list goes back
    // whole, points outside the range included.
    if (points.size() <= qsizetype(columns) * 2)
        return points;
    QList<ScanPoint> out;
    out.reserve(qsizetype(columns) * 2 + 2);
    // The smallest qint64 means that no column has been opened yet.
    qint64 column = std::numeric_limits<qint64>::min();
    ScanPoint low{};
    ScanPoint high{};
    const auto flush = [&] {
        if (column == std::numeric_limits<qint64>::min())
            return;
        // Both extremes go out in order of frequency, so the line never runs backwards within a
        // column. A column with a single point has low equal to high and gives that point once.
        if (low.kHz <= high.kHz) {
            out.append(low);
            if (!(high == low))
                out.append(high);
        } else {
            out.append(high);
            out.append(low);
        }
    };
    for (const ScanPoint& p : points) {
        const double k = double(p.kHz);
        if (k < lo || k > hi)
            continue;
        // With 470 to 480 MHz over 100 columns each column holds 100 kHz, so 470250 kHz falls in
        // floor(250 / 10000 * 100) = 2. A point exactly at the top of the range lands in column
        // 100, one past the last, hence the two spare places reserved.
        const auto c = static_cast<qint64>(std::floor((k - lo) / span * columns));
        // A column is closed as soon as a point falls in another one. The points must therefore
        // come in rising frequency; otherwise a column would be put out more than once.
        if (c != column) {
            flush();
            column = c;
            low = high = p;
            continue;
        }
        if (p.dBm < low.dBm)
            low = p;
        if (p.dBm > high.dBm)
            high = p;
    }
    flush();
    return out;
}

void ScanChart::invalidate()
{
    m_backgroundDirty = m_marksDirty = m_sweepDirty = true;
    // The texts the legend avoids depend on fonts and language too, so they have to be read again
    // with the layers.
    m_takenStale = true;
    update();
}

void ScanChart::resizeEvent(QResizeEvent* event)
{
    // The hover box spans the chart, so chart coordinates are its own. The layers need no flag
    // here, since paintEvent notices the changed pixel size.
    m_hover->setGeometry(rect());
    QWidget::resizeEvent(event);
}

void ScanChart::changeEvent(QEvent* event)
{
    if (KitLook::takesColoursAnew(this, event) || event->type() == QEvent::FontChange ||
        event->type() == QEvent::StyleChange)
        invalidate();
    QWidget::changeEvent(event);
}

void ScanChart::paintWhole(QPainter& painter) const
{
    // Draws straight from the input, past the pixmaps: a copied pixmap would hold no texts for the
    // caller to read.
    ScanChartPainter::paintAll(painter, QSizeF(size()), m_input, ScanChartLook::of(this));
}

bool ScanChart::mayOverlap(const ChartText& a, const ChartText& b) const
{
    return ScanChartPainter::isCarrierLabel(a, m_input) && ScanChartPainter::isCarrierLabel(b, m_input);
}

void ScanChart::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    const qreal dpr = devicePixelRatioF();
    // Sizes are compared in device pixels, so moving to a screen with another pixel ratio redraws
    // the layers too.
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    const QSizeF canvas(size());
    const ScanChartLook look = ScanChartLook::of(this);
    const auto layer = [&](QPixmap& pixmap, bool& dirty, ScanChartPainter::Layer which, int& count) {
        if (!dirty && pixmap.size() == pixels)
            return false;
        pixmap = QPixmap(pixels);
        pixmap.setDevicePixelRatio(dpr);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        ScanChartPainter::paint(p, canvas, m_input, look, which, m_taken);
        ++count;
        dirty = false;
        return true;
    };
    const bool background =
        layer(m_background, m_backgroundDirty, ScanChartPainter::Layer::background, backgroundDraws);
    const bool marks = layer(m_marks, m_marksDirty, ScanChartPainter::Layer::marks, dataDraws);
    // The legend keeps clear of the other layers' texts: read again only
    // when they were painted anew, not for every sweep.
    const bool stamped = m_input.timestamp.has_value();
    if (ScanChartPainter::showsLegend(m_input) &&
        (m_takenStale || background || marks || stamped != m_takenStamped)) {
        m_taken = ScanChartPainter::takenTexts(canvas, m_input, look, logicalDpiX(), logicalDpiY());
        m_takenStale = false;
        m_takenStamped = stamped;
        // The legend may have to move, so the sweep is redrawn even if its own data did not
        // change. This has to stand before the sweep layer is drawn below.
        m_sweepDirty = true;
    }
    layer(m_sweep, m_sweepDirty, ScanChartPainter::Layer::sweep, sweepDraws);
    QPainter p(this);
    p.drawPixmap(0, 0, m_background);
    p.drawPixmap(0, 0, m_marks);
    p.drawPixmap(0, 0, m_sweep);
}
