/*
 * Draws a row of round colour swatches that report clicks by colour name. A click changes no ring
 * by itself: the row emits picked(), and the owner answers with setChosen(), which compares the
 * name with each swatch's. KitGroupEditor does this in choose().
 */
#include "ui/kit/controls/GroupColorRow.h"

#include "ui/kit/chrome/DeviceGroupHeader.h"
#include "ui/kit/scale/UIScale.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {

constexpr double kSwatchSide = 20;
constexpr double kRingGap = 3;

} // namespace

GroupColorSwatch::GroupColorSwatch(const QString& colorName, QWidget* parent)
    : QAbstractButton(parent)
    , m_colorName(colorName)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void GroupColorSwatch::setChosen(bool chosen)
{
    m_chosen = chosen;
    update();
}

// 20 + 2 × (3 + 1) gives 28 points, scaled to pixels; the fixed size policy holds the swatch to
// this size in a layout.
QSize GroupColorSwatch::sizeHint() const
{
    // The ring lies outside the swatch; leave it room.
    const int side = UIScale::px(this, kSwatchSide + 2 * (kRingGap + 1));
    return {side, side};
}

void GroupColorSwatch::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double scale = UIScale::factorFor(this);
    // Centred in the widget: at scale 1 and 28 pixels the offset is (28 − 20) / 2 = 4 on each
    // side.
    const QRectF swatch =
        QRectF(0, 0, kSwatchSide * scale, kSwatchSide * scale)
            .translated((width() - kSwatchSide * scale) / 2, (height() - kSwatchSide * scale) / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(DeviceGroupHeader::colorFor(m_colorName));
    p.drawEllipse(swatch);
    if (m_chosen) {
        const double ring = 2 * scale;
        p.setPen(QPen(palette().color(QPalette::WindowText), ring));
        p.setBrush(Qt::NoBrush);
        const double out = kRingGap * scale;
        // The pen is 2 points wide and centred on an ellipse 3 points out, so the ring covers 2 to
        // 4 points beyond the swatch, within the room sizeHint() leaves.
        p.drawEllipse(swatch.adjusted(-out, -out, out, out));
    }
}

GroupColorRow::GroupColorRow(const QStringList& colorNames, QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    // Each swatch keeps the ring's 4 points of room around it: that room is
    // the row's padding above and below and makes up the 8 points between
    // swatches.
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (const QString& name : colorNames) {
        auto* swatch = new GroupColorSwatch(name, this);
        swatch->setObjectName(QStringLiteral("swatch_") + name);
        connect(swatch, &QAbstractButton::clicked, this, [this, name] { Q_EMIT picked(name); });
        m_swatches.append(swatch);
        row->addWidget(swatch);
    }
    row->addStretch(1);
}

void GroupColorRow::setChosen(const QString& colorName)
{
    for (GroupColorSwatch* swatch : std::as_const(m_swatches))
        swatch->setChosen(swatch->colorName() == colorName);
}
