#include "ui/zadezavu/tiles/TileParts.h"

#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

QColor tileToneColor(TileTone tone, const QWidget* widget)
{
    switch (tone) {
    case TileTone::secondary: return KitLook::secondary(widget);
    case TileTone::faint: return KitColors::withAlpha(KitLook::secondary(widget), 0.4);
    case TileTone::accent: return KitLook::accent(widget);
    case TileTone::green: return KitColors::green();
    case TileTone::yellow: return KitColors::yellow();
    case TileTone::orange: return KitColors::orange();
    case TileTone::red: return KitColors::red();
    }
    return KitLook::secondary(widget);
}

ShrinkLabel::ShrinkLabel(double minimumScale, QWidget* parent)
    : QLabel(parent)
    , m_minimumScale(minimumScale)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    TextFit::drawsOwnText(this);
}

QSize ShrinkLabel::minimumSizeHint() const
{
    // Any width will do: the text shrinks and then elides.
    return {0, QLabel::minimumSizeHint().height()};
}

QFont ShrinkLabel::fittedFont() const
{
    QFont f = font();
    const double full = f.pointSizeF();
    const int room = contentsRect().width();
    if (full <= 0 || room <= 0)
        return f;
    const double natural = QFontMetricsF(f).horizontalAdvance(text());
    if (natural <= room)
        return f;
    // Glyphs do not scale evenly: down in small steps until it fits or the least size is reached.
    for (double scale = std::max(m_minimumScale, room / natural); scale >= m_minimumScale - 1e-9;
         scale -= 0.02) {
        f.setPointSizeF(full * std::max(scale, m_minimumScale));
        if (QFontMetrics(f).elidedText(text(), Qt::ElideRight, room) == text()) // as it is drawn
            break;
    }
    return f;
}

double ShrinkLabel::drawnPointSize() const
{
    return fittedFont().pointSizeF();
}

void ShrinkLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QFont f = fittedFont();
    p.setFont(f);
    p.setPen(palette().color(foregroundRole()));
    const QRect r = contentsRect();
    const QString shown = TextFit::elided(this, 0, QFontMetrics(f), text(), r.width());
    p.drawText(r, int(alignment() | Qt::TextSingleLine), shown);
}

TileSymbol::TileSymbol(QString name, double sizePt, QWidget* parent)
    : QWidget(parent)
    , m_name(std::move(name))
    , m_sizePt(sizePt)
    , m_color(Qt::gray)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TileSymbol::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void TileSymbol::setSizePt(double sizePt)
{
    if (sizePt == m_sizePt)
        return;
    m_sizePt = sizePt;
    updateGeometry();
    update();
}

QSize TileSymbol::sizeHint() const
{
    const double w = m_name == u"battery.75percent" ? m_sizePt * 1.9 : m_sizePt * 1.15;
    return {UIScale::px(this, w), UIScale::px(this, m_sizePt)};
}

void TileSymbol::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double u = UIScale::factorFor(this);
    if (m_name == u"wave.3.right") {
        QPen pen(m_color, std::max(1.2, r.height() * 0.1), Qt::SolidLine, Qt::RoundCap);
        p.setPen(pen);
        const QPointF c(r.left() + r.width() * 0.12, r.center().y());
        p.setBrush(m_color);
        p.drawEllipse(c, r.height() * 0.09, r.height() * 0.09);
        p.setBrush(Qt::NoBrush);
        for (int i = 1; i <= 3; ++i) {
            const double rad = r.height() * 0.16 * i + r.height() * 0.05;
            p.drawArc(QRectF(c.x() - rad, c.y() - rad, 2 * rad, 2 * rad), -50 * 16, 100 * 16);
        }
    } else if (m_name == u"lock.fill") {
        const double w = r.height() * 0.75;
        const QRectF body(r.center().x() - w / 2, r.top() + r.height() * 0.45, w, r.height() * 0.55);
        p.setPen(QPen(m_color, std::max(1.0, r.height() * 0.13)));
        p.setBrush(Qt::NoBrush);
        const double sw = w * 0.6;
        p.drawArc(QRectF(r.center().x() - sw / 2, r.top() + r.height() * 0.08, sw, r.height() * 0.7), 0,
                  180 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        p.drawRoundedRect(body, 1.5 * u, 1.5 * u);
    } else if (m_name == u"battery.75percent") {
        const double h = r.height() * 0.62;
        const QRectF outline(r.left(), r.center().y() - h / 2, r.width() * 0.88, h);
        p.setPen(QPen(m_color, 1.2 * u));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(outline, 2.5 * u, 2.5 * u);
        const QRectF inner = outline.adjusted(2 * u, 2 * u, -2 * u, -2 * u);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        p.drawRoundedRect(QRectF(inner.left(), inner.top(), inner.width() * 0.75, inner.height()), 1 * u,
                          1 * u);
        p.drawRoundedRect(
            QRectF(outline.right() + 1 * u, r.center().y() - h * 0.2, r.width() * 0.07, h * 0.4), 1 * u,
            1 * u);
    } else {
        SymbolGlyph::paint(p, m_name, r, m_color);
    }
}
