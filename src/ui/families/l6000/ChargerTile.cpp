/*
 * Shows one charger as a card with a status row, a badge row and a grid of four modules with two
 * bays each, plus its context menus. The constructor builds the widgets once; setInfo stores new
 * data, and refresh then shows, hides and retexts them, ending with the bays through refreshBays.
 * Whether the charger answers depends on the clock as well as on the data, so refresh is also
 * needed as time passes. Menu actions and the identify button go straight to ChargerManager.
 */
#include "ui/families/l6000/ChargerTile.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemFeature.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/l6000/ChargerManager.h"
#include "platform/Clock.h"
#include "ui/families/l6000/ChargerNameLabel.h"
#include "ui/families/l6000/SlotSquare.h"
#include "ui/kit/chrome/TileBackground.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/controls/SymbolButton.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"

#include <QContextMenuEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

/// The tile's answering dot, 8 points round.
class ChargerTileDot : public QWidget
{
public:
    using QWidget::QWidget;
    // Changing this does not repaint the dot; refresh calls update() after setting it.
    bool on = false;

    [[nodiscard]] QSize sizeHint() const override
    {
        const int side = UIScale::px(this, 8);
        return {side, side};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(on ? KitColors::green() : KitLook::secondary(this));
        // The smaller side is used and centred, so the dot stays round in an uneven rectangle: 10
        // by 8 gives a circle of 8 starting at x = 1.
        const double side = std::min(width(), height());
        p.drawEllipse(QRectF((width() - side) / 2, (height() - side) / 2, side, side));
    }
};

/// A bay position without a charging module: a faint rounded panel.
class ChargerBlankPanel : public QWidget
{
public:
    ChargerBlankPanel(double side, QWidget* parent)
        : QWidget(parent)
        , m_side(side)
    {
        // The fixed policy ties the panel to its size hint. The hint changes with the scale, so
        // the layout has to be told through updateGeometry or it would keep the old size.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        UIScale::track(this, [this] { updateGeometry(); });
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        const int side = UIScale::px(this, m_side);
        return {side, side};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(KitColors::withAlpha(KitLook::secondary(this), 0.08));
        const double r = UIScale::pt(this, 6);
        p.drawRoundedRect(QRectF(rect()), r, r);
    }

private:
    double m_side;
};

/// The product badge: its text on a faint rounded plate.
class ChargerTileBadge : public QLabel
{
public:
    ChargerTileBadge(const QString& text, QWidget* parent)
        : QLabel(text, parent)
    {
        setTextFormat(Qt::PlainText);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            // The inner block ends this painter before QLabel opens its own, because a widget can
            // have only one active painter at a time. The plate is drawn first so that the text
            // lies on it.
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(KitColors::withAlpha(KitLook::secondary(this), 0.18));
            const double r = UIScale::pt(this, 3);
            p.drawRoundedRect(QRectF(rect()), r, r);
        }
        QLabel::paintEvent(event);
    }
};

QLabel* chargerTileText(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // Without this QLabel guesses the format, and a text that looks like markup, such as a host
    // value, would be rendered instead of shown as it is.
    label->setTextFormat(Qt::PlainText);
    return label;
}

bool chargerFeature(SystemFeature::Value feature)
{
    // Asked anew at each use and not stored, so a switched feature takes effect at the next
    // refresh or the next menu.
    return SystemFeature(feature).isOn();
}

} // namespace

// The size is clamped to 0–2, so 5 becomes 2 and -1 becomes 0. onRemove may be empty; the menu
// then has no remove entry.
ChargerTile::ChargerTile(const ChargerInfo& info, int size, std::function<void()> onRemove, QWidget* parent)
    : QWidget(parent)
    , m_info(info)
    , m_size(std::clamp(size, 0, 2))
    , m_onRemove(std::move(onRemove))
{
    setObjectName(QStringLiteral("chargerTile"));
    auto* column = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* dot = new ChargerTileDot(this);
    dot->setObjectName(QStringLiteral("statusDot"));
    m_dot = dot;
    // Both warning tips are attached once with no text; refresh fills or empties them later.
    m_dotWarning = WarningTip::attach(dot, QString());
    top->addWidget(dot, 0, Qt::AlignVCenter);
    m_name = new ChargerNameLabel(info, font(), 150, this);
    m_name->setHandlesDoubleClick(true);
    top->addWidget(m_name, 1);
    top->addSpacing(2);
    m_triangle = new QLabel(this);
    m_triangle->setObjectName(QStringLiteral("warning"));
    m_triangleWarning = WarningTip::attach(m_triangle, QString());
    top->addWidget(m_triangle);
    column->addLayout(top);

    auto* second = new QHBoxLayout;
    auto* badge = new ChargerTileBadge(QStringLiteral("L 6000"), this);
    badge->setObjectName(QStringLiteral("badge"));
    second->addWidget(badge);
    m_host = chargerTileText(QString(), this);
    m_host->setObjectName(QStringLiteral("host"));
    KitLook::followSecondary(m_host);
    second->addWidget(m_host, 0);
    m_storage = new QLabel(this);
    m_storage->setObjectName(QStringLiteral("storageMode"));
    KitLook::setTip(m_storage, L("Hoiustusrežiim: akud laetakse/tühjendatakse 70 % peale",
                                 "Storage mode: batteries are charged/discharged to 70 %"));
    second->addWidget(m_storage);
    second->addStretch(1);
    m_identify = new QToolButton(this);
    m_identify->setObjectName(QStringLiteral("identify"));
    m_identify->setAutoRaise(true);
    SymbolButton::set(m_identify, QStringLiteral("lightbulb"), 12);
    KitLook::setTip(m_identify, L("Identify: laadija LED-id vilguvad (paremklõps pesal = ainult see pesa)",
                                  "Identify: the charger's LEDs flash (right-click a bay = only that bay)"));
    // Two empty values address the whole charger; the bay menu passes a module and a subslot
    // instead. The lambda reads m_info at the click, so it uses the newest data.
    connect(m_identify, &QToolButton::clicked, this,
            [this] { ChargerManager::shared().writes().identify(m_info, std::nullopt, std::nullopt); });
    second->addWidget(m_identify);
    column->addLayout(second);

    // The grid and the "no data" text both stay in the column, and refreshBays shows exactly one
    // of them.
    m_bays = buildBays();
    column->addWidget(m_bays, 0, Qt::AlignLeft);
    m_noBays = chargerTileText(L("Pesade andmeid pole veel loetud", "No slot data read yet"), this);
    m_noBays->setObjectName(QStringLiteral("noBays"));
    KitLook::followSecondary(m_noBays);
    column->addWidget(m_noBays);
    // A tile in a row of taller ones keeps its rows at the top.
    column->addStretch(1);

    // Every size and font that depends on the scale is set here together, so a new scaled element
    // in these rows belongs here too. The smallest tile, size 0, uses the callout font for its
    // name.
    UIScale::track(this, [this, column, top, second, badge] {
        const int pad = UIScale::px(this, 10);
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(UIScale::px(this, 7));
        top->setSpacing(UIScale::px(this, 6));
        second->setSpacing(UIScale::px(this, 6));
        m_name->setNameFont(m_size == 0 ? UIScale::textFont(this, UIScale::kCallout, QFont::Bold)
                                        : UIScale::textFont(this, 1.0, QFont::DemiBold));
        SymbolGlyph::show(m_triangle, QStringLiteral("exclamationmark.triangle.fill"), KitColors::orange(),
                          UIScale::px(this, 13));
        SymbolGlyph::show(m_storage, QStringLiteral("archivebox"), KitColors::blue(), UIScale::px(this, 11));
        badge->setFont(UIScale::textFont(this, UIScale::kCaption, QFont::Bold));
        badge->setContentsMargins(UIScale::px(this, 5), UIScale::px(this, 1), UIScale::px(this, 5),
                                  UIScale::px(this, 1));
        m_host->setFont(KitText::steadyDigits(UIScale::textFont(this, UIScale::kCaption)));
        m_noBays->setFont(UIScale::textFont(this, UIScale::kCaption));
    });

    ChargerManager& chargers = ChargerManager::shared();
    // Focus changes only the painted border, so a repaint is enough and no refresh is needed.
    connect(&chargers, &ChargerManager::focusedChargerChanged, this, [this] { update(); });
    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, [this](const QString& raw) {
        // The signal names the system it concerns, and changes of other systems are ignored.
        if (raw == OtherSystemKind(OtherSystemKind::l6000).rawValue()) {
            m_name->setInfo(m_info); // its tip names why renaming is locked
            refresh();
        }
    });
    refresh();
}

double ChargerTile::baySide(int size)
{
    // Bay sides in points for sizes 0, 1 and 2. The method takes any number, so it clamps for
    // itself: 7 gives 48.
    static constexpr double kSides[] = {30, 38, 48};
    return kSides[std::clamp(size, 0, 2)];
}

QString ChargerTile::chargerWarningTip(const ChargerInfo& info)
{
    // The error comes before the warnings, and absent or empty ones are left out. An error "A"
    // with warnings "B" gives "A · B"; with neither, the text says that the reason is unknown.
    QStringList parts;
    for (const std::optional<QString>& part : {info.error, info.warnings}) {
        if (part && !part->isEmpty())
            parts.append(*part);
    }
    const QString message = parts.join(QStringLiteral(" · "));
    QString text = message.isEmpty() ? L("Laadija teatas hoiatusest (põhjus pole teada)",
                                         "The charger reported a warning (reason unknown)")
                                     : L("Laadija teade: ", "Charger message: ") + message;
    return text + u'\n' +
           L("Vaata laadija LED-e; vajadusel võta aku välja ja pane tagasi või taaskäivita laadija.",
             "Check the charger LEDs; if needed, reinsert the battery or restart the charger.");
}

void ChargerTile::setInfo(const ChargerInfo& info)
{
    m_info = info;
    // The name label keeps its own copy of the info, so it has to be updated along with the
    // tile's.
    m_name->setInfo(info);
    refresh();
}

void ChargerTile::refresh()
{
    // Computed first, because the dot, the identify button and the fading below all depend on it.
    m_online = ChargerManager::answering(m_info, Clock::shared().now());
    // The constructor stores a ChargerTileDot in m_dot, so the unchecked cast holds. qobject_cast
    // would not do, as the class has no Q_OBJECT.
    auto* dot = static_cast<ChargerTileDot*>(m_dot);
    dot->on = m_online;
    dot->setProperty("online", m_online);
    dot->update();
    if (m_online) {
        m_dotWarning->setText(QString());
        KitLook::setTip(dot, L("Laadija on võrgus ja vastab", "Charger is online and responding"));
    } else {
        const QString text =
            L("Laadija ei vasta.\nKontrolli laadija toidet ja võrgukaablit; laadija peab olema "
              "selle arvutiga samas võrgus.",
              "Charger not responding.\nCheck the charger's power and network cable; it must "
              "be on the same network as this computer.");
        // A warning only where the charger should answer: offline nobody asks it.
        const bool alert = ChargerManager::isLive();
        // The text goes to either the warning tip or the hover tip and the other is emptied, so
        // only one appears.
        m_dotWarning->setText(alert ? text : QString());
        KitLook::setTip(dot, alert ? QString() : text);
    }

    // An error counts as soon as it is present, even with empty text, while warnings count only
    // when they have text. An empty error therefore shows the triangle with the "reason unknown"
    // tip.
    const bool warned = m_info.error || (m_info.warnings && !m_info.warnings->isEmpty());
    m_triangle->setVisible(warned);
    m_triangleWarning->setText(warned ? chargerWarningTip(m_info) : QString());
    m_host->setText(m_info.host);
    // A charger that has not reported its storage mode is shown as if the mode were off.
    m_storage->setVisible(m_info.storageMode.value_or(false));
    m_identify->setVisible(m_online && chargerFeature(SystemFeature::chgIdentify));
    refreshBays();

    // The effect's presence tells whether the tile is faded already, so it is created or removed
    // only when the answering state changes. The widget owns it and deletes it when nullptr is
    // set.
    if (!m_online && !graphicsEffect()) {
        auto* fade = new QGraphicsOpacityEffect(this);
        fade->setOpacity(0.5);
        setGraphicsEffect(fade);
    } else if (m_online && graphicsEffect()) {
        setGraphicsEffect(nullptr);
    }
    update();
}

// Gives each of the eight positions both a square and a blank panel. Later updates only switch
// which of the two is visible, so the pointers in m_cells stay the same between updates.
QWidget* ChargerTile::buildBays()
{
    auto* bays = new QWidget(this);
    bays->setObjectName(QStringLiteral("bays"));
    auto* row = new QHBoxLayout(bays);
    row->setContentsMargins(0, 0, 0, 0);
    const double side = baySide(m_size);
    QList<QBoxLayout*> spaced{row};
    for (int m = 1; m <= 4; ++m) {
        auto* module = new QVBoxLayout;
        spaced.append(module);
        for (int s = 1; s <= 2; ++s) {
            // Modules and subslots count from 1 and the array from 0: module 3, subslot 2 is
            // m_cells[2][1].
            Bay& bay = m_cells[m - 1][s - 1];
            bay.square = new SlotSquare(ChargerSlot{}, side, bays);
            // With this policy a right click on a square emits the signal below instead of
            // reaching the tile's contextMenuEvent, which would open the charger's menu. Blank
            // panels keep the default, so a right click there does open that menu.
            bay.square->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(bay.square, &QWidget::customContextMenuRequested, this, [this, m, s](const QPoint& at) {
                // Null means identifying is switched off, and the click then shows nothing. The
                // position is in the square's coordinates, so that square has to map it to the
                // screen.
                if (QMenu* menu = buildBayMenu(m, s, this)) {
                    menu->setAttribute(Qt::WA_DeleteOnClose);
                    menu->popup(m_cells[m - 1][s - 1].square->mapToGlobal(at));
                }
            });
            bay.blank = new ChargerBlankPanel(side, bays);
            bay.blank->setObjectName(QStringLiteral("blankPanel"));
            KitLook::setTip(bay.blank, L("Moodul ", "Module ") + QString::number(m) +
                                           L(": moodulit pole (kattepaneel)", ": no module (blank panel)"));
            module->addWidget(bay.square, 0, Qt::AlignHCenter);
            module->addWidget(bay.blank, 0, Qt::AlignHCenter);
        }
        auto* number = chargerTileText(QString::number(m), bays);
        KitLook::followSecondary(number);
        UIScale::track(number, [number] { number->setFont(UIScale::font(number, 8)); });
        module->addWidget(number, 0, Qt::AlignHCenter);
        row->addLayout(module);
    }
    // The row and the four module columns share one gap of 4 points, so the list holds five
    // layouts.
    UIScale::track(bays, [bays, spaced] {
        for (QBoxLayout* box : spaced)
            box->setSpacing(UIScale::px(bays, 4));
    });
    return bays;
}

void ChargerTile::refreshBays()
{
    m_noBays->setVisible(m_info.bays.isEmpty());
    m_bays->setVisible(!m_info.bays.isEmpty());
    for (int m = 1; m <= 4; ++m) {
        for (int s = 1; s <= 2; ++s) {
            const Bay& bay = m_cells[m - 1][s - 1];
            // Bays are matched by their numbers, not by their place in the list, so order and gaps
            // do not matter. A position missing from the list becomes a blank panel, and of
            // duplicates the first is used.
            const auto found =
                std::find_if(m_info.bays.cbegin(), m_info.bays.cend(),
                             [m, s](const ChargerSlot& b) { return b.module == m && b.subslot == s; });
            // An absent module type is a module all the same; 0 is a blank panel.
            const bool shown = found != m_info.bays.cend() && found->moduleType.value_or(1) != 0;
            if (shown)
                bay.square->setSlot(*found);
            // A hidden square keeps the slot it was last given, so its contents mean something
            // only while it is visible.
            bay.square->setVisible(shown);
            bay.blank->setVisible(!shown);
        }
    }
}

// Gives null for a position out of range, before any bays are read and where a blank panel stands.
// The range is checked before the array is indexed.
SlotSquare* ChargerTile::square(int module, int subslot) const
{
    if (module < 1 || module > 4 || subslot < 1 || subslot > 2 || m_info.bays.isEmpty())
        return nullptr;
    SlotSquare* square = m_cells[module - 1][subslot - 1].square;
    // isVisibleTo looks at hiding between the square and the tile only, so the answer is right
    // even while the tile itself is not on screen.
    return square->isVisibleTo(this) ? square : nullptr;
}

// The counterpart of square(): once bays are read, each valid position has exactly one of the two
// non-null.
QWidget* ChargerTile::blankPanel(int module, int subslot) const
{
    if (module < 1 || module > 4 || subslot < 1 || subslot > 2 || m_info.bays.isEmpty())
        return nullptr;
    QWidget* blank = m_cells[module - 1][subslot - 1].blank;
    return blank->isVisibleTo(this) ? blank : nullptr;
}

QMenu* ChargerTile::buildMenu(QWidget* parent)
{
    ChargerManager& chargers = ChargerManager::shared();
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("chargerMenu"));
    // The actions get a copy of the info, so they act on the charger as it was when the menu was
    // built, even if setInfo runs while it is open.
    const ChargerInfo info = m_info;
    connect(menu->addAction(L("Salvesta andmed faili", "Save data to file")), &QAction::triggered, menu,
            [info] { ChargerManager::shared().dumps().dumpAgain(info); });
    if (chargerFeature(SystemFeature::chgIdentify))
        connect(menu->addAction(QStringLiteral("Identify")), &QAction::triggered, menu,
                [info] { ChargerManager::shared().writes().identify(info, std::nullopt, std::nullopt); });
    if (chargerFeature(SystemFeature::chgStorageMode)) {
        // The label and the action use the same value: a charger in storage mode offers switching
        // it off and sends false. An unknown mode counts as off, so switching on is offered.
        const bool on = info.storageMode.value_or(false);
        QAction* storage =
            menu->addAction(on ? L("Storage mode välja", "Storage mode off")
                               : L("Storage mode sisse (akud ~70 %)", "Storage mode on (batteries ~70 %)"));
        // The entry stays in the menu but is greyed out while there is a reason that blocks
        // writing.
        storage->setEnabled(!ChargerManager::writeBlockReason());
        connect(storage, &QAction::triggered, menu,
                [info, on] { ChargerManager::shared().writes().setStorageMode(info, !on); });
    }
    if (chargers.names().hasAlias(info)) {
        // The id alone is enough here, and setting the alias to nullopt removes the local name.
        const QString id = info.id;
        connect(menu->addAction(L("Unusta kohalik nimi", "Forget local name")), &QAction::triggered, menu,
                [id] { ChargerManager::shared().names().setAlias(std::nullopt, id); });
    }
    // This check also ensures that the callback can be called. Its connection and timer use the
    // tile as context, not the menu, which may be deleted on closing; if the tile goes first, the
    // pending call is dropped.
    if (m_onRemove) {
        menu->addSeparator();
        // Next turn: the sheet opens after the menu has closed.
        connect(menu->addAction(L("Eemalda seade…", "Remove device…")), &QAction::triggered, this,
                [this] { QTimer::singleShot(0, this, [this] { m_onRemove(); }); });
    }
    return menu;
}

QMenu* ChargerTile::buildBayMenu(int module, int subslot, QWidget* parent)
{
    if (!chargerFeature(SystemFeature::chgIdentify))
        return nullptr;
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("bayMenu"));
    const ChargerInfo info = m_info;
    connect(menu->addAction(L("Identify see pesa", "Identify this bay")), &QAction::triggered, menu,
            [info, module, subslot] { ChargerManager::shared().writes().identify(info, module, subslot); });
    return menu;
}

void ChargerTile::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = buildMenu(this);
    // popup() returns at once and each right click builds a new menu, so the menu deletes itself
    // on closing. Otherwise menus would pile up as children of the tile.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

bool ChargerTile::focused() const
{
    return ChargerManager::shared().focusedChargerId() == m_info.id;
}

void ChargerTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = UIScale::pt(this, 10);
    // The inset leaves room for half of the outline. A focus pen 2.5 wide reaches 1.25 beyond the
    // box edge, which just fits inside the widget.
    const QRectF box = QRectF(rect()).adjusted(1.25, 1.25, -1.25, -1.25);
    p.setPen(QPen(KitColors::withAlpha(KitLook::secondary(this), 0.25), 1));
    p.setBrush(TileBackground::resolve());
    p.drawRoundedRect(box, r, r);
    // The focus ring follows the same box over the thin outline. It has no brush, so it does not
    // fill the tile again.
    if (focused()) {
        p.setPen(QPen(KitLook::accent(this), UIScale::pt(this, 2.5)));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, r, r);
    }
}
