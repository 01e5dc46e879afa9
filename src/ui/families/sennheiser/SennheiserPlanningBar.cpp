/*
 * A row of planning actions whose texts, icons, menus and enabled states are all set in one place,
 * refresh(). The constructor builds the widgets bare and then wires up what can make them stale:
 * the plan, access to the families, their devices, the palette and the language. A click opens a
 * dialog over the window, and keep() remembers the latest one for openSheet().
 */
#include "ui/families/sennheiser/SennheiserPlanningBar.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyRegistry.h"
#include "session/SessionManager.h"
#include "ui/families/sennheiser/SennheiserPlanning.h"
#include "ui/frequency/coordination/PlenqoImportSheet.h"
#include "ui/kit/chrome/AdaptiveHeader.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/planning/AddDevicesWizard.h"
#include "ui/shell/ShellSlots.h"
#include "ui/shell/ShellSymbol.h"
#include "ui/shell/ShellTip.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

SennheiserPlanningBar::SennheiserPlanningBar(QWidget* parent)
    : QWidget(parent)
{
    setAutoFillBackground(true);
    auto* titlePart = new QWidget;
    auto* row = new QHBoxLayout(titlePart);
    row->setContentsMargins(0, 0, 0, 0);

    // Symbol and text share one widget, so hiding it removes both from the row at once.
    m_offline = new QWidget(titlePart);
    auto* offline = new QHBoxLayout(m_offline);
    offline->setContentsMargins(0, 0, 0, 0);
    offline->addWidget(
        new ShellSymbol(QStringLiteral("diamond.fill"), QColor(0xaf, 0x52, 0xde), 8, m_offline));
    m_offlineText = new QLabel(m_offline);
    UIScale::followText(m_offlineText, UIScale::kCallout);
    offline->addWidget(m_offlineText);
    row->addWidget(m_offline);

    // No text yet: refresh() sets it, so that a switch of language can set it again.
    m_add = new QPushButton(titlePart);
    connect(m_add, &QPushButton::clicked, this, [this] { openWizard(); });
    row->addWidget(m_add);

    m_import = new QToolButton(titlePart);
    // The button has no action of its own; a press opens the menu, which refresh() fills.
    m_import->setPopupMode(QToolButton::InstantPopup);
    m_import->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_importMenu = new QMenu(m_import);
    m_import->setMenu(m_importMenu);
    row->addWidget(m_import);

    m_rack = new QPushButton(titlePart);
    connect(m_rack, &QPushButton::clicked, this, [this] { openRack(); });
    row->addWidget(m_rack);

    // Kept out of the title row because the header takes it as a separate part.
    m_bind = new QToolButton;
    m_bind->setPopupMode(QToolButton::InstantPopup);
    m_bindMenu = new QMenu(m_bind);
    m_bind->setMenu(m_bindMenu);

    m_header = new AdaptiveHeader(titlePart, m_bind, this);
    auto* outer = new QHBoxLayout(this);
    // Three layouts share this one callback, so their spacing is worked out together.
    UIScale::track(this, [this, outer, row, offline] {
        outer->setContentsMargins(UIScale::px(this, 14), UIScale::px(this, 6), UIScale::px(this, 14),
                                  UIScale::px(this, 6));
        row->setSpacing(UIScale::px(this, 12));
        offline->setSpacing(UIScale::px(this, 4));
    });
    outer->addWidget(m_header);
    // The shade and the buttons' icons are worked out from the look around
    // the bar: again after each switch of it.
    KitLook::followPalette(this, [this] {
        // Read from the parent and not from the bar: the bar's own palette already holds the tint,
        // and starting from it would darken or lighten the shade further each time.
        const QPalette around = parentWidget() ? parentWidget()->palette() : QApplication::palette();
        QColor tint = around.color(QPalette::WindowText);
        // Each channel moves 3.5 % of the way from window to text colour. Black text on a white
        // window gives 1 + (0 - 1) * 0.035 = 0.965, a faint grey; on a dark window the shade gets
        // lighter instead.
        const QColor base = around.color(QPalette::Window);
        // The primary colour at 3.5 % over the window.
        tint.setRgbF(base.redF() + (tint.redF() - base.redF()) * 0.035,
                     base.greenF() + (tint.greenF() - base.greenF()) * 0.035,
                     base.blueF() + (tint.blueF() - base.blueF()) * 0.035);
        // setPalette() sends a palette change event, which could bring this callback round again,
        // so an equal shade is not set a second time.
        if (palette().color(QPalette::Window) != tint) {
            QPalette shade = palette();
            shade.setColor(QPalette::Window, tint);
            setPalette(shade);
        }
        // Comes after the shade, because refresh() draws the icons in a colour taken from the
        // bar's palette.
        refresh();
    });

    connect(&SessionManager::shared(), &SessionManager::plannedChanged, this,
            [this] { m_refresh.request(); });
    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, [this] { m_refresh.request(); });
    // Both families are watched even while switched off, so one switched on later needs no new
    // connection; accessChanged reports the switch itself.
    for (const OtherSystemKind kind : {OtherSystemKind::d6000, OtherSystemKind::ewdx}) {
        // A family may have no devices role, and is then left unwatched.
        if (auto* devices = FamilyRegistry::shared().role<FamilyDevicesRole>(kind))
            devices->watchChanges(this, [this] { m_refresh.request(); });
    }
    refresh();
}

void SennheiserPlanningBar::refresh()
{
    // The list is read once and used for the counts, both menus and the rack test, so they agree
    // within one pass.
    const QList<OtherSystemKind> kinds = SennheiserPlanning::kinds();
    const int offline = SennheiserPlanning::offlineTotal(kinds);
    const auto waiting = SennheiserPlanning::waiting(kinds);
    const int waitingTotal = SennheiserPlanning::waitingTotal(waiting);
    // The icons are made with a fixed ink and do not follow the palette themselves, which is why
    // each refresh makes them again.
    const QColor ink = palette().color(QPalette::ButtonText);

    m_offline->setVisible(offline > 0);
    m_offlineText->setText(SennheiserPlanning::offlineText(offline));

    m_add->setText(L("Lisa seadmeid…", "Add devices…"));
    m_add->setIcon(ShellSymbol::icon(QStringLiteral("plus"), ink, 16));
    ShellTip::set(
        m_add,
        L("Lisa seadmed, mida veel võrgus pole: EM 6000, EW-DX EM 2 / EM 2 Dante / EM 4 Dante",
          "Add devices that are not on the network yet: EM 6000, EW-DX EM 2 / EM 2 Dante / EM 4 Dante"));

    m_import->setText(L("Impordi sagedused (plenqo)…", "Import frequencies (plenqo)…"));
    m_import->setIcon(ShellSymbol::icon(QStringLiteral("square.and.arrow.down"), ink, 16));
    // QMenu::clear() deletes the actions the menu owns, and their connections go with them, so
    // repeated refreshes do not pile up entries.
    m_importMenu->clear();
    for (const OtherSystemKind kind : kinds)
        connect(m_importMenu->addAction(kind.title()), &QAction::triggered, this,
                [this, kind] { openImport(kind); });
    // With no family switched on the menu is empty, and the button is disabled rather than opening
    // nothing.
    m_import->setEnabled(!kinds.isEmpty());

    m_rack->setText(L("Järjesta riiuli järgi…", "Sort by rack…"));
    m_rack->setIcon(ShellSymbol::icon(QStringLiteral("list.number"), ink, 16));
    ShellTip::set(
        m_rack,
        L("Võrgus olevad vastuvõtjad vilguvad ükshaaval – vajuta „See on järgmine“ riiuli järjekorras",
          "Receivers on the network blink one at a time – press “This is next” in rack order"));
    m_rack->setEnabled(SennheiserPlanning::rackEnabled(kinds));

    // Shown when either side has something to bind. Two offline devices and none waiting show the
    // plain label; three waiting and none offline show the dot and the count; with both at 0 the
    // button is hidden.
    m_bind->setVisible(waitingTotal > 0 || offline > 0);
    m_bind->setText(SennheiserPlanning::bindLabel(waitingTotal));
    ShellTip::set(
        m_bind, L("Võrgust leitud, veel lisamata seadmed – seo need offline seadmetega või lisa",
                  "Devices found on the network, not added yet – bind them to offline devices or add them"));
    m_bindMenu->clear();
    for (const auto& [kind, count] : waiting) {
        // A structured binding cannot be captured by a lambda before C++20, so the kind is copied
        // into a plain variable first.
        const OtherSystemKind family = kind;
        connect(m_bindMenu->addAction(SennheiserPlanning::bindItem(kind, count)), &QAction::triggered, this,
                [this, family] { openBind(family); });
    }
}

QDialog* SennheiserPlanningBar::openSheet() const
{
    return m_sheet;
}

QDialog* SennheiserPlanningBar::keep(QDialog* sheet)
{
    // A later sheet replaces the earlier one here without closing it. The pointer is handed back
    // so that each opener can return it in the same statement.
    m_sheet = sheet;
    return sheet;
}

QDialog* SennheiserPlanningBar::openWizard()
{
    // Both families whether switched on or not: planning needs no hardware.
    auto* wizard = new AddDevicesWizard({OtherSystemKind::d6000, OtherSystemKind::ewdx}, {}, {}, 0, window());
    // The dialog deletes itself once closed, so no caller has to free it.
    wizard->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once and does not wait for the user, so the pointer handed back is that of
    // a dialog still on screen.
    wizard->open();
    return keep(wizard);
}

QDialog* SennheiserPlanningBar::openImport(OtherSystemKind kind)
{
    // The sheet imports for the one family whose menu entry was chosen.
    auto* sheet = new PlenqoImportSheet(kind, window());
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->open();
    return keep(sheet);
}

QDialog* SennheiserPlanningBar::openRack()
{
    // Over the window, as the wizard: the sheet outlives the page a switch of the language makes anew.
    return keep(presentRackOrderSheet(SennheiserPlanning::kinds(), window()));
}

QDialog* SennheiserPlanningBar::openBind(OtherSystemKind kind)
{
    return keep(presentBindDevicesSheet(kind, {}, window()));
}

void SennheiserPlanningBar::changeEvent(QEvent* event)
{
    // The base class handles the event first; then the texts are fetched again, since they were
    // set as plain strings in the earlier language.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        refresh();
}
