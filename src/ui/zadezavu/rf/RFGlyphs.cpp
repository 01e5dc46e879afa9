/*
 * Paints the page's small symbols and its on/off switch as vector shapes. The symbol painters here
 * measure in fractions of the rectangle's width and so expect a square; the widget's paint event
 * supplies one by centring the largest square that fits. The static paint function picks a painter
 * by name and needs no widget. The switch reports clicks but draws only the value its owner has
 * set.
 */
#include "ui/zadezavu/rf/RFGlyphs.h"

#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QPainter>
#include <QPainterPath>

namespace {

void paintAntenna(QPainter& p, const QRectF& r, const QColor& color, bool slashed)
{
    const double w = r.width();
    const QPointF c = r.center();
    QPen pen(color, std::max(1.0, w * 0.09), Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(c.x(), c.y() - w * 0.05), QPointF(c.x(), r.bottom() - w * 0.05));
    p.setBrush(color);
    p.drawEllipse(QPointF(c.x(), c.y() - w * 0.12), w * 0.07, w * 0.07);
    p.setBrush(Qt::NoBrush);
    for (double k : {0.25, 0.42}) {
        const QRectF arc(c.x() - w * k, c.y() - w * 0.12 - w * k, 2 * w * k, 2 * w * k);
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // This arc runs from -45 to 45 degrees, the right-hand wave, and the next from 135 to 225,
        // the left-hand one. At a width of 20 the two radii are 5 and 8.4.
        p.drawArc(arc, -45 * 16, 90 * 16);
        p.drawArc(arc, 135 * 16, 90 * 16);
    }
    if (slashed)
        p.drawLine(r.topLeft() + QPointF(w * 0.1, w * 0.1), r.bottomRight() - QPointF(w * 0.1, w * 0.1));
}

void paintScope(QPainter& p, const QRectF& r, const QColor& color)
{
    const double w = r.width();
    p.setPen(QPen(color, std::max(1.0, w * 0.08)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r.center(), w * 0.32, w * 0.32);
    p.drawEllipse(r.center(), w * 0.08, w * 0.08);
    const QPointF c = r.center();
    // Each of the four ticks starts at an edge and runs 0.3 of the width inwards. It ends 0.2 from
    // the centre, so it crosses the ring at 0.32 but stays clear of the inner circle at 0.08.
    p.drawLine(QPointF(c.x(), r.top()), QPointF(c.x(), r.top() + w * 0.3));
    p.drawLine(QPointF(c.x(), r.bottom()), QPointF(c.x(), r.bottom() - w * 0.3));
    p.drawLine(QPointF(r.left(), c.y()), QPointF(r.left() + w * 0.3, c.y()));
    p.drawLine(QPointF(r.right(), c.y()), QPointF(r.right() - w * 0.3, c.y()));
}

void paintPersons(QPainter& p, const QRectF& r, const QColor& color)
{
    const double w = r.width();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    for (double dx : {0.62, 0.36}) {
        const QPointF head(r.left() + w * dx, r.top() + w * 0.32);
        p.drawEllipse(head, w * 0.14, w * 0.14);
        // The chord fills only the upper half of its ellipse, which gives shoulders from 0.52 to
        // 0.77 of the width, just below the head that ends at 0.46.
        p.drawChord(QRectF(head.x() - w * 0.24, r.top() + w * 0.52, w * 0.48, w * 0.5), 0, 180 * 16);
    }
}

void paintLock(QPainter& p, const QRectF& r, const QColor& color)
{
    const double w = r.width();
    p.setPen(QPen(color, std::max(1.0, w * 0.1)));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(r.left() + w * 0.28, r.top() + w * 0.08, w * 0.44, w * 0.5), 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(QRectF(r.left() + w * 0.2, r.top() + w * 0.42, w * 0.6, w * 0.5), w * 0.08, w * 0.08);
}

void paintInfo(QPainter& p, const QRectF& r, const QColor& color)
{
    const double w = r.width();
    p.setPen(QPen(color, std::max(1.0, w * 0.08)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r.center(), w * 0.44, w * 0.44);
    p.drawLine(QPointF(r.center().x(), r.center().y() - w * 0.05),
               QPointF(r.center().x(), r.center().y() + w * 0.25));
    p.setBrush(color);
    p.drawEllipse(QPointF(r.center().x(), r.center().y() - w * 0.22), w * 0.04, w * 0.04);
}

} // namespace

RFGlyph::RFGlyph(const QString& name, QColor color, double points, QWidget* parent)
    : QWidget(parent)
    , m_name(name)
    , m_color(color)
    , m_points(points)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void RFGlyph::setSymbol(const QString& name, QColor color)
{
    // Setting the same symbol again costs no repaint, so a caller may repeat it on every refresh.
    if (name == m_name && color == m_color)
        return;
    m_name = name;
    m_color = color;
    update();
}

QSize RFGlyph::sizeHint() const
{
    const int side = UIScale::px(this, m_points);
    return {side, side};
}

void RFGlyph::paint(QPainter& painter, const QString& name, const QRectF& rect, const QColor& color)
{
    // The painters change pen, brush and render hints; save and restore keep that from leaking
    // into the caller's drawing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (name == u"antenna" || name == u"antenna.slash")
        paintAntenna(painter, rect, color, name == u"antenna.slash");
    else if (name == u"scope")
        paintScope(painter, rect, color);
    else if (name == u"person.2")
        paintPersons(painter, rect, color);
    else if (name == u"lock")
        paintLock(painter, rect, color);
    else if (name == u"info")
        paintInfo(painter, rect, color);
    else
        SymbolGlyph::paint(painter, name, rect, color);
    painter.restore();
}

void RFGlyph::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A widget of 20 by 14 pixels gives a square of 14 that starts at x = 3, y = 0.
    const double side = std::min(width(), height());
    paint(p, m_name, QRectF((width() - side) / 2, (height() - side) / 2, side, side),
          m_color.isValid() ? m_color : KitLook::secondary(this));
}

// ---- switch ---------------------------------------------------------------------------------------

RFSwitch::RFSwitch(QWidget* parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("rfSwitch"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // m_on stays as it is here. If the owner refuses the request, the switch still shows the true
    // state without having to be set back.
    connect(this, &QAbstractButton::clicked, this, [this] { Q_EMIT flipRequested(!m_on); });
}

// Emits nothing, so the owner can call it while refreshing without triggering a new request.
void RFSwitch::setOn(bool on)
{
    if (m_on == on)
        return;
    m_on = on;
    update();
}

QSize RFSwitch::sizeHint() const
{
    return {UIScale::px(this, kWidthPoints), UIScale::px(this, 18)};
}

void RFSwitch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = track.height() / 2;
    QColor fill = m_on ? QColor(52, 199, 89) : KitLook::secondary(this);
    if (!m_on)
        fill.setAlphaF(0.35);
    // Disabling halves whatever opacity the state gave: 1.0 becomes 0.5 when on, 0.35 becomes
    // 0.175 when off.
    if (!isEnabled())
        fill.setAlphaF(fill.alphaF() * 0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(track, radius, radius);
    // The knob keeps 2 pixels of track around it. In a widget of 32 by 18 pixels the track spans x
    // = 1 to 31 and is 16 high, the knob is 12 wide, and its left edge sits at 3 when off and 17
    // when on.
    const double knob = track.height() - 4;
    const double x = m_on ? track.right() - knob - 2 : track.left() + 2;
    p.setBrush(QColor(255, 255, 255, isEnabled() ? 255 : 190));
    p.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}
