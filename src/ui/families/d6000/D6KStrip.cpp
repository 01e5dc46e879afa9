/*
 * Draws one Digital 6000 channel as a mixer-like strip and turns clicks on it into writes or
 * signals. The build functions create the widgets for one strip size, and apply() fills them from
 * m_item, the manager and the settings; restyle() redraws the parts whose colours depend on both
 * state and look. User input goes to the manager's writes() and leaves m_item alone: a new value
 * shows only when setItem() brings it. A change of size builds the content anew, so widget
 * pointers such as m_af or m_mute must not be kept across setStripSize(). Selection, dragging,
 * menus and the end of a rename are left to the owner through signals and callbacks.
 */
#include "ui/families/d6000/D6KStrip.h"

#include "coordination/rfplanning/RFPlanning.h"
#include "foundation/families/SystemFeature.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/screen/D6000PageModel.h"
#include "links/sennheiser/d6000/screen/D6KStripRules.h"
#include "platform/UserDefaults.h"
#include "ui/families/d6000/D6KStripMeters.h"
#include "ui/kit/controls/LimitedNameField.h"
#include "ui/kit/controls/NumberEntryText.h"
#include "ui/kit/controls/SymbolButton.h"
#include "ui/kit/glyphs/BatteryIcon.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/meters/StripMeter.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"
#include "ui/zadezavu/devicekit/DeviceKindGlyph.h"
#include "ui/zadezavu/devicekit/DeviceTexts.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Measures that differ between the strip sizes, in points before scaling. The values are given by
// position in d6kStripMetrics(), so a change in the order of the fields must be made there too.
struct D6KStripMetrics
{
    double spacing;
    double glyph;
    double lqiGap;
    double afGap;
    bool rfCaption;
    bool scale;
};

D6KStripMetrics d6kStripMetrics(StripSize size)
{
    switch (size) {
    // Read by position: spacing 4, glyph 11, gap before LQI 4, gap before AF 7, no RF caption and
    // no scale.
    case StripSize::compact: return {4, 11, 4, 7, false, false};
    case StripSize::normal: return {6, 13, 6, 10, true, false};
    // Large leaves the switch and takes the return below it, which also gives the function a value
    // on every path.
    case StripSize::large: break;
    }
    return {6, 15, 8, 14, true, true};
}

QFont d6kBodyFont(const QWidget* widget, StripSize size, QFont::Weight weight = QFont::Normal)
{
    QFont font = UIScale::font(widget, size.bodyFontPt(), weight);
    return font;
}

QLabel* d6kStripLabel(QWidget* parent, StripSize size, QFont::Weight weight = QFont::Normal)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    UIScale::track(label, [label, size, weight] { label->setFont(d6kBodyFont(label, size, weight)); });
    return label;
}

/// A fixed gap that follows the interface scale.
QWidget* d6kGap(QWidget* parent, double points)
{
    auto* gap = new QWidget(parent);
    UIScale::track(gap, [gap, points] { gap->setFixedSize(UIScale::px(gap, points), 1); });
    return gap;
}

void d6kSecondary(QLabel* label)
{
    KitLook::followInk(label, KitColors::secondary);
}

/// A strip button's face on a rounded well (dim, or a colour), its text or symbol in the body font.
void d6kButtonStyle(QPushButton* button, StripSize size, const QColor& fill, const QColor& text,
                    double radiusPt)
{
    // The font is set on the button itself and the rest through the style sheet, so the sheet must
    // not name a font, or it would override this one.
    button->setFont(d6kBodyFont(button, size, QFont::Bold));
    // The arguments fill the placeholders from the lowest number up: fill, text, radius, padding,
    // then the disabled text at 0.4 of its opacity. HexArgb keeps the alpha of a translucent well,
    // which the plain "#rrggbb" form would drop.
    const QString style = QStringLiteral("QPushButton { background: %1; color: %2; border: none; "
                                         "border-radius: %3px; padding: %4px 0px; }"
                                         "QPushButton:disabled { color: %5; }")
                              .arg(fill.name(QColor::HexArgb), text.name(QColor::HexArgb))
                              .arg(UIScale::px(button, radiusPt))
                              .arg(UIScale::px(button, 3))
                              .arg(KitColors::withAlpha(text, 0.4).name(QColor::HexArgb));
    // A new style sheet makes Qt polish the button again. restyle() comes through here on every
    // apply(), so an unchanged sheet is left alone.
    if (style != button->styleSheet())
        button->setStyleSheet(style);
}

/// d6kButtonStyle() in colours worked out again after each palette change (a
/// switch of the look, which reaches the button after the strip around it):
/// a colour taken once keeps the look it was taken in.
void d6kButtonLook(QPushButton* button, StripSize size, std::function<QColor()> fill,
                   std::function<QColor()> text, double radiusPt)
{
    // The two colour functions are moved into the lambda, which is then copied into both
    // registrations, one for the scale and one for the palette. What the functions capture must
    // live as long as the button; here that is the strip around it.
    const auto apply = [button, size, fill = std::move(fill), text = std::move(text), radiusPt] {
        d6kButtonStyle(button, size, fill(), text(), radiusPt);
    };
    UIScale::track(button, apply);
    KitLook::followPalette(button, apply);
}

/// The well of a strip button and its text in the strip's look now.
QColor d6kWell(const QWidget* strip)
{
    return StripPalette::dim(StripColorScheme::isDark(strip));
}

QColor d6kWellText(const QWidget* strip)
{
    return StripColorScheme::isDark(strip) ? QColor(235, 235, 240) : QColor(40, 40, 45);
}

} // namespace

// The manager is kept by reference and must outlive the strip, while the item is copied.
// buildContent() has to run before the two registrations, since apply() and restyle() use the
// widgets it makes without checking them.
D6KStrip::D6KStrip(const D6KStripItem& item, StripSize size, D6000Manager& manager, QWidget* parent)
    : ChannelStripFrame(item.channel.displayName(), size, parent)
    , m_item(item)
    , m_stripSize(size)
    , m_manager(manager)
{
    setObjectName(QStringLiteral("d6kStrip"));
    ShellTip::set(this, D6KStripRules::stripTip());
    buildContent();
    // The symbols drawn from the item (lock, radio) take the scale in force, and the look.
    UIScale::track(this, [this] { apply(); });
    KitLook::followPalette(this, [this] { restyle(); });
}

D6KStrip::~D6KStrip() = default;

void D6KStrip::buildContent()
{
    const D6KStripMetrics metrics = d6kStripMetrics(m_stripSize);
    // The field belonged to the body that is being replaced. Clearing the pointer keeps later
    // calls from reaching a widget of the old content.
    m_nameField = nullptr;

    m_body = new QWidget;
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::track(
        m_body, [body = m_body, column, metrics] { column->setSpacing(UIScale::px(body, metrics.spacing)); });
    column->addWidget(buildFrequency());
    column->addWidget(buildMeters(), 0, Qt::AlignHCenter);
    column->addWidget(buildTransmitter());
    column->addWidget(buildAFRow());
    column->addWidget(buildButtons());
    setContent(m_body);
    // The key is made of the size's name, so all Digital 6000 strips of one size have the same key
    // and those of different sizes never share it.
    setHeightKey(QStringLiteral("d6k.") + m_stripSize.caseName());
    buildAccessory();
}

QWidget* D6KStrip::buildFrequency()
{
    // Frequency, TV channel and bank.
    const StripSize size = m_stripSize;
    auto* frequency = new QWidget(m_body);
    auto* freqColumn = new QVBoxLayout(frequency);
    freqColumn->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(frequency, freqColumn, 1);
    m_carrier = d6kStripLabel(frequency, size, QFont::Bold);
    m_tv = d6kStripLabel(frequency, size);
    d6kSecondary(m_tv);
    freqColumn->addWidget(m_carrier);
    freqColumn->addWidget(m_tv);
    ShellTip::set(frequency, D6KStripRules::frequencyTip());
    return frequency;
}

QWidget* D6KStrip::buildMeters()
{
    // Meters: scale (large), antennas A and B with "RF", LQI, audio.
    const StripSize size = m_stripSize;
    const D6KStripMetrics metrics = d6kStripMetrics(size);
    auto* meters = new QWidget(m_body);
    auto* meterRow = new QHBoxLayout(meters);
    meterRow->setContentsMargins(0, 0, 0, 0);
    // No common spacing: the gaps between the groups differ, and d6kGap() widgets set each of
    // them.
    meterRow->setSpacing(0);
    // The scale and both antenna meters take this one range, so a tick such as -80 stands level
    // with the same reading on the meters. A change to the range calls for new ticks in the scale
    // below.
    const MeterRange rfRange{-100, -60};
    if (metrics.scale) {
        auto* scale = new StripScale({-60, -70, -80, -90, -100}, rfRange, size, meters);
        meterRow->addWidget(scale, 0, Qt::AlignTop);
        meterRow->addWidget(d6kGap(meters, 2));
    }
    auto* antennas = new QWidget(meters);
    auto* antennaColumn = new QVBoxLayout(antennas);
    antennaColumn->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(antennas, antennaColumn, 1);
    auto* pair = new QHBoxLayout;
    pair->setSpacing(0);
    m_rfA =
        new StripMeter(rfRange, QStringLiteral("A"), size, StripMeterStyle::levelZones(-85, -75), antennas);
    m_rfB =
        new StripMeter(rfRange, QStringLiteral("B"), size, StripMeterStyle::levelZones(-85, -75), antennas);
    pair->addWidget(m_rfA, 0, Qt::AlignTop);
    pair->addWidget(m_rfB, 0, Qt::AlignTop);
    antennaColumn->addLayout(pair);
    if (metrics.rfCaption) {
        auto* caption = new QLabel(QStringLiteral("RF"), antennas);
        caption->setAlignment(Qt::AlignCenter);
        UIScale::track(caption, [caption] { caption->setFont(UIScale::font(caption, 8, QFont::Bold)); });
        d6kSecondary(caption);
        antennaColumn->addWidget(caption);
    }
    meterRow->addWidget(antennas, 0, Qt::AlignTop);
    meterRow->addWidget(d6kGap(meters, metrics.lqiGap));
    m_lqi =
        new StripMeter({0, 100}, QStringLiteral("LQI"), size, StripMeterStyle::levelZones(20, 40), meters);
    meterRow->addWidget(m_lqi, 0, Qt::AlignTop);
    meterRow->addWidget(d6kGap(meters, metrics.afGap));
    m_af = new StripMeter({-50, 0}, QStringLiteral("AF"), size, StripMeterStyle::audioZones(), meters);
    m_af->setCursor(Qt::PointingHandCursor);
    // The meter reports no click to the strip by itself; eventFilter() catches the release and
    // opens the history. The filter is installed anew with each meter, as a change of size makes
    // another one.
    m_af->installEventFilter(this);
    meterRow->addWidget(m_af, 0, Qt::AlignTop);
    return meters;
}

QWidget* D6KStrip::buildTransmitter()
{
    // Transmitter: battery or "No transmitter", test tone, sync, encryption.
    const StripSize size = m_stripSize;
    auto* transmitter = new QWidget(m_body);
    auto* txRow = new QHBoxLayout(transmitter);
    txRow->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(transmitter, txRow, 4);
    // Battery and "No transmitter" share the left end of the row; apply() shows exactly one of
    // them. The battery starts without values and gets them once a transmitter is there.
    m_battery = new BatteryIcon(std::nullopt, std::nullopt, true, d6kStripMetrics(size).glyph, transmitter);
    m_battery->setTextFont(size.titleFontPt(), QFont::Normal);
    m_noTx = d6kStripLabel(transmitter, size);
    m_noTx->setText(L("Saatjat pole", "No transmitter"));
    d6kSecondary(m_noTx);
    m_tone = d6kStripLabel(transmitter, size, QFont::Bold);
    m_tone->setText(QStringLiteral("TONE"));
    UIScale::track(m_tone, [tone = m_tone] {
        tone->setStyleSheet(
            QStringLiteral("QLabel { color: black; background: %1; border-radius: %2px; padding: 0px %3px; }")
                .arg(KitColors::yellow().name())
                .arg(UIScale::px(tone, 3))
                .arg(UIScale::px(tone, 3)));
    });
    m_sync = new D6KSyncBadge(size.bodyFontPt(), transmitter);
    m_lock = new QLabel(transmitter);
    txRow->addWidget(m_battery);
    txRow->addWidget(m_noTx);
    txRow->addStretch(1);
    txRow->addWidget(m_tone);
    txRow->addWidget(m_sync);
    txRow->addWidget(m_lock);
    return transmitter;
}

QWidget* D6KStrip::buildAFRow()
{
    // AF output: ▼ AF <value> ▲.
    const StripSize size = m_stripSize;
    m_afRow = new QWidget(m_body);
    auto* afRow = new QHBoxLayout(m_afRow);
    afRow->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(m_afRow, afRow, 3);
    // Captures by reference, which holds only because it is called within this function. The click
    // handler inside outlives the call and therefore takes the step by value.
    const auto stepButton = [&](const QString& symbol, int step) {
        auto* button = new QPushButton(m_afRow);
        d6kButtonLook(
            button, size, [this] { return d6kWell(this); }, [this] { return d6kWellText(this); }, 3);
        SymbolButton::set(button, symbol, size.bodyFontPt());
        UIScale::track(button,
                       [button] { button->setFixedSize(UIScale::px(button, 18), UIScale::px(button, 16)); });
        // The parameter hides the method of the same name, so the method has to be called through
        // this->.
        connect(button, &QPushButton::clicked, this, [this, step] { this->step(step); });
        return button;
    };
    m_down = stepButton(QStringLiteral("chevron.down"), -1);
    auto* value = new QWidget(m_afRow);
    auto* valueRow = new QHBoxLayout(value);
    valueRow->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(value, valueRow, 3);
    valueRow->addStretch(1);
    auto* afLabel = d6kStripLabel(value, size);
    afLabel->setText(QStringLiteral("AF"));
    valueRow->addWidget(afLabel);
    m_afEntry = new NumberEntryText(value);
    m_afEntry->setStep(1);
    // A typed number is always the new level itself and not a change to the present one, so the
    // handler below ignores the signal's second argument.
    m_afEntry->setAllowsRelative(false);
    UIScale::track(m_afEntry, [entry = m_afEntry, size] { entry->setTextFont(d6kBodyFont(entry, size)); });
    connect(m_afEntry, &NumberEntryText::committed, this, [this](double v, bool) { enterAF(v); });
    valueRow->addWidget(m_afEntry);
    valueRow->addStretch(1);
    m_up = stepButton(QStringLiteral("chevron.up"), 1);
    afRow->addWidget(m_down);
    afRow->addWidget(value, 1);
    afRow->addWidget(m_up);
    return m_afRow;
}

QWidget* D6KStrip::buildButtons()
{
    // MUTE and identify.
    const StripSize size = m_stripSize;
    auto* buttons = new QWidget(m_body);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(buttons, buttonRow, 3);
    // Gets no look here: its colours depend on the mute state as well as the palette, so restyle()
    // sets them. The identify button next to it has one look only and follows the palette by
    // itself.
    m_mute = new QPushButton(QStringLiteral("MUTE"), buttons);
    connect(m_mute, &QPushButton::clicked, this, &D6KStrip::clickMute);
    m_identify = new QPushButton(buttons);
    d6kButtonLook(
        m_identify, size, [this] { return d6kWell(this); }, [this] { return d6kWellText(this); }, 4);
    SymbolButton::set(m_identify, QStringLiteral("lightbulb"), size.bodyFontPt() + 2);
    UIScale::track(m_identify, [button = m_identify] { button->setFixedWidth(UIScale::px(button, 22)); });
    ShellTip::set(m_identify, D6KStripRules::identifyTip());
    // Reads m_item at the moment of the click, so it addresses the channel shown then. A block
    // reason does not disable this button, unlike MUTE and the AF controls.
    connect(m_identify, &QPushButton::clicked, this, [this] { m_manager.writes().identify(m_item.channel); });
    buttonRow->addWidget(m_mute, 1);
    buttonRow->addWidget(m_identify);
    return buttons;
}

void D6KStrip::buildAccessory()
{
    const D6KStripMetrics metrics = d6kStripMetrics(m_stripSize);
    // The title accessory: the transmitter's kind and a name mismatch dot.
    m_accessory = new QWidget;
    auto* accessoryRow = new QHBoxLayout(m_accessory);
    accessoryRow->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(m_accessory, accessoryRow, 2);
    m_glyph = new DeviceKindGlyph(true, metrics.glyph, DeviceKindPalette::skm(), m_accessory);
    m_radio = new QLabel(m_accessory);
    m_nameDot = new QWidget(m_accessory);
    // The radius is half the side, which makes the square a dot: a side of 10 pixels gets a radius
    // of 5. Both are worked out again when the scale changes.
    UIScale::track(m_nameDot, [dot = m_nameDot] {
        const int d = UIScale::px(dot, 5);
        dot->setFixedSize(d, d);
        dot->setStyleSheet(QStringLiteral("background: %1; border-radius: %2px;")
                               .arg(KitColors::orange().name())
                               .arg(d / 2));
    });
    accessoryRow->addWidget(m_glyph);
    accessoryRow->addWidget(m_radio);
    accessoryRow->addWidget(m_nameDot);
    setTitleAccessory(m_accessory);
}

void D6KStrip::setItem(const D6KStripItem& item)
{
    // An equal item still leads to apply(), because the strip also shows things from outside it:
    // the receivers on meter fallback, the setting for the receiver's name, the test tone feature
    // and the AF limits.
    if (item.channel == m_item.channel && item.receiver == m_item.receiver)
        return refresh();
    m_item = item;
    apply();
}

void D6KStrip::refresh()
{
    apply();
}

// Rebuilds the content in the new size and carries a running rename over to it. Whether a rename
// is running must be read before the rebuild, and the old field put away while m_nameField still
// points to it.
void D6KStrip::setStripSize(StripSize size)
{
    if (size == m_stripSize)
        return;
    m_stripSize = size;
    setSize(size);
    const bool editing = isEditing();
    if (m_nameField) {
        m_nameField->hide();
        m_nameField->deleteLater();
    }
    buildContent();
    // setEditing() returns early when the state is unchanged. Without this reset the call below
    // would do nothing, and the strip would count as being edited without a field. The new field
    // starts from the channel's present name.
    m_editing = false;
    if (editing)
        setEditing(true);
    apply();
}

// Any reason, even an empty text, locks MUTE and the AF controls and appears in their tips; no
// value frees them again.
void D6KStrip::setBlockReason(const std::optional<QString>& reason)
{
    if (reason == m_blockReason)
        return;
    m_blockReason = reason;
    apply();
}

void D6KStrip::setMeterNote(const std::optional<QString>& note)
{
    setNote(note);
}

void D6KStrip::setEditing(bool editing)
{
    if (editing == m_editing)
        return;
    m_editing = editing;
    if (!editing) {
        if (m_nameField) {
            // It may be delivering the signal that ended the rename.
            m_nameField->hide();
            // The pointer is cleared at once but the object goes only when control is back in the
            // event loop, so a signal handler of the field that led here can still return into it.
            m_nameField->deleteLater();
            m_nameField = nullptr;
        }
        return;
    }
    auto* field = new LimitedNameField(LimitedNameField::Mode::inline_, m_body);
    field->setAllowsAllCharacters(false);
    field->setAutoFocus(true);
    field->setPlaceholderText(m_item.channel.displayName());
    field->setName(m_item.channel.name);
    // The name is written before the owner is told. The callback may well call setEditing(false)
    // and clear m_nameField, so nothing here uses the field after it.
    connect(field, &LimitedNameField::committed, this, [this](const QString& text) {
        commitName(text);
        if (onEndEdit)
            onEndEdit();
    });
    connect(field, &LimitedNameField::cancelled, this, [this] {
        if (onEndEdit)
            onEndEdit();
    });
    // Both tab handlers only pass the step on to the owner; in this strip a name is written by the
    // committed handler alone.
    connect(field, &LimitedNameField::tabbed, this, [this] {
        if (onTab)
            onTab();
    });
    connect(field, &LimitedNameField::backTabbed, this, [this] {
        if (onBackTab)
            onBackTab();
    });
    // The cast is unchecked and relies on buildContent() giving the body a QVBoxLayout. Position 0
    // puts the field above the frequency.
    static_cast<QVBoxLayout*>(m_body->layout())->insertWidget(0, field);
    m_nameField = field;
    // A child added to a parent that is already visible stays hidden until it is shown, and it can
    // take the keyboard focus only after that.
    field->show();
    field->setFocus();
}

// renameWrite() compares the text with the present name and returns nothing when no write is due.
// The title keeps the old name until a new item arrives.
void D6KStrip::commitName(const QString& text)
{
    if (const std::optional<QString> name = D6KStripRules::renameWrite(text, m_item.channel.name))
        m_manager.writes().setName(m_item.channel, *name);
}

LimitedNameField* D6KStrip::nameField() const
{
    return m_nameField;
}

// Every label other than "A", "B" and "LQI" gives the audio meter, so an unknown label returns
// that one and not null.
StripMeter* D6KStrip::meter(const QString& label) const
{
    if (label == u"A")
        return m_rfA;
    if (label == u"B")
        return m_rfB;
    return label == u"LQI" ? m_lqi : m_af;
}

void D6KStrip::step(int step)
{
    // The limit is looked up by receiver and by a path with the channel's number: channel 2 asks
    // for "audio/out2/level_db". apply() builds the same path for the range of the entry field,
    // and the two must stay alike.
    const auto range = D6KStripRules::afRange(m_manager.writes().limit(
        m_item.receiver.id, QStringLiteral("audio/out%1/level_db").arg(m_item.channel.index)));
    if (const std::optional<qint64> next = D6KStripRules::afStep(m_item.channel.afOutDb, step, range))
        m_manager.writes().setAFOut(m_item.channel, *next);
}

// No range is passed here; the entry field was given its limits in apply(). The present level goes
// along for the comparison, and an empty answer means no write.
void D6KStrip::enterAF(double value)
{
    if (const std::optional<qint64> dB = D6KStripRules::afEntry(value, m_item.channel.afOutDb))
        m_manager.writes().setAFOut(m_item.channel, *dB);
}

void D6KStrip::clickMute()
{
    m_manager.writes().setMute(m_item.channel, D6KStripRules::muteClickWrites(m_item.channel.mute));
}

void D6KStrip::setTitleShared(bool shared)
{
    if (shared == m_titleShared)
        return;
    m_titleShared = shared;
    apply();
}

// Brings the whole strip in line with the present state and may be called as often as wanted. The
// online state comes first, since the status dot, its tip and the dimming use it, and restyle()
// follows once the visibility of the symbols is set.
void D6KStrip::apply()
{
    const D6KReceiver& r = m_item.receiver;
    const D6KChannel& c = m_item.channel;
    m_online = D6KOnline::isOnline(r);
    const bool slow = m_manager.events().meterFallbackIds().contains(r.id);
    const bool showReceiverName = UserDefaults::standard().boolValue(D6000PageModel::kShowReceiverNameKey);

    setTitle(c.displayName());
    // The receiver's name is in the subtitle when the setting asks for it or when setTitleShared()
    // says that this title is not unique.
    setSubtitle(D6KStripRules::subtitle(r, c, showReceiverName || m_titleShared));
    setStripAlert(D6KWarningTable::stripAlert(c.warnings));
    setStatusDot(D6KColors::of(D6KStripRules::statusTone(m_online, slow), palette()));
    setStatusTip(D6KStripRules::statusTip(r, c, m_online, slow));
    setDimmed(!m_online);
    applyAccessory();

    m_carrier->setText(D6KStripRules::carrierText(c.carrierKHz));
    m_tv->setText(D6KStripRules::tvBankLine(c, [](double mhz) { return RFPlanning::tvChannel(mhz).number; }));

    m_rfA->setValue(c.rf1Dbm);
    m_rfA->setClip(c.rf1Peak);
    m_rfA->setActive(c.div1);
    ShellTip::set(m_rfA, D6KStripRules::rfTip(QStringLiteral("A"), c.rf1Dbm, c.rf1Peak, c.div1));
    m_rfB->setValue(c.rf2Dbm);
    m_rfB->setClip(c.rf2Peak);
    m_rfB->setActive(c.div2);
    ShellTip::set(m_rfB, D6KStripRules::rfTip(QStringLiteral("B"), c.rf2Dbm, c.rf2Peak, c.div2));
    const std::optional<qint64> lqi = D6KMeterRules::lqiPercent(c.lqi);
    // Converted by hand from a whole number to a double, keeping "no value" as such: an unknown
    // quality must not be drawn as 0 percent.
    m_lqi->setValue(lqi ? std::optional(double(*lqi)) : std::nullopt);
    ShellTip::set(m_lqi, D6KStripRules::lqiTip(c.lqi));
    m_af->setValue(c.afDbfs);
    m_af->setClip(c.afPeak);
    ShellTip::set(m_af, D6KStripRules::afTip(c.afDbfs, c.afPeak));

    const bool hasTx = c.hasTransmitter();
    m_battery->setVisible(hasTx);
    m_noTx->setVisible(!hasTx);
    // Without a transmitter the battery keeps its last values, which does no harm while it is
    // hidden; they are replaced before it is shown again.
    if (hasTx) {
        m_battery->setPercent(c.batteryPercent());
        m_battery->setRuntime(D6KMeterRules::runtimeShown(c.txRuntime));
    }
    // The tip below dereferences the test tone, so showsTestTone() may say yes only for a channel
    // that has a value there.
    const bool tone = D6KStripRules::showsTestTone(c, SystemFeature(SystemFeature::d6kTestTone).isOn());
    m_tone->setVisible(tone);
    if (tone)
        ShellTip::set(m_tone, D6KStripRules::testToneTip(*c.testtone));
    m_sync->setChannel(c);
    m_lock->setVisible(c.encryption.has_value());
    if (c.encryption)
        ShellTip::set(m_lock, D6KStripRules::encryptionTip(*c.encryption));
    restyle();

    const bool blocked = m_blockReason.has_value();
    const bool afKnown = c.afOutDb.has_value();
    m_afEntry->setText(D6KStripRules::afValueText(c.afOutDb));
    m_afEntry->setValue(afKnown ? std::optional(double(*c.afOutDb)) : std::nullopt);
    const auto range = D6KStripRules::afRange(
        m_manager.writes().limit(r.id, QStringLiteral("audio/out%1/level_db").arg(c.index)));
    m_afEntry->setRange(double(range.first), double(range.second));
    // The AF controls need both a free strip and a known level, as a step has to start from
    // something. With an unknown level and no block, the entry and the arrows are disabled while
    // MUTE can still be clicked.
    m_afEntry->setDisabled(blocked || !afKnown, m_blockReason);
    m_down->setEnabled(!blocked && afKnown);
    m_up->setEnabled(!blocked && afKnown);
    ShellTip::set(m_afRow, D6KStripRules::afRowTip(c.index, m_blockReason));

    m_mute->setEnabled(!blocked);
    ShellTip::set(m_mute, D6KStripRules::muteTip(c.mute, m_blockReason));
}

// Symbols are drawn into pixmaps and the MUTE colours into a style sheet, and neither changes by
// itself with the palette. Called by apply() for a new state and directly for a new look, so it
// relies on nothing but m_item and the strip's own settings.
void D6KStrip::restyle()
{
    // What is drawn in the strip's colours: again after each switch of the look.
    const D6KChannel& c = m_item.channel;
    const int px = UIScale::px(this, m_stripSize.bodyFontPt() + 2);
    // An unknown encryption state draws nothing; apply() has hidden the label, so an older symbol
    // left in it is not seen. Known states give a closed green lock or an open one in the
    // secondary colour.
    if (c.encryption) {
        const bool on = *c.encryption;
        const QColor color = on ? KitColors::green() : KitColors::secondary(palette());
        m_lock->setPixmap(SymbolGlyph::icon(on ? QStringLiteral("lock.fill") : QStringLiteral("lock.open"),
                                            color, px, devicePixelRatioF())
                              .pixmap(px, px));
    }
    if (c.hasTransmitter() && D6KStripRules::txGlyph(c.txType) == D6KStripRules::TxGlyph::radio)
        m_radio->setPixmap(SymbolGlyph::icon(QStringLiteral("dot.radiowaves.right"),
                                             palette().color(QPalette::WindowText), px, devicePixelRatioF())
                               .pixmap(px, px));
    // An unknown mute state is drawn as not muted.
    const bool muted = c.mute.value_or(false);
    d6kButtonStyle(m_mute, m_stripSize, muted ? KitColors::red() : d6kWell(this),
                   muted ? QColor(Qt::white) : KitColors::secondary(palette()), 4);
}

void D6KStrip::applyAccessory()
{
    const D6KChannel& c = m_item.channel;
    m_accessory->setVisible(c.hasTransmitter());
    // The accessory is hidden as a whole, so its parts may keep the state of the last transmitter.
    if (!c.hasTransmitter())
        return;
    const D6KStripRules::TxGlyph kind = D6KStripRules::txGlyph(c.txType);
    m_glyph->setVisible(kind != D6KStripRules::TxGlyph::radio);
    m_radio->setVisible(kind == D6KStripRules::TxGlyph::radio);
    // The drawn glyph and the radio symbol exclude each other. A handheld gets the SKM colours,
    // any other kind except radio the SEK ones; the radio symbol itself is drawn in restyle().
    if (kind != D6KStripRules::TxGlyph::radio) {
        const bool handheld = kind == D6KStripRules::TxGlyph::handheld;
        m_glyph->setKind(handheld, handheld ? DeviceKindPalette::skm() : DeviceKindPalette::sek());
    }
    m_nameDot->setVisible(D6KStripRules::txNameDiffers(c));
    ShellTip::set(m_accessory, D6KStripRules::txTip(c));
}

// ---- gestures -------------------------------------------------------------------------------------

bool D6KStrip::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the event here, so the strip does not see the release and opening the
    // history never also counts as a click that selects. The release is consumed even when no
    // history callback is set.
    if (watched == m_af && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (onHistory)
            onHistory();
        return true;
    }
    return ChannelStripFrame::eventFilter(watched, event);
}

void D6KStrip::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressAt = event->position().toPoint();
    ChannelStripFrame::mousePressEvent(event);
    // Accepted after the base class has run, whatever that decided. An ignored press would go on
    // to the parent widget, and the moves and the release would follow it there.
    event->accept();
}

void D6KStrip::mouseMoveEvent(QMouseEvent* event)
{
    // The distance is the sum of both directions: from (10, 10) to (14, 17) is 4 + 7 = 11, enough
    // when the start distance is 10.
    if (m_pressAt && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - *m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
        // Cleared before the signal, so further moves cannot start a second drag, not even from an
        // event loop run by the receiver, and the release that follows is no click.
        m_pressAt.reset();
        Q_EMIT dragStarted();
        return;
    }
    ChannelStripFrame::mouseMoveEvent(event);
}

void D6KStrip::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a press that did not become a drag or a double click still has its position here.
    if (event->button() == Qt::LeftButton && m_pressAt) {
        m_pressAt.reset();
        const Qt::KeyboardModifiers mods = QApplication::keyboardModifiers() | event->modifiers();
        // On macOS Qt reports the Command key as Control and the Control key as Meta, so either
        // one counts for the first argument. The second is Shift.
        Q_EMIT clicked(mods.testFlag(Qt::ControlModifier) || mods.testFlag(Qt::MetaModifier),
                       mods.testFlag(Qt::ShiftModifier));
        event->accept();
        return;
    }
    ChannelStripFrame::mouseReleaseEvent(event);
}

void D6KStrip::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Qt sends press, release, double click, release. The first release has already emitted
        // clicked(); with no press position left, the last one does not emit it again. A double
        // click thus gives one clicked() and then one doubleClicked().
        m_pressAt.reset();
        Q_EMIT doubleClicked();
        event->accept();
        return;
    }
    ChannelStripFrame::mouseDoubleClickEvent(event);
}

void D6KStrip::contextMenuEvent(QContextMenuEvent* event)
{
    // The position is in screen coordinates, ready for a popup menu. Accepting the event keeps the
    // parent from answering the same request with a menu of its own.
    Q_EMIT menuRequested(event->globalPos());
    event->accept();
}
