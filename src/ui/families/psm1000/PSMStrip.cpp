/*
 * Shows one PSM 1000 channel as a strip, with controls on the page and mostly plain text when
 * read-only. update receives a new channel and state, and Shape decides the way on: if the set of
 * widgets would differ, build makes the content anew, otherwise fill only writes the new values.
 * Widgets that a shape leaves out are null, so fill tests for them. Name and input level go
 * straight to the manager's channelWrites, while RF power and mute are handed to onConfirm as
 * requests. The mouse handlers tell a click from a drag through m_pressed.
 */
#include "ui/families/psm1000/PSMStrip.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "links/shure/psm1000/PSMProtocol.h"
#include "links/shure/psm1000/screen/PSMStripTexts.h"
#include "platform/UserDefaults.h"
#include "ui/families/psm1000/PSMViewKit.h"
#include "ui/kit/controls/LimitedNameField.h"
#include "ui/kit/controls/NumberEntryText.h"
#include "ui/kit/controls/SymbolButton.h"
#include "ui/kit/meters/StripMeter.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr auto kPSMShowRawKey = "psm1000.showRawMeter";
// The L and R meters share this range, in dB.
constexpr MeterRange kPSMMeterRange{-60, 0};

/// A small flat button on the strips' dim well.
QString psmWellStyle(const QWidget* w, const QColor& fill, const QColor& text, double radius)
{
    // QString::arg fills the lowest remaining marker, so the calls must keep this order: radius,
    // the two colours, then the paddings. HexArgb keeps the alpha of translucent fills, which a
    // plain colour name would lose.
    return QStringLiteral("border:none; border-radius:%1px; background:%2; color:%3; padding:%4px %5px;")
        .arg(UIScale::px(w, radius))
        .arg(fill.name(QColor::HexArgb), text.name(QColor::HexArgb))
        .arg(UIScale::px(w, 2))
        .arg(UIScale::px(w, 3));
}

QColor psmDimFill(const QWidget* w)
{
    return StripPalette::dim(StripColorScheme::isDark(w));
}

PSMFitLabel* psmStripLabel(QWidget* parent)
{
    auto* l = new PSMFitLabel(parent);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

/// A well style that follows the scale (its radius and padding are in
/// points) and the look of the strip it lies on (its colours are the strip's).
void psmFollowWellStyle(QWidget* w, QWidget* strip, std::function<QColor()> fill,
                        std::function<QColor()> text, double radius)
{
    // The colours come in as functions and are asked for on each run, so a changed palette gives
    // new ones. An equal style is not set again, because setting a style sheet makes Qt polish the
    // widget anew.
    const auto apply = [w, fill = std::move(fill), text = std::move(text), radius] {
        const QString style = psmWellStyle(w, fill(), text(), radius);
        if (style != w->styleSheet())
            w->setStyleSheet(style);
    };
    UIScale::track(w, apply);
    // The scale is followed on the widget itself, but the palette on the strip, since that is
    // where the colours come from.
    KitLook::followPalette(strip, apply);
}

} // namespace

PSMStrip::PSMStrip(const PSMChannel& channel, const State& state, StripSize size, bool readOnly,
                   QWidget* parent)
    : ChannelStripFrame(channel.displayName(), size, parent)
    , m_channel(channel)
    , m_state(state)
    , m_readOnly(readOnly)
{
    setObjectName(QStringLiteral("psmStrip"));
    // A read-only strip takes no drops, so dragEnterEvent and dropEvent serve the page only.
    setAcceptDrops(!readOnly);
    // Size and read-only variant are both part of the key, because each of them changes which rows
    // the strip has.
    setHeightKey(QStringLiteral("psm1000.") + size.caseName() +
                 (readOnly ? QStringLiteral(".ro") : QString()));
    build();
}

PSMStrip::~PSMStrip() = default;

// The list holds guarded pointers; meters that have been destroyed are left out, so callers get no
// null entries.
QList<StripMeter*> PSMStrip::meters() const
{
    QList<StripMeter*> out;
    for (const QPointer<StripMeter>& m : m_meters)
        if (m)
            out.append(m);
    return out;
}

bool PSMStrip::calibrated() const
{
    return PSM1000Manager::shared().meters().calibration().has_value();
}

// Decided per transmitter, not per channel: all channels with the same deviceId give the same
// answer.
bool PSMStrip::powerFixed() const
{
    return PSM1000Manager::shared().bandRules().rfPowerFixedHosts().contains(m_channel.deviceId);
}

bool PSMStrip::showRaw() const
{
    return UserDefaults::standard().boolValue(QString::fromLatin1(kPSMShowRawKey));
}

// Gathers what decides which widgets exist. Calibration, fixed power and the raw-line setting are
// read from shared places at this moment, so a change there is noticed at the next update even if
// channel and state are the same. Values that only alter a text or a colour do not belong here, as
// they would cause needless rebuilds.
PSMStrip::Shape PSMStrip::shapeOf(const PSMChannel& channel, const State& state) const
{
    Shape shape;
    shape.editing = state.editing && !m_readOnly;
    shape.resync = channel.freqChange.has_value() && !m_readOnly;
    shape.calibrated = calibrated();
    shape.powerFixed = powerFixed();
    shape.showRaw = showRaw();
    // Only the read-only badge comes and goes with the mute. On the page the button stays and just
    // changes its colour, so muting there needs no rebuild.
    shape.muteBadge = m_readOnly && channel.rfMute.value_or(false);
    return shape;
}

// m_shape describes the widgets as last built, so this compares them with what the new data would
// need.
bool PSMStrip::shapeDiffers(const PSMChannel& channel, const State& state) const
{
    return shapeOf(channel, state) != m_shape;
}

// Keeping the widgets matters while a name is being edited: fill does not touch the name editor,
// so the typed text outlives updates that leave the shape alone.
void PSMStrip::update(const PSMChannel& channel, const State& state)
{
    const bool rebuild = shapeDiffers(channel, state);
    m_channel = channel;
    m_state = state;
    if (rebuild)
        build();
    else
        fill();
}

// Bold and digits are separate properties, so boldDigits counts as both. The font is worked out
// anew whenever the scale calls for it, not fixed once.
void PSMStrip::follow(QWidget* widget, Face face) const
{
    const StripSize sz = size();
    const bool bold = face == Face::bold || face == Face::boldDigits;
    const bool digits = face == Face::digits || face == Face::boldDigits;
    UIScale::track(widget, [widget, sz, bold, digits] {
        const QFont font = PSMViewKit::stripFont(widget, sz, bold, digits);
        // A NumberEntryText takes its font through its own setter; other widgets use the ordinary
        // one.
        if (auto* entry = qobject_cast<NumberEntryText*>(widget))
            entry->setTextFont(font);
        else
            widget->setFont(font);
    });
}

void PSMStrip::build()
{
    // Must come first: the row builders below read m_shape to choose their widgets.
    m_shape = shapeOf(m_channel, m_state);
    // buildMeters appends, and fill takes index 0 as L and the next as R. Entries left from an
    // earlier build would shift the new meters out of place.
    m_meters.clear();
    const StripSize sz = size();
    const bool compact = sz == StripSize::compact;

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::track(content,
                   [content, column, compact] { column->setSpacing(UIScale::px(content, compact ? 4 : 6)); });
    // The order of these calls is the order of the rows from top to bottom.
    buildNameEditor(content, column);
    buildResync(content, column);
    buildFrequency(content, column);
    buildMeters(content, column);
    buildInputLevel(content, column);
    buildModeLines(content, column);
    buildPower(content, column);
    buildMute(content, column);

    setContent(content);
    // The builders mostly leave texts and enabled states open, so new widgets are not ready to
    // show until fill has run.
    fill();
}

void PSMStrip::buildNameEditor(QWidget* content, QVBoxLayout* column)
{
    if (m_shape.editing) {
        m_nameEditor = new LimitedNameField(LimitedNameField::Mode::inline_, content);
        m_nameEditor->setObjectName(QStringLiteral("psmNameEditor"));
        // The field starts with the channel's own name; the placeholder shows the display name
        // once the field is emptied.
        m_nameEditor->setPlaceholderText(m_channel.displayName());
        m_nameEditor->setAllowsAllCharacters(false);
        m_nameEditor->setAutoFocus(true);
        m_nameEditor->setName(m_channel.name);
        follow(m_nameEditor, Face::body);
        ShellTip::set(m_nameEditor, L("P10T kanali nimi: kuni 8 märki (pikem lühendatakse)",
                                      "P10T channel name: up to 8 characters (longer is shortened)"));
        // Committing goes through commitName, which also ends the edit; cancelling only ends it,
        // so nothing is sent.
        connect(m_nameEditor, &LimitedNameField::committed, this,
                [this](const QString& text) { commitName(text); });
        connect(m_nameEditor, &LimitedNameField::cancelled, this, [this] {
            if (onEndEdit)
                onEndEdit();
        });
        connect(m_nameEditor, &LimitedNameField::tabbed, this, [this] {
            if (onTab)
                onTab();
        });
        connect(m_nameEditor, &LimitedNameField::backTabbed, this, [this] {
            if (onBackTab)
                onBackTab();
        });
        column->addWidget(m_nameEditor);
    }
}

void PSMStrip::buildResync(QWidget* content, QVBoxLayout* column)
{
    const StripSize sz = size();
    if (m_shape.resync) {
        m_resync = new QWidget(content);
        m_resync->setObjectName(QStringLiteral("psmResync"));
        // A plain widget needs this attribute to be sure of painting the background from its style
        // sheet.
        m_resync->setAttribute(Qt::WA_StyledBackground);
        auto* row = new QHBoxLayout(m_resync);
        UIScale::track(m_resync, [resync = m_resync.data(), row] {
            const int three = UIScale::px(resync, 3);
            // The #psmResync selector keeps the tint and rounding on the row itself; without it
            // the rule would reach the label and buttons inside.
            resync->setStyleSheet(
                QStringLiteral("#psmResync{background:%1; border-radius:%2px;}")
                    .arg(KitColors::withAlpha(KitColors::orange(), 0.15).name(QColor::HexArgb))
                    .arg(three));
            row->setContentsMargins(three, 0, three, 0);
            row->setSpacing(three);
        });
        auto* mark = new QToolButton(m_resync);
        mark->setAutoRaise(true);
        // The mark is a tool button only to carry the symbol; disabled, it cannot be pressed.
        mark->setEnabled(false);
        SymbolButton::set(mark, QStringLiteral("exclamationmark.triangle.fill"), sz.bodyFontPt());
        mark->setStyleSheet(QStringLiteral("border:none; color:%1;").arg(KitColors::orange().name()));
        auto* text = psmStripLabel(m_resync);
        follow(text, Face::bold);
        text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        text->setText(QStringLiteral("Resync?"));
        PSMViewKit::setTextColor(text, KitColors::orange());
        auto* close = new QToolButton(m_resync);
        close->setObjectName(QStringLiteral("psmResyncClose"));
        close->setAutoRaise(true);
        SymbolButton::set(close, QStringLiteral("xmark"), sz.bodyFontPt() * 0.8);
        // Closing dismisses the change in the manager and leaves this row alone. The row goes at
        // the rebuild that follows an update without freqChange.
        connect(close, &QToolButton::clicked, this,
                [this] { PSM1000Manager::shared().channelWrites().dismissFrequencyChange(m_channel.id); });
        row->addWidget(mark);
        row->addWidget(text, 1);
        row->addWidget(close);
        column->addWidget(m_resync);
    }
}

void PSMStrip::buildFrequency(QWidget* content, QVBoxLayout* column)
{
    // Frequency: a button on the page, a plain block on the dashboards.
    QWidget* frequencyBox = nullptr;
    // m_frequency is not set on a read-only strip, which is how fill and the spacing code below
    // tell the two apart.
    if (m_readOnly) {
        frequencyBox = new QWidget(content);
    } else {
        m_frequency = new QPushButton(content);
        m_frequency->setObjectName(QStringLiteral("psmFrequency"));
        m_frequency->setFlat(true);
        m_frequency->setStyleSheet(QStringLiteral("QPushButton{border:none; background:transparent;}"));
        connect(m_frequency, &QPushButton::clicked, this, [this] {
            if (onFrequency)
                onFrequency();
        });
        frequencyBox = m_frequency;
    }
    auto* frequencyColumn = new QVBoxLayout(frequencyBox);
    frequencyColumn->setContentsMargins(0, 0, 0, 0);
    m_frequencyText = psmStripLabel(frequencyBox);
    follow(m_frequencyText, Face::boldDigits);
    m_subLine = psmStripLabel(frequencyBox);
    follow(m_subLine, Face::body);
    PSMViewKit::setSecondary(m_subLine);
    for (QLabel* l : {m_frequencyText.data(), m_subLine.data()}) {
        // The labels lie on top of the button, so they must let the mouse through or a click on
        // the text would not press it.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        frequencyColumn->addWidget(l);
    }
    UIScale::track(frequencyBox, [frequencyBox, frequencyColumn, button = m_frequency.data()] {
        frequencyColumn->setSpacing(UIScale::px(frequencyBox, 1));
        if (!button)
            return;
        // The button is as high as its two lines; their faces may change after this in the same
        // pass (a parent is polished before its children), so it is measured again once that is over.
        const auto fit = [button, frequencyColumn] {
            frequencyColumn->invalidate();
            button->setMinimumHeight(frequencyColumn->sizeHint().height());
        };
        fit();
        // The button is the context of the queued call, so Qt drops the call if the button is
        // destroyed first.
        QMetaObject::invokeMethod(button, fit, Qt::QueuedConnection);
    });
    column->addWidget(frequencyBox);
}

void PSMStrip::buildMeters(QWidget* content, QVBoxLayout* column)
{
    const StripSize sz = size();
    const bool compact = sz == StripSize::compact;
    // Meters.
    m_meterBox = new QWidget(content);
    auto* meterColumn = new QVBoxLayout(m_meterBox);
    meterColumn->setContentsMargins(0, 0, 0, 0);
    auto* meterRow = new QHBoxLayout;
    // The hint row exists only without a calibration. The null pointer is captured by the scale
    // code below, so it has to be tested there too.
    QVBoxLayout* hintRow = m_shape.calibrated ? nullptr : new QVBoxLayout;
    UIScale::track(m_meterBox, [box = m_meterBox.data(), meterColumn, meterRow, hintRow, compact] {
        meterColumn->setSpacing(UIScale::px(box, 2));
        meterRow->setSpacing(UIScale::px(box, compact ? 6 : 10));
        if (hintRow)
            hintRow->setSpacing(UIScale::px(box, 2));
    });
    meterRow->addStretch(1);
    // The order matters: fill matches the meters to the channel's L and R levels by position.
    for (const char* side : {"L", "R"}) {
        auto* meter = new StripMeter(kPSMMeterRange, QString::fromLatin1(side), sz,
                                     StripMeterStyle::audioZones(), m_meterBox);
        meter->setObjectName(QStringLiteral("psmMeter") + QString::fromLatin1(side));
        meterRow->addWidget(meter, 0, Qt::AlignBottom);
        m_meters.append(meter);
    }
    meterRow->addStretch(1);
    meterColumn->addLayout(meterRow);
    if (hintRow) {
        // Hint and button one above the other: side by side they fit no strip width.
        auto* hint = psmStripLabel(m_meterBox);
        follow(hint, Face::body);
        hint->setText(L("≈ dBFS, oletus", "≈ dBFS, assumed"));
        PSMViewKit::setSecondary(hint);
        hintRow->addWidget(hint);
        if (!m_readOnly || onCalibrate) {
            m_calibrate = new QPushButton(L("Kalibreeri", "Calibrate"), m_meterBox);
            m_calibrate->setObjectName(QStringLiteral("psmCalibrate"));
            follow(m_calibrate, Face::body);
            psmFollowWellStyle(
                m_calibrate, this, [this] { return psmDimFill(this); },
                [this] { return palette().color(QPalette::ButtonText); }, 3);
            // The button sits under the hint and goes away with it once a calibration is stored
            // and the strip is rebuilt.
            ShellTip::set(m_calibrate, L("Kalibreeri mõõdik (vaikus + teadaolev tase) – siis näidatakse dB",
                                         "Calibrate the meter (silence + known level) – then dB is shown"));
            connect(m_calibrate, &QPushButton::clicked, this, [this] {
                if (onCalibrate)
                    onCalibrate();
            });
            hintRow->addWidget(m_calibrate, 0, Qt::AlignHCenter);
        }
        meterColumn->addLayout(hintRow);
    }
    // The raw line depends on a user setting that is part of the shape, so switching it takes
    // effect at the next update.
    if (m_shape.showRaw) {
        m_rawLine = psmStripLabel(m_meterBox);
        follow(m_rawLine, Face::digits);
        PSMViewKit::setSecondary(m_rawLine);
        meterColumn->addWidget(m_rawLine);
    }
    column->addWidget(m_meterBox);
}

void PSMStrip::buildInputLevel(QWidget* content, QVBoxLayout* column)
{
    // Input level.
    if (m_readOnly) {
        m_inputText = psmStripLabel(content);
        follow(m_inputText, Face::digits);
        column->addWidget(m_inputText);
    } else {
        auto* inputBox = new QWidget(content);
        inputBox->setObjectName(QStringLiteral("psmInputRow"));
        auto* row = new QHBoxLayout(inputBox);
        row->setContentsMargins(0, 0, 0, 0);
        UIScale::track(inputBox, [inputBox, row] { row->setSpacing(UIScale::px(inputBox, 3)); });
        // One maker for both arrows: the sign of by names the button, and its value is the change
        // in dB passed to step. by is captured by value because it is gone when the click comes.
        const auto stepButton = [&](const QString& symbol, int by) {
            auto* button = new QToolButton(inputBox);
            button->setObjectName(by < 0 ? QStringLiteral("psmStepDown") : QStringLiteral("psmStepUp"));
            UIScale::track(
                button, [button] { button->setFixedSize(UIScale::px(button, 18), UIScale::px(button, 16)); });
            psmFollowWellStyle(
                button, this, [this] { return psmDimFill(this); },
                [this] { return palette().color(QPalette::ButtonText); }, 3);
            SymbolButton::set(button, symbol, 9);
            connect(button, &QToolButton::clicked, this, [this, by] { step(by); });
            return button;
        };
        m_down = stepButton(QStringLiteral("chevron.down"), -1);
        row->addWidget(m_down);
        QLabel* in = PSMViewKit::plainLabel(QStringLiteral("In"), inputBox);
        follow(in, Face::body);
        row->addStretch(1);
        row->addWidget(in);
        m_input = new NumberEntryText(inputBox);
        m_input->setObjectName(QStringLiteral("psmInputEntry"));
        // Input level in whole dB; relative entries are turned off below, so a typed number is the
        // level itself.
        m_input->setRange(-67, 0);
        m_input->setStep(1);
        m_input->setAllowsRelative(false);
        follow(m_input, Face::digits);
        connect(m_input, &NumberEntryText::committed, this, [this](double value, bool) {
            // inputCommit compares the entry with the present level and decides whether there is
            // anything to send; without a result nothing is written.
            if (const std::optional<int> n = PSMStripTexts::inputCommit(m_channel.inputLevelDb, value))
                PSM1000Manager::shared().channelWrites().setInputLevel(m_channel, *n);
        });
        row->addWidget(m_input);
        row->addStretch(1);
        m_up = stepButton(QStringLiteral("chevron.up"), 1);
        row->addWidget(m_up);
        column->addWidget(inputBox);
    }
}

void PSMStrip::buildModeLines(QWidget* content, QVBoxLayout* column)
{
    const StripSize sz = size();
    const bool compact = sz == StripSize::compact;
    // Mode and input sensitivity, not in the compact size.
    if (!compact) {
        auto* modeBox = new QWidget(content);
        auto* modeColumn = new QVBoxLayout(modeBox);
        modeColumn->setContentsMargins(0, 0, 0, 0);
        UIScale::track(modeBox, [modeBox, modeColumn] { modeColumn->setSpacing(UIScale::px(modeBox, 1)); });
        // m_mode and m_lineLevel are made together, so fill tests only the first before writing
        // both.
        m_mode = psmStripLabel(modeBox);
        follow(m_mode, Face::body);
        m_lineLevel = psmStripLabel(modeBox);
        follow(m_lineLevel, Face::body);
        PSMViewKit::setSecondary(m_lineLevel);
        modeColumn->addWidget(m_mode);
        modeColumn->addWidget(m_lineLevel);
        ShellTip::set(modeBox,
                      L("Audio režiim (Mono / Stereo) ja sisendi tundlikkus (+4 dBu / −10 dBV) – muuda: "
                        "paremklõps → Seaded…",
                        "Audio mode (Mono / Stereo) and input sensitivity (+4 dBu / −10 dBV) – change: "
                        "right-click → Settings…"));
        column->addWidget(modeBox);
    }
}

void PSMStrip::buildPower(QWidget* content, QVBoxLayout* column)
{
    // RF power: a menu, or text where the transmitter refuses it over the network.
    if (m_readOnly || m_shape.powerFixed) {
        // Two cases share this label: a read-only strip, and a page strip whose transmitter has
        // fixed power. fill gives the explaining tip only to the second.
        m_powerText = psmStripLabel(content);
        follow(m_powerText, Face::digits);
        m_powerText->setObjectName(QStringLiteral("psmPowerText"));
        column->addWidget(m_powerText);
    } else {
        m_power = new QToolButton(content);
        m_power->setObjectName(QStringLiteral("psmPowerMenu"));
        m_power->setPopupMode(QToolButton::InstantPopup);
        m_power->setAutoRaise(true);
        follow(m_power, Face::digits);
        m_power->setStyleSheet(
            QStringLiteral("QToolButton{border:none;} QToolButton::menu-indicator{image:none;}"));
        auto* menu = new QMenu(m_power);
        // The menu is filled each time it opens, so the choices follow the current channel and
        // band rules. clear comes first, or the entries would pile up with each opening.
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            menu->clear();
            for (const int mW : PSM1000Manager::shared().bandRules().rfPowerOptions(m_channel)) {
                QAction* action = menu->addAction(PSMProtocol::rfPowerLabel(mW));
                // The present power stays in the list but cannot be chosen, so a request is made
                // only for a change.
                action->setEnabled(m_channel.rfPowerMW != mW);
                connect(action, &QAction::triggered, this, [this, mW] {
                    // Nothing is sent from here. The request is built at the click from the
                    // channel as it is then, and whoever set onConfirm carries it on.
                    if (onConfirm)
                        onConfirm(PSMConfirm::power(m_channel, mW));
                });
            }
        });
        m_power->setMenu(menu);
        column->addWidget(m_power, 0, Qt::AlignHCenter);
    }
}

void PSMStrip::buildMute(QWidget* content, QVBoxLayout* column)
{
    // RF mute: a button on the page, a badge on the dashboards while muted.
    if (!m_readOnly) {
        m_mute = new QPushButton(QStringLiteral("RF MUTE"), content);
        m_mute->setObjectName(QStringLiteral("psmMute"));
        follow(m_mute, Face::bold);
        UIScale::track(m_mute, [this] { styleMute(); });
        // The unmuted colours come from the strip's palette, so a new look needs the style made
        // again, just as a new scale does.
        KitLook::followPalette(this, [this] { styleMute(); });
        connect(m_mute, &QPushButton::clicked, this, [this] {
            // Asks for the opposite of the present state: true becomes false and the other way
            // round. An unknown state would count as unmuted, but fill keeps the button disabled
            // until the state is known.
            if (onConfirm)
                onConfirm(PSMConfirm::mute(m_channel, !m_channel.rfMute.value_or(false)));
        });
        column->addWidget(m_mute);
    } else if (m_shape.muteBadge) {
        m_muteBadge = psmStripLabel(content);
        follow(m_muteBadge, Face::bold);
        // The text never changes, as the badge exists only while muted; unmuting removes it
        // through a rebuild.
        m_muteBadge->setText(QStringLiteral("RF MUTE"));
        psmFollowWellStyle(
            m_muteBadge, this, [] { return KitColors::red(); }, [] { return QColor(Qt::white); }, 4);
        ShellTip::set(m_muteBadge,
                      L("RF on vaigistatud (saatja ei kiirga)", "RF is muted (not transmitting)"));
        column->addWidget(m_muteBadge);
    }
}

// Writes the current channel and state into whatever widgets the last build made. It sends
// nothing, so it can run on each update.
void PSMStrip::fill()
{
    const PSM1000Manager& psm = PSM1000Manager::shared();
    const std::optional<QString>& reason = m_state.blockReason;
    // Any block reason makes the strip's writing controls read as blocked, and the same reason
    // goes into their tips so the user sees why.
    const bool writable = !reason;

    setTitle(m_channel.displayName());
    setSubtitle(PSMStripTexts::subtitle(m_state.transmitterName, m_channel.index));
    setGroupColor(m_state.groupColor);
    setStripAlert(PSMStripTexts::alert(m_channel));
    setSelected(m_state.selected);
    setDimmed(!m_state.live);
    ShellTip::set(this, PSMStripTexts::stripHelp(m_readOnly));

    m_frequencyText->setText(m_channel.frequencyText());
    m_subLine->setText(PSMStripTexts::subLine(m_channel, PSMViewKit::tvRaster()));
    if (m_frequency) {
        m_frequency->setEnabled(writable);
        ShellTip::set(m_frequency, PSMStripTexts::frequencyHelp(reason));
    }
    if (m_resync && m_channel.freqChange)
        ShellTip::set(m_resync, PSMStripTexts::resyncHelp(*m_channel.freqChange));

    // Same order as m_meters, L then R. The bars show the value the manager converts for display,
    // while clipping is judged on the raw one.
    const std::optional<double> raw[2] = {m_channel.meterL, m_channel.meterR};
    for (qsizetype i = 0; i < m_meters.size(); ++i) {
        if (StripMeter* meter = m_meters[i]) {
            meter->setValue(psm.meters().display(m_channel, i == 0 ? u"L" : u"R"));
            meter->setClip(psm.meters().clip(raw[i]));
        }
    }
    ShellTip::set(m_meterBox, psm.meters().tip(m_channel));
    if (m_rawLine)
        m_rawLine->setText(PSMStripTexts::rawLine(m_channel));

    const QString inputText = PSMStripTexts::inputLevel(m_channel.inputLevelDb);
    if (m_inputText)
        m_inputText->setText(QStringLiteral("In ") + inputText);
    if (m_input) {
        m_input->setText(inputText);
        // The entry works in doubles, the channel in whole dB: a level of −20 becomes −20.0, and
        // an unknown level stays empty instead of turning into 0.
        m_input->setValue(m_channel.inputLevelDb ? std::optional<double>(double(*m_channel.inputLevelDb))
                                                 : std::nullopt);
        // A change needs both a known level and permission to write; the arrows follow the same
        // condition as the entry.
        m_input->setDisabled(!m_channel.inputLevelDb || !writable, reason);
        const bool steps = writable && m_channel.inputLevelDb.has_value();
        m_down->setEnabled(steps);
        m_up->setEnabled(steps);
        const QString help = PSMStripTexts::inputHelp(reason);
        for (QWidget* w :
             {static_cast<QWidget*>(m_down), static_cast<QWidget*>(m_up), static_cast<QWidget*>(m_input)})
            ShellTip::set(w, help);
    }
    // Null in the compact size, which leaves these two lines out.
    if (m_mode) {
        m_mode->setText(PSMStripTexts::txMode(m_channel.txMode));
        m_lineLevel->setText(PSMStripTexts::lineLevel(m_channel.lineLevel));
    }

    const QString powerText = PSMStripTexts::power(m_channel.rfPowerMW);
    if (m_powerText) {
        m_powerText->setText(powerText);
        if (m_shape.powerFixed && !m_readOnly)
            ShellTip::set(m_powerText, PSMStripTexts::fixedPowerHelp(m_channel.rfPowerMW));
    }
    if (m_power) {
        m_power->setText(powerText);
        m_power->setEnabled(writable);
        ShellTip::set(m_power, PSMStripTexts::powerHelp(m_channel.rfPowerMW, reason));
    }
    if (m_mute) {
        // The click inverts the present mute state, so that state has to be known, not merely
        // writable.
        m_mute->setEnabled(writable && m_channel.rfMute.has_value());
        // The mute state may have changed without any change of scale or palette, and those two
        // alone would not bring the colours up to date.
        styleMute();
        ShellTip::set(m_mute, PSMStripTexts::muteHelp(m_channel.rfMute, reason));
    }
}

// Red with white text while muted, the strip's dim fill with secondary text otherwise, also when
// the state is unknown. As above, an equal style is not set again.
void PSMStrip::styleMute()
{
    const bool muted = m_channel.rfMute.value_or(false);
    const QString style = psmWellStyle(this, muted ? KitColors::red() : psmDimFill(this),
                                       muted ? QColor(Qt::white) : KitColors::secondary(palette()), 4);
    if (style != m_mute->styleSheet())
        m_mute->setStyleSheet(style);
}

void PSMStrip::commitName(const QString& text)
{
    // Spaces around the name are cut before comparing, so adding only a blank at the end sends
    // nothing.
    const QString name = text.trimmed();
    if (name != m_channel.name)
        PSM1000Manager::shared().channelWrites().setName(m_channel, name);
    // Runs whether or not a name was sent, since the editor has to close after an unchanged name
    // too.
    if (onEndEdit)
        onEndEdit();
}

// by is added to the level last reported: at −20, the up arrow asks for −19 and the down arrow for
// −21. The guard repeats the condition under which fill enables the arrows, so an unknown level is
// never stepped.
void PSMStrip::step(int by)
{
    if (m_state.blockReason || !m_channel.inputLevelDb)
        return;
    PSM1000Manager::shared().channelWrites().setInputLevel(m_channel, *m_channel.inputLevelDb + by);
}

void PSMStrip::contextMenuEvent(QContextMenuEvent* event)
{
    // Without a handler the base class gets the event, so it can deal with it in its own way.
    if (!onContextMenu)
        return ChannelStripFrame::contextMenuEvent(event);
    event->accept();
    onContextMenu(event->globalPos());
}

void PSMStrip::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Only marks a possible click or drag; onClick waits for the release, because until then
        // the press may still become a drag.
        m_pressed = true;
        m_pressAt = event->position().toPoint();
    }
    // Taken here: the grid behind clears the selection on presses that reach it.
    event->accept();
}

void PSMStrip::mouseMoveEvent(QMouseEvent* event)
{
    // A drag needs a left press that began on this strip, with the button still down, and enough
    // travel. With a start distance of 10, moving 6 across and 5 down makes 11 and starts it; 5
    // and 4 make 9 and do not. Read-only strips are never dragged.
    if (!m_pressed || m_readOnly || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance())
        return ChannelStripFrame::mouseMoveEvent(event);
    // Cleared before the drag runs, so that further moves start no second drag and the release is
    // not taken for a click.
    m_pressed = false;
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    // The channel id travels as plain text, which is what dropEvent reads on the receiving strip.
    mime->setText(m_channel.id);
    drag->setMimeData(mime);
    // The picture is the strip at half width; the lower limit of 1 avoids an empty pixmap when the
    // width is 0 or 1.
    drag->setPixmap(grab().scaledToWidth(std::max(1, width() / 2), Qt::SmoothTransformation));
    // exec returns only when the drag is over, and other events are handled meanwhile. Nothing
    // here uses the strip after it.
    drag->exec(Qt::MoveAction);
}

void PSMStrip::mouseReleaseEvent(QMouseEvent* event)
{
    // Worked out before m_pressed is reset. A press with a small move, short of the drag distance,
    // still counts as a click.
    const bool click = m_pressed && event->button() == Qt::LeftButton;
    m_pressed = false;
    if (click && onClick)
        onClick(event->modifiers());
    event->accept();
}

void PSMStrip::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends the second press of a double click here instead of to mousePressEvent. With
    // m_pressed false, the release that follows does not call onClick again; the first click has
    // already done so.
    m_pressed = false;
    if (event->button() == Qt::LeftButton && onDoubleClick)
        onDoubleClick();
}

void PSMStrip::dragEnterEvent(QDragEnterEvent* event)
{
    // Any text is let in at this point; whether it holds an id is looked at when it is dropped.
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
}

void PSMStrip::dropEvent(QDropEvent* event)
{
    // Only the first line counts: "a\nb" gives "a". Empty text gives an empty id, and the drop is
    // then ignored. The id is not looked up here, so onDrop has to decide what it refers to.
    const QString id = event->mimeData()->text().split(u'\n').value(0);
    if (id.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    if (onDrop)
        onDrop(id);
}
