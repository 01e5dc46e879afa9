/*
 * Draws the Digital 6000 channels as dashboard tiles and keeps them in step with D6000Manager. The
 * section's refresh() is the one path for data: the manager's signals, a switch of the family's
 * access and a one-second timer all end there. It compares the channel ids with those the tiles
 * were made for, makes the tiles anew when the ids differ, and then passes each tile its channel,
 * receiver name and online state through set(). Control goes the other way through an event filter
 * on the tiles, which turns a double click into opening the family's page and a context menu
 * request into a menu.
 */
#include "ui/families/d6000/D6000TilesSection.h"

#include "ui/shell/ShellSlots.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/screen/D6KStripRules.h"
#include "platform/Clock.h"
#include "session/OtherDeviceRemoval.h"
#include "shell/AppModel.h"
#include "ui/families/TileManagerKeepAlive.h"
#include "ui/families/d6000/D6KStripMeters.h"
#include "ui/kit/chrome/AdaptiveGridLayout.h"
#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QContextMenuEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Sizes are given in points on a scale where 13 is the body text, so 10 becomes a factor of about
// 0.77 that keeps following the scale. Plain text is set so that a name containing "<b>" appears
// as typed instead of being read as markup.
QLabel* d6tLabel(QWidget* parent, double points, QFont::Weight weight = QFont::Normal)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    UIScale::followText(label, points / 13.0, weight);
    return label;
}

/// A name on one line, ending in "…" where the tile is narrower.
ElidedLabel* d6tName(QWidget* parent, double points, QFont::Weight weight = QFont::Normal)
{
    // Made with no text: callers hand over the whole name with setFullText(), and the label
    // shortens what it shows to the width it gets.
    auto* label = new ElidedLabel(QString(), parent);
    TextFit::allowShortening(label);
    UIScale::followText(label, points / 13.0, weight);
    return label;
}

/// A filled circle in the colour it is given, or in the secondary colour of
/// the palette it is painted with.
class D6TDot : public QWidget
{
public:
    explicit D6TDot(QWidget* parent)
        : QWidget(parent)
    {
        UIScale::track(this, [this] { setFixedSize(UIScale::px(this, 8), UIScale::px(this, 8)); });
    }
    /// None: the secondary colour, in the look in force.
    void setColor(const std::optional<QColor>& color)
    {
        // The section calls set() on its tiles at least once a second, so a repaint is asked for
        // only when the colour really changes.
        if (color != m_color) {
            m_color = color;
            update();
        }
    }
    // Looked up at each call rather than stored, so a dot with no colour of its own takes the
    // secondary colour of whatever palette is in force when it is painted.
    [[nodiscard]] QColor color() const { return m_color.value_or(KitColors::secondary(palette())); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(color());
        p.drawEllipse(QRectF(rect()));
    }

private:
    std::optional<QColor> m_color;
};

/// A small text badge on a rounded fill, the text and the fill worked out
/// from the palette around it now and again after every switch of the look.
QLabel* d6tBadge(QWidget* parent, const QString& text, std::function<QColor(const QPalette&)> fill,
                 std::function<QColor(const QPalette&)> ink, double points, double padX, double padY)
{
    auto* badge = d6tLabel(parent, points, QFont::Bold);
    badge->setText(text);
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Heard on the parent: a style sheet set on the badge changes its own palette.
    KitLook::followPalette(parent, [badge, parent, fill = std::move(fill), ink = std::move(ink), padX, padY] {
        const QPalette& around = parent->palette();
        // HexArgb keeps the alpha in the colour's name. The receiver badge's fill has an alpha of
        // 0.18; written as plain RGB it would turn into a solid block behind the text.
        badge->setStyleSheet(
            QStringLiteral("QLabel { color: %1; background: %2; border-radius: 3px; padding: %3px %4px; }")
                .arg(ink(around).name(QColor::HexArgb), fill(around).name(QColor::HexArgb))
                .arg(int(padY))
                .arg(int(padX)));
    });
    return badge;
}

} // namespace

// ---- tile ---------------------------------------------------------------------------------------

QLabel* D6KChannelTile::nameLabel() const
{
    return m_name;
}

// Builds the rows once, from top to bottom, without any channel data; set() fills them later. The
// size step is fixed for the life of the tile: step 0 gets a 12-point name and no RF row, higher
// steps a 13-point name and the row. The closing stretch keeps the rows at the top when the grid
// makes the tile taller than its content.
D6KChannelTile::D6KChannelTile(int size, QWidget* parent)
    : QWidget(parent)
    , m_size(size)
{
    setObjectName(QStringLiteral("d6kChannelTile"));
    auto* column = new QVBoxLayout(this);
    UIScale::trackLayout(this, column, 6);
    UIScale::track(this, [this, column] {
        const int pad = UIScale::px(this, 10);
        column->setContentsMargins(pad, pad, pad, pad);
    });

    auto* nameRow = new QHBoxLayout;
    UIScale::trackLayout(this, nameRow, 6);
    m_dot = new D6TDot(this);
    nameRow->addWidget(m_dot);
    m_name = d6tName(this, size == 0 ? 12 : 13, QFont::Bold);
    nameRow->addWidget(m_name, 1);
    m_mute = d6tBadge(
        this, QStringLiteral("MUTE"), [](const QPalette&) { return KitColors::red(); },
        [](const QPalette&) { return QColor(Qt::white); }, 9, 3, 0);
    nameRow->addWidget(m_mute);
    column->addLayout(nameRow);

    auto* receiverRow = new QHBoxLayout;
    UIScale::trackLayout(this, receiverRow, 6);
    receiverRow->addWidget(d6tBadge(
        this, QStringLiteral("EM 6000"),
        [](const QPalette& around) { return KitColors::withAlpha(KitColors::secondary(around), 0.18); },
        [](const QPalette& around) { return around.color(QPalette::WindowText); }, 10, 5, 1));
    m_receiver = d6tName(this, 10);
    KitLook::followInk(m_receiver, KitColors::secondary);
    receiverRow->addWidget(m_receiver, 1);
    column->addLayout(receiverRow);

    m_frequency = d6tLabel(this, 10);
    column->addWidget(m_frequency);
    m_battery = new D6KBattery(this);
    column->addWidget(m_battery);
    // At size 0 m_rf stays null, so set() tests it before use and rfRow() can return null.
    if (size > 0) {
        m_rf = new D6KRFRow(this);
        column->addWidget(m_rf);
    }
    m_level = new D6KLevelMeter(7, this);
    column->addWidget(m_level);
    m_warnings = new D6KWarnings(this);
    column->addWidget(m_warnings);
    m_sync = new D6KSyncBadge(9, this);
    column->addWidget(m_sync, 0, Qt::AlignLeft);
    column->addStretch(1);
    ShellTip::set(this, L("Topeltklõps avab Digital 6000 vaate", "Double-click opens the Digital 6000 view"));
    // The widget owns the effect. set() casts graphicsEffect() to this type without a check, so
    // replacing it with another kind of effect would break the dimming.
    setGraphicsEffect(new QGraphicsOpacityEffect(this));
}

QWidget* D6KChannelTile::rfRow() const
{
    return m_rf;
}

QColor D6KChannelTile::dotColor() const
{
    // m_dot is kept as a plain QWidget because D6TDot is local to this source file. The cast holds
    // as long as the constructor puts a D6TDot there.
    return static_cast<D6TDot*>(m_dot)->color();
}

QColor D6KChannelTile::borderColor() const
{
    return m_channel.warnings.isEmpty() ? KitColors::withAlpha(KitColors::secondary(palette()), 0.25)
                                        : KitColors::orange();
}

// Takes over one channel's state in full; nothing is merged with the previous one. The copy in
// m_channel also serves borderColor() and the section's menu, which reads the receiver id from it.
void D6KChannelTile::set(const D6KChannel& channel, const QString& receiverName, bool online)
{
    m_channel = channel;
    m_online = online;
    static_cast<D6TDot*>(m_dot)->setColor(online ? std::optional(KitColors::green()) : std::nullopt);
    m_name->setFullText(channel.displayName());
    // Compared with true, so a mute state that is not known hides the badge just as false does.
    m_mute->setVisible(channel.mute == true);
    m_receiver->setFullText(receiverName + QStringLiteral(" RX") + QString::number(channel.index));
    // The carrier is held in kHz and shown in MHz with three decimals: 614250 gives "614.250 MHz".
    // Without a carrier a dash stands in its place.
    m_frequency->setText(channel.carrierKHz
                             ? QString::asprintf("%.3f MHz", double(*channel.carrierKHz) / 1000.0)
                             : QStringLiteral("–"));
    m_battery->setChannel(channel);
    if (m_rf)
        m_rf->setChannel(channel);
    m_level->set(channel.afDbfs, channel.afPeak);
    m_warnings->setWarnings(channel.warnings);
    m_sync->setChannel(channel);
    static_cast<QGraphicsOpacityEffect*>(graphicsEffect())->setOpacity(online ? 1.0 : 0.5);
    // The border colour depends on the warnings just stored and no child widget draws it, so the
    // tile itself has to be painted again.
    update();
}

void D6KChannelTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double radius = UIScale::pt(this, 10);
    p.setPen(QPen(borderColor(), 1));
    p.setBrush(D6KCardBackground::resolve());
    // The half-pixel inset puts the centre of the 1-pixel pen inside the widget; on the bare
    // rectangle the outer half of the line would be cut off.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

// ---- section ------------------------------------------------------------------------------------

D6000TilesSection::D6000TilesSection(double tileWidth, int size, AppModel* app, QWidget* parent)
    : QWidget(parent)
    , m_app(app)
    , m_tileWidth(tileWidth)
    , m_size(size)
{
    setObjectName(QStringLiteral("d6000Tiles"));
    new TileManagerKeepAlive(OtherSystemKind::d6000, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, column, 10);
    m_header = new QWidget(this);
    auto* header = new QHBoxLayout(m_header);
    header->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(m_header, header, 10);
    auto* title = d6tLabel(m_header, 15, QFont::Bold);
    title->setText(QStringLiteral("Digital 6000"));
    header->addWidget(title);
    m_count = d6tLabel(m_header, 12);
    KitLook::followInk(m_count, KitColors::secondary);
    header->addWidget(m_count);
    header->addStretch(1);
    m_open = new QPushButton(L("Ava Digital 6000", "Open Digital 6000"), m_header);
    m_open->setFlat(true);
    ShellTip::set(m_open, L("Avab Digital 6000 vaate (seaded ja vastuvõtjate valik)",
                            "Opens the Digital 6000 view (settings and receiver selection)"));
    connect(m_open, &QPushButton::clicked, this, &D6000TilesSection::openPage);
    header->addWidget(m_open);
    column->addWidget(m_header);
    m_gridHost = new QWidget(this);
    m_grid = new AdaptiveGridLayout(m_gridHost);
    m_grid->setColumns(tileWidth, tileWidth, 12, 12);
    column->addWidget(m_gridHost);

    D6000Manager& d6k = D6000Manager::shared();
    connect(&d6k, &D6000Manager::receiversChanged, this, &D6000TilesSection::refresh);
    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, &D6000TilesSection::refresh);
    // A receiver falling silent publishes nothing: the 10 s rule is looked at again each second.
    ClockTimer* ticker = Clock::shared().createTimer(this);
    connect(ticker, &ClockTimer::timeout, this, &D6000TilesSection::refresh);
    ticker->start(1000);
    // Fills the section at once; until the first signal or timer tick it would otherwise stay
    // empty.
    refresh();
}

double D6000TilesSection::tileWidth(int size)
{
    // Anything at or below 0 counts as the smallest step and anything from 2 up as the largest, so
    // an unexpected step still gives a usable width.
    return size <= 0 ? 160 : size == 1 ? 200 : 240;
}

void D6000TilesSection::openPage()
{
    if (m_app)
        m_app->setOtherSystem(OtherSystemKind::d6000);
}

// Runs on every signal and every second, so it must stay cheap: as long as the ids are unchanged,
// it only updates texts and existing tiles. The tiles are kept up to date even while the section
// is hidden.
void D6000TilesSection::refresh()
{
    const D6000Manager& d6k = D6000Manager::shared();
    const QList<D6KReceiver>& receivers = d6k.receivers();
    const bool shown = OtherSystems::shared().isEnabled(OtherSystemKind::d6000) && !receivers.isEmpty();
    m_header->setVisible(shown);
    m_gridHost->setVisible(shown);
    QStringList ids;
    qsizetype online = 0;
    for (const D6KReceiver& r : receivers) {
        online += D6KOnline::isOnline(r) ? 1 : 0;
        for (const D6KChannel& c : r.channels)
            ids.append(c.id);
    }
    // Counts receivers, not channels: two receivers online out of three read "2 / 3 online",
    // however many tiles they have.
    m_count->setText(QString::number(online) + QStringLiteral(" / ") + QString::number(receivers.size()) +
                     L(" võrgus", " online"));
    // The order of the ids counts too, so the same channels in another order also make new tiles.
    // With no receivers at the start both lists are empty and nothing is built.
    if (ids != m_ids) {
        // Taking an item out of the layout deletes neither the item nor its widget, so both are
        // deleted here. m_tiles must be cleared in the same pass, since its pointers are dead
        // afterwards.
        while (QLayoutItem* item = m_grid->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        m_tiles.clear();
        for (qsizetype i = 0; i < ids.size(); ++i) {
            auto* tile = new D6KChannelTile(m_size, m_gridHost);
            tile->installEventFilter(this);
            m_grid->addWidget(tile);
            m_tiles.append(tile);
        }
        m_ids = ids;
    }
    // Walks receivers and channels in the same order as the loop that collected the ids, which is
    // what makes tile i belong to channel i. With two channels on the first receiver, tile 2 is
    // the first channel of the second. Changing one loop without the other would put values on the
    // wrong tiles.
    qsizetype i = 0;
    for (const D6KReceiver& r : receivers)
        for (const D6KChannel& c : r.channels)
            m_tiles.at(i++)->set(c, r.name, D6KOnline::isOnline(r));
}

bool D6000TilesSection::eventFilter(QObject* watched, QEvent* event)
{
    // Only tiles carry this filter; the cast gives null for anything else, which then goes to the
    // base class. Returning true ends the event here, so it does not travel on to the tile or its
    // parents.
    auto* tile = qobject_cast<D6KChannelTile*>(watched);
    if (tile && event->type() == QEvent::MouseButtonDblClick) {
        openPage();
        return true;
    }
    if (tile && event->type() == QEvent::ContextMenu) {
        showMenu(tile, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void D6000TilesSection::showMenu(D6KChannelTile* tile, const QPoint& globalPos)
{
    const QString receiverId = tile->channel().receiverId;
    // The receiver may have left the manager since the tile was last filled; the menu then shows
    // its id in place of the name.
    const std::optional<D6KReceiver> receiver = D6000Manager::shared().receiver(receiverId);
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(L("Ava Digital 6000", "Open Digital 6000"), this, &D6000TilesSection::openPage);
    menu->addSeparator();
    const QString name = receiver ? receiver->name : receiverId;
    menu->addAction(L("Eemalda vastuvõtja ", "Remove receiver ") + name + QStringLiteral(" (RX1 + RX2)…"),
                    this, [this, receiverId] {
                        // The id is captured by value and the request is built only when the entry
                        // is chosen, because the tile may be gone by then. If no request can be
                        // built, or the shell has installed no removal sheet, choosing the entry
                        // does nothing.
                        if (const std::optional<OtherDeviceRemoval> request =
                                OtherDeviceRemoval::build(OtherSystemKind::d6000, {receiverId}))
                            if (ShellSlots::shared().removalSheet)
                                ShellSlots::shared().removalSheet(*request, window());
                    });
    menu->popup(globalPos);
}
