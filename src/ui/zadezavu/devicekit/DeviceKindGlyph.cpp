#include "ui/zadezavu/devicekit/DeviceKindGlyph.h"

#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/devicekit/DeviceTexts.h"

#include <QPainter>
#include <QPainterPath>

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
    return KitLook::secondary(w);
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
    const double h = UIScale::factorFor(this) * m_size;
    return {int(std::ceil(h * (m_isSKM ? 0.42 : 0.62))), int(std::ceil(h))};
}

void DeviceKindGlyph::paint(QPainter& p, const QRectF& rect, bool isSKM, const QColor& color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double h = rect.height();
    const double w = h * (isSKM ? 0.42 : 0.62);
    p.translate(rect.center().x() - w / 2, rect.top());
    p.setPen(Qt::NoPen);
    const auto white = [](double alpha) {
        QColor c(Qt::white);
        c.setAlphaF(float(alpha));
        return c;
    };
    if (isSKM) {
        // Handheld: head with grille, ring, tapering handle.
        p.setBrush(color);
        p.drawRoundedRect(QRectF(0, 0, w, 0.34 * h), 0.45 * w, 0.45 * w);
        const double g = std::max(0.03 * h, 0.5);
        p.setPen(QPen(white(0.7), g));
        for (const double y : {0.11, 0.19, 0.27})
            p.drawLine(QPointF(0.14 * w, y * h), QPointF(0.86 * w, y * h));
        p.setPen(QPen(white(0.5), g));
        p.drawLine(QPointF(0.5 * w, 0.05 * h), QPointF(0.5 * w, 0.31 * h));
        p.setPen(Qt::NoPen);
        QColor ring = color;
        ring.setAlphaF(color.alphaF() * 0.75f);
        p.setBrush(ring);
        p.drawRoundedRect(QRectF(0.06 * w, 0.355 * h, 0.88 * w, 0.06 * h), 0.02 * h, 0.02 * h);
        QPainterPath handle;
        handle.moveTo(0.1 * w, 0.43 * h);
        handle.lineTo(0.9 * w, 0.43 * h);
        handle.lineTo(0.66 * w, 0.95 * h);
        handle.quadTo(0.5 * w, h, 0.34 * w, 0.95 * h);
        handle.closeSubpath();
        p.setBrush(color);
        p.drawPath(handle);
    } else {
        // Bodypack: antenna, body, display, button.
        p.setBrush(color);
        const double a = std::max(0.16 * w, 1.2);
        p.drawRoundedRect(QRectF(0.18 * w, 0, a, 0.26 * h), a / 2, a / 2);
        const double bodyRadius = std::max(0.18 * w, 1.0);
        p.drawRoundedRect(QRectF(0, 0.2 * h, w, 0.8 * h), bodyRadius, bodyRadius);
        p.setBrush(white(0.85));
        const double displayRadius = std::max(0.05 * w, 0.5);
        p.drawRoundedRect(QRectF(0.2 * w, 0.32 * h, 0.6 * w, 0.22 * h), displayRadius, displayRadius);
        p.setBrush(white(0.55));
        p.drawEllipse(QRectF(0.42 * w, 0.66 * h, 0.16 * w, 0.16 * w));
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
    KitLook::setTip(this, DeviceTexts::kindDescription(device));
    update();
}

QSize DeviceTypeIcon::sizeHint() const
{
    return {UIScale::px(this, m_size + 4), UIScale::px(this, m_size + 2)};
}

void DeviceTypeIcon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QString type = m_device.type();
    const double s = UIScale::factorFor(this);
    if (isKnownKind(type)) {
        const double h = (m_size + 2) * s;
        DeviceKindGlyph::paint(p, QRectF(0, (height() - h) / 2, width(), h), type == QLatin1String("SKM"),
                               kindColor(type, this));
    } else {
        const double h = m_size * s;
        paintUnknownKind(p, QRectF((width() - h) / 2, (height() - h) / 2, h, h), KitLook::secondary(this));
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
    KitLook::setTip(this, tip);
    updateGeometry();
    update();
}

QSize DeviceTypeBadge::sizeHint() const
{
    const double s = UIScale::factorFor(this);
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
    const double s = UIScale::factorFor(this);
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
