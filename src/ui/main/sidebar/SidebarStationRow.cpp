/*
 * Draws and runs one base station's row in the sidebar: a state mark, the name, an optional
 * scanning mark and an offline badge. The constructor reads the station's state once to build the
 * widgets; afterwards only the selection highlight and the sizes and fonts tied to the scale are
 * updated in place. A click makes the station the active one, and the context menu leads to
 * renaming, copying, saving, sending or removing it. Actions that can outlast the row run on the
 * manager or the app and hold the station by a shared or weak pointer, so they don't depend on the
 * row. The namespace at the end fills a menu for adding stations with the same manager calls.
 */
#include "ui/main/sidebar/SidebarStationRow.h"

#include "ui/kit/chrome/PeerName.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ClickProbe.h"
#include "ui/shell/ShellColors.h"
#include "ui/shell/ShellSlots.h"
#include "ui/shell/ShellTip.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/shell/status/StationStatus.h"
#include "zadezavu/shell/window/StationRename.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteTab.h"

#include <QColor>
#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

/// The status dot, or for an offline station the box symbol.
class StationMark : public QWidget
{
public:
    // An empty glyph selects the plain dot, any other the named symbol. Glyph, colour and side are
    // fixed at construction, so another state needs a new mark.
    StationMark(const QString& glyph, QColor color, double sidePt, QWidget* parent)
        : QWidget(parent)
        , m_glyph(glyph)
        , m_color(color)
        , m_sidePt(sidePt)
    {
        // The widget is a 14-point square whatever the side of the drawing, so marks of 8, 9 and
        // 10 points take the same width and the names of the rows line up.
        UIScale::track(this, [this] { setFixedSize(UIScale::px(this, 14), UIScale::px(this, 14)); });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double side = UIScale::pt(this, m_sidePt);
        // Centres the drawing with fractions kept. At scale 1 a dot with side 8 in the 14-pixel
        // square starts at 14 / 2 - 8 / 2 = 3, which leaves 3 pixels on each side.
        const QRectF area(QPointF(width() / 2.0 - side / 2, height() / 2.0 - side / 2), QSizeF(side, side));
        if (m_glyph.isEmpty()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_color);
            painter.drawEllipse(area);
        } else {
            SymbolGlyph::paint(painter, m_glyph, area, m_color);
        }
    }

private:
    QString m_glyph;
    QColor m_color;
    double m_sidePt;
};

} // namespace

// Two separate flags: `selected` paints the background and can change later through setSelected,
// `current` makes the name semi-bold and stays as given here. `tab` is moved into `m_tab`, so
// everything after the initialisers must read the member, not the parameter.
SidebarStationRow::SidebarStationRow(StationManager& manager, WriteTab tab, bool selected, bool current,
                                     qsizetype place, QWidget* parent)
    : QWidget(parent)
    , m_manager(manager)
    , m_tab(std::move(tab))
    , m_selected(selected)
    , m_current(current)
    , m_place(place)
{
    setObjectName(QStringLiteral("stationRow"));
    build();
    // Comes after build() because the probe's callback goes through nameText(), which dereferences
    // `m_name`, and that label exists only once build() has run.
    ClickTest::probe(this, [this] { return nameText(); });
}

// Gives the whole name, even when the label shows it cut short.
QString SidebarStationRow::nameText() const
{
    return m_name->fullText();
}

// Called once, from the constructor, since it installs the row's layout. What it reads of the
// station is a snapshot: nothing here listens for changes, so a new name, state or scan shows only
// in a newly built row.
void SidebarStationRow::build()
{
    StationRead& store = *m_tab.read;
    const StationState& connection = *m_tab.connection;
    const StationUsage& usage = *m_tab.usage;
    auto* layout = new QHBoxLayout(this);
    const bool offline = StationIdentity::isOffline(store);
    const QColor offlineColor = ShellColors::offline(store);

    QWidget* mark = nullptr;
    if (offline) {
        mark = new StationMark(QStringLiteral("shippingbox.fill"), offlineColor, 10, this);
    } else {
        mark = new StationMark(QString(), ShellColors::dot(StationStatus::statusColor(store, connection)), 8,
                               this);
        const QString tip = StationStatus::dotTip(store, connection, usage);
        // Full access gets an ordinary tip; every other kind of status gets the warning tip with
        // its explanation.
        if (StationStatus::kind(store, connection, usage) == StationStatus::Kind::fullAccess)
            ShellTip::set(mark, tip);
        else
            WarningTip::attach(mark, tip);
    }
    mark->setObjectName(QStringLiteral("statusMark"));
    layout->addWidget(mark);

    // The station's name on one line: a name longer than the row ends in "…".
    m_name = new ElidedLabel(StationIdentity::displayName(store), this);
    TextFit::allowShortening(m_name);
    // The stretch of 1 gives the name all the width left over, which pushes the scanning mark and
    // the offline badge to the right edge.
    layout->addWidget(m_name, 1);

    if (!StationFacts::scanningAntennas(store).isEmpty()) {
        auto* scanning =
            new StationMark(QStringLiteral("dot.radiowaves.left.and.right"), KitColors::orange(), 9, this);
        scanning->setObjectName(QStringLiteral("scanMark"));
        WarningTip::attach(scanning, L("Selle baasjaama antenn skaneerib – selle kaudu heli ei liigu.\n"
                                       "Skaneerimise saab peatada Frequency Scan vaates.",
                                       "An antenna of this base station is scanning – it carries no audio.\n"
                                       "You can stop the scan in the Frequency Scan view."));
        layout->addWidget(scanning);
    }
    if (offline) {
        auto* badge = new QLabel(QStringLiteral("OFFLINE"), this);
        badge->setObjectName(QStringLiteral("offlineMark"));
        QPalette palette = badge->palette();
        palette.setColor(QPalette::WindowText, offlineColor);
        badge->setPalette(palette);
        UIScale::track(badge, [badge] { badge->setFont(UIScale::font(badge, 8, QFont::Bold)); });
        layout->addWidget(badge);
    }
    ShellTip::set(this, StationStatus::tabTip(store, connection, usage, m_place));
    UIScale::track(this, [this, layout] {
        layout->setContentsMargins(UIScale::px(this, 8), 0, UIScale::px(this, 8), 0);
        layout->setSpacing(UIScale::px(this, 6));
        // The weight comes from `m_current`, not `m_selected`, so moving the highlight leaves the
        // font and the width of the name alone.
        m_name->setFont(UIScale::font(this, UIScale::baseFont().pointSizeF(),
                                      m_current ? QFont::DemiBold : QFont::Normal));
        setMinimumHeight(UIScale::px(this, 24));
    });
}

// Only the background depends on this flag, so a repaint is enough and no layout work follows. An
// unchanged value returns early and causes no repaint.
void SidebarStationRow::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

QSize SidebarStationRow::sizeHint() const
{
    QSize size = QWidget::sizeHint();
    // Keeps the hint in step with the 24-point minimum set in build(). At scale 1 a layout that
    // asks for 17 pixels gets 24, while one that asks for 30 for a larger font keeps 30.
    size.setHeight(std::max(size.height(), UIScale::px(this, 24)));
    return size;
}

void SidebarStationRow::paintEvent(QPaintEvent*)
{
    if (!m_selected)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // A tenth of the text colour, taken from the palette at each paint, so the highlight suits
    // both light and dark looks.
    painter.setBrush(KitColors::withAlpha(palette().color(QPalette::WindowText), 0.1));
    const double radius = UIScale::pt(this, 6);
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
}

void SidebarStationRow::mouseReleaseEvent(QMouseEvent* event)
{
    // Acts on release and only inside the row, so a press that is dragged off before letting go
    // changes nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        const std::weak_ptr<StationRead> weak = m_tab.read;
        StationManager* manager = &m_manager;
        // Queued, because a tab change rebuilds the sidebar and may delete this row while its
        // mouse handler is still running. The lambda therefore captures the manager and a weak
        // pointer, not the row. By the time it runs the station may be gone, or still be held
        // elsewhere but already removed from the manager; lock() catches the first case and
        // contains() the second.
        QMetaObject::invokeMethod(
            manager,
            [manager, weak] {
                // Only the tab changes: the section stays, the manual too.
                if (const std::shared_ptr<StationRead> store = weak.lock();
                    store && manager->contains(store.get()))
                    manager->activate(*store);
            },
            Qt::QueuedConnection);
    }
    QWidget::mouseReleaseEvent(event);
}

void SidebarStationRow::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = buildMenu(this);
    // popup() returns at once, so the menu has to live on the heap past this handler. It deletes
    // itself on closing, or goes with the row that is its parent.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// Builds a new menu on each call and doesn't show it; the parent owns it. Checked, enabled and
// offered entries reflect the station at this moment and don't follow later changes while the menu
// is open. The lambdas that capture `shared` keep the station alive as long as the menu exists.
QMenu* SidebarStationRow::buildMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    StationRead& store = *m_tab.read;
    menu->addAction(L("Nimeta ümber…", "Rename…"), this, &SidebarStationRow::startRename);
    const std::shared_ptr<StationRead> shared = m_tab.read;
    StationWrites* writes = m_tab.writes;
    StationManager* manager = &m_manager;
    if (StationIdentity::isOffline(store)) {
        QMenu* colors = menu->addMenu(L("Värv", "Color"));
        const QString currentColor = StationIdentity::offlineColorName(store);
        for (const QString& name : {QStringLiteral("purple"), QStringLiteral("green"),
                                    QStringLiteral("orange"), QStringLiteral("pink")}) {
            QAction* action = colors->addAction(OfflineStation::colorLabel(name));
            // At most one entry is ticked. When the station's colour is none of these four names,
            // all of them stay unticked.
            const bool chosen = name == currentColor;
            action->setIcon(
                SymbolGlyph::icon(chosen ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
                                  ShellColors::offlineNamed(name), 14));
            action->setCheckable(true);
            action->setChecked(chosen);
            connect(action, &QAction::triggered, this, [shared, writes, name] {
                // Does nothing when the tab has no offline station. The order matters: the colour
                // is set and saved first, so whoever hears the announcement finds the new value.
                if (const std::shared_ptr<OfflineStation> station = writes->offlineStation()) {
                    station->setColorName(name);
                    station->saveNow();
                    writes->announceChange();
                }
            });
        }
        menu->addAction(L("Tee koopia", "Duplicate"), manager, [manager, shared] {
            // The menu holds only the read side of the station, so the manager is asked for its
            // own handle at the moment of the click.
            manager->createOfflineCopy(manager->station(shared.get()), std::nullopt, std::nullopt);
        });
        const QString saveTitle = L("Salvesta faili…", "Save to file…");
        menu->addAction(saveTitle, manager, [manager, shared, saveTitle] {
            runShellAction(ShellSlots::shared().saveOfflineToFile, ShellContext{*manager, shared}, saveTitle);
        });
        AppModel* app = &manager->app();
        QAction* send =
            menu->addAction(L("Saada online-baasjaama…", "Send to online base station…"), app, [app, shared] {
                OfflineSyncRequest request;
                request.source = shared;
                app->setSyncRequest(request);
            });
        send->setObjectName(QStringLiteral("sendToOnline"));
        // There must be at least one connected real station to send to.
        send->setEnabled(!m_manager.connectedRealStations().isEmpty());
        menu->addSeparator();
        QAction* remove = menu->addAction(L("Kustuta…", "Delete…"), this, &SidebarStationRow::deleteStation);
        remove->setObjectName(QStringLiteral("delete"));
    } else {
        // A copy is offered only while connected; removal is offered in any connection state.
        if (m_tab.connection->state().kind() == StationState::ConnectionState::connected)
            menu->addAction(L("Loo offline-koopia", "Create offline copy"), manager, [manager, shared] {
                manager->createOfflineCopy(manager->station(shared.get()), std::nullopt, std::nullopt);
            });
        QAction* remove =
            menu->addAction(L("Katkesta ja eemalda", "Disconnect and remove"), manager,
                            [manager, shared] { manager->remove(manager->station(shared.get())); });
        remove->setObjectName(QStringLiteral("disconnectAndRemove"));
    }
    return menu;
}

// Runs its body once, on the first rename; later calls return early and reuse the same popover and
// field. As a Qt::Popup it closes on a click outside, and that path saves nothing.
void SidebarStationRow::buildPopover()
{
    if (m_popover)
        return;
    const bool offline = StationIdentity::isOffline(*m_tab.read);
    m_popover = new QFrame(this, Qt::Popup);
    m_popover->setObjectName(QStringLiteral("renamePopover"));
    m_popover->setFrameShape(QFrame::StyledPanel);
    // A window of its own takes no font from the row: it is given the row's,
    // and fitted again to what its parts then need.
    UIScale::track(m_popover, "font", [this, popover = m_popover] {
        popover->setFont(font());
        // Fitting waits for the next turn of the event loop, so that the heading, field and note
        // can take their own new sizes first. A hidden popover is skipped, since startRename()
        // fits it before showing it.
        if (popover->isVisible())
            QTimer::singleShot(0, popover, &QWidget::adjustSize);
    });
    auto* layout = new QVBoxLayout(m_popover);
    auto* heading = new QLabel(L("Baasjaama nimi", "Base station name"), m_popover);
    UIScale::track(heading, "font", [heading] {
        heading->setFont(UIScale::font(heading, UIScale::baseFont().pointSizeF(), QFont::DemiBold));
    });
    layout->addWidget(heading);
    m_field = new QLineEdit(m_popover);
    UIScale::track(m_field, "width", [field = m_field] { field->setFixedWidth(UIScale::px(field, 240)); });
    ShellTip::set(m_field, L("Baasjaama uus nimi. Enter salvestab", "New base station name. Return saves"));
    layout->addWidget(m_field);
    auto* note =
        new QLabel(offline ? L("Offline baasjaama nimi (ainult selles arvutis).",
                               "Offline base station name (on this computer only).")
                           : L("Salvestatakse baasjaama (näha ka WebUI-s). Lubatud: A–Z, 0–9, tühik ja "
                               "- + = * / ; < > # | , .",
                               "Saved on the base station (also shown in the WebUI). Allowed: A–Z, 0–9, "
                               "space and - + = * / ; < > # | , ."),
                   m_popover);
    // The text contains < and >, which automatic format detection could take for markup.
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    UIScale::track(note, "font", [note] {
        // Word wrap needs a definite width to give a definite height; 240 points matches the field
        // above.
        note->setFixedWidth(UIScale::px(note, 240));
        note->setFont(UIScale::font(note, 10));
    });
    KitLook::followInk(note, KitColors::secondary);
    layout->addWidget(note);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* save = new QPushButton(L("Salvesta", "Save"), m_popover);
    save->setDefault(true);
    ShellTip::set(
        save, offline
                  ? L("Salvestab nime selles arvutis (Return)", "Saves the name on this computer (Return)")
                  : L("Kirjutab nime baasjaama; lukus või ühenduseta olekus salvestub ainult selles "
                      "arvutis (Return)",
                      "Writes the name to the base station; when locked or offline it is saved on this "
                      "computer only (Return)"));
    row->addWidget(save);
    layout->addLayout(row);
    connect(m_field, &QLineEdit::returnPressed, this, &SidebarStationRow::saveRename);
    connect(save, &QPushButton::clicked, this, &SidebarStationRow::saveRename);
}

// The steps depend on their order. buildPopover() must come first because it creates `m_field`;
// the size is settled before the popover is shown, and focus is given once it is visible. The name
// is filled in afresh each time, so text left from an abandoned rename doesn't return.
void SidebarStationRow::startRename()
{
    buildPopover();
    m_field->setText(StationIdentity::displayName(*m_tab.read));
    m_field->selectAll();
    m_popover->adjustSize();
    // Places the popover at the row's lower left corner: a row 24 pixels high at screen position
    // (100, 300) opens it at (100, 324).
    m_popover->move(mapToGlobal(QPoint(0, height())));
    m_popover->show();
    m_field->setFocus();
}

// Reached by Return in the field and by the Save button. The text is read and the popover hidden
// before the save starts, so the popover is out of the way of whatever the save brings up.
void SidebarStationRow::saveRename()
{
    if (!m_field)
        return;
    const QString text = m_field->text();
    m_popover->hide();
    StationRename::save(m_tab, text);
}

// An offline station without unsaved changes is removed at once, with no question. Otherwise the
// decision comes later through the dialog's buttons, so returning from here doesn't mean the
// station is gone.
void SidebarStationRow::deleteStation()
{
    if (!StationIdentity::offlineUnsaved(*m_tab.read)) {
        m_manager.remove(m_manager.station(m_tab.read.get()));
        return;
    }
    const QString name = StationIdentity::displayName(*m_tab.read);
    const QString question =
        L("Kustutada offline baasjaam „%1“?", "Delete the offline base station “%1”?").arg(name);
    // The parent is the main window, not this row, so a rebuild of the sidebar that deletes the
    // row leaves the question open.
    m_confirm = new QMessageBox(QMessageBox::Warning, question, question, QMessageBox::NoButton, window());
    m_confirm->setInformativeText(
        L("Sellel on muudatusi, mida pole faili salvestatud. Kustutamist ei saa tagasi võtta.",
          "It has changes that were not saved to a file. Deleting cannot be undone."));
    // The question contains the station's name, which may hold < and >, and by default QMessageBox
    // may read such text as markup.
    KitText::plainMessage(m_confirm);
    m_confirm->setWindowModality(Qt::WindowModal);
    m_confirm->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* remove = m_confirm->addButton(L("Kustuta", "Delete"), QMessageBox::DestructiveRole);
    remove->setObjectName(QStringLiteral("confirmDelete"));
    QPushButton* saveFirst =
        m_confirm->addButton(L("Salvesta enne faili…", "Save to file first…"), QMessageBox::ActionRole);
    saveFirst->setObjectName(QStringLiteral("saveFirst"));
    QPushButton* cancel = m_confirm->addButton(L("Tühista", "Cancel"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancel"));
    // Cancel is both the default and the escape button, so neither Return nor Escape pressed by
    // habit deletes anything.
    m_confirm->setDefaultButton(cancel);
    m_confirm->setEscapeButton(cancel);
    const std::shared_ptr<StationRead> shared = m_tab.read;
    StationManager* manager = &m_manager;
    const QString saveTitle = saveFirst->text();
    // The manager is the context and the lambda holds the station itself, so the answer works even
    // when the row no longer exists. Cancel matches neither branch. Saving first only starts the
    // save: nothing here removes the station afterwards, and deleting it takes another request.
    connect(m_confirm, &QMessageBox::buttonClicked, manager,
            [manager, shared, remove, saveFirst, saveTitle](QAbstractButton* button) {
                if (button == remove)
                    manager->remove(manager->station(shared.get()));
                else if (button == saveFirst)
                    runShellAction(ShellSlots::shared().saveOfflineToFile, ShellContext{*manager, shared},
                                   saveTitle);
            });
    // open() returns at once instead of blocking in a nested event loop, which is why the answer
    // arrives through the signal above.
    m_confirm->open();
}

namespace StationAddMenuItems {

// Adds the entries to a menu the caller owns. The last one appears only when the active station is
// a connected, real one at the time of filling.
void fill(QMenu& menu, StationManager& manager)
{
    StationManager* m = &manager;
    menu.addAction(L("Ühenda baasjaamaga…", "Connect to base station…"), m,
                   [m] { m->setShowAddStation(true); });
    menu.addSeparator();
    menu.addAction(L("Uus offline baasjaam…", "New offline base station…"), m,
                   [m] { m->setShowNewOffline(true); });
    const QString openTitle = L("Ava fail offline'iks…", "Open file as offline…");
    menu.addAction(openTitle, m, [m, openTitle] {
        // The active station is looked up at the click, unlike the copy entry below, which stays
        // with the station it names.
        runShellAction(ShellSlots::shared().openFileAsOffline,
                       ShellContext{*m, StationFaces::shared(m->active())}, openTitle);
    });
    const StationManager::StorePtr active = manager.active();
    // The null check has to stay first, because the other conditions read the station.
    if (active && !StationIdentity::isOffline(*StationFaces::read(active)) &&
        WriteTab::of(active).connection->state().kind() == StationState::ConnectionState::connected) {
        // Weak, so an open menu doesn't keep a removed station alive; if it is gone by the click,
        // nothing happens. If another station has become active meanwhile, the copy is still made
        // of the one named in the entry.
        const std::weak_ptr<ZadezavuStore> weak = active;
        QAction* copy =
            PeerName::addEntry(&menu, StationIdentity::displayName(*StationFaces::read(active)),
                               [](const QString& name) -> QString {
                                   // Builds the title from the name it is handed: “Studio” gives
                                   // “Create offline copy: Studio”.
                                   return L("Loo offline-koopia: ", "Create offline copy: ") + name;
                               });
        QObject::connect(copy, &QAction::triggered, m, [m, weak] {
            if (const StationManager::StorePtr store = weak.lock())
                m->createOfflineCopy(store, std::nullopt, std::nullopt);
        });
    }
}

} // namespace StationAddMenuItems
