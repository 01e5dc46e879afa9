/*
 * Shows one antenna port at the head of its column and paints the cards behind the columns.
 * AntennaHeader::setAntenna() derives every label, icon and tip from the antenna it is given and
 * keeps a copy, which the details popover and identify() read later and which is applied again
 * when the scale or palette changes. AntennaCardBackdrop looks its antennas up in the store at
 * each painting instead. Both turn points into pixels with rfColumnPixels(), so headers and cards
 * line up when they get the same column width.
 */
#include "ui/zadezavu/rf/RFAntennaHeader.h"

#include "coordination/rfconfig/RFAntennaModel.h"
#include "coordination/rfconfig/RFConfigModel.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/PopoverOpener.h"
#include "ui/kit/chrome/PopoverPlacement.h"
#include "ui/kit/meters/ThermometerView.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/rf/RFColumnPixels.h"
#include "ui/zadezavu/rf/RFGlyphs.h"
#include "ui/zadezavu/rf/RFScanViews.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/AntennaBindings.h"
#include "zadezavu/store/operations/RFWrites.h"

#include <QColor>
#include <QEasingCurve>
#include <QFontMetrics>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>

namespace {

QString headerTip(const QString& text)
{
    return KitLook::shownTip(text);
}

// A port with no antenna record counts as not connected, so callers need no separate check.
bool portConnected(const std::optional<Antenna>& antenna)
{
    return antenna && AntennaBindings::connected(*antenna);
}

// The pixmap has side × dpr device pixels, for instance 32 for a side of 16 at ratio 2. The ratio
// is set before the painter opens, so the glyph is drawn in logical units and stays sharp. A new
// pixmap's content is undefined, hence the transparent fill.
QIcon glyphIcon(const QString& name, const QColor& color, int side, double dpr)
{
    QPixmap pixmap(QSize(side, side) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    RFGlyph::paint(p, name, QRectF(0, 0, side, side), color);
    return QIcon(pixmap);
}

} // namespace

// ---- AntennaHeader ----------------------------------------------------------------------------------

AntennaHeader::AntennaHeader(StationWrites* writes, QString portId, QWidget* parent)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
    , m_portId(std::move(portId))
{
    setObjectName(QStringLiteral("antennaHeader_") + m_portId);
    m_dim = new QGraphicsOpacityEffect(this);
    // Off until setAntenna() finds the port not connected: an enabled effect paints the header
    // through an offscreen pixmap, which is needless at full opacity.
    m_dim->setEnabled(false);
    setGraphicsEffect(m_dim);
    auto* column = new QVBoxLayout(this);
    auto* nameLine = new QHBoxLayout;
    m_column = column;
    m_nameLine = nameLine;
    m_symbol = new RFGlyph(QStringLiteral("antenna.radiowaves.left.and.right"), QColor(), 18, this);
    m_name = new QLabel(m_portId.toUpper(), this);
    m_type = new QLabel(this);
    m_type->setTextFormat(Qt::PlainText);
    KitLook::followSecondary(m_type);
    auto* symbolBox = new QVBoxLayout;
    symbolBox->setContentsMargins(0, 0, 0, 0);
    // The stretch pushes the symbol to the bottom; the margin set below the box in the scale
    // callback then lifts it to the baseline.
    symbolBox->addStretch(1);
    symbolBox->addWidget(m_symbol);
    nameLine->addLayout(symbolBox);
    nameLine->addWidget(m_name, 0, Qt::AlignBottom);
    nameLine->addWidget(m_type, 0, Qt::AlignBottom);
    nameLine->addStretch(1);
    column->addLayout(nameLine);

    auto* controls = new QHBoxLayout;
    m_controls = controls;
    m_details = new QToolButton(this);
    m_details->setObjectName(QStringLiteral("antennaDetails"));
    m_details->setAutoRaise(true);
    connect(m_details, &QToolButton::clicked, this, &AntennaHeader::showDetails);
    PopoverOpener::mark(m_details, [this] { showDetails(); });
    m_identify = new QToolButton(this);
    m_identify->setObjectName(QStringLiteral("antennaIdentify"));
    m_identify->setAutoRaise(true);
    connect(m_identify, &QToolButton::clicked, this, &AntennaHeader::identify);
    m_led = new RFGlyph(QStringLiteral("sun.max"), KitColors::green(), 16, this);
    m_led->setObjectName(QStringLiteral("antennaLed"));
    m_thermometer = new ThermometerView(0.8, this);
    m_thermometer->setShowsTip(true);
    for (QWidget* item : {static_cast<QWidget*>(m_details), static_cast<QWidget*>(m_identify),
                          static_cast<QWidget*>(m_led), static_cast<QWidget*>(m_thermometer)})
        controls->addWidget(item, 0, Qt::AlignVCenter);
    controls->addStretch(1);
    column->addLayout(controls);

    m_tag = new ScanningTag(m_store.data(), m_portId, this);
    column->addWidget(m_tag, 0, Qt::AlignLeft);
    m_notConnected = new QLabel(this);
    m_notConnected->setObjectName(QStringLiteral("notConnected"));
    KitLook::followSecondary(m_notConnected);
    column->addWidget(m_notConnected, 0, Qt::AlignLeft);

    // The order matters: the name's font is set before its descent is measured, and the icon size
    // before setAntenna() draws icons of that size. setAntenna() comes last because it also calls
    // fitColumn(), which measures with the new fonts and spacings.
    UIScale::track(this, [this, column, nameLine, controls, symbolBox] {
        const int four = UIScale::px(this, 4);
        column->setContentsMargins(four, four, four, four);
        column->setSpacing(UIScale::px(this, 6));
        nameLine->setSpacing(UIScale::px(this, 6));
        m_name->setFont(UIScale::font(this, 24, QFont::Black));
        // The symbol stands on the name's baseline, not in its descent.
        symbolBox->setContentsMargins(0, 0, 0, QFontMetrics(m_name->font()).descent());
        m_type->setFont(UIScale::font(this, 13, QFont::DemiBold));
        m_notConnected->setFont(UIScale::textFont(this, UIScale::kCaption, QFont::DemiBold));
        const int icon = UIScale::px(this, 16);
        m_details->setIconSize(QSize(icon, icon));
        m_identify->setIconSize(QSize(icon, icon));
        setAntenna(m_antenna);
    });
    // The icons are pixmaps with their colours already painted in, so a palette switch needs them
    // drawn again.
    KitLook::followPalette(this, [this] { setAntenna(m_antenna); });
}

void AntennaHeader::setColumnWidth(double points)
{
    // The fixed width and the left margin come before fitColumn(), which reads both to find the
    // room it has.
    setFixedWidth(rfColumnPixels(this, points));
    setContentsMargins(UIScale::px(this, RFConfigModel::kCellInset), 0, 0, 0);
    m_tag->setRoom(points - 2 * RFConfigModel::kCellInset);
    fitColumn();
}

// Lays the two lines out for the present width. It has to run again after a change of width, font,
// spacing or type text, since it keeps no measurements of its own.
void AntennaHeader::fitColumn()
{
    const QMargins margins = m_column->contentsMargins();
    const int room = width() - contentsMargins().left() - margins.left() - margins.right();
    // The four controls stand 12 points apart while they fit; closer in a
    // narrow column than squeezed into each other.
    int controls = 0;
    for (QWidget* item : {static_cast<QWidget*>(m_details), static_cast<QWidget*>(m_identify),
                          static_cast<QWidget*>(m_led), static_cast<QWidget*>(m_thermometer)})
        controls += item->sizeHint().width();
    // Four controls have three gaps. At scale 1, with 100 for the controls, a room of 150 would
    // give 16 and is held to 12, a room of 115 gives 5, and a room of 90 gives a negative figure
    // that is raised to 2.
    m_controls->setSpacing(std::clamp((room - controls) / 3, UIScale::px(this, 2), UIScale::px(this, 12)));

    // The type follows the name while it fits beside it; in a narrow column
    // it takes a line of its own (wrapping there if it must) rather than
    // losing its end at the card's edge.
    const int spacing = m_nameLine->spacing();
    // Wrapping is off while measuring, because a wrapping label reports a narrower hint and would
    // seem to fit beside the name.
    m_type->setWordWrap(false);
    const int beside = m_symbol->sizeHint().width() + spacing + m_name->sizeHint().width() + spacing +
                       m_type->sizeHint().width();
    const bool own = beside > room;
    m_type->setWordWrap(own);
    // indexOf() finds only the column's direct items, so it is negative while the type sits in the
    // name line. If the label is already where it belongs, nothing is moved.
    if (own == (m_column->indexOf(m_type) >= 0))
        return;
    if (own) {
        m_nameLine->removeWidget(m_type);
        // Position 1 is between the name line and the controls.
        m_column->insertWidget(1, m_type);
    } else {
        m_column->removeWidget(m_type);
        // Position 2 is after the symbol's box and the name and before the stretch, which keeps
        // the type next to the name.
        m_nameLine->insertWidget(2, m_type, 0, Qt::AlignBottom);
    }
}

double AntennaHeader::opacity() const
{
    // A disabled effect does not dim, whatever opacity it holds.
    return m_dim->isEnabled() ? m_dim->opacity() : 1.0;
}

QColor AntennaHeader::ledColor() const
{
    return m_led->color();
}

void AntennaHeader::setAntenna(const std::optional<Antenna>& antenna)
{
    // The scale and palette callbacks pass m_antenna itself; the assignment then leaves it as it
    // is.
    m_antenna = antenna;
    const bool connected = portConnected(antenna);
    const QString id = m_portId.toUpper();
    const std::optional<QString> locked = m_store ? StationNotices::readOnlyReason(*m_store) : std::nullopt;
    // A missing type, or one that is not a string, becomes empty text, and the label is hidden.
    const QString type =
        antenna ? antenna->json["type"].value_or(JSONValue()).stringValue().value_or(QString()) : QString();
    m_type->setText(type);
    m_type->setVisible(connected && !type.isEmpty());
    // Fitted only now, since the new type text decides whether the label goes beside the name or
    // on its own line.
    fitColumn();

    const int icon = m_details->iconSize().width();
    const double dpr = devicePixelRatioF();
    m_details->setIcon(connected ? glyphIcon(QStringLiteral("info.circle"), KitColors::green(), icon, dpr)
                                 : glyphIcon(QStringLiteral("exclamationmark.triangle.fill"),
                                             KitLook::secondary(this), icon, dpr));
    m_details->setToolTip(headerTip(
        connected ? L("Antenn " + id + ": " + antenna->stateLabel() +
                          " – klõps näitab seerianumbrit, püsivara ja vigu",
                      "Antenna " + id + ": " + antenna->stateLabel() +
                          " – click to show serial number, firmware and errors")
                  : L("Antenn " + id + " pole ühendatud – kontrolli antennikaablit; klõps näitab üksikasju",
                      "Antenna " + id + " is not connected – check the antenna cable; click for details")));

    // Only an explicit true counts as blinking; a missing or non-boolean value reads as not
    // blinking.
    const bool identifying = antenna && antenna->json["identify"].value_or(JSONValue()).boolValue() == true;
    m_identify->setIcon(glyphIcon(identifying ? QStringLiteral("eye.fill") : QStringLiteral("eye"),
                                  KitLook::accent(this), icon, dpr));
    // The tip below tells apart connected and not connected, blinking and not; a read-only lock
    // disables the button without changing the tip.
    m_identify->setEnabled(connected && !locked);
    m_identify->setToolTip(
        headerTip(!connected    ? L("Antenn " + id + " pole ühendatud – identifitseerida ei saa",
                                    "Antenna " + id + " is not connected – cannot identify")
                  : identifying ? L("Antenni " + id + " LED vilgub – klõps lõpetab",
                                    "Antenna " + id + " LED is blinking – click to stop")
                                : L("Klõps paneb antenni " + id + " LED-i vilkuma, et see üles leida",
                                    "Click to make the antenna " + id + " LED blink so you can find it")));

    QColor led = KitColors::green();
    if (connected) {
        const std::optional<JSONValue> colors = antenna->json["ledColors"];
        // The colour is accepted with or without its leading "#": "00FF00" and "#00FF00" give the
        // same. Text that is missing, empty or no valid colour leaves the green set above.
        const QString hex =
            colors ? (*colors)["rfActive"].value_or(JSONValue()).stringValue().value_or(QString())
                   : QString();
        const QColor parsed = QColor::fromString(hex.startsWith(u'#') ? hex : u'#' + hex);
        if (!hex.isEmpty() && parsed.isValid())
            led = parsed;
    } else {
        led = KitColors::withAlpha(KitLook::secondary(this), 0.4);
    }
    m_led->setSymbol(QStringLiteral("sun.max"), led);
    m_led->setToolTip(headerTip(
        connected ? L("Antenni LED-i värv, kui RF Channel on Active",
                      "Antenna LED color while the RF Channel is Active")
                  : L("Antenn pole ühendatud – LED ei põle", "Antenna not connected – LED is off")));

    // A disconnected port passes no reading, even if its record still holds a temperature. The
    // limit of 75 then only fills the argument.
    const std::optional<double> celsius = connected ? RFAntennaModel::temperature(*antenna) : std::nullopt;
    m_thermometer->setReading(celsius, celsius ? RFAntennaModel::temperatureLimit(*antenna) : 75.0);
    m_thermometer->setToolTip(headerTip(RFAntennaModel::temperatureTip(antenna)));

    // The tag follows the scan alone and not the connection, so it can be visible together with
    // the label for a disconnected port.
    m_tag->setVisible(RFAntennaModel::scanning(antenna));
    m_notConnected->setVisible(!connected);
    m_notConnected->setText(L("Pole ühendatud", "Not connected"));
    m_notConnected->setToolTip(headerTip(L("Antenn " + id + " pole ühendatud – kontrolli antennikaablit",
                                           "Antenna " + id + " is not connected – check the antenna cable")));
    // The whole header is dimmed while nothing works on the port.
    m_dim->setOpacity(connected ? 1.0 : 0.55);
    // Switched together with the opacity, so opacity() reports 1.0 for a connected port.
    m_dim->setEnabled(!connected);
}

void AntennaHeader::identify()
{
    // The constructor takes m_store from the writes, so a header built without them has no store,
    // and this check also guards the use of m_writes.
    if (!m_store || !m_antenna)
        return;
    // The request is the opposite of the last state given to setAntenna(). Nothing is changed
    // here: the eye icon follows when a new record arrives, and a second click before that asks
    // for the same thing again.
    const bool identifying = m_antenna->json["identify"].value_or(JSONValue()).boolValue() == true;
    m_writes->rf().identifyAntenna(m_antenna->id, !identifying);
}

// The first line is the title, which showDetails() sets in bold by its position. Optional facts
// add a line only when there is something to tell, so later lines have no fixed index.
QStringList AntennaHeader::detailLines() const
{
    const QString id = m_portId.toUpper();
    QStringList lines{L("Antenn ", "Antenna ") + id};
    if (!m_antenna) {
        lines.append(L("Olek: pole ühendatud", "State: not connected"));
        return lines;
    }
    const Antenna& a = *m_antenna;
    lines.append(L("Olek: ", "State: ") + a.stateLabel());
    // A serial of ten zeros is left out just like a missing one.
    if (const std::optional<QString> serial = a.json["serial"].value_or(JSONValue()).stringValue();
        serial && *serial != u"0000000000")
        lines.append(L("Seerianumber: ", "Serial number: ") + *serial);
    // The firmware is listed only while the antenna is connected, unlike the serial number.
    if (const std::optional<QString> version = a.json["version"].value_or(JSONValue()).stringValue();
        version && AntennaBindings::connected(a))
        lines.append(L("Püsivara: ", "Firmware: ") + *version);
    lines.append(L("Alamantennid: ", "Sub-antennas: ") + a.bindings().join(QStringLiteral(", ")));
    // Both an empty text and "NA" count as no error.
    if (const std::optional<QString> error = a.json["errorStateDetails"].value_or(JSONValue()).stringValue();
        error && !error->isEmpty() && *error != u"NA")
        lines.append(L("Viga: ", "Error: ") + *error);
    if (a.json["warningPacketError"].value_or(JSONValue()).boolValue() == true)
        lines.append(L("Kaablis pakettide vead", "Packet errors on the cable"));
    return lines;
}

void AntennaHeader::showDetails()
{
    // The details button works as a toggle: with a popover open, the call only closes it.
    if (m_popover) {
        m_popover->close();
        return;
    }
    auto* popover = new QFrame(this, Qt::Popup);
    // Closing destroys the frame, and each opening builds a new one from detailLines(). An open
    // popover therefore keeps the text it was opened with.
    popover->setAttribute(Qt::WA_DeleteOnClose);
    popover->setFrameShape(QFrame::StyledPanel);
    UIScale::track(popover, "font", [this, popover] { popover->setFont(font()); });
    auto* column = new QVBoxLayout(popover);
    UIScale::trackLayout(this, column, 4);
    const QStringList lines = detailLines();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        auto* label = new QLabel(lines.at(i), popover);
        label->setTextFormat(Qt::PlainText); // station text
        if (i == 0)
            UIScale::track(label, "font",
                           [label] { label->setFont(UIScale::font(label, 13, QFont::DemiBold)); });
        // Lines are recognised by their wording, so these texts must stay the same as in
        // detailLines() in both languages, or the red and orange are lost.
        if (lines.at(i).startsWith(L("Viga: ", "Error: ")))
            KitLook::setSignalColor(label, KitColors::red());
        else if (lines.at(i) == L("Kaablis pakettide vead", "Packet errors on the cable"))
            KitLook::setSignalColor(label, KitColors::orange());
        column->addWidget(label);
    }
    m_popover = popover;
    PopoverPlacement::show(popover, m_details, false);
}

// ---- AntennaCardBackdrop ----------------------------------------------------------------------------

AntennaCardBackdrop::AntennaCardBackdrop(StationRead* store, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
{
    setObjectName(QStringLiteral("antennaCards"));
    // The cards are decoration only, so mouse events pass through to the widgets they overlap.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(120);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    // Each step stores the progress from 0 to 1 and repaints; paintEvent() uses it as the weight
    // of the new look.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_fade = value.toDouble();
        update();
    });
}

void AntennaCardBackdrop::setGeometryPoints(double channelColumn, double antennaColumn)
{
    m_channelColumn = channelColumn;
    m_antennaColumn = antennaColumn;
    update();
}

void AntennaCardBackdrop::setHovered(std::optional<QString> antennaId)
{
    // Reporting the same card again must not restart the fade, which would otherwise begin anew
    // with each repeated report.
    if (antennaId == m_hovered)
        return;
    // The old card is kept before m_hovered is overwritten, so that it can fade out while the new
    // one fades in. Only one leaving card is remembered: one still fading from an earlier change
    // jumps to its plain look. No id at all means that the last card just fades out.
    m_fading = m_hovered;
    m_hovered = std::move(antennaId);
    m_fade = 0.0;
    m_animation->stop();
    m_animation->start();
}

// Returns nothing both when the store is gone and when it has no such antenna; look() treats the
// two alike, as a port that is not connected.
std::optional<Antenna> AntennaCardBackdrop::antenna(const QString& id) const
{
    if (!m_store)
        return std::nullopt;
    for (const Antenna& a : m_store->antennas())
        if (a.id == id)
            return a;
    return std::nullopt;
}

// The order sets the priority: hovering hides a scan, and a scan hides the connection state. A
// scanning port without a connection is therefore still orange, and cardFor() dashes its border.
AntennaCardBackdrop::Look AntennaCardBackdrop::look(const std::optional<Antenna>& antenna, bool hovered)
{
    if (hovered)
        return Look::hovered;
    if (RFAntennaModel::scanning(antenna))
        return Look::scanning;
    return portConnected(antenna) ? Look::connected : Look::absent;
}

AntennaCardBackdrop::Card AntennaCardBackdrop::cardFor(const QString& id, bool hovered) const
{
    const std::optional<Antenna> found = antenna(id);
    // The theme is told from the window colour's lightness. A dark page gets a white veil of alpha
    // 11 and a light one a black veil of alpha 7, both out of 255.
    const bool dark = palette().color(QPalette::Window).lightnessF() < 0.5;
    const QColor fill = dark ? QColor(255, 255, 255, int(0.045 * 255)) : QColor(0, 0, 0, int(0.03 * 255));
    const QColor secondary = KitLook::secondary(this);
    switch (look(found, hovered)) {
    case Look::hovered:
        return {KitColors::withAlpha(KitLook::accent(this), 0.7), 1.5, false,
                KitColors::withAlpha(KitLook::accent(this), 0.07)};
    case Look::scanning: return {KitColors::orange(), 1.5, !portConnected(found), fill};
    case Look::connected: return {KitColors::withAlpha(secondary, 0.35), 1, false, fill};
    case Look::absent: break;
    }
    return {KitColors::withAlpha(secondary, 0.5), 1, true, fill};
}

AntennaCardBackdrop::Card AntennaCardBackdrop::card(const QString& antennaId) const
{
    // With nothing hovered the optional is empty and equals no id, so the card gets its plain
    // look.
    return cardFor(antennaId, m_hovered == antennaId);
}

QRectF AntennaCardBackdrop::cardRect(const QString& antennaId) const
{
    const qsizetype i = RFConfigModel::kAntennaIds.indexOf(antennaId);
    // An id outside the fixed list gives an empty rectangle.
    if (i < 0)
        return {};
    // Each card gives up half of the gap on both sides, so two neighbours stand a full kCardGap
    // apart.
    const double gap = UIScale::pt(this, RFConfigModel::kCardGap / 2);
    const int column = rfColumnPixels(this, m_antennaColumn);
    // The column is rounded to whole pixels before it is multiplied, just as each header's width
    // is rounded. Rounding only the sum could let cards drift from their headers towards the
    // right.
    const int x = rfColumnPixels(this, m_channelColumn) + int(i) * column;
    return {x + gap, 0, column - 2 * gap, double(height())};
}

void AntennaCardBackdrop::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = UIScale::factorFor(this);
    for (const QString& id : RFConfigModel::kAntennaIds) {
        const QRectF outline = cardRect(id);
        // The hover fades in and out: the previous look is drawn under the new one.
        const bool entering = m_hovered == id;
        // A card is never entering and leaving at once, because setHovered() ignores a repeated id
        // and m_fading so differs from m_hovered.
        const bool leaving = m_fading == id;
        const auto draw = [&](const Card& card, double opacity) {
            p.setOpacity(opacity);
            QPen pen(card.border, card.width * s, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
            pen.setMiterLimit(10);
            // Dash lengths count in pen widths, so dividing by the width gives dashes of 5 points
            // and gaps of 4 for any border: at 1.5 wide, 3.33 × 1.5 is 5.
            if (card.dashed)
                pen.setDashPattern({5.0 / card.width, 4.0 / card.width});
            // A stroke lies half on each side of its path. Moving the path in by half the width
            // keeps the border within the card's rectangle.
            const double inset = card.width * s / 2;
            QPainterPath path;
            path.addRoundedRect(outline.adjusted(inset, inset, -inset, -inset), 10 * s, 10 * s);
            p.fillPath(path, card.fill);
            p.strokePath(path, pen);
        };
        // For an entering card the plain look fades from 1 to 0 under the hovered one, and for a
        // leaving card the two swap roles. At m_fade 0.25 the old look is drawn at 0.75 and the
        // new one at 0.25 over it.
        if (entering || leaving) {
            draw(cardFor(id, leaving), 1.0 - m_fade);
            draw(cardFor(id, entering), m_fade);
        } else {
            draw(cardFor(id, false), 1.0);
        }
    }
    p.setOpacity(1.0);
}
