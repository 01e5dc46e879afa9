/*
 * Shows the IEM level of one device as a scale with one or two bars beside it and a caption above
 * and below. setDevice() settles the number of bars from the link's channel count and ends in
 * updateLevels(), which only reads levels into the bars that exist. A change between mono and
 * stereo therefore shows after setDevice(), not after updateLevels() alone.
 */
#include "ui/zadezavu/settings/IEMMeterColumn.h"

#include "devices/MeterStore.h"
#include "foundation/data/JSONValue.h"
#include "foundation/kit/MeterScale.h"
#include "ui/kit/meters/VMeter.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "zadezavu/shell/devices/DeviceRowTexts.h"
#include "zadezavu/store/StationMeters.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QLabel* columnCaption(const QString& text, double points, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter);
    UIScale::track(label, [label, points] { label->setFont(UIScale::font(label, points)); });
    KitLook::followSecondary(label);
    return label;
}

} // namespace

DeviceMeterScale::DeviceMeterScale(QList<double> ticks, double heightPt, QWidget* parent)
    : QWidget(parent)
    , m_ticks(std::move(ticks))
    , m_heightPt(heightPt)
{
    setObjectName(QStringLiteral("meterScale"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

const QList<double>& DeviceMeterScale::iemTicks()
{
    static const QList<double> ticks{0, -3, -6, -9, -12, -15, -18, -24, -30, -42, -54, -66, -90};
    return ticks;
}

// Turns the scale position around, since y grows downwards: position 1 is the top edge, 0 the
// bottom edge, and 0.75 in a height of 200 gives 50.
double DeviceMeterScale::tickY(double tick, double h)
{
    return (1 - MeterScale::position(tick)) * h;
}

// Keeps the text of the outermost ticks inside the widget. With h 100 and pointPx 1 the result
// stays between 4 and 96: a tick at 0 gets its label at 4, one at 100 at 96, and one at 50 is not
// moved.
double DeviceMeterScale::labelY(double tick, double h, double pointPx)
{
    return std::min(h - 4 * pointPx, std::max(4 * pointPx, tickY(tick, h)));
}

QSize DeviceMeterScale::sizeHint() const
{
    return {UIScale::px(this, 24), UIScale::px(this, m_heightPt)};
}

void DeviceMeterScale::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = UIScale::factorFor(this);
    const double w = width();
    const double h = height();
    const QColor ink = KitLook::secondary(this);
    p.setFont(UIScale::font(this, 7));
    for (const double tick : m_ticks) {
        const double y = tickY(tick, h);
        const double labelAt = labelY(tick, h, s);
        p.setPen(ink);
        // The text ends 4 units from the right edge and the line starts 3 units from it. At a
        // factor of 2 and a width of 48 that is text up to 40 and a line from 42 to 48. The line
        // uses the exact y, so at the ends it can sit off the middle of its label.
        p.drawText(QRectF(0, labelAt - 5 * s, w - 4 * s, 10 * s), Qt::AlignRight | Qt::AlignVCenter,
                   JSONValue::format(tick));
        p.setPen(QPen(ink, 0.6 * s));
        p.drawLine(QPointF(w - 3 * s, y), QPointF(w, y));
    }
}

IEMMeterColumn::IEMMeterColumn(StationRead* store, double heightPt, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_heightPt(heightPt)
{
    setObjectName(QStringLiteral("iemMeterColumn"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::track(this, [this, column] { column->setSpacing(UIScale::px(this, 3)); });
    column->addWidget(columnCaption(QStringLiteral("IEM"), 9, this), 0, Qt::AlignHCenter);
    m_bars = new QWidget(this);
    auto* bars = new QHBoxLayout(m_bars);
    bars->setContentsMargins(0, 0, 0, 0);
    UIScale::track(m_bars, [this, bars] { bars->setSpacing(UIScale::px(m_bars, 2)); });
    bars->addWidget(new DeviceMeterScale(DeviceMeterScale::iemTicks(), heightPt, m_bars), 0, Qt::AlignTop);
    column->addWidget(m_bars, 0, Qt::AlignHCenter);
    m_footer = columnCaption(QStringLiteral("dB"), 8, this);
    column->addWidget(m_footer, 0, Qt::AlignHCenter);
    // An empty device creates the first bar, so the column is complete before a real device
    // arrives.
    setDevice(MobileDevice{});
}

void IEMMeterColumn::setDevice(const MobileDevice& device)
{
    m_device = device;
    const DeviceRowTexts::IEMMeter iem =
        m_store ? DeviceRowTexts::iemMeter(*m_store, device) : DeviceRowTexts::IEMMeter{};
    // The link's mode decides, also when its inputs have gone.
    m_stereo = iem.mode && iem.mode->channels == 2;
    // No mode, or a channel count other than 2, gives one bar.
    const qsizetype count = m_stereo ? 2 : 1;
    // The bars are replaced only when their number changes; otherwise the same widgets stay in
    // place.
    if (m_meters.size() != count) {
        // Deleting a widget also takes it out of its layout. The new bars are appended, so they
        // stand to the right of the scale, which was added first.
        qDeleteAll(m_meters);
        m_meters.clear();
        for (qsizetype i = 0; i < count; ++i) {
            auto* meter = new VMeter(12, m_heightPt, m_bars);
            m_bars->layout()->addWidget(meter);
            m_meters.append(meter);
        }
    }
    m_footer->setText(m_stereo ? QStringLiteral("L   R") : QStringLiteral("dB"));
    if (m_store)
        KitLook::setTip(this, DeviceRowTexts::iemLevelTip(*m_store, device) +
                                  (m_stereo ? QStringLiteral(" (stereo)") : QStringLiteral(" (mono)")));
    updateLevels();
}

void IEMMeterColumn::updateLevels()
{
    if (!m_store)
        return;
    const DeviceRowTexts::IEMMeter iem = DeviceRowTexts::iemMeter(*m_store, m_device);
    const MeterStore& meters = StationMeters::meters(*m_store);
    // Stereo reads two consecutive inputs: with an input id of 4 the first bar shows input 4 and
    // the second input 5. Without an input each bar is given no level, so an old reading does not
    // stay on screen.
    for (qsizetype i = 0; i < m_meters.size(); ++i)
        m_meters[i]->setLevel(iem.input ? meters.inputLevel(iem.input->id + i, iem.source) : std::nullopt);
}
