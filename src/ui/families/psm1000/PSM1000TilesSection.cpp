/*
 * Turns the PSM 1000 manager's ordered channels into a grid of cells, tiles or strips, and keeps
 * them current. A change signal from the manager or the access settings runs refresh(), which
 * hides the body, or rebuilds the cells when the ids differ, and then pushes fresh values into
 * them. A tile passes its two readings on to its level bars. Double clicks and context menus come
 * back to the section, from tiles through an event filter and from strips through callbacks. The
 * id list and the id-to-cell hash are filled together in rebuild(), and refresh() relies on the
 * two matching.
 */
#include "ui/families/psm1000/PSM1000TilesSection.h"

#include "ui/kit/chrome/PeerName.h"

#include "ui/shell/ShellSlots.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "links/shure/psm1000/screen/PSMScreenRules.h"
#include "links/shure/psm1000/screen/PSMTileTexts.h"
#include "platform/Clock.h"
#include "session/OtherDeviceRemoval.h"
#include "shell/AppModel.h"
#include "ui/families/TileManagerKeepAlive.h"
#include "ui/families/psm1000/PSMStrip.h"
#include "ui/families/psm1000/PSMViewKit.h"
#include "ui/kit/chrome/AdaptiveGridLayout.h"
#include "ui/kit/chrome/DeviceGroupHeader.h"
#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/chrome/TileBackground.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QContextMenuEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr OtherSystemKind::Value kTilesKind = OtherSystemKind::psm1000;
// The meters' range in the unit of the reading: -60 leaves the bar empty and 0 fills it. The
// painting code gives the same pair to fraction() and fillColor(), so the height and the yellow
// threshold move together.
constexpr double kMeterLow = -60;
constexpr double kMeterHigh = 0;

// The ignored horizontal policy keeps a long text from widening the tile: the label takes the
// width its row leaves. Callers that need the whole text in view set another policy afterwards.
// Plain text keeps markup in a value from being rendered.
QLabel* tilesLine(QWidget* parent, double size, QFont::Weight weight = QFont::Normal)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    UIScale::followText(label, size, weight);
    return label;
}

/// A line of a tile that shows a transmitter's or a channel's name, the
/// device's own of any length: cut with "…" to the tile, whole in its tip.
ElidedLabel* tilesName(QWidget* parent, double size, QFont::Weight weight = QFont::Normal)
{
    auto* label = new ElidedLabel(QString(), parent);
    TextFit::allowShortening(label);
    label->setTipWhileShortened(true);
    UIScale::followText(label, size, weight);
    return label;
}

} // namespace

// ---- PSMVMeter ---------------------------------------------------------------------------------

PSMVMeter::PSMVMeter(const QString& label, QWidget* parent)
    : QWidget(parent)
    , m_label(label)
{
    setObjectName(QStringLiteral("psmVMeter"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

// Runs on each tile update, so an equal reading and clip flag return before a repaint is queued.
// Two absent readings count as equal; an absent one and -60 do not, though both draw an empty bar.
void PSMVMeter::setReading(std::optional<double> value, bool clip)
{
    if (value == m_value && clip == m_clip)
        return;
    m_value = value;
    m_clip = clip;
    update();
}

// Maps a reading to the filled part of the bar, 0 to 1. In the range -60 to 0, -15 gives 45 / 60 =
// 0.75, -70 gives 0 and +3 gives 1. An absent reading gives 0, and so does a range whose upper end
// is not above its lower, which also rules out a division by zero.
double PSMVMeter::fraction(std::optional<double> value, double lower, double upper)
{
    if (!value || !(upper > lower))
        return 0;
    const double x = (*value - lower) / (upper - lower);
    // NaN is not below 0 and std::min would hand it back unchanged, so it is tested for by name
    // and read as an empty bar.
    if (std::isnan(x) || x < 0)
        return 0;
    return std::min(x, 1.0);
}

// A clip wins over the level, even without a reading. Below that the comparison is strict: in the
// range -60 to 0, -12 is a ratio of 0.8 and stays green, while -11 is about 0.82 and turns yellow.
QColor PSMVMeter::fillColor(std::optional<double> value, double lower, double upper, bool clip)
{
    if (clip)
        return KitColors::red();
    if (!value || !(upper > lower))
        return KitColors::green();
    const double ratio = (*value - lower) / (upper - lower);
    return ratio > 0.8 ? KitColors::yellow() : KitColors::green();
}

QSize PSMVMeter::sizeHint() const
{
    return {UIScale::px(this, 12), UIScale::px(this, 60)};
}

// Splits the height between the track on top and the letter under it. The letter's share comes
// from the font metrics and the track gets the rest, held at 0 when the widget is lower than the
// letter and the gap together.
void PSMVMeter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor secondary = KitColors::secondary(palette());
    QFont font = UIScale::textFont(this, 9.0 / 13.0, QFont::Bold);
    const double labelHeight = QFontMetricsF(font).height();
    const double gap = UIScale::pt(this, 2);
    const double barWidth = UIScale::pt(this, 7);
    const QRectF track((width() - barWidth) / 2, 0, barWidth, std::max(0.0, height() - labelHeight - gap));
    const double radius = UIScale::pt(this, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(KitColors::withAlpha(secondary, 0.2));
    p.drawRoundedRect(track, radius, radius);
    // The fill grows from the bottom edge upwards: at a reading of -30, a track 40 high gets a
    // fill of 40 × 0.5 = 20. A fraction of 0 skips the drawing, so an absent reading shows the
    // bare track whatever the clip flag says.
    if (const double f = fraction(m_value, kMeterLow, kMeterHigh); f > 0) {
        p.setBrush(fillColor(m_value, kMeterLow, kMeterHigh, m_clip));
        const double h = track.height() * f;
        p.drawRoundedRect(QRectF(track.left(), track.bottom() - h, track.width(), h), radius, radius);
    }
    p.setPen(secondary);
    p.setFont(font);
    p.drawText(QRectF(0, height() - labelHeight, width(), labelHeight), Qt::AlignCenter, m_label);
}

// ---- PSMChannelTile ----------------------------------------------------------------------------

PSMChannelTile::PSMChannelTile(qint64 size, QWidget* parent)
    : QWidget(parent)
    , m_size(size)
{
    // The widgets are made once and hold no channel data yet; update() has to run before the tile
    // says anything about a channel.
    setObjectName(QStringLiteral("psmChannelTile"));
    auto* row = new QHBoxLayout(this);
    UIScale::track(this, [this, row] {
        const int pad = UIScale::px(this, 10);
        row->setContentsMargins(pad, pad, pad, pad);
        row->setSpacing(UIScale::px(this, 8));
    });
    auto* text = new QVBoxLayout;
    UIScale::trackLayout(this, text, 6);

    auto* nameRow = new QHBoxLayout;
    UIScale::trackLayout(this, nameRow, 6);
    m_dot = tilesLine(this, UIScale::kCaption2);
    m_dot->setText(QStringLiteral("●"));
    // Replaces the ignored width from tilesLine(): next to a stretching name, a label without a
    // width of its own could shrink to nothing. The mute badge, the device tag and the frequency
    // are set the same way.
    m_dot->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    nameRow->addWidget(m_dot);
    // Size 0 gets a name at 12/13 of the scale used for the larger sizes. The stretch factor below
    // gives it whatever width the dot and the badge leave, and it is shortened to that.
    m_name = size == 0 ? tilesName(this, 12.0 / 13.0, QFont::Bold) : tilesName(this, 1.0, QFont::DemiBold);
    m_name->setObjectName(QStringLiteral("psmTileName"));
    nameRow->addWidget(m_name, 1);
    m_mute = tilesLine(this, UIScale::kCaption2, QFont::Bold);
    m_mute->setText(QStringLiteral("RF MUTE"));
    m_mute->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_mute->setStyleSheet(QStringLiteral("color:white; background:%1; border-radius:3px; padding:0 3px;")
                              .arg(KitColors::red().name()));
    nameRow->addWidget(m_mute);
    text->addLayout(nameRow);

    auto* deviceRow = new QHBoxLayout;
    UIScale::trackLayout(this, deviceRow, 6);
    QLabel* tag = tilesLine(this, UIScale::kCaption, QFont::Bold);
    tag->setText(QStringLiteral("P10T"));
    tag->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    tag->setStyleSheet(
        QStringLiteral("background:%1; border-radius:3px; padding:1px 5px;")
            .arg(KitColors::withAlpha(KitColors::secondary(palette()), 0.18).name(QColor::HexArgb)));
    deviceRow->addWidget(tag);
    m_device = tilesName(this, UIScale::kCaption);
    m_device->setObjectName(QStringLiteral("psmTileDevice"));
    PSMViewKit::setSecondary(m_device);
    deviceRow->addWidget(m_device, 1);
    text->addLayout(deviceRow);

    auto* frequencyRow = new QHBoxLayout;
    UIScale::trackLayout(this, frequencyRow, 6);
    m_frequency = tilesLine(this, UIScale::kCaption);
    m_frequency->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    frequencyRow->addWidget(m_frequency);
    m_tv = tilesLine(this, UIScale::kCaption);
    PSMViewKit::setSecondary(m_tv);
    frequencyRow->addWidget(m_tv, 1);
    text->addLayout(frequencyRow);

    m_rf = tilesLine(this, UIScale::kCaption);
    m_rf->setObjectName(QStringLiteral("psmTileRF"));
    PSMViewKit::setSecondary(m_rf);
    // Decided once for the tile's life: update() writes the RF text at size 0 too, but the line
    // stays hidden.
    m_rf->setVisible(size >= 1);
    text->addWidget(m_rf);
    m_warnings = tilesLine(this, UIScale::kCaption2);
    m_warnings->setWordWrap(true);
    PSMViewKit::setTextColor(m_warnings, KitColors::orange());
    text->addWidget(m_warnings);
    // A tile beside a taller one keeps its lines together at the top.
    text->addStretch(1);
    row->addLayout(text, 1);

    // The bars sit in a widget of their own so that the pair can carry a tooltip about the levels,
    // apart from the tile's double-click hint.
    m_meterPair = new QWidget(this);
    auto* pair = new QHBoxLayout(m_meterPair);
    pair->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(m_meterPair, pair, 3);
    m_left = new PSMVMeter(QStringLiteral("L"), m_meterPair);
    m_right = new PSMVMeter(QStringLiteral("R"), m_meterPair);
    pair->addWidget(m_left);
    pair->addWidget(m_right);
    row->addWidget(m_meterPair);
    ShellTip::set(this,
                  L("Topeltklõps avab Shure PSM 1000 vaate", "Double-click opens the Shure PSM 1000 view"));
    // The tile owns the effect once it is set; update() finds it again through graphicsEffect()
    // and changes its opacity. It applies to the child widgets too, so the whole tile dims at
    // once.
    setGraphicsEffect(new QGraphicsOpacityEffect(this));
}

// Hides QWidget::update(), which is why the repaint at the end is called by its qualified name.
// The labels repaint themselves when their text changes, but the border and the group stripe are
// painted by the tile from m_warned and m_groupColor and need that call.
void PSMChannelTile::update(const PSMChannel& channel, const QString& deviceName, bool online,
                            const std::optional<QColor>& groupColor)
{
    const PSM1000Manager& psm = PSM1000Manager::shared();
    m_online = online;
    m_groupColor = groupColor;
    const QStringList warnings = channel.warnings();
    m_warned = !warnings.isEmpty();
    PSMViewKit::setTextColor(m_dot, online ? KitColors::green() : KitColors::secondary(palette()));
    m_name->setFullText(channel.displayName());
    m_mute->setVisible(channel.rfMute == true);
    m_device->setFullText(deviceName + QStringLiteral(" CH") + QString::number(channel.index));
    m_frequency->setText(channel.frequencyText());
    const std::optional<QString> tv = channel.tvText(PSMViewKit::tvRaster());
    // A missing TV channel text empties the label, so that the text of an earlier frequency does
    // not stay behind.
    m_tv->setText(tv.value_or(QString()));
    m_rf->setText(PSMTileTexts::rfLine(channel));
    m_warnings->setVisible(m_warned);
    m_warnings->setText(warnings.join(QStringLiteral(" · ")));
    m_left->setReading(psm.meters().display(channel, u"L"), psm.meters().clip(channel.meterL));
    m_right->setReading(psm.meters().display(channel, u"R"), psm.meters().clip(channel.meterR));
    // Chosen anew on each update, so a tile follows a calibration made after it was built.
    ShellTip::set(
        m_meterPair,
        psm.meters().calibration()
            ? L("Sisendi tase L / R", "Input level L / R")
            : L("Sisendi tase L / R (≈ dBFS, oletatud 24-bitine skaala – täpsemaks kalibreeri PSM 1000 "
                "lehel)",
                "Input level L / R (≈ dBFS, assumed 24-bit scale – calibrate on the PSM 1000 page for "
                "accuracy)"));
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect()))
        effect->setOpacity(online ? 1.0 : 0.5);
    QWidget::update();
}

void PSMChannelTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = UIScale::pt(this, 10);
    // Half a unit in from each side keeps the outline, drawn with a pen 1 wide, from being cut off
    // at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(
        m_warned ? KitColors::orange() : KitColors::withAlpha(KitColors::secondary(palette()), 0.25), 1));
    p.setBrush(TileBackground::resolve());
    p.drawRoundedRect(box, radius, radius);
    // Painted last, over the top of the outline, and inset to leave the rounded corners free: with
    // an inset of 10, a tile 200 wide gets a stripe 180 wide.
    if (m_groupColor) {
        const double inset = UIScale::pt(this, 10);
        p.setPen(Qt::NoPen);
        p.setBrush(*m_groupColor);
        p.drawRoundedRect(QRectF(inset, 0, width() - 2 * inset, UIScale::pt(this, 3)), UIScale::pt(this, 2),
                          UIScale::pt(this, 2));
    }
}

// ---- PSM1000TilesSection -----------------------------------------------------------------------

PSM1000TilesSection::PSM1000TilesSection(int tileWidth, qint64 size, bool strips, AppModel* app,
                                         QWidget* parent)
    : QWidget(parent)
    , m_app(app)
    , m_tileWidth(tileWidth)
    , m_size(size)
    , m_strips(strips)
{
    setObjectName(QStringLiteral("psm1000Tiles"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The content lives in this inner widget so that refresh() can hide it while the section and
    // its signal connections stay in place and can bring it back.
    m_body = new QWidget(this);
    auto* body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(m_body, body, 10);
    // Strips come without a header, so m_online stays null for them; refresh() tests for that, and
    // callers of onlineLabel() have to as well.
    if (!strips) {
        auto* header = new QHBoxLayout;
        UIScale::trackLayout(m_body, header, 10);
        QLabel* title = tilesLine(m_body, 15.0 / 13.0, QFont::Bold);
        title->setText(QStringLiteral("Shure PSM 1000"));
        title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        header->addWidget(title);
        m_online = tilesLine(m_body, 1.0);
        m_online->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        m_online->setObjectName(QStringLiteral("psmTilesOnline"));
        PSMViewKit::setSecondary(m_online);
        header->addWidget(m_online, 1);
        auto* open = new QPushButton(L("Ava PSM 1000", "Open PSM 1000"), m_body);
        open->setObjectName(QStringLiteral("psmTilesOpen"));
        open->setFlat(true);
        ShellTip::set(open, L("Avab Shure PSM 1000 vaate (kanaliribad ja seaded)",
                              "Opens the Shure PSM 1000 view (channel strips and settings)"));
        connect(open, &QPushButton::clicked, this, &PSM1000TilesSection::openPage);
        header->addWidget(open);
        body->addLayout(header);
    }
    auto* cells = new QWidget(m_body);
    m_grid = new AdaptiveGridLayout(cells);
    // For strips the cell width follows from the tile size alone, and tileWidth plays no part.
    const double width = strips ? PSMTileTexts::stripWidth(size) : tileWidth;
    m_grid->setColumns(width, width, strips ? 6 : 12, strips ? 6 : 12);
    body->addWidget(cells);
    column->addWidget(m_body);
    // Counts while the body is on screen; a hidden body (family off, nothing saved) counts nothing.
    new TileManagerKeepAlive(kTilesKind, m_body);

    connect(&PSM1000Manager::shared(), &PSM1000Manager::changed, this, &PSM1000TilesSection::refresh);
    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, &PSM1000TilesSection::refresh);
    // Fills the section at once, since the connections above report only later changes.
    refresh();
}

// Gives null for an unknown id, and also for a known one when the section shows strips, because
// the cast fails. refresh() tells the two kinds of cell apart this way.
PSMChannelTile* PSM1000TilesSection::tile(const QString& channelId) const
{
    return qobject_cast<PSMChannelTile*>(m_cells.value(channelId));
}

PSMStrip* PSM1000TilesSection::strip(const QString& channelId) const
{
    return qobject_cast<PSMStrip*>(m_cells.value(channelId));
}

// Replaces all cells with new ones in the given order. A tile comes out blank, and a strip still
// lacks its transmitter name, live state and group colour, until the loop in refresh() that
// follows. Ids have to be unique, as the hash holds one cell for each.
void PSM1000TilesSection::rebuild(const QList<PSMChannel>& channels)
{
    // takeAt() gives up the layout item but does not delete the widget in it, so both are disposed
    // of here. deleteLater() keeps a cell alive until control is back in the event loop, in case
    // it is still handling an event.
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    // The old widgets may still exist for a moment, so they are dropped from the lookup before new
    // cells go in.
    m_cells.clear();
    m_ids.clear();
    QWidget* cells = m_grid->parentWidget();
    for (const PSMChannel& channel : channels) {
        QWidget* cell = nullptr;
        if (m_strips) {
            PSMStrip::State state;
            state.blockReason = L("Muuda PSM 1000 lehel", "Change on the PSM 1000 page");
            auto* s = new PSMStrip(channel, state, PSMTileTexts::stripSize(m_size), true, cells);
            // The edit callbacks are empty, so editing changes nothing from here; the block reason
            // in the state names the page where it can be done.
            s->onEndEdit = [] {};
            s->onFrequency = [] {};
            s->onConfirm = [](const PSMConfirm&) {};
            s->onDoubleClick = [this] { openPage(); };
            // A copy for the callback, which runs long after the loop variable is gone.
            const QString id = channel.id;
            s->onContextMenu = [this, id](const QPoint& at) {
                QMenu* menu = channelMenu(id, this);
                // popup() returns at once, so the menu has to outlive this call. Its parent is the
                // section, and without this attribute each closed menu would stay in memory as
                // long as the section does.
                menu->setAttribute(Qt::WA_DeleteOnClose);
                menu->popup(at);
            };
            cell = s;
        } else {
            auto* t = new PSMChannelTile(m_size, cells);
            UIScale::track(t, "width", [t, width = m_tileWidth] { t->setFixedWidth(UIScale::px(t, width)); });
            // The section listens to the tile's events itself, and the property tells
            // eventFilter() which channel the tile stands for.
            t->installEventFilter(this);
            t->setProperty("psmChannelId", channel.id);
            cell = t;
        }
        m_grid->addWidget(cell);
        m_cells.insert(channel.id, cell);
        m_ids.append(channel.id);
    }
}

// Hidden content is left as it is: the cells keep their last values until a refresh finds the
// family on and a host saved.
void PSM1000TilesSection::refresh()
{
    PSM1000Manager& psm = PSM1000Manager::shared();
    const bool shown = OtherSystems::shared().isEnabled(kTilesKind) && !psm.hosts().isEmpty();
    m_body->setVisible(shown);
    if (!shown)
        return;
    // One instant serves the whole pass, so the header text and the live state of each cell are
    // judged against the same time.
    const QDateTime now = Clock::shared().now();
    if (m_online)
        m_online->setText(PSMTileTexts::onlineText(psm.devices(), now));
    const QList<PSMChannel> channels = psm.channelOrder().ordered();
    // The comparison with m_ids includes the order: going from A, B to B, A rebuilds as well, so
    // that the cells are added in the new order.
    QStringList ids;
    for (const PSMChannel& channel : channels)
        ids.append(channel.id);
    // Meter reports arrive many times a second: the cells update in place.
    if (ids != m_ids)
        rebuild(channels);
    for (const PSMChannel& channel : channels) {
        // A channel whose device the manager does not return counts as not live.
        const std::optional<PSMDevice> device = psm.device(channel.deviceId);
        const QString name = PSMScreenRules::transmitterName(device, channel.deviceId);
        const bool online = device && PSMScreenRules::isLive(*device, now);
        const std::optional<PSMGroup> group = psm.channelGroups().group(channel.id);
        const std::optional<QColor> color =
            group ? std::optional<QColor>(DeviceGroupHeader::colorFor(group->colorName)) : std::nullopt;
        if (PSMChannelTile* t = tile(channel.id)) {
            t->update(channel, name, online, color);
        } else if (PSMStrip* s = strip(channel.id)) {
            // Starts from the strip's present state, so that what is not set here, such as the
            // block reason from rebuild(), is kept.
            PSMStrip::State state = s->state();
            state.transmitterName = name;
            state.live = online;
            state.groupColor = color;
            s->update(channel, state);
        }
    }
}

// Without an app model a double click or the menu entry has no effect.
void PSM1000TilesSection::openPage()
{
    if (m_app)
        m_app->setOtherSystem(kTilesKind);
}

// Builds a new menu on each call. If the manager no longer has the channel, the device id is read
// from the channel id, as the part before the first slash: "dev/2" gives "dev".
QMenu* PSM1000TilesSection::channelMenu(const QString& channelId, QWidget* parent)
{
    const PSM1000Manager& psm = PSM1000Manager::shared();
    const std::optional<PSMChannel> channel = psm.channel(channelId);
    const QString host = channel ? channel->deviceId : channelId.section(u'/', 0, 0);
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("psmTileMenu"));
    connect(menu->addAction(L("Ava PSM 1000", "Open PSM 1000")), &QAction::triggered, this,
            &PSM1000TilesSection::openPage);
    menu->addSeparator();
    const QString name = PSMScreenRules::transmitterName(psm.device(host), host);
    connect(PeerName::addEntry(menu, name, PSMTileTexts::removeTitle), &QAction::triggered, this,
            [this, host] {
                // Next turn: the menu is still in its own signal.
                QTimer::singleShot(0, this, [this, host] {
                    // Both the request and the sheet hook have to exist, otherwise the click ends
                    // here. The timer is bound to the section and does not fire once that is
                    // deleted.
                    if (const std::optional<OtherDeviceRemoval> request =
                            OtherDeviceRemoval::build(kTilesKind, {host}))
                        if (ShellSlots::shared().removalSheet)
                            ShellSlots::shared().removalSheet(*request, this);
                });
            });
    return menu;
}

// An object without the property yields an empty id and goes on to the base class. For a tile,
// returning true ends the event here, so neither the tile nor its parents handle it again.
bool PSM1000TilesSection::eventFilter(QObject* watched, QEvent* event)
{
    const QString id = watched->property("psmChannelId").toString();
    if (!id.isEmpty() && event->type() == QEvent::MouseButtonDblClick) {
        openPage();
        return true;
    }
    if (!id.isEmpty() && event->type() == QEvent::ContextMenu) {
        QMenu* menu = channelMenu(id, this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
