/*
 * Builds the parts of one device's tile once, in build(), and from then on refills them. refresh()
 * takes the current record from the store, sets visibility, texts, sizes and tips and fixes the
 * tile's size; the setters and changes of store, settings, scale and palette lead to it. Level
 * changes take the shorter way through refreshMeters(), which relies on the port ids that the last
 * refresh() left behind. Actions go out through m_writes, and a read-only tile has a plain name, a
 * lock badge and no menu.
 */
#include "ui/zadezavu/tiles/DeviceTile.h"

#include "devices/MeterStore.h"
#include "foundation/families/AppSection.h"
#include "foundation/kit/BatteryLevel.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "ui/kit/chrome/TileBackground.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/glyphs/BatteryIcon.h"
#include "ui/kit/glyphs/StatusDot.h"
#include "ui/kit/meters/VMeter.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/ScaledGap.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/devicekit/DeviceKindGlyph.h"
#include "ui/zadezavu/devicekit/DeviceNameCell.h"
#include "ui/zadezavu/devicekit/DeviceTexts.h"
#include "ui/zadezavu/devicekit/HeadphoneIcon.h"
#include "ui/zadezavu/groups/GroupDbFader.h"
#include "ui/zadezavu/tiles/TileParamBlock.h"
#include "ui/zadezavu/tiles/TileParts.h"
#include "ui/zadezavu/tiles/TileSignalBlock.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/devices/DeviceRowTexts.h"
#include "zadezavu/shell/devices/RemovalMessage.h"
#include "zadezavu/shell/tiles/TileLayout.h"
#include "zadezavu/shell/tiles/TileTexts.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationMeters.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/LinkRouting.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

#include <QContextMenuEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

// The card itself: background, group stripe and border; holds the rows.
class TileCard : public QWidget
{
public:
    // The card asks its tile for borderColor() at each paint and keeps no copy, so a change of
    // charge or radio contact shows once the card is repainted.
    explicit TileCard(DeviceTile* tile)
        : QWidget(tile)
        , m_tile(tile)
    {
    }
    // Set by refresh(); empty means no stripe. Assigning it does not repaint the card.
    std::optional<QColor> stripe;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double s = UIScale::factorFor(this);
        const double radius = 10 * s;
        // The pen is centred on the path, so the shape is drawn in by half its width to keep the
        // border inside the widget. At a factor of 2 the pen is 2 wide and the inset 1, so the
        // line covers 0 to 2.
        const QRectF r = QRectF(rect()).adjusted(0.5 * s, 0.5 * s, -0.5 * s, -0.5 * s);
        QPainterPath shape;
        shape.addRoundedRect(r, radius, radius);
        p.fillPath(shape, TileBackground::resolve());
        if (stripe) {
            // The clip gives the stripe the card's round corners. It is undone before the border
            // is drawn, which would otherwise lose the outer half of its line.
            p.save();
            p.setClipPath(shape);
            p.fillRect(QRectF(r.left(), r.top(), 6 * s, r.height()), *stripe);
            p.restore();
        }
        p.setPen(QPen(m_tile->borderColor(), 1 * s));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
    }

private:
    DeviceTile* m_tile;
};

namespace {

// A macOS-like text style, in points against a 13-point body.
QFont tileFont(const QWidget* w, double points, QFont::Weight weight = QFont::Normal)
{
    // UIScale::textFont() takes a share of the body size: 10 points become 10/13, about 0.77.
    return UIScale::textFont(w, points / 13.0, weight);
}

// The layout is installed on owner, so owner must not have one yet.
QHBoxLayout* tileRow(QWidget* owner, double spacingPt)
{
    auto* row = new QHBoxLayout(owner);
    row->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(owner, row, spacingPt);
    return row;
}

// The arguments are taken by value because the coroutine can outlive the menu action that started
// it; a reference could dangle after the first suspension. The pointer is tested, as the writes
// object may be gone when the action is chosen.
QCoro::Task<> tileIdentify(QPointer<StationWrites> writes, MobileDevice device)
{
    if (writes)
        co_await writes->identify(std::move(device));
}

QCoro::Task<> tileUnpair(QPointer<StationWrites> writes, qint64 mtUid)
{
    if (writes)
        co_await writes->links().unpair(mtUid);
}

class TileLockBadge : public QWidget
{
public:
    explicit TileLockBadge(QWidget* parent)
        : QWidget(parent)
        , m_symbol(new TileSymbol(QStringLiteral("lock.fill"), 9, this))
    {
        // The badge lies over the card, so it lets the mouse through to what is beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        m_symbol->setColor(KitLook::secondary(this));
    }
    QSize sizeHint() const override { return {UIScale::px(this, 17), UIScale::px(this, 17)}; }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // Centres the symbol by hand, without a layout: a symbol 11 wide in a badge 17 wide gets 3
        // on either side.
        const QSize s = m_symbol->sizeHint();
        m_symbol->setGeometry((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(), s.height());
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(KitColors::withAlpha(KitLook::secondary(this), 0.15));
        p.drawEllipse(QRectF(rect()));
    }

private:
    TileSymbol* m_symbol;
};

} // namespace

DeviceTile::DeviceTile(StationRead* store, StationWrites* writes, AppSettings& settings, bool readOnly,
                       QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_writes(writes)
    , m_s(settings)
    , m_readOnly(readOnly)
{
    setObjectName(QStringLiteral("deviceTile"));
    // Comes before the connections, since refresh() and refreshMeters() use the parts without null
    // checks.
    build();
    if (m_store) {
        StationChanges::hear(*m_store,
                             {ResourcePaths::kPaired, ResourcePaths::kOutputs, ResourcePaths::kInputs,
                              ResourcePaths::kLinks, ResourcePaths::kChannels, ResourcePaths::kFirmwareState,
                              ResourcePaths::kSite},
                             this, [this] { refresh(); });
        // Level changes only move the bars; they do not run the full refresh().
        connect(&StationMeters::meters(*m_store), &MeterStore::changed, this, &DeviceTile::refreshMeters);
    }
    connect(&m_s, &AppSettings::changed, this, [this] { refresh(); });
    UIScale::track(this, [this] { refresh(); });
    // Its parts take their inks (tones, badges) from their own palettes when shown, which hear of a new
    // look only after the tile does.
    KitLook::followPalette(this, [this] {
        QMetaObject::invokeMethod(
            this, [this] { refresh(); }, Qt::QueuedConnection);
    });
}

DeviceTile::~DeviceTile() = default;

void DeviceTile::build()
{
    m_card = new TileCard(this);
    m_fade = new QGraphicsOpacityEffect(m_card);
    // The strength is set once and refresh() only switches the effect on and off. cardOpacity()
    // reports the same 0.5, so the two values have to be changed together.
    m_fade->setOpacity(0.5);
    m_fade->setEnabled(false);
    m_card->setGraphicsEffect(m_fade);

    m_content = new QVBoxLayout(m_card);

    // Top row: state, name, firmware warning.
    auto* top = new QWidget(m_card);
    QHBoxLayout* topRow = tileRow(top, 6);
    m_dot = new StatusDot(top);
    topRow->addWidget(m_dot, 0, Qt::AlignVCenter);
    // Exactly one of m_plainName and m_nameCell is made, and m_readOnly does not change the choice
    // later. Other methods test m_plainName and use m_nameCell when it is null.
    if (m_readOnly) {
        m_plainName = new ShrinkLabel(0.45, top);
        topRow->addWidget(m_plainName, 1);
    } else {
        m_nameCell = new DeviceNameCell(m_writes.data(), top);
        m_nameCell->setShowsTypeIcon(false);
        // A minimum of 0 and an ignored width hint let a long name give way, so that it does not
        // push the firmware sign out of a tile of fixed width.
        m_nameCell->nameLabel()->setMinimumWidth(0);
        m_nameCell->nameLabel()->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        connect(m_nameCell, &DeviceNameCell::tabbed, this, &DeviceTile::nameTabbed);
        connect(m_nameCell, &DeviceNameCell::backTabbed, this, &DeviceTile::nameBackTabbed);
        topRow->addWidget(m_nameCell, 1);
    }
    ScaledGap::add(topRow, top, 2);
    m_firmware = new TileSymbol(QStringLiteral("exclamationmark.triangle.fill"), 13, top);
    m_firmware->setColor(KitColors::orange());
    // Stays empty on a read-only tile, so its warning bubble gets no action to run.
    std::function<void()> openFirmware;
    if (!m_readOnly)
        openFirmware = [this] { Q_EMIT firmwarePageAsked(); };
    m_firmwareTip = WarningTip::attach(m_firmware, QString(), openFirmware);
    topRow->addWidget(m_firmware, 0, Qt::AlignVCenter);
    m_content->addWidget(top);

    // Badge row: type, RF channel, antennas.
    m_badgeRow = new QWidget(m_card);
    QHBoxLayout* badges = tileRow(m_badgeRow, 6);
    m_badge = new DeviceTypeBadge(12, m_badgeRow);
    m_rf = new QLabel(m_badgeRow);
    m_antennas = new TileAntennaLetters(m_badgeRow);
    badges->addWidget(m_badge, 0, Qt::AlignVCenter);
    badges->addWidget(m_rf, 0, Qt::AlignVCenter);
    badges->addStretch(1);
    badges->addWidget(m_antennas, 0, Qt::AlignVCenter);
    m_content->addWidget(m_badgeRow);

    // Middle row: meters, battery and headphones, parameters.
    m_middle = new QWidget(m_card);
    QHBoxLayout* middle = tileRow(m_middle, 10);
    m_meterRow = new QWidget(m_middle);
    QHBoxLayout* meters = tileRow(m_meterRow, 10);
    // The label is passed as a reference to the pointer, so the lambda can create it and store it
    // in the member the caller names.
    const auto meterColumn = [](QWidget* column, QWidget* bars, QLabel*& label) {
        auto* v = new QVBoxLayout(column);
        v->setContentsMargins(0, 0, 0, 0);
        UIScale::trackLayout(column, v, 2);
        v->addWidget(bars, 0, Qt::AlignHCenter);
        label = new QLabel(column);
        v->addWidget(label, 0, Qt::AlignHCenter);
    };
    m_micColumn = new QWidget(m_meterRow);
    m_micMeter = new VMeter(9, 64, m_micColumn);
    meterColumn(m_micColumn, m_micMeter, m_micLabel);
    m_micLabel->setText(QStringLiteral("MIC"));
    m_iemColumn = new QWidget(m_meterRow);
    auto* pair = new QWidget(m_iemColumn);
    QHBoxLayout* pairRow = tileRow(pair, 2);
    m_iemLeft = new VMeter(9, 64, pair);
    m_iemRight = new VMeter(9, 64, pair);
    pairRow->addWidget(m_iemLeft);
    pairRow->addWidget(m_iemRight);
    meterColumn(m_iemColumn, pair, m_iemLabel);
    meters->addWidget(m_micColumn, 0, Qt::AlignBottom);
    meters->addWidget(m_iemColumn, 0, Qt::AlignBottom);
    middle->addWidget(m_meterRow, 0, Qt::AlignTop);

    m_batteryColumn = new QWidget(m_middle);
    auto* batteryCol = new QVBoxLayout(m_batteryColumn);
    batteryCol->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(m_batteryColumn, batteryCol, 6);
    m_battery = new BatteryIcon(std::nullopt, std::nullopt, true, 16, m_batteryColumn);
    m_phones = new QWidget(m_batteryColumn);
    QHBoxLayout* phones = tileRow(m_phones, 6);
    m_phonesIcon = new HeadphoneIcon(11, m_phones);
    m_volume = new HeadphoneVolumeFader(m_store.data(), m_writes.data(), std::nullopt, m_phones);
    phones->addWidget(m_phonesIcon, 0, Qt::AlignVCenter);
    phones->addWidget(m_volume, 1);
    batteryCol->addWidget(m_battery, 0, Qt::AlignLeft);
    batteryCol->addWidget(m_phones);
    batteryCol->addStretch(1);
    middle->addWidget(m_batteryColumn, 1);

    m_params = new TileParamBlock(m_store.data(), m_s, m_middle);
    middle->addWidget(m_params, 0, Qt::AlignTop);
    // The attribute also covers the children, so the volume fader in this row cannot be dragged on
    // a read-only tile.
    if (m_readOnly)
        m_middle->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_content->addWidget(m_middle);

    m_signal = new TileSignalBlock(m_store.data(), m_s, m_card);
    m_content->addWidget(m_signal);
    m_content->addStretch(1);

    if (m_readOnly) {
        // A child of the tile, not of the card: the fade of an offline card does not touch it. It
        // has no layout, so resizeEvent() places it, and raise() keeps it above the card.
        m_lock = new TileLockBadge(this);
        m_lock->raise();
    }
}

void DeviceTile::setDevice(const MobileDevice& device)
{
    // The given record matters mainly for its id, as refresh() replaces it with the store's record
    // when there is one. m_hasDevice keeps refresh() from looking up the id of an empty record
    // before this call.
    m_device = device;
    m_hasDevice = true;
    refresh();
}

void DeviceTile::setTileSize(qint64 size)
{
    if (size == m_size)
        return;
    m_size = size;
    refresh();
}

void DeviceTile::setGroupColor(std::optional<QColor> color)
{
    // An empty colour removes the stripe and also the extra left margin that refresh() adds for
    // it.
    m_groupColor = std::move(color);
    refresh();
}

bool DeviceTile::isOnline() const
{
    return m_device.hasRadioContact();
}

bool DeviceTile::lowBatteryBorder() const
{
    // An offline device counts as one without a percentage.
    return isOnline() && BatteryLevel::of(m_device.battery()) == BatteryLevel::low;
}

QColor DeviceTile::borderColor() const
{
    // Red needs radio contact as well as a low charge: a device that goes offline at low charge
    // returns to the grey border.
    return lowBatteryBorder() ? KitColors::withAlpha(KitColors::red(), 0.7)
                              : KitColors::withAlpha(KitLook::secondary(this), 0.25);
}

double DeviceTile::cardOpacity() const
{
    return isOnline() ? 1.0 : 0.5;
}

QString DeviceTile::shownName() const
{
    if (m_plainName)
        return m_plainName->text();
    return m_nameCell->nameLabel()->text();
}

QWidget* DeviceTile::firmwareWarning() const
{
    return m_firmware;
}

void DeviceTile::applyFonts()
{
    // The index picks from tables of three entries and so has to be 0, 1 or 2. At index 1 the name
    // is 17 points bold with the big name on, and 13 points demi-bold with it off.
    const int i = TileLayout::indexOf(m_size);
    static constexpr double bigName[3] = {15, 17, 22};
    static constexpr double smallName[3] = {12, 13, 15};
    static constexpr QFont::Weight smallWeight[3] = {QFont::Bold, QFont::DemiBold, QFont::Bold};
    const QFont name = m_s.tileBigName() ? tileFont(this, bigName[i], QFont::Bold)
                                         : tileFont(this, smallName[i], smallWeight[i]);
    if (m_plainName)
        m_plainName->setFont(name);
    else
        m_nameCell->nameLabel()->setFont(name);
    const QFont caption = tileFont(this, 10);
    m_rf->setFont(caption);
    const QFont meterLabel = UIScale::font(this, 8, QFont::Bold);
    m_micLabel->setFont(meterLabel);
    m_iemLabel->setFont(meterLabel);
}

void DeviceTile::refresh()
{
    // When the store no longer has the device, the last known record stays and the tile goes on
    // showing it.
    if (m_store && m_hasDevice) {
        if (const std::optional<MobileDevice> current = StationLookups::device(*m_store, m_device.id))
            m_device = *current;
    }
    const TileLayout layout(m_size, m_s);
    const bool online = isOnline();
    const QString type = m_device.type();

    const double scale = UIScale::factorFor(this);
    // Done only when the factor has changed, since it makes the layouts ask each part for its size
    // again.
    if (scale != m_scale) {
        // Painted parts size themselves in points: their hints change with the scale.
        m_scale = scale;
        for (QWidget* w : findChildren<QWidget*>())
            w->updateGeometry();
    }
    const int pad = UIScale::px(this, 10);
    // With a group colour the content starts at 15 points instead of 10, clear of the stripe,
    // which ends at 6.5.
    m_content->setContentsMargins(pad + (m_groupColor ? UIScale::px(this, 5) : 0), pad, pad, pad);
    m_content->setSpacing(UIScale::px(this, 7));
    m_card->stripe = m_groupColor;
    m_fade->setEnabled(!online);
    applyFonts();

    // Top row.
    m_dot->setConnected(online);
    if (m_plainName)
        m_plainName->setText(m_device.name());
    else
        m_nameCell->setDevice(m_device);
    const std::optional<QString> firmware =
        m_store ? StationFacts::firmwareWarning(*m_store, m_device) : std::nullopt;
    m_firmware->setVisible(firmware.has_value());
    m_firmwareTip->setText(firmware ? TileTexts::firmwareTip(*firmware, m_readOnly) : QString());

    // Badge row.
    m_badgeRow->setVisible(m_s.tileTypeBadge() || m_s.tileRF() || m_s.tileAntennas());
    m_badge->setVisible(m_s.tileTypeBadge());
    m_badge->setDevice(m_device);
    m_rf->setVisible(m_s.tileRF());
    m_rf->setText(TileTexts::rfText(m_device));
    KitLook::followSecondary(m_rf);
    KitLook::setTip(m_rf, TileTexts::rfTip(m_device));
    m_antennas->setVisible(m_s.tileAntennas());
    m_antennas->setDevice(m_device);
    KitLook::setTip(m_antennas, TileTexts::mainAntennaTip(DeviceTexts::dominantAntenna(m_device), online));

    // Middle row.
    const bool meters = m_s.tileMicMeter() || (m_s.tileIemMeter() && type == u"SEK");
    const bool phones = m_s.tilePhonesFader() && type == u"SEK";
    const bool params = layout.micParamRows() > 0 || layout.iemParamRows() > 0 || m_s.tileCapsule();
    m_middle->setVisible(meters || m_s.tileBattery() || phones || params);
    m_meterRow->setVisible(meters);
    const double meterHeight = layout.meterHeight();
    m_micColumn->setVisible(m_s.tileMicMeter());
    m_micMeter->setBarSize(9, meterHeight);
    const QList<AudioPort> outputs =
        m_store ? StationLookups::outputs(*m_store, m_device) : QList<AudioPort>();
    // The first output alone drives the meter. Without outputs the id is empty and refreshMeters()
    // clears the level.
    m_micOutput = outputs.isEmpty() ? std::nullopt : std::optional<qint64>(outputs.first().id);
    KitLook::setTip(m_micColumn, TileTexts::micMeterTip(m_micOutput));

    const bool iemMeters = m_s.tileIemMeter() && type == u"SEK";
    m_iemColumn->setVisible(iemMeters);
    const DeviceRowTexts::IEMMeter iem =
        m_store && iemMeters ? DeviceRowTexts::iemMeter(*m_store, m_device) : DeviceRowTexts::IEMMeter{};
    // The ids and the source are kept in members, so that level changes can be shown without
    // searching the store for the input again.
    m_iemInput = iem.input ? std::optional<qint64>(iem.input->id) : std::nullopt;
    m_iemSource = iem.source;
    m_iemLeft->setBarSize(9, meterHeight);
    m_iemRight->setBarSize(9, meterHeight);
    // Set before refreshMeters(), which reads from this state whether there is a right channel.
    m_iemRight->setVisible(iem.stereo);
    m_iemLabel->setText(iem.stereo ? QStringLiteral("IEM L R") : QStringLiteral("IEM"));
    for (QLabel* l : {m_micLabel, m_iemLabel})
        KitLook::followSecondary(l);
    KitLook::setTip(m_iemColumn, TileTexts::iemMeterTip(m_iemInput, iem.stereo));
    // Run here, after the new ids and visibilities are in place, so the bars do not wait for the
    // next level change to leave the old port.
    refreshMeters();

    m_battery->setVisible(m_s.tileBattery());
    m_battery->setSymbolHeight(layout.batteryIconSize());
    m_battery->setPercent(m_device.battery());
    m_battery->setRuntime(m_device.batteryRuntimeText());
    m_phones->setVisible(phones);
    // Hidden parts are not fed. They get the device when a setting shows them, because a settings
    // change runs refresh() as well.
    if (phones) {
        m_phonesIcon->setDevice(m_device);
        m_volume->setDevice(m_device);
    }
    m_params->setVisible(params);
    if (params) {
        // fitBatteryText() subtracts this same width, so a change here has to be made there too.
        m_params->setFixedWidth(UIScale::px(this, layout.paramColumnWidth()));
        m_params->update(m_device, m_size);
    }
    // Needs the percentage, the runtime and the final visibility of meters and parameters, so it
    // comes after all of them.
    fitBatteryText(layout);

    // Signal block.
    m_signal->setVisible(TileSignalBlock::anyOn(m_s));
    m_signal->update(m_device, m_size);

    KitLook::setTip(
        m_card, TileTexts::tileTip(m_readOnly, m_store ? StationIdentity::displayName(*m_store) : QString()));
    // A new size reaches the card through resizeEvent(), which also moves the lock badge.
    setFixedSize(UIScale::px(this, layout.width()), UIScale::px(this, layout.height()));
    // Stripe and border are painted from plain state, so with an unchanged size nothing else here
    // asks for their repaint.
    m_card->update();
}

void DeviceTile::fitBatteryText(const TileLayout& layout)
{
    // One line: the text shrinks down to 55 % before it would be cut.
    static constexpr double batteryText[3] = {12, 15, 17};
    // Starts from the full size on each call, so the text grows back when room returns, for
    // instance after the parameters are switched off.
    const double full = batteryText[layout.index()];
    m_battery->setTextFont(full, QFont::Bold);
    if (m_battery->isHidden())
        return;
    const auto px = [this](double pt) { return UIScale::px(this, pt); };
    // The room is worked out from the layout's numbers, because refresh() fixes the tile's size
    // only afterwards. Both margins and the group indent come off first, then each visible
    // neighbour with the gap of 10 between columns.
    double room = px(layout.width()) - 2 * px(10) - (m_groupColor ? px(5) : 0);
    if (!m_meterRow->isHidden())
        room -= m_meterRow->sizeHint().width() + px(10);
    if (!m_params->isHidden())
        room -= px(layout.paramColumnWidth()) + px(10);
    // The hint is measured again after each step. With a full size of 15 points the first tries
    // are 14.25 and 13.5; the loop ends at the first that fits.
    for (double share = 0.95; m_battery->sizeHint().width() > room && share >= 0.55; share -= 0.05)
        m_battery->setTextFont(full * share, QFont::Bold);
}

void DeviceTile::refreshMeters()
{
    if (!m_store)
        return;
    const MeterStore& meters = StationMeters::meters(*m_store);
    // isHidden() gives the choice made by refresh(). isVisible() would also be false while the
    // tile itself is not shown, and the level would be skipped.
    if (!m_micColumn->isHidden())
        m_micMeter->setLevel(m_micOutput ? meters.outputLevel(*m_micOutput) : std::nullopt);
    if (!m_iemColumn->isHidden()) {
        m_iemLeft->setLevel(m_iemInput ? meters.inputLevel(*m_iemInput, m_iemSource) : std::nullopt);
        // The right channel is read from the port id after the left one: with input 5 the bars
        // show 5 and 6. In mono the right bar is hidden and its level cleared.
        m_iemRight->setLevel(m_iemInput && !m_iemRight->isHidden()
                                 ? meters.inputLevel(*m_iemInput + 1, m_iemSource)
                                 : std::nullopt);
    }
}

void DeviceTile::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The card is in no layout, so it is stretched over the tile here.
    m_card->setGeometry(rect());
    if (m_lock) {
        const QSize s = m_lock->sizeHint();
        const int inset = UIScale::px(this, 3);
        m_lock->setGeometry(width() - s.width() - inset, inset, s.width(), s.height());
    }
}

QMenu* DeviceTile::makeContextMenu(QWidget* parent)
{
    // Callers have to expect null, which is the answer of a read-only tile. Otherwise the menu is
    // returned unopened and belongs to parent.
    if (m_readOnly)
        return nullptr;
    auto* menu = new QMenu(parent);
    // The actions read m_device when they are chosen, not when the menu is made.
    menu->addAction(L("Identifitseeri", "Identify"), this, [this] { tileIdentify(m_writes, m_device); });
    menu->addSeparator();
    menu->addAction(L("Liiguta ettepoole", "Move earlier"), this, [this] {
        // The step is relative: -1 moves the device one place earlier, 1 one place later.
        if (m_writes)
            m_writes->preferences().moveDevices({m_device.id}, -1);
    });
    menu->addAction(L("Liiguta tahapoole", "Move later"), this, [this] {
        if (m_writes)
            m_writes->preferences().moveDevices({m_device.id}, 1);
    });
    menu->addSeparator();
    menu->addAction(L("Eemalda sidumine…", "Remove pairing…"), this, &DeviceTile::askRemoval);
    return menu;
}

void DeviceTile::askRemoval()
{
    if (!m_store || m_readOnly)
        return;
    // A copy, so that the answer applies to the device the question named, even if the tile is
    // given another one while the prompt is open.
    const MobileDevice device = m_device;
    const QString message = removalMessage(*m_store, device);
    ConfirmPrompt::open(
        this,
        [device, message](const DeviceTile& tile) {
            // The message is made from the store's current state; the text prepared above serves
            // when the store has gone in the meantime.
            ConfirmPrompt prompt{TileTexts::removeTitle(device),
                                 tile.m_store ? removalMessage(*tile.m_store, device) : message,
                                 L("Tühista", "Cancel"), L("Eemalda", "Remove")};
            prompt.destructive = true;
            return prompt;
        },
        [device](DeviceTile& tile, bool yes) {
            if (yes)
                tileUnpair(tile.m_writes, device.id);
        });
}

void DeviceTile::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = makeContextMenu(this);
    if (!menu)
        return;
    // popup() returns at once, so the menu has to outlive this method. It deletes itself on
    // closing; otherwise each right click would leave one more child on the tile.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

TileAntennaLetters::TileAntennaLetters(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TileAntennaLetters::setDevice(const MobileDevice& device)
{
    // Without radio contact no letter is lit, whatever antenna the record still names. The repaint
    // is skipped while the letter stays the same.
    const QString lit = device.hasRadioContact() ? DeviceTexts::dominantAntenna(device) : QString();
    if (lit == m_lit)
        return;
    m_lit = lit;
    update();
}

QSize TileAntennaLetters::sizeHint() const
{
    // Four boxes of 13 with three gaps of 2 make 58 points. paintEvent() uses the same numbers, so
    // they have to change together.
    return {UIScale::px(this, 4 * 13 + 3 * 2), UIScale::px(this, 13)};
}

void TileAntennaLetters::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = UIScale::factorFor(this);
    QFont f = UIScale::font(this, 9, QFont::Bold);
    p.setFont(f);
    const QColor secondary = KitLook::secondary(this);
    // Centres the boxes when the widget is higher than they are: at a factor of 1 and a height of
    // 19 they start at 3.
    const double y = (height() - 13 * s) / 2;
    double x = 0;
    for (const char16_t letter : {u'a', u'b', u'c', u'd'}) {
        // Compared in lower case and as a whole, so an empty m_lit matches no box; the capital is
        // made only for drawing.
        const bool lit = m_lit == QString(QChar(letter));
        const QRectF box(x, y, 13 * s, 13 * s);
        p.setPen(Qt::NoPen);
        p.setBrush(lit ? KitColors::green() : KitColors::withAlpha(secondary, 0.15));
        p.drawRoundedRect(box, 3 * s, 3 * s);
        p.setPen(lit ? QColor(Qt::black) : secondary);
        p.drawText(box, Qt::AlignCenter, QString(QChar(letter)).toUpper());
        // Box and gap together, 13 + 2: the boxes start at 0, 15, 30 and 45, and the last ends at
        // 58.
        x += 15 * s;
    }
}
