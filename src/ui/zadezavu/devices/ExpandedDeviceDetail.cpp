/*
 * Shows the radio and audio state of one device beside its settings blocks. setDevice() hands a
 * device record to the parts and ends in updateLevels(), which reads only the audio levels again
 * and can be called alone between records. Sizes given to the constructors are points; UIScale
 * turns them into pixels again when the scale changes. The store is held weakly: without it the
 * antenna summary and the levels are skipped, while the other parts still take the device.
 */
#include "ui/zadezavu/devices/ExpandedDeviceDetail.h"

#include "devices/MeterStore.h"
#include "foundation/kit/MeterScale.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/meters/LevelMeters.h"
#include "ui/kit/meters/VMeter.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/devicekit/DeviceAntennaInfo.h"
#include "ui/zadezavu/devicekit/DeviceTexts.h"
#include "ui/zadezavu/devices/DeviceRowControls.h"
#include "ui/zadezavu/settings/DeviceIEMSettingsBlock.h"
#include "ui/zadezavu/settings/DeviceMicSettingsBlock.h"
#include "ui/zadezavu/settings/IEMMeterColumn.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/devices/DeviceRowTexts.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationMeters.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/ZadezavuResourceWriter.h"

#include <QColor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

/// A small secondary caption ("RSSI", "LQI", "MIC", "dB").
QLabel* detailCaption(const QString& text, double sizePt, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter);
    // The callback outlives this function, so it captures the label and the size by value.
    UIScale::track(label, "font", [label, sizePt] { label->setFont(UIScale::font(label, sizePt)); });
    KitLook::followSecondary(label);
    return label;
}

QFrame* detailDivider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setForegroundRole(QPalette::Mid);
    return line;
}

/// "LQI" over the bars of one link.
QWidget* detailLqiColumn(LQIBars*& bars, QWidget* parent, QWidget* below = nullptr)
{
    // The new bars are handed back through `bars`, so the caller's member is set once this
    // returns. The leading stretch pushes caption and bars to the bottom of a column taller than
    // its content.
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(column, layout, 4);
    layout->addStretch(1);
    layout->addWidget(detailCaption(QStringLiteral("LQI"), 9, column));
    bars = new LQIBars(4, column);
    layout->addWidget(bars, 0, Qt::AlignHCenter);
    if (below)
        layout->addWidget(below, 0, Qt::AlignHCenter);
    return column;
}

/// The main antenna's letter on a faint accent patch.
class RSSIAntennaBadge : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            // The inner scope ends this painter before QLabel::paintEvent() opens its own: Qt
            // allows one active painter on a widget at a time. The patch has to come first, so
            // that the letter lands on top of it.
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            const double r = 3 * UIScale::factorFor(this);
            p.setPen(Qt::NoPen);
            p.setBrush(KitColors::withAlpha(KitLook::accent(this), 0.25));
            p.drawRoundedRect(QRectF(rect()), r, r);
        }
        QLabel::paintEvent(event);
    }
};

} // namespace

// ---- RSSIMeter ---------------------------------------------------------------

class RSSIMeter::Bar : public QWidget
{
public:
    Bar(double heightPt, QWidget* parent)
        : QWidget(parent)
    {
        UIScale::track(this, "size", [this, heightPt] {
            setFixedSize(UIScale::px(this, 42), UIScale::px(this, heightPt));
        });
        // Mouse events pass through to the RSSIMeter behind, which carries the tooltip with the
        // dBm value.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setRssi(std::optional<qint64> rssi)
    {
        // Two empty values compare equal, so a device that stays out of reach causes no repaint.
        if (rssi == m_rssi)
            return;
        m_rssi = rssi;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double s = UIScale::factorFor(this);
        const double h = height();
        // Left edge of the track. In points from the left, label boxes span 2 to 26, ticks 24 to
        // 28, the track 28 to 40 and the marker 26 to 42, which uses up the fixed width of 42.
        // Moving or widening one of them means checking that width too.
        const double b = 28 * s;
        const QColor secondary = KitLook::secondary(this);
        QFont font = p.font();
        font.setPointSizeF(std::max(6.0, 8 * s));
        p.setFont(font);
        for (int v = -30; v >= -90; v -= 10) {
            const double y = RSSIMeter::levelY(v, h);
            p.setPen(QPen(secondary, 0.6 * s));
            p.drawLine(QPointF(b - 4 * s, y), QPointF(b, y));
            p.setPen(secondary);
            // The end labels stay whole inside the bar's height; their ticks keep the exact level.
            const double labelY = std::clamp(y, 6 * s, h - 6 * s);
            // The label box is 12 points high and centred on labelY, which is why the clamp keeps
            // 6 points from either end. At a height of 170 points the -30 label fills 0 to 12 and
            // the -90 label 158 to 170.
            p.drawText(QRectF(b - 14 * s - 12 * s, labelY - 6 * s, 24 * s, 12 * s), Qt::AlignCenter,
                       QString::number(v));
        }
        p.fillRect(QRectF(b, 0, 12 * s, h), KitColors::withAlpha(secondary, 0.15));
        if (m_rssi) {
            // levelY() measures from the top, so the fill runs from m down to the bottom. At -90
            // or below the fill has no height, but half of the marker still shows at the bottom
            // edge; that tells a very weak signal from no reading, which draws the track alone.
            const double m = RSSIMeter::levelY(double(*m_rssi), h);
            p.fillRect(QRectF(b, m, 12 * s, h - m), KitColors::withAlpha(KitLook::accent(this), 0.85));
            p.fillRect(QRectF(b - 2 * s, m - 1 * s, 16 * s, 2 * s), palette().color(QPalette::WindowText));
        }
    }

private:
    std::optional<qint64> m_rssi;
};

RSSIMeter::RSSIMeter(double heightPt, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("rssiMeter"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, column, 3);
    column->addWidget(detailCaption(QStringLiteral("RSSI"), 9, this));
    m_bar = new Bar(heightPt, this);
    column->addWidget(m_bar, 0, Qt::AlignHCenter);
    m_badge = new RSSIAntennaBadge(this);
    m_badge->setTextFormat(Qt::PlainText);
    m_badge->setAlignment(Qt::AlignCenter);
    UIScale::track(m_badge, "font", [badge = m_badge] {
        badge->setFont(UIScale::font(badge, 10, QFont::Bold));
        badge->setFixedSize(UIScale::px(badge, 16), UIScale::px(badge, 14));
    });
    column->addWidget(m_badge, 0, Qt::AlignHCenter);
    // Gives the badge its dash and both tips before the first device arrives. It writes to the bar
    // and the badge, so it must come after both are made.
    setData(std::nullopt, std::nullopt);
}

double RSSIMeter::levelY(double dbm, double h)
{
    // The 60 is the span from -90 to -30. For -45 dBm and h = 170: (-45 + 90) / 60 = 0.75, so the
    // level sits at 170 * 0.25 = 42.5 from the top. The clamp keeps readings beyond the scale
    // inside the drawing.
    return h * (1 - (std::clamp(dbm, -90.0, -30.0) + 90) / 60);
}

void RSSIMeter::setData(std::optional<qint64> rssi, std::optional<QString> antenna)
{
    m_rssi = rssi;
    m_bar->setRssi(rssi);
    KitLook::setTip(this, DeviceTexts::deviceRSSITip(rssi));
    // The letter depends on the antenna alone, not on rssi, so the badge can name an antenna while
    // the bar is empty.
    const QString letter = antenna ? antenna->toUpper() : QStringLiteral("–");
    m_badge->setText(letter);
    KitLook::setTip(m_badge,
                    antenna ? L("Peamine antenn %1 – seade on praegu kõige paremini kuuldav sellel antennil",
                                "Main antenna %1 – the device is currently received best on this antenna")
                                  .arg(letter)
                            : L("Peamine antenn pole teada – seade pole ühendatud",
                                "Main antenna unknown – device not connected"));
}

// ---- DBScale -----------------------------------------------------------------

DBScale::DBScale(double heightPt, QWidget* parent)
    : QWidget(parent)
    , m_heightPt(heightPt)
{
    UIScale::track(this, "size",
                   [this, heightPt] { setFixedSize(UIScale::px(this, 18), UIScale::px(this, heightPt)); });
}

const QList<double>& DBScale::marks()
{
    // Built once and returned by reference; paintEvent() walks it on each repaint without a copy.
    static const QList<double> list{0, -3, -6, -12, -18, -30, -42, -66, -90};
    return list;
}

double DBScale::labelY(double mark, double h, double pointPx)
{
    // Marks at 0 or above go straight to the top without asking MeterScale; the others take their
    // place from its curve, so the spacing is not linear in dB.
    const double y = mark >= 0 ? 0 : h * (1 - MeterScale::position(mark));
    // std::clamp is undefined when the upper bound lies below the lower one. With h = 6 and one
    // pixel per point, h - 4 is 2, so the inner max lifts the upper bound to 4 and the label is
    // centred there.
    return std::clamp(y, 4 * pointPx, std::max(4 * pointPx, h - 4 * pointPx));
}

QString DBScale::label(double mark)
{
    // Whole values print without decimals, -18 as "-18"; a fractional mark such as -4.5 goes
    // through %g and keeps its fraction.
    return mark == std::trunc(mark) ? QString::number(qint64(mark)) : QString::asprintf("%g", mark);
}

QSize DBScale::sizeHint() const
{
    return {UIScale::px(this, 18), UIScale::px(this, m_heightPt)};
}

void DBScale::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const double s = UIScale::factorFor(this);
    QFont font = p.font();
    font.setPointSizeF(std::max(5.0, 7 * s));
    p.setFont(font);
    p.setPen(KitLook::secondary(this));
    for (double mark : marks()) {
        // height() is in pixels, so the scale factor goes along as pixels per point to keep the
        // 4-point margin right at each scale.
        const double y = labelY(mark, height(), s);
        p.drawText(QRectF(0, y - 5 * s, width(), 10 * s), Qt::AlignCenter, label(mark));
    }
}

// ---- TallMicMeter ------------------------------------------------------------

TallMicMeter::TallMicMeter(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tallMicMeter"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, column, 3);
    column->addWidget(detailCaption(QStringLiteral("MIC"), 9, this));
    auto* row = new QHBoxLayout;
    UIScale::trackLayout(this, row, 2);
    // The scale and the bar are both given 170 points. They must stay equal, or the labels no
    // longer stand beside the levels they name.
    row->addWidget(new DBScale(170, this));
    m_meter = new VMeter(12, 170, this);
    row->addWidget(m_meter);
    column->addLayout(row);
    column->addWidget(detailCaption(QStringLiteral("dB"), 8, this));
}

void TallMicMeter::setLevel(std::optional<MeterLevel> level, const QString& tip)
{
    m_meter->setLevel(level);
    // Runs with each level update, so the tip is set again only when its text differs.
    if (toolTip() != tip)
        KitLook::setTip(this, tip);
}

// ---- ExpandedDeviceDetail ----------------------------------------------------

ExpandedDeviceDetail::ExpandedDeviceDetail(StationWrites* writes, QWidget* parent)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
{
    // Null when no writes were given; the meter column below then receives a null store.
    StationRead* store = m_store.data();
    setObjectName(QStringLiteral("deviceDetail"));
    auto* panel = new QHBoxLayout(this);
    // 40 points in from the row's leading edge, 10 above and below.
    UIScale::trackLayout(this, panel, 14, QMarginsF(40, 10, 0, 10));

    auto* radio = new QVBoxLayout;
    UIScale::trackLayout(this, radio, 8);
    auto* meters = new QHBoxLayout;
    UIScale::trackLayout(this, meters, 10);
    m_rssi = new RSSIMeter(170, this);
    meters->addWidget(m_rssi, 0, Qt::AlignBottom);
    meters->addWidget(detailLqiColumn(m_lqi, this), 0, Qt::AlignBottom);
    m_micMeter = new TallMicMeter(this);
    meters->addWidget(m_micMeter, 0, Qt::AlignBottom);
    meters->addStretch(1);
    radio->addLayout(meters);
    m_antenna = new DeviceAntennaInfo(this);
    radio->addWidget(m_antenna);
    m_remove = new RowRemoveButton(writes, true, this);
    radio->addWidget(m_remove, 0, Qt::AlignLeft);
    radio->addStretch(1);
    panel->addLayout(radio);
    m_dividers.append(detailDivider(this));
    panel->addWidget(m_dividers.last());

    m_mic = new DeviceMicSettingsBlock(writes, this);
    UIScale::track(m_mic, "maxWidth", [mic = m_mic] { mic->setMaximumWidth(UIScale::px(mic, 520)); });
    panel->addWidget(m_mic, 0, Qt::AlignTop | Qt::AlignLeft);

    m_dividers.append(detailDivider(this));
    m_iem = new DeviceIEMSettingsBlock(writes, this);
    m_dividers.append(detailDivider(this));
    m_iemMeters = new IEMMeterColumn(store, 200, this);
    QWidget* iemColumn = detailLqiColumn(m_iemLqi, this, m_iemMeters);
    // Everything that shows only for an SEK, hidden and shown as a group by setDevice(). The
    // indices rely on the order of the appends: divider 0 stands before the MIC block and stays
    // for other devices too, 1 and 2 frame the IEM block.
    m_iemParts = {m_dividers[1], m_iem, m_dividers[2], iemColumn};
    panel->addWidget(m_dividers[1]);
    panel->addWidget(m_iem, 0, Qt::AlignTop | Qt::AlignLeft);
    panel->addWidget(m_dividers[2]);
    panel->addWidget(iemColumn, 0, Qt::AlignTop);
    panel->addStretch(1);
}

int ExpandedDeviceDetail::shownDividers() const
{
    // isHidden() asks for a divider's own state, so the count is right even while the whole panel
    // is off screen; isVisible() would give 0 then.
    return int(
        std::count_if(m_dividers.cbegin(), m_dividers.cend(), [](QWidget* d) { return !d->isHidden(); }));
}

void ExpandedDeviceDetail::setDevice(const MobileDevice& device)
{
    // Kept first, because updateLevels() at the end, and later calls from outside, read the device
    // from here.
    m_device = device;
    const bool reachable = device.hasRadioContact();
    if (m_store)
        m_antenna->setData(device, *m_store);
    const std::optional<JSONValue> antenna = device.json["dominantAntenna"];
    // Without radio contact the level is dropped even if the record still holds one, so the bar
    // goes empty and does not show a stale reading.
    m_rssi->setData(reachable ? device.rssi() : std::nullopt,
                    antenna ? antenna->stringValue() : std::nullopt);
    const std::optional<qint64> lqi = DeviceRowTexts::micLqiValue(device);
    m_lqi->setValue(lqi);
    KitLook::setTip(m_lqi, DeviceTexts::deviceLQITip(QStringLiteral("MIC"), lqi, 4));
    m_remove->setDevice(device);

    m_mic->setDevice(device);
    const bool sek = device.type() == QLatin1String("SEK");
    for (QWidget* part : std::as_const(m_iemParts))
        part->setVisible(sek);
    // Hiding the column around it does not mark the meter column itself as hidden, so its own
    // state is set as well.
    m_iemMeters->setVisible(sek);
    // For other devices the hidden IEM parts are not refreshed and keep the last SEK they were
    // given.
    if (sek) {
        m_iem->setDevice(device);
        m_iemMeters->setDevice(device);
    }
    const std::optional<qint64> iemLqi = DeviceRowTexts::iemLqiValue(device);
    m_iemLqi->setValue(iemLqi);
    KitLook::setTip(m_iemLqi, DeviceTexts::deviceLQITip(QStringLiteral("IEM"), iemLqi, 4));
    // Comes last: the IEM meters need their device before their levels are read.
    updateLevels();
}

void ExpandedDeviceDetail::updateLevels()
{
    // With the store gone the meters keep what they last drew.
    if (!m_store)
        return;
    const MeterStore& meters = StationMeters::meters(*m_store);
    const QList<AudioPort> outputs = StationLookups::outputs(*m_store, m_device);
    // The outputs are looked up on each call, so a changed link is followed without a new
    // setDevice(). Of several outputs the first one counts; with none the meter gets no level, and
    // first() is not called on an empty list.
    m_micMeter->setLevel(outputs.isEmpty() ? std::nullopt : meters.outputLevel(outputs.first().id),
                         DeviceRowTexts::micLevelTip(*m_store, m_device));
    if (m_device.type() == QLatin1String("SEK"))
        m_iemMeters->updateLevels();
}
