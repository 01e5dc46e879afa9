/*
 * Paints and operates the compact cells of a device table: a balance knob, a radio mark with a
 * signal badge, an LED colour button and a device type filter. For the radio cell, setDevice turns
 * store and device data into ready colours, texts and tips, and painting and tooltips then use
 * those with the same two rectangles. The LED button works from its copy of the device, and a
 * chosen swatch goes out as a field write. The filter keeps no selection of its own: it lives in
 * the user defaults, and refresh brings the segments in line with it.
 */
#include "ui/zadezavu/devices/DeviceTableCells.h"

#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "platform/UserDefaults.h"
#include "ui/kit/chrome/PopoverOpener.h"
#include "ui/kit/chrome/PopoverPlacement.h"
#include "ui/kit/controls/ColorHex.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/devicekit/DeviceTexts.h"
#include "ui/zadezavu/devices/PopoverTitle.h"
#include "zadezavu/records/InterferenceInfo.h"
#include "zadezavu/store/DeviceFieldWrites.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationWrites.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

/// The "wave.3.right" mark in rect: a dot and three arcs opening to the right.
void paintRadioWave(QPainter& p, const QRect& rect, double s, const QColor& color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The dot's centre is also the centre of the arcs. It sits 3 points from the left edge, which
    // leaves the rest of the width to the arcs.
    const QPointF c(rect.x() + 3 * s, rect.y() + rect.height() / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(c, 1.6 * s, 1.6 * s);
    p.setPen(QPen(color, 1.3 * s, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The radii grow evenly: 4.8, 8 and 11.2 points at scale 1. With the centre at 3 and half the
    // pen added, the outermost arc ends at about 14.9, inside the 16 points of the mark. Each arc
    // runs from 45 degrees below to 45 above the rightward direction.
    for (int i = 1; i <= 3; ++i) {
        const double r = (1.6 + 3.2 * i) * s;
        p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
    }
    p.restore();
}

/// The antenna letter over the RSSI in rect, or a dash.
void paintSignalBadge(QPainter& p, const QRect& rect, double s, const QWidget* widget,
                      const std::optional<std::pair<QString, QString>>& badge)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Without a badge a dash is drawn and the painter restored before returning, so this path
    // leaves its state balanced too.
    if (!badge) {
        p.setPen(KitLook::secondary(widget));
        p.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("–"));
        p.restore();
        return;
    }
    const QRectF box(rect.x(), rect.y(), 52 * s, 22 * s);
    p.setPen(Qt::NoPen);
    p.setBrush(KitColors::withAlpha(KitLook::accent(widget), 0.85));
    p.drawRoundedRect(box, 2 * s, 2 * s);
    QFont f = widget->font();
    // Scale 1 gives int(10.8), so 10 pixels. The floor of 6 keeps small scales legible and the
    // size positive, which setPixelSize requires: scale 0.5 would give 5 and becomes 6.
    f.setPixelSize(std::max(6, int(9 * s * 1.2)));
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(box.adjusted(0, 0, -3 * s, 0), Qt::AlignRight | Qt::AlignTop, badge->first);
    f.setBold(false);
    p.setFont(KitText::steadyDigits(f));
    p.drawText(box, Qt::AlignHCenter | Qt::AlignBottom, badge->second);
    p.restore();
}

} // namespace

// ---- BalanceKnob -------------------------------------------------------------

BalanceKnob::BalanceKnob(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void BalanceKnob::setValue(double value)
{
    m_value = value;
    update();
}

QSize BalanceKnob::sizeHint() const
{
    return {UIScale::px(this, 16), UIScale::px(this, 12)};
}

void BalanceKnob::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintKnob(p, QRectF(rect()).center(), UIScale::factorFor(this), m_value,
              palette().color(foregroundRole()));
}

// Scale, value and colour all come in as arguments, so the knob can be drawn at a given point
// without a widget of its own.
void BalanceKnob::paintKnob(QPainter& p, QPointF centre, double scale, double value, const QColor& color)
{
    const double s = scale;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 1.2 * s));
    p.setBrush(Qt::NoBrush);
    // The radius is reduced by half the pen: 5.4 points plus 0.6 of stroke reach exactly 6 at
    // scale 1.
    p.drawEllipse(centre, 6 * s - 0.6 * s, 6 * s - 0.6 * s);
    // The origin moves to the centre before the rotation, so the needle turns around the knob's
    // middle. The other order would swing it around the painter's old origin.
    p.translate(centre);
    p.rotate(needleDegrees(value));
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    // A bar from the centre towards the rim (centred 3 points above the centre).
    p.drawRect(QRectF(-0.7 * s, -5.5 * s, 1.4 * s, 5 * s));
    p.restore();
}

// ---- RFInfoCell --------------------------------------------------------------

RFInfoCell::RFInfoCell(QWidget* parent)
    : QWidget(parent)
{
    // Both parts are drawn by the cell itself: a widget for each would cost
    // every row of a table two more widgets to make, lay out and delete.
}

QSize RFInfoCell::waveSize() const
{
    return {UIScale::px(this, 16), UIScale::px(this, 14)};
}

QSize RFInfoCell::signalSize() const
{
    return {UIScale::px(this, 52), UIScale::px(this, 22)};
}

QRect RFInfoCell::waveRect() const
{
    // Side by side from the left, 4 points apart, each at its size and centred in the height.
    const QSize wave(waveSize().width(), std::min(height(), waveSize().height()));
    return {0, (height() - wave.height()) / 2, wave.width(), wave.height()};
}

QRect RFInfoCell::signalRect() const
{
    // At scale 1 the badge starts at x 20, behind the 16 of the mark and the gap of 4. In a cell
    // 20 high its 22 are cut to 20 and it starts at 0.
    const QSize badge(signalSize().width(), std::min(height(), signalSize().height()));
    return {waveSize().width() + UIScale::px(this, 4), (height() - badge.height()) / 2, badge.width(),
            badge.height()};
}

// Uses the rectangles that painting uses, so a tip belongs to what is drawn under the pointer. The
// gap between the parts has no tip.
QString RFInfoCell::tipAt(QPoint pos) const
{
    if (waveRect().contains(pos))
        return m_waveTip;
    if (signalRect().contains(pos))
        return m_signalTip;
    return {};
}

bool RFInfoCell::event(QEvent* event)
{
    // A widget has a single tooltip text, but this cell has two parts, so it answers the event
    // itself. Qt delivers this type as a QHelpEvent, which makes the cast valid.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = tipAt(help->pos());
        // With no text here, a tip still showing from the other part is taken away, and ignoring
        // the event lets it go on to the parent.
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // The rectangle passed along makes Qt hide the tip once the pointer leaves that part,
            // so moving from the mark to the badge does not keep the wrong text.
            QToolTip::showText(help->globalPos(), KitLook::plainTip(tip), this,
                               waveRect().contains(help->pos()) ? waveRect() : signalRect());
        }
        return true;
    }
    return QWidget::event(event);
}

void RFInfoCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const double s = UIScale::factorFor(this);
    // Each part is clipped to its place, as a widget of its own would be.
    p.setClipRect(waveRect());
    paintRadioWave(p, waveRect(), s, m_waveColor);
    const QRect badge = signalRect();
    // Setting a clip replaces the one before it, so the badge is not cut down to what it shares
    // with the mark's place.
    p.setClipRect(badge);
    paintSignalBadge(p, badge, s, this, m_badge);
}

QSize RFInfoCell::sizeHint() const
{
    return {UIScale::px(this, 78), UIScale::px(this, 22)};
}

QSize RFInfoCell::minimumSizeHint() const
{
    // The smallest width that holds both parts whole: 16 + 4 + 52 = 72 at scale 1, six less than
    // sizeHint asks for. The height is that of the taller part.
    const QSize wave = waveSize();
    const QSize badge = signalSize();
    return {wave.width() + UIScale::px(this, 4) + badge.width(), std::max(wave.height(), badge.height())};
}

void RFInfoCell::setDevice(const StationRead& store, const MobileDevice& device)
{
    // No information is a case apart from level 0: it gives a pale grey mark, while level 0 gives
    // the accent colour. Levels other than 0, 1 and 2 all end in red.
    const std::optional<InterferenceInfo> info = StationFacts::interferenceInfo(store, device);
    if (!info)
        m_waveColor = KitColors::withAlpha(KitLook::secondary(this), 0.4);
    else if (info->level == 0)
        m_waveColor = KitLook::accent(this);
    else if (info->level == 1)
        m_waveColor = KitColors::yellow();
    else if (info->level == 2)
        m_waveColor = KitColors::orange();
    else
        m_waveColor = KitColors::red();
    // The tooltip setting is read here and not when a tip is shown, so switching it takes effect
    // in this cell with the next setDevice.
    const bool tips = AppSettings::tooltipsOn();
    m_waveTip = tips ? DeviceTexts::interferenceTip(info) : QString();

    // Cleared first, so a device that has lost contact falls back to the dash instead of keeping
    // its last reading.
    m_badge.reset();
    const std::optional<qint64> rssi = device.rssi();
    // Both conditions count: a reading that is still reported without radio contact is not shown.
    if (rssi && device.hasRadioContact()) {
        const std::optional<JSONValue> antennaJSON = device.json["dominantAntenna"];
        const std::optional<QString> antenna = antennaJSON ? antennaJSON->stringValue() : std::nullopt;
        // An antenna "a" with -62 gives "A" above "-62 dBm". When the antenna is missing, the
        // badge leaves the letter out and the tip shows a question mark in its place.
        m_badge =
            std::pair{antenna.value_or(QString()).toUpper(), QString::number(*rssi) + QStringLiteral(" dBm")};
        m_signalTip = tips ? L("Peamine antenn ", "Main antenna ") +
                                 (antenna ? antenna->toUpper() : QStringLiteral("?")) +
                                 QStringLiteral(" · ") + DeviceTexts::deviceRSSITip(rssi)
                           : QString();
    } else {
        m_signalTip.clear();
    }
    update();
}

// ---- LEDColorButton ----------------------------------------------------------

const QList<LEDColorButton::Swatch>& LEDColorButton::swatches()
{
    // Built once, at the first call. The position in this list is the swatch's identity:
    // openSwatches hands it to choose as an index, so both must read the same list.
    static const QList<Swatch> kSwatches{
        {"Green", "Roheline", QColor::fromRgbF(0, 1, 0)},  {"Red", "Punane", QColor::fromRgbF(1, 0, 0)},
        {"Blue", "Sinine", QColor::fromRgbF(0, 0, 1)},     {"Yellow", "Kollane", QColor::fromRgbF(1, 1, 0)},
        {"Cyan", "Tsüaan", QColor::fromRgbF(0, 1, 1)},     {"Magenta", "Magenta", QColor::fromRgbF(1, 0, 1)},
        {"Orange", "Oranž", QColor::fromRgbF(1, 0.5f, 0)}, {"White", "Valge", QColor::fromRgbF(1, 1, 1)}};
    return kSwatches;
}

bool LEDColorButton::reportsColor(const MobileDevice& device)
{
    // Any string counts as reported, even one that does not parse as a colour. The button is then
    // enabled while shownColor falls back to green.
    const std::optional<JSONValue> field = device.json["connectedStateColor"];
    return field && field->stringValue().has_value();
}

QColor LEDColorButton::shownColor(const MobileDevice& device)
{
    const std::optional<JSONValue> field = device.json["connectedStateColor"];
    // Green stands in both for a missing field and for text that ColorHex cannot read, so callers
    // get a colour in either case.
    if (const std::optional<QString> text = field ? field->stringValue() : std::nullopt)
        if (const std::optional<QColor> color = ColorHex::color(*text))
            return *color;
    return KitColors::green();
}

LEDColorButton::LEDColorButton(StationWrites* writes, QWidget* parent)
    : QToolButton(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QToolButton::clicked, this, &LEDColorButton::openSwatches);
    PopoverOpener::mark(this, [this] { openSwatches(); });
}

void LEDColorButton::setDevice(const MobileDevice& device)
{
    // The copy is kept because the popup and the write need the device later, at the click.
    m_device = device;
    const bool reports = reportsColor(device);
    setEnabled(reports);
    KitLook::setTip(this,
                    reports ? L("LED-värv, kui seade on ühendatud – klõps muudab",
                                "LED color while connected – click to change")
                            : L("Pole saadaval – seade ei teata LED-värvi (nt vana püsivara)",
                                "Unavailable – the device does not report an LED color (e.g. old firmware)"));
    update();
}

QSize LEDColorButton::sizeHint() const
{
    return {UIScale::px(this, 24), UIScale::px(this, 16)};
}

void LEDColorButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        p.setOpacity(0.45);
    const double s = UIScale::factorFor(this);
    // The extra pixel keeps the dot's outline off the left edge: at scale 1 its centre is at 6.5
    // and its edge at 1.
    const QPointF dot(5.5 * s + 1, height() / 2.0);
    p.setPen(QPen(QColor(0, 0, 0, 64), 0.5 * s));
    p.setBrush(dotColor());
    p.drawEllipse(dot, 5.5 * s, 5.5 * s);
    // "sun.max": a small sun beside the dot.
    const QColor secondary = KitLook::secondary(this);
    // Counted on from the dot's centre: its radius of 5.5, a gap of 2 and 4 for half the sun. At
    // scale 1 this is x 18, and the rays end just past 22 of the 24 points.
    const QPointF sun(dot.x() + 5.5 * s + 2 * s + 4 * s, dot.y());
    p.setPen(QPen(secondary, 0.9 * s, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(sun, 1.6 * s, 1.6 * s);
    // Eight rays, 45 degrees apart, each drawn upwards in a turned coordinate system. Saving and
    // restoring per ray matters because rotations add up: without it the third ray would stand at
    // 135 degrees instead of 90.
    for (int i = 0; i < 8; ++i) {
        p.save();
        p.translate(sun);
        p.rotate(45.0 * i);
        p.drawLine(QPointF(0, -2.6 * s), QPointF(0, -3.7 * s));
        p.restore();
    }
}

void LEDColorButton::openSwatches()
{
    // Asked here again because the opener mark calls this method directly and not through the
    // clicked signal.
    if (!reportsColor(m_device))
        return;
    // An earlier popup is closed before m_popover is pointed at the new one; afterwards there
    // would be no handle left to close it with.
    if (m_popover)
        m_popover->close();
    auto* popover = new QFrame(this, Qt::Popup);
    popover->setAttribute(Qt::WA_DeleteOnClose);
    popover->setObjectName(QStringLiteral("ledSwatches"));
    popover->setFrameShape(QFrame::StyledPanel);
    m_popover = popover;
    auto* column = new QVBoxLayout(popover);
    UIScale::trackLayout(popover, column, 6, QMarginsF(8, 8, 8, 8));
    QLabel* title = PopoverTitle::make(m_device.name(), popover);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    column->addWidget(title);
    auto* grid = new QGridLayout;
    UIScale::trackLayout(popover, grid, 5);
    QList<QToolButton*> buttons;
    for (int i = 0; i < swatches().size(); ++i) {
        const Swatch& swatch = swatches().at(i);
        auto* button = new QToolButton(popover);
        button->setObjectName(QStringLiteral("swatch%1").arg(i));
        button->setAutoRaise(true);
        KitLook::setTip(button, L("Määra LED-värviks: ", "Set LED color: ") + L(swatch.et, swatch.en));
        // The index is captured by value, since i has moved on and is gone by the time a swatch is
        // clicked.
        connect(button, &QToolButton::clicked, this, [this, i] { choose(i); });
        // Four swatches to a row: index 5 lands in row 1, column 1, both counted from 0.
        grid->addWidget(button, i / 4, i % 4);
        buttons.append(button);
    }
    // Size and corner radius depend on the scale, so the style sheet is written again with each
    // run. The raw button pointers are children of the popover on which this callback is tracked.
    UIScale::track(popover, [popover, buttons] {
        const int side = UIScale::px(popover, 18);
        for (int i = 0; i < buttons.size(); ++i) {
            buttons[i]->setFixedSize(side, side);
            buttons[i]->setStyleSheet(
                QStringLiteral("QToolButton { background: %1; border: 1px solid rgba(0,0,0,77); "
                               "border-radius: %2px; }")
                    .arg(swatches().at(i).color.name())
                    .arg(UIScale::px(popover, 3)));
        }
    });
    column->addLayout(grid);
    PopoverPlacement::show(popover, this, false);
}

void LEDColorButton::choose(int index)
{
    // The popup closes whatever follows, also when the choice is refused below.
    if (m_popover)
        m_popover->close();
    if (index < 0 || index >= swatches().size() || !m_store)
        return;
    const std::optional<QString> hex = ColorHex::hexString(swatches().at(index).color);
    // The station may have become read-only while the swatches were open, so this is asked at the
    // moment of writing. A colour without a hex form is dropped as well.
    if (!hex || StationNotices::readOnlyReason(*m_store))
        return;
    DeviceFieldWrites::of(m_writes.data())
        ->write(m_device, QStringLiteral("connectedStateColor"), JSONValue(*hex));
}

// ---- DeviceTypeFilterPicker --------------------------------------------------

namespace {
const QString kTypeFilterDefaultsKey = QStringLiteral("devices.typeFilter");
// The order matters: refresh pairs these values with the segments by index and labels the first
// one "All". A new value needs no more than its place here to get a segment, but tipFor would give
// it the general tip.
const QStringList kTypeFilterValues{QString(), QStringLiteral("SEK"), QStringLiteral("SKM")};
} // namespace

DeviceTypeFilterPicker::DeviceTypeFilterPicker(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("typeFilter"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (const QString& value : kTypeFilterValues) {
        auto* segment = new QToolButton(this);
        segment->setCheckable(true);
        segment->setAutoRaise(false);
        segment->setFocusPolicy(Qt::NoFocus);
        segment->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // Each segment's handler holds its own copy of the value, as the loop variable is only a
        // reference.
        connect(segment, &QToolButton::clicked, this, [this, value] { choose(value); });
        m_segments.append(segment);
        row->addWidget(segment);
    }
    UIScale::track(this, [this] {
        const QFont small = UIScale::font(this, 8);
        // A mini segmented control: no more room around the text than a frame.
        const QString padding =
            QStringLiteral("QToolButton { padding: 0px %1px; }").arg(UIScale::px(this, 3));
        for (QToolButton* segment : std::as_const(m_segments)) {
            segment->setFont(small);
            // Setting a style sheet makes Qt polish the button again, so the same text is not set
            // twice.
            if (segment->styleSheet() != padding)
                segment->setStyleSheet(padding);
            segment->setFixedHeight(UIScale::px(this, 16));
        }
    });
    // Follows changes to the key made elsewhere, for instance by another picker; other keys are
    // passed over.
    connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this](const QString& key) {
        if (key == kTypeFilterDefaultsKey)
            refresh();
    });
    refresh();
}

QString DeviceTypeFilterPicker::value() const
{
    const QString stored = UserDefaults::standard().string(kTypeFilterDefaultsKey).value_or(QString());
    // A stored text outside the known values counts as no filter, so one of the segments is
    // checked whatever the defaults hold.
    return kTypeFilterValues.contains(stored) ? stored : QString();
}

void DeviceTypeFilterPicker::choose(const QString& value)
{
    UserDefaults::standard().set(kTypeFilterDefaultsKey, value);
    // Needed even when the value stays the same: a click on the checked segment has just unchecked
    // it, as the buttons are checkable and not exclusive, and refresh checks it again.
    refresh();
}

QString DeviceTypeFilterPicker::tipFor(const QString& value)
{
    if (value == QLatin1String("SEK"))
        return L("Näidatakse ainult SEK-e (taskusaatjad) – klõps „Kõik“ näitab kõiki",
                 "Showing SEKs (bodypacks) only – click “All” to show every device");
    if (value == QLatin1String("SKM"))
        return L("Näidatakse ainult SKM-e (käsimikrofonid) – klõps „Kõik“ näitab kõiki",
                 "Showing SKMs (handhelds) only – click “All” to show every device");
    return L(
        "Tüübifilter: näita kõiki seadmeid, ainult SEK-e (taskusaatjad) või ainult SKM-e (käsimikrofonid)",
        "Type filter: show all devices, SEKs (bodypacks) only or SKMs (handhelds) only");
}

void DeviceTypeFilterPicker::refresh()
{
    const QString current = value();
    for (int i = 0; i < m_segments.size(); ++i) {
        m_segments[i]->setText(i == 0 ? L("Kõik", "All") : kTypeFilterValues[i]);
        // Comparing every segment with the one current value is what keeps exactly one checked; no
        // button group does it.
        m_segments[i]->setChecked(kTypeFilterValues[i] == current);
    }
    // tipFor gets the raw stored text. An unknown one matches neither type and ends in the general
    // tip, which fits the "All" segment that value() selects for it.
    KitLook::setTip(this,
                    tipFor(UserDefaults::standard().string(kTypeFilterDefaultsKey).value_or(QString())));
}

void DeviceTypeFilterPicker::changeEvent(QEvent* event)
{
    // The label of the first segment and the tip are translated when refresh sets them, so a new
    // language needs another run.
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QWidget::changeEvent(event);
}
