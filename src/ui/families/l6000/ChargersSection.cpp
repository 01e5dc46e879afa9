/*
 * Shows the charger manager's list as a grid of tiles under a header and a status line, with a
 * popover for adding addresses. The manager holds the data; its signals lead to refresh methods
 * that reread the current state, so these can run in any order once the constructor has built the
 * widgets. Tiles are matched to chargers by id and kept across updates. A one-second timer, alive
 * while the section is shown, covers changes that come from time passing alone. User actions call
 * the manager or, for a removal, the shell's sheet.
 */
#include "ui/families/l6000/ChargersSection.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppPaths.h"
#include "links/sennheiser/l6000/ChargerManager.h"
#include "platform/Clock.h"
#include "session/OtherDeviceRemoval.h"
#include "ui/families/TileManagerKeepAlive.h"
#include "ui/families/l6000/ChargerTile.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/chrome/AdaptiveGridLayout.h"
#include "ui/kit/chrome/PopoverOpener.h"
#include "ui/kit/chrome/PopoverPlacement.h"
#include "ui/kit/controls/LinkButton.h"
#include "ui/kit/controls/SymbolButton.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSlots.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr OtherSystemKind kChargersKind = OtherSystemKind::l6000;

// An empty text gives a button with an icon alone, so the callers that pass none set a tip to say
// what it does.
QToolButton* sectionButton(const QString& symbol, const QString& text, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setText(text);
    button->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    SymbolButton::set(button, symbol, 12);
    return button;
}

// Reads the access mode alone; whether the family is switched on is a separate question, asked in
// refreshEnabled.
bool chargersOffline()
{
    return OtherSystems::shared().access(kChargersKind) == SystemAccess::offline;
}

/// The tile grid's host: as high as its rows need at the width it gets, not
/// as high as one column of every tile would be.
class ChargersGridHost : public QWidget
{
public:
    using QWidget::QWidget;
    // The height is 0 so that the rows impose no minimum height on the page; the width still keeps
    // the layout's own minimum.
    [[nodiscard]] QSize minimumSizeHint() const override
    {
        return {layout() ? layout()->minimumSize().width() : 0, 0};
    }
    // Answers for the width the host has now: with room for three columns, seven tiles ask for
    // three rows, not seven.
    [[nodiscard]] QSize sizeHint() const override
    {
        return {minimumSizeHint().width(), heightForWidth(width())};
    }
};

QString addIPText()
{
    return L("Lisa IP…", "Add IP…");
}

} // namespace

// Builds the widgets, then connects, then fills them. The order matters because the refresh
// methods use the header's widgets, the status line and the grid without null checks. A size
// outside 0 to 2 is clamped, so 5 builds tiles of size 2.
ChargersSection::ChargersSection(int tileWidth, int size, QWidget* parent)
    : QWidget(parent)
    , m_tileWidth(tileWidth)
    , m_size(std::clamp(size, 0, 2))
{
    setObjectName(QStringLiteral("chargersSection"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("chargersContent"));
    outer->addWidget(m_content);
    // Counted only while the content shows: a switched-off family has none.
    new TileManagerKeepAlive(kChargersKind, m_content);

    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(buildHeader());
    m_status = KitText::label(QString(), UIScale::kCaption, QFont::Normal, true, m_content);
    m_status->setObjectName(QStringLiteral("chargersStatus"));
    m_status->setWordWrap(true);
    column->addWidget(m_status);

    m_empty = new QWidget(m_content);
    m_empty->setObjectName(QStringLiteral("chargersEmpty"));
    auto* emptyRow = new QHBoxLayout(m_empty);
    emptyRow->setContentsMargins(0, 0, 0, 0);
    m_emptyText = KitText::label(QString(), 1.0, QFont::Normal, true, m_empty);
    m_emptyText->setObjectName(QStringLiteral("noChargers"));
    emptyRow->addWidget(m_emptyText);
    emptyRow->addWidget(KitText::label(QStringLiteral("·"), 1.0, QFont::Normal, true, m_empty));
    auto* emptyAdd = new LinkButton(addIPText(), m_empty);
    emptyAdd->setObjectName(QStringLiteral("emptyAdd"));
    connect(emptyAdd, &QAbstractButton::clicked, this, &ChargersSection::openAdd);
    emptyRow->addWidget(emptyAdd);
    emptyRow->addStretch(1);
    column->addWidget(m_empty);

    m_gridHost = new ChargersGridHost(m_content);
    m_gridHost->setObjectName(QStringLiteral("chargersGrid"));
    m_grid = new AdaptiveGridLayout(m_gridHost);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setColumns(m_tileWidth, m_tileWidth, 12, 12);
    // The layout puts no size limits on the host, which leaves the height to the hints
    // ChargersGridHost overrides.
    m_grid->setSizeConstraint(QLayout::SetNoConstraint);
    column->addWidget(m_gridHost);
    UIScale::track(m_content, [this, column, emptyRow] {
        column->setSpacing(UIScale::px(this, 10));
        emptyRow->setSpacing(UIScale::px(this, 6));
    });

    ChargerManager& chargers = ChargerManager::shared();
    connect(&chargers, &ChargerManager::chargersChanged, this, &ChargersSection::refresh);
    connect(&chargers, &ChargerManager::busyChanged, this, &ChargersSection::refreshHeader);
    // The text of the empty row depends on browsing too, and refreshTiles sets it, so refreshing
    // the header alone would leave it stale.
    connect(&chargers, &FamilyManagerBase::browsingChanged, this, [this] {
        refreshHeader();
        refreshTiles();
    });
    connect(&chargers, &ChargerManager::lastMessageChanged, this, &ChargersSection::refreshStatus);
    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, [this](const QString& raw) {
        if (raw == OtherSystemKind(kChargersKind).rawValue())
            refreshEnabled();
    });
    refreshEnabled();
    refreshStatus();
    refresh();
}

// The popover is a child window of the add button. Closing it here takes it down while the section
// is still whole, before the base destructor deletes the children.
ChargersSection::~ChargersSection()
{
    if (m_popover)
        m_popover->close();
}

// Must run after m_content exists, as its parent, and before any refresh: it creates the count,
// the spinner and the two buttons that the refresh methods and openAdd use.
QWidget* ChargersSection::buildHeader()
{
    auto* header = new QWidget(m_content);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(KitText::label(L("Laadijad", "Chargers"), UIScale::kTitle3, QFont::Bold, false, header));
    m_count = KitText::label(QString(), 1.0, QFont::Normal, true, header);
    m_count->setObjectName(QStringLiteral("chargersCount"));
    row->addWidget(m_count);
    m_spinner = new ActivitySpinner(12, header);
    m_spinner->setObjectName(QStringLiteral("chargersActivity"));
    row->addWidget(m_spinner);
    row->addStretch(1);

    m_addButton = sectionButton(QStringLiteral("plus"), addIPText(), header);
    m_addButton->setObjectName(QStringLiteral("addIP"));
    KitLook::setTip(m_addButton, L("Lisab laadija IP-aadressi järgi, kui automaatne otsing seda ei leia",
                                   "Adds a charger by IP address if automatic discovery doesn’t find it"));
    connect(m_addButton, &QAbstractButton::clicked, this, &ChargersSection::openAdd);
    PopoverOpener::mark(m_addButton, [this] { openAdd(); });
    row->addWidget(m_addButton);
    m_refresh = sectionButton(QStringLiteral("arrow.clockwise"), QString(), header);
    m_refresh->setObjectName(QStringLiteral("searchAgain"));
    // This is the manager's refresh, which searches and reads again; the section's own refresh
    // merely redraws what the manager already holds.
    connect(m_refresh, &QAbstractButton::clicked, this, [] { ChargerManager::shared().refresh(); });
    row->addWidget(m_refresh);
    auto* folder = sectionButton(QStringLiteral("folder"), QString(), header);
    folder->setObjectName(QStringLiteral("dataFolder"));
    const QString place = AppPaths::desktopFolderText();
    KitLook::setTip(folder, L("Avab kausta " + place + ", kuhu salvestatakse laadijate toorandmed",
                              "Opens " + place + " where the chargers' raw data is saved"));
    connect(folder, &QAbstractButton::clicked, this, [] { ChargerDumps::revealDataFolder(); });
    row->addWidget(folder);
    UIScale::track(header, [header, row] { row->setSpacing(UIScale::px(header, 10)); });
    return header;
}

// Takes the time as a parameter so that the whole list is judged at one moment, not at a slightly
// later one for each charger.
int ChargersSection::onlineCount(const QList<ChargerInfo>& chargers, const QDateTime& now)
{
    return int(std::count_if(chargers.cbegin(), chargers.cend(), [&now](const ChargerInfo& info) {
        return ChargerManager::answering(info, now);
    }));
}

// With five chargers listed and two answering now, this gives "2 / 5 online". The first number can
// fall with no change to the list, which is why refreshOnline updates the header as well.
QString ChargersSection::countText() const
{
    const QList<ChargerInfo>& chargers = ChargerManager::shared().chargers();
    return QString::number(onlineCount(chargers, Clock::shared().now())) + QStringLiteral(" / ") +
           QString::number(chargers.size()) + L(" võrgus", " online");
}

void ChargersSection::refresh()
{
    refreshHeader();
    refreshTiles();
    refreshPopover();
}

// Switching the family off hides the whole content. Offline mode keeps the tiles in view but
// disables the search button, whose tip then gives the reason.
void ChargersSection::refreshEnabled()
{
    m_content->setVisible(OtherSystems::shared().isEnabled(kChargersKind));
    const bool offline = chargersOffline();
    m_refresh->setEnabled(!offline);
    KitLook::setTip(m_refresh, offline
                                   ? L("Pole saadaval – L 6000 on Offline", "Unavailable – L 6000 is offline")
                                   : L("Otsib laadijaid uuesti ja loeb akude andmed",
                                       "Searches for chargers again and reads the battery data"));
    // The tiles read the family's mode in their own refresh. Their ChargerInfo has not changed, so
    // refreshTiles would pass them over and leave the old mode on screen.
    for (ChargerTile* tile : std::as_const(m_order))
        tile->refresh();
}

void ChargersSection::refreshHeader()
{
    m_count->setText(countText());
    const ChargerManager& chargers = ChargerManager::shared();
    // Either activity keeps the spinner up, so a search that ends while reads still run does not
    // hide it.
    m_spinner->setVisible(chargers.browsing() || chargers.reads().running());
}

void ChargersSection::refreshStatus()
{
    const std::optional<QString>& message = ChargerManager::shared().lastMessage();
    // Without a message the label is hidden, so it takes no room or spacing in the column.
    m_status->setVisible(message.has_value());
    m_status->setText(message.value_or(QString()));
}

// Matches tiles to the list by id, which must be unique there. With tiles A, B, C and a new list
// C, A, D, it takes C and A out of m_tiles, creates D, and deletes B, which is left over. The
// order C, A, D differs from the old one, so the grid is filled again. Keeping the tiles of listed
// chargers is what lets an open rename survive an update.
void ChargersSection::refreshTiles()
{
    const ChargerManager& chargers = ChargerManager::shared();
    const QList<ChargerInfo>& list = chargers.chargers();
    m_emptyText->setText(chargers.browsing() ? L("Otsin laadijaid…", "Searching for chargers…")
                                             : L("Laadijaid ei leitud", "No chargers found"));
    KitLook::setTip(
        m_empty, L("Laadijaid ei leitud – L 6000 peab olema sisse lülitatud ja samas võrgus kui see arvuti",
                   "No chargers found – the L 6000 must be switched on and on the same network as this "
                   "computer"));
    m_empty->setVisible(list.isEmpty());
    m_gridHost->setVisible(!list.isEmpty());

    QList<ChargerTile*> order;
    QHash<QString, ChargerTile*> kept;
    for (const ChargerInfo& info : list) {
        ChargerTile* tile = m_tiles.take(info.id);
        if (tile) {
            // Equal data is skipped, so a signal about one charger does not redraw the others.
            if (tile->info() != info)
                tile->setInfo(info);
        } else {
            // The id is copied because info refers into the manager's list, which can change long
            // before the callback runs.
            const QString id = info.id;
            tile = new ChargerTile(
                info, m_size, [this, id] { requestRemoval(id); }, m_gridHost);
            UIScale::track(tile, [this, tile] { tile->setFixedWidth(UIScale::px(this, m_tileWidth)); });
        }
        kept.insert(info.id, tile);
        order.append(tile);
    }
    // What take() left behind has no charger any more. The new tiles were made before these are
    // deleted, so none of them can reuse an old tile's address, and the pointer comparison below
    // is a true test of order. Until m_order is replaced it may hold deleted pointers: compare
    // them, but do not follow them.
    for (ChargerTile* gone : std::as_const(m_tiles))
        delete gone;
    m_tiles = kept;
    if (order != m_order) {
        // An item from takeAt belongs to the caller. Deleting it frees the layout's entry and
        // leaves the tile alive, ready to be added again in the new order.
        while (QLayoutItem* item = m_grid->takeAt(0))
            delete item;
        for (ChargerTile* tile : std::as_const(order))
            m_grid->addWidget(tile);
        m_order = order;
    }
}

void ChargersSection::refreshOnline()
{
    refreshHeader();
    const QDateTime now = Clock::shared().now();
    for (ChargerTile* tile : std::as_const(m_order)) {
        // online() is what the tile last worked out. When a charger falls silent it still says
        // true while answering() says false, so that tile is refreshed; tiles whose state holds
        // are left alone at each tick.
        if (tile->online() != ChargerManager::answering(tile->info(), now))
            tile->refresh();
    }
}

QList<QWidget*> ChargersSection::tiles() const
{
    return {m_order.cbegin(), m_order.cend()};
}

// Gives null for an id that has no tile; ChargersScreen uses that to tell whether a focused
// charger is listed yet.
ChargerTile* ChargersSection::tile(const QString& id) const
{
    return m_tiles.value(id);
}

void ChargersSection::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The online rule reads the clock: a charger falls silent without a publication.
    if (!m_ticker) {
        m_ticker = Clock::shared().createTimer(this);
        connect(m_ticker, &ClockTimer::timeout, this, &ChargersSection::refreshOnline);
        m_ticker->start(1000);
    }
    // No ticks came while the section was hidden, so this brings the count and the dots up to date
    // now instead of a second later.
    refreshOnline();
}

void ChargersSection::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Deleting the timer also empties m_ticker, which lets the next showEvent create a new one. A
    // hidden section does no work each second.
    delete m_ticker.data();
}

// ---- add popover ---------------------------------------------------------------------------------

QFrame* ChargersSection::addPopover() const
{
    // A closed popover lingers until its deletion.
    return m_popover && m_popover->isVisible() ? m_popover.data() : nullptr;
}

QLineEdit* ChargersSection::addressField() const
{
    return m_field;
}

QDialog* ChargersSection::removalSheet() const
{
    return m_removalSheet;
}

// The header button and the link in the empty row both lead here, and the popover hangs from the
// button in either case. A visible popover is raised, not duplicated; a closed one is replaced by
// a new frame.
void ChargersSection::openAdd()
{
    if (addPopover()) {
        m_popover->raise();
        return;
    }
    QWidget* anchor = m_addButton;
    auto* popover = new QFrame(anchor, Qt::Popup);
    popover->setObjectName(QStringLiteral("chargersAddPopover"));
    // The frame does not outlive its closing, so anything that must last is kept in the section,
    // as the typed text is in m_ipText.
    popover->setAttribute(Qt::WA_DeleteOnClose);
    popover->setFrameShape(QFrame::StyledPanel);
    UIScale::track(popover, "font", [popover, anchor] { popover->setFont(anchor->font()); });
    auto* column = new QVBoxLayout(popover);
    UIScale::trackLayout(anchor, column, 8, QMarginsF(14, 14, 14, 14));
    auto* title = new QLabel(L("Laadija IP-aadress", "Charger IP address"), popover);
    UIScale::followText(title, 1.0, QFont::DemiBold);
    column->addWidget(title);
    auto* field = new QLineEdit(m_ipText, popover);
    field->setObjectName(QStringLiteral("ipField"));
    field->setPlaceholderText(L("nt 169.254.187.156", "e.g. 169.254.187.156"));
    UIScale::track(field, [field] { field->setFixedWidth(UIScale::px(field, 220)); });
    KitLook::setTip(field, L("Sisesta laadija IP-aadress ja vajuta Enter",
                             "Enter the charger’s IP address and press Return"));
    // Stores each edit, so a half-typed address survives a click outside the popover and fills the
    // field at the next opening.
    connect(field, &QLineEdit::textChanged, this, [this](const QString& text) { m_ipText = text; });
    connect(field, &QLineEdit::returnPressed, this, &ChargersSection::add);
    column->addWidget(field);
    auto* lists = new QWidget(popover);
    lists->setObjectName(QStringLiteral("lists"));
    auto* listColumn = new QVBoxLayout(lists);
    listColumn->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(anchor, listColumn, 4);
    column->addWidget(lists);
    auto* addRow = new QHBoxLayout;
    addRow->addStretch(1);
    auto* addButton = new QPushButton(L("Lisa", "Add"), popover);
    addButton->setObjectName(QStringLiteral("add"));
    addButton->setDefault(true);
    KitLook::setTip(addButton, L("Lisab aadressi ja proovib laadijaga ühendust võtta (Enter)",
                                 "Adds the address and tries to reach the charger (Return)"));
    connect(addButton, &QPushButton::clicked, this, &ChargersSection::add);
    addRow->addWidget(addButton);
    column->addLayout(addRow);

    m_popover = popover;
    m_field = field;
    m_popoverLists = lists;
    // The three pointers must be set first, since refreshPopover returns at once without them.
    // Filling the lists before the popover is shown lets it be placed at its real size.
    refreshPopover();
    PopoverPlacement::show(popover, anchor, false);
    field->setFocus();
}

// Rebuilds the lists from nothing, and does nothing once the popover is gone. The address field
// lies outside m_popoverLists, so typing is not disturbed when the chargers change.
void ChargersSection::refreshPopover()
{
    if (!m_popover || !m_popoverLists)
        return;
    auto* column = static_cast<QVBoxLayout*>(m_popoverLists->layout());
    while (QLayoutItem* item = column->takeAt(0)) {
        // The deletion waits because a click inside these rows can be what led here: showRemoved
        // runs from the link's own clicked signal, and deleting the link at once would destroy the
        // sender during its call.
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item->layout();
        delete item;
    }
    ChargerManager& chargers = ChargerManager::shared();
    const QStringList& typed = chargers.manualIPs();
    if (!typed.isEmpty()) {
        column->addWidget(KitText::label(L("Käsitsi lisatud:", "Added manually:"), UIScale::kCaption,
                                         QFont::Normal, true, m_popoverLists));
        for (const QString& address : typed) {
            auto* line = new QWidget(m_popoverLists);
            line->setObjectName(QStringLiteral("manualRow"));
            auto* row = new QHBoxLayout(line);
            row->setContentsMargins(0, 0, 0, 0);
            auto* text = new QLabel(address, line);
            text->setTextFormat(Qt::PlainText);
            KitText::followDigits(text, UIScale::kCaption);
            row->addWidget(text);
            row->addStretch(1);
            auto* remove = sectionButton(QStringLiteral("xmark"), QString(), line);
            remove->setObjectName(QStringLiteral("removeManual"));
            KitLook::setTip(remove, L("Eemaldab aadressi ", "Removes ") + address +
                                        L(" käsitsi lisatud nimekirjast", " from the manually added list"));
            // The address is captured by value, as the loop's reference points into the manager's
            // own list, the one this call is about.
            connect(remove, &QAbstractButton::clicked, this,
                    [address] { ChargerManager::shared().removeManual(address); });
            row->addWidget(remove);
            column->addWidget(line);
        }
    }
    if (const qsizetype removed = chargers.removedIds().size(); removed > 0) {
        auto* show = new LinkButton(L("Näita eemaldatud laadijaid (", "Show removed chargers (") +
                                        QString::number(removed) + u')',
                                    m_popoverLists);
        show->setObjectName(QStringLiteral("showRemoved"));
        KitLook::setTip(show, L("Toob nimekirjast eemaldatud laadijad tagasi",
                                "Brings back the chargers removed from the list"));
        connect(show, &QAbstractButton::clicked, this, &ChargersSection::showRemoved);
        column->addWidget(show);
    }
    // With no typed addresses and no removed chargers the host is hidden, so it leaves no gap
    // between the field and the button. The popover is a window of its own, so it needs adjustSize
    // to follow its contents.
    m_popoverLists->setVisible(column->count() > 0);
    m_popover->adjustSize();
}

// A refused address returns early and leaves the popover and the text as they were, ready to be
// corrected. After a success the stored text is cleared, so the next popover opens with an empty
// field.
void ChargersSection::add()
{
    if (!ChargerManager::shared().addManual(m_ipText))
        return;
    m_ipText.clear();
    if (QFrame* popover = addPopover())
        popover->close();
}

// The popover stays open here, so its lists are rebuilt at once to bring the link and its number
// up to date.
void ChargersSection::showRemoved()
{
    ChargerManager::shared().restoreRemoved();
    refreshPopover();
}

// Returns false when no request can be built for the id. True means that the request was built,
// not that the charger is gone: its tile stays until the manager's list no longer holds the
// charger.
bool ChargersSection::requestRemoval(const QString& id)
{
    const std::optional<OtherDeviceRemoval> request = OtherDeviceRemoval::build(kChargersKind, {id});
    if (!request)
        return false;
    if (ShellSlots::shared().removalSheet)
        m_removalSheet = ShellSlots::shared().removalSheet(*request, this);
    return true;
}
