#include "ui/kit/glyphs/DeviceKindGlyph.h"

#include "ui/kit/meters/DeviceTexts.h"
#include "ui/kit/scale/KitPoints.h"

#include <QPainter>

namespace {

bool isKnownKind(const QString& type)
{
    return type == QLatin1String("SEK") || type == QLatin1String("SKM");
}

QColor kindColor(const QString& type, const QWidget* w)
{
    if (type == QLatin1String("SKM"))
        return DeviceKindPalette::skm();
    if (type == QLatin1String("SEK"))
        return DeviceKindPalette::sek();
    return KitPoints::secondary(w);
}

} // namespace

void paintUnknownKind(QPainter& p, const QRectF& rect, const QColor& color)
{
    const double side = std::min(rect.width(), rect.height());
    const QRectF sq(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    p.setPen(QPen(color, std::max(1.0, side * 0.09)));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(sq.adjusted(side * 0.08, side * 0.08, -side * 0.08, -side * 0.08), side * 0.18,
                      side * 0.18);
    QFont f = p.font();
    f.setPixelSize(std::max(6, int(side * 0.7)));
    f.setBold(true);
    p.setFont(f);
    p.setPen(color);
    p.drawText(sq, Qt::AlignCenter, QStringLiteral("?"));
}

DeviceKindGlyph::DeviceKindGlyph(bool isSKM, double size, QColor color, QWidget* parent)
    : QWidget(parent)
    , m_isSKM(isSKM)
    , m_size(size)
    , m_color(std::move(color))
{
    setAccessibleName(isSKM ? QStringLiteral("SKM") : QStringLiteral("SEK"));
}

void DeviceKindGlyph::setKind(bool isSKM, QColor color)
{
    m_isSKM = isSKM;
    m_color = std::move(color);
    setAccessibleName(isSKM ? QStringLiteral("SKM") : QStringLiteral("SEK"));
    update();
}

QSize DeviceKindGlyph::sizeHint() const
{
    const double h = KitPoints::scale(this) * m_size;
    return {int(std::ceil(h * (m_isSKM ? 0.42 : 0.62))), int(std::ceil(h))};
}

void DeviceKindGlyph::paint(QPainter& p, const QRectF& rect, bool isSKM, const QColor& color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double h = rect.height();
    const double w = h * (isSKM ? 0.42 : 0.62);
    const QRectF r(rect.center().x() - w / 2, rect.top(), w, h);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    if (isSKM) {
        // Handheld: a round head over a tapering handle.
        const double head = w;
        p.drawEllipse(QRectF(r.left(), r.top(), head, head));
        QPolygonF handle;
        handle << QPointF(r.left() + w * 0.12, r.top() + head * 0.85)
               << QPointF(r.right() - w * 0.12, r.top() + head * 0.85)
               << QPointF(r.center().x() + w * 0.18, r.bottom())
               << QPointF(r.center().x() - w * 0.18, r.bottom());
        p.drawPolygon(handle);
    } else {
        // Bodypack: a box with a short antenna.
        p.drawRoundedRect(QRectF(r.left(), r.top() + h * 0.22, w, h * 0.78), w * 0.18, w * 0.18);
        p.drawRoundedRect(QRectF(r.left() + w * 0.14, r.top(), w * 0.14, h * 0.3), w * 0.06, w * 0.06);
    }
    p.restore();
}

void DeviceKindGlyph::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paint(p, QRectF(rect()), m_isSKM, m_color);
}

DeviceTypeIcon::DeviceTypeIcon(double size, QWidget* parent)
    : QWidget(parent)
    , m_size(size)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setDevice({});
}

void DeviceTypeIcon::setDevice(const MobileDevice& device)
{
    m_device = device;
    KitPoints::setTip(this, DeviceTexts::kindDescription(device));
    update();
}

QSize DeviceTypeIcon::sizeHint() const
{
    return {KitPoints::px(this, m_size + 4), KitPoints::px(this, m_size + 2)};
}

void DeviceTypeIcon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QString type = m_device.type();
    const double s = KitPoints::scale(this);
    if (isKnownKind(type)) {
        const double h = (m_size + 2) * s;
        DeviceKindGlyph::paint(p, QRectF(0, (height() - h) / 2, width(), h), type == QLatin1String("SKM"),
                               kindColor(type, this));
    } else {
        const double h = m_size * s;
        paintUnknownKind(p, QRectF((width() - h) / 2, (height() - h) / 2, h, h), KitPoints::secondary(this));
    }
}

DeviceTypeBadge::DeviceTypeBadge(double glyphSize, QWidget* parent)
    : QWidget(parent)
    , m_glyphSize(glyphSize)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setDevice({});
}

QColor DeviceTypeBadge::kindColor() const
{
    return ::kindColor(m_device.type(), this);
}

void DeviceTypeBadge::setDevice(const MobileDevice& device)
{
    m_device = device;
    QString tip = DeviceTexts::kindDescription(device);
    if (const auto capsule = DeviceTexts::capsuleSummary(device))
        tip += u'\n' + *capsule;
    KitPoints::setTip(this, tip);
    updateGeometry();
    update();
}

QSize DeviceTypeBadge::sizeHint() const
{
    const double s = KitPoints::scale(this);
    const QFontMetricsF fm(font());
    const double glyphW =
        m_glyphSize * s *
        (isKnownKind(m_device.type()) ? (m_device.type() == QLatin1String("SKM") ? 0.42 : 0.62) : 1.0);
    const double w = 5 * s + glyphW + 3 * s + fm.horizontalAdvance(m_device.type()) + 5 * s;
    const double h = std::max(fm.height(), m_glyphSize * s) + 2 * s;
    return {int(std::ceil(w)), int(std::ceil(h))};
}

void DeviceTypeBadge::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = KitPoints::scale(this);
    const QColor color = kindColor();
    QColor fill = color;
    fill.setAlphaF(0.16f);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()), 3 * s, 3 * s);
    const QString type = m_device.type();
    const double gh = m_glyphSize * s;
    double x = 5 * s;
    if (isKnownKind(type)) {
        const bool skm = type == QLatin1String("SKM");
        const double gw = gh * (skm ? 0.42 : 0.62);
        DeviceKindGlyph::paint(p, QRectF(x, (height() - gh) / 2, gw, gh), skm, color);
        x += gw;
    } else {
        paintUnknownKind(p, QRectF(x, (height() - gh) / 2, gh, gh), color);
        x += gh;
    }
    x += 3 * s;
    p.setPen(color);
    p.setFont(font());
    p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, type);
}
