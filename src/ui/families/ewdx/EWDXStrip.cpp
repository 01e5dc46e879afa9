/*
 * Draws one EW-DX channel as a strip and keeps it current from value records. The constructor
 * creates the widgets once through build(), then apply() writes the stored channel and device into
 * them; setChannel() stores newer records and runs apply() again if anything differs. What a value
 * means, such as alert, tips, clip or the kind of mark, is asked of EWDXStripRules, so the code
 * here mostly routes answers to widgets. The transmitter mark is the one part created after
 * build(), because its widget type depends on the data. The antenna lamps are a small self-painted
 * widget with their own state.
 */
#include "ui/families/ewdx/EWDXStrip.h"

#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/ewdx/screen/EWDXViewRules.h"
#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/glyphs/BatteryIcon.h"
#include "ui/kit/meters/StripMeter.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/ScaledGap.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSymbol.h"
#include "ui/shell/ShellTip.h"
#include "ui/zadezavu/devicekit/DeviceKindGlyph.h"
#include "ui/zadezavu/devicekit/DeviceTexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

/// A small bold badge, white on its colour ("SYNC", "MUTE").
QLabel* ewdxBadge(const QString& text, const QColor& color, StripSize size, QWidget* parent)
{
    auto* badge = new QLabel(text, parent);
    badge->setAlignment(Qt::AlignCenter);
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Padding and corner radius are pixel values inside the style sheet, so the whole sheet is
    // written anew in the tracker along with the font. The arg() calls fill %1, %2 and %3 in that
    // order: colour, radius, padding.
    UIScale::track(badge, [badge, color, size] {
        badge->setFont(UIScale::font(badge, size.bodyFontPt(), QFont::Bold));
        const int pad = UIScale::px(badge, 3);
        const int radius = UIScale::px(badge, 3);
        badge->setStyleSheet(QStringLiteral("QLabel { color: white; background: %1; border-radius: %2px;"
                                            " padding: 0 %3px; }")
                                 .arg(color.name())
                                 .arg(radius)
                                 .arg(pad));
    });
    return badge;
}

void ewdxSecondary(QLabel* label)
{
    KitLook::followInk(label, KitColors::secondary);
}

} // namespace

// ---- antenna lamps -----------------------------------------------------------------------------

EWDXAntennaLamps::EWDXAntennaLamps(StripSize size, QWidget* parent)
    : QWidget(parent)
    , m_size(size)
{
    ShellTip::set(this,
                  L("Kasutusel olev antenn (diversity). EW-DX annab ühe RF taseme – tugevama antenni oma – "
                    "ja märgib, kumb antenn on kasutusel.",
                    "Antenna in use (diversity). EW-DX reports one RF level – that of the stronger antenna – "
                    "and which antenna is in use."));
}

// An unchanged value returns before update(), so frequent meter refreshes do not repaint the
// lamps.
void EWDXAntennaLamps::setActive(std::optional<qint64> active)
{
    if (active == m_active)
        return;
    m_active = active;
    update();
}

// Unscaled points for one lamp; sizeHint() and paintEvent() both scale from here, which keeps the
// reserved space and the drawing in step.
QSizeF EWDXAntennaLamps::boxPt() const
{
    return m_size == StripSize::large ? QSizeF(16, 15) : QSizeF(13, 12);
}

QSize EWDXAntennaLamps::sizeHint() const
{
    const QSizeF box = boxPt();
    // Height is a top inset of 2, two boxes and a gap of 3: 2 + 30 + 3 = 35 points on large
    // strips, 2 + 24 + 3 = 29 on others. The same 2 and 3 appear in paintEvent() and must change
    // together.
    return {UIScale::px(this, box.width()), UIScale::px(this, 2 + box.height() * 2 + 3)};
}

void EWDXAntennaLamps::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QSizeF box(UIScale::pt(this, boxPt().width()), UIScale::pt(this, boxPt().height()));
    QFont font = UIScale::font(this, m_size == StripSize::large ? 10 : 9, QFont::Bold);
    p.setFont(font);
    const QColor secondary = KitColors::secondary(palette());
    const double radius = UIScale::pt(this, 3);
    double top = UIScale::pt(this, 2);
    // On a large strip A starts at 2 points and B at 2 + 15 + 3 = 20, ending at 35, the hinted
    // height.
    for (const qint64 lamp : {1, 2}) {
        const QRectF rect((width() - box.width()) / 2, top, box.width(), box.height());
        // An empty optional equals no number, so with no antenna reported both lamps stay unlit.
        const bool lit = m_active == lamp;
        p.setPen(Qt::NoPen);
        p.setBrush(lit ? KitColors::green() : KitColors::withAlpha(secondary, 0.18));
        p.drawRoundedRect(rect, radius, radius);
        p.setPen(lit ? QColor(Qt::white) : secondary);
        p.drawText(rect, Qt::AlignCenter, lamp == 1 ? QStringLiteral("A") : QStringLiteral("B"));
        top += box.height() + UIScale::pt(this, 3);
    }
}

// ---- strip -------------------------------------------------------------------------------------

EWDXStrip::EWDXStrip(const EWDXChannel& channel, const std::optional<EWDXDevice>& device, StripSize size,
                     QWidget* parent)
    : ChannelStripFrame(channel.displayName(), size, parent)
    , m_channel(channel)
    , m_device(device)
{
    setObjectName(QStringLiteral("ewdxStrip"));
    // build() must come first, as apply() writes to the widgets it creates without testing them
    // for null.
    build();
    apply(true);
    setHeightKey(EWDXStripRules::heightKey(size));
}

void EWDXStrip::build()
{
    const StripSize sz = size();
    // Created without a parent and filled completely before setContent() hands it to the frame at
    // the end.
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(content, column, sz == StripSize::compact ? 4 : 6);

    m_frequency = new QLabel(content);
    m_frequency->setObjectName(QStringLiteral("ewdxFrequency"));
    m_frequency->setAlignment(Qt::AlignCenter);
    m_frequency->setTextFormat(Qt::PlainText);
    UIScale::track(m_frequency, [this, sz] {
        m_frequency->setFont(UIScale::font(m_frequency, sz.bodyFontPt(), QFont::Bold));
    });
    column->addWidget(m_frequency);

    auto* meters = new QHBoxLayout;
    meters->setContentsMargins(0, 0, 0, 0);
    // No layout spacing, because the gaps differ from pair to pair and are added one by one. The
    // equal stretches at both ends keep the group centred.
    meters->setSpacing(0);
    meters->addStretch(1);
    // On smaller strips m_scale stays nullptr, so callers of rfScale() must expect that.
    if (sz == StripSize::large) {
        // The scale takes the same range, -100 to -60, as the RF meter beside it, and both are
        // aligned to the top. Change the two ranges together, or the marks no longer match the
        // bar.
        m_scale = new StripScale({-60, -70, -80, -90, -100}, {-100, -60}, sz, content);
        meters->addWidget(m_scale, 0, Qt::AlignTop);
        ScaledGap::add(meters, content, 2);
    }
    m_rf =
        new StripMeter({-100, -60}, QStringLiteral("RF"), sz, StripMeterStyle::levelZones(-85, -75), content);
    meters->addWidget(m_rf, 0, Qt::AlignTop);
    ScaledGap::add(meters, content, 2);
    m_lamps = new EWDXAntennaLamps(sz, content);
    meters->addWidget(m_lamps, 0, Qt::AlignTop);
    ScaledGap::add(meters, content, sz == StripSize::compact ? 4 : 8);
    m_lqi = new StripMeter({0, 100}, QStringLiteral("LQI"), sz, StripMeterStyle::levelZones(20, 40), content);
    meters->addWidget(m_lqi, 0, Qt::AlignTop);
    ScaledGap::add(meters, content, sz == StripSize::compact ? 7 : 14);
    m_af = new StripMeter({-50, 0}, QStringLiteral("AF"), sz, StripMeterStyle::audioZones(), content);
    meters->addWidget(m_af, 0, Qt::AlignTop);
    meters->addStretch(1);
    column->addLayout(meters);

    auto* status = new QHBoxLayout;
    status->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(content, status, 4);
    // This label and the battery both sit in the row with stretch 1, but apply() shows exactly one
    // of them. A hidden widget takes no room in a layout, so the visible one gets the space the
    // badges leave.
    m_noTx = new ElidedLabel(L("Saatjat pole", "No transmitter"), content);
    m_noTx->setObjectName(QStringLiteral("ewdxNoTransmitter"));
    UIScale::track(m_noTx, [this, sz] { m_noTx->setFont(UIScale::font(m_noTx, sz.bodyFontPt())); });
    ewdxSecondary(m_noTx);
    // Beside a MUTE badge a narrow strip has no room for all of it: it gives
    // way ("…") rather than running under the badge.
    status->addWidget(m_noTx, 1);
    const double batteryPt = sz == StripSize::compact ? 11 : sz == StripSize::large ? 15 : 13;
    m_battery = new BatteryIcon(std::nullopt, std::nullopt, true, batteryPt, content);
    m_battery->setTextFont(sz.titleFontPt(), QFont::Normal);
    // The badges keep their size; the runtime gives way ("…") in a narrow strip.
    m_battery->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The Ignored policy disregards the width hint, so this minimum is what stops the icon from
    // being squeezed to nothing: 13 × 1.3 = 16.9 points at medium size, 14.3 on compact and 19.5
    // on large strips.
    UIScale::track(m_battery, [this, batteryPt] {
        m_battery->setMinimumWidth(UIScale::px(m_battery, batteryPt * 1.3));
    });
    status->addWidget(m_battery, 1);
    status->addStretch(0);
    m_sync = ewdxBadge(QStringLiteral("SYNC"), KitColors::orange(), sz, content);
    m_sync->setObjectName(QStringLiteral("ewdxSync"));
    status->addWidget(m_sync);
    m_mute = ewdxBadge(QStringLiteral("MUTE"), KitColors::red(), sz, content);
    m_mute->setObjectName(QStringLiteral("ewdxMute"));
    status->addWidget(m_mute);
    column->addLayout(status);
    setContent(content);
}

void EWDXStrip::setChannel(const EWDXChannel& channel, const std::optional<EWDXDevice>& device)
{
    // The meter values are part of the channel record, so a new level alone gets past this test
    // and runs the whole of apply(); the test saves work just for identical records.
    if (channel == m_channel && device == m_device)
        return;
    m_channel = channel;
    m_device = device;
    apply(false);
}

// Writes every shown value from m_channel and m_device, so both must be stored before the call.
// first is true only from the constructor and forces the transmitter mark to be set up.
void EWDXStrip::apply(bool first)
{
    const EWDXChannel& c = m_channel;
    const bool online = EWDXStripRules::online(m_device);
    setTitle(c.displayName());
    setStripAlert(EWDXStripRules::alert(c));
    setStatusDot(online ? KitColors::green() : KitColors::grey());
    setStatusTip(EWDXStripRules::statusTip(c, m_device));
    setDimmed(!online);
    applyTxMark(first);

    const QString frequency = EWDXStripRules::frequencyText(c.frequencyKHz);
    if (m_frequency->text() != frequency)
        m_frequency->setText(frequency);
    m_rf->setValue(c.rssi);
    ShellTip::set(m_rf, EWDXStripRules::rfTip(c));
    m_lamps->setActive(c.diversity);
    // Converted by hand to keep "no value" apart from zero: a missing LQI stays empty, while 0 is
    // passed on as 0.0 and 87 as 87.0.
    m_lqi->setValue(c.lqi ? std::optional<double>(double(*c.lqi)) : std::nullopt);
    m_af->setValue(c.level);
    m_af->setClip(EWDXStripRules::afClip(c));

    const bool hasTx = c.tx.has_value();
    m_noTx->setVisible(!hasTx);
    m_battery->setVisible(hasTx);
    // Without a transmitter the hidden icon keeps its old values; they are overwritten in the same
    // pass that shows it again.
    if (hasTx) {
        m_battery->setPercent(c.batteryGauge);
        m_battery->setRuntime(EWDXStripRules::batteryRuntime(c));
        ShellTip::set(m_battery, EWDXStripRules::batteryTip(c));
    }
    // One answer decides both the badge and its tip, so the badge cannot show without a reason to
    // give.
    const std::optional<QString> sync = EWDXStripRules::syncTip(c);
    m_sync->setVisible(sync.has_value());
    ShellTip::set(m_sync, sync.value_or(QString()));
    m_mute->setVisible(c.mute);
}

// Replaces the mark's widget when its kind changes and otherwise keeps it. The kind is held as an
// optional inside an optional: the outer level says whether a mark was ever worked out, the inner
// one whether there was a transmitter glyph.
void EWDXStrip::applyTxMark(bool first)
{
    const std::optional<EWDXStripRules::TxGlyph> glyph = EWDXStripRules::txGlyph(m_channel);
    const std::optional<int> kind = glyph ? std::optional<int>(glyph->kind) : std::nullopt;
    if (!first && m_markKind == kind) {
        // The kind is the same but the tip's text may have changed, for example with another
        // handheld, so it is refreshed on the existing widget.
        if (m_txMark && glyph)
            ShellTip::set(m_txMark, glyph->tip);
        return;
    }
    m_markKind = kind;
    // Cleared before the accessory is swapped, so txMark() gives nullptr when the early return
    // below is taken.
    m_txMark = nullptr;
    if (!glyph) {
        setTitleAccessory(nullptr);
        return;
    }
    const StripSize sz = size();
    if (glyph->kind == EWDXStripRules::TxGlyph::waves) {
        m_txMark = new ShellSymbol(QStringLiteral("dot.radiowaves.left.and.right"),
                                   palette().color(QPalette::WindowText), sz.bodyFontPt());
    } else {
        // Two kinds of glyph widget remain: handheld picks its own shape and palette, and every
        // kind other than waves and handheld shares the second pair.
        const bool handheld = glyph->kind == EWDXStripRules::TxGlyph::handheld;
        m_txMark = new DeviceKindGlyph(handheld, sz == StripSize::large ? 15 : 13,
                                       handheld ? DeviceKindPalette::skm() : DeviceKindPalette::sek());
        ShellTip::set(m_txMark, glyph->tip);
    }
    m_txMark->setObjectName(QStringLiteral("ewdxTxMark"));
    // The new mark has no parent until this point, so each path that creates one has to end here.
    setTitleAccessory(m_txMark);
}
