#include "ui/main/window/RootView.h"

#include "feedback/FeedbackCenter.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "platform/FirstPaint.h"
#include "platform/SharedInstance.h"
#include "platform/Teardown.h"
#include "session/planning/PendingBindProcessor.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/chrome/AskerLink.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/chrome/ToastOverlay.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/window/StationView.h"
#include "ui/shell/KeptWork.h"
#include "ui/shell/PagePlaceholder.h"
#include "zadezavu/shell/window/ShellNavigation.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

RootView::RootView(StationManager& manager, QWidget* parent)
    : QWidget(parent)
    , m_manager(manager)
{
    setObjectName(QStringLiteral("rootView"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_toast = new ToastOverlay(this, ToastCenter::shared());
    // Binds left waiting for their device are carried out for as long as the window lives.
    new PendingBindProcessor(this);
    rebuildStack();

    connect(&m_manager, &StationManager::activeIdChanged, this, &RootView::syncPage);
    connect(&m_manager, &StationManager::stationsChanged, this, &RootView::syncPage);
    connect(&m_manager, &StationManager::sheetsChanged, this, &RootView::syncSheets);
    connect(&m_manager.app(), &AppModel::sheetsChanged, this, &RootView::syncSheets);
    connect(&m_manager.app(), &AppModel::feedbackRequested, this, &RootView::openFeedback);
    connect(&FeedbackCenter::shared(), &FeedbackCenter::sheetsChanged, this, &RootView::syncSheets);
    connect(&AppSettings::shared(), &AppSettings::changed, this, [this] {
        if (ShellNavigation::rebuildKey() != m_rebuildKey)
            rebuildStack();
    });
}

RootView::~RootView()
{
    // The feedback sheets go with the window that shows them.
    if (SharedInstance<FeedbackCenter>::exists()) {
        FeedbackCenter& feedback = FeedbackCenter::shared();
        disconnect(&feedback, nullptr, this, nullptr);
        feedback.setShowSend(false);
        feedback.setShowMine(false);
    }
}

void RootView::rebuildStack()
{
    // The pages are made anew in the new words; the user's work on them goes
    // over to the new ones (the old ones live on until the deferred delete).
    const KeptWork::Rebuild rebuild;
    m_rebuildKey = ShellNavigation::rebuildKey();
    const QPointer<QWidget> old = m_stack;
    if (m_stack) {
        m_layout->removeWidget(m_stack);
        m_stack->deleteLater();
    }
    m_stationView = nullptr;
    m_pageArea = nullptr;
    auto* stack = new QWidget(this);
    stack->setObjectName(QStringLiteral("rootStack"));
    // What the pages stop as they go tells none of them (the old ones are half gone).
    Teardown::watch(stack);
    m_stackLayout = new QVBoxLayout(stack);
    m_stackLayout->setContentsMargins(0, 0, 0, 0);
    m_stackLayout->setSpacing(0);
    if (const ShellSlots::Factory& banner = ShellSlots::shared().sessionSyncBanner) {
        if (QWidget* widget =
                banner(ShellContext{m_manager, StationFaces::shared(m_manager.active())}, stack)) {
            UIScaleController::shared().addRoot(widget);
            m_stackLayout->addWidget(widget);
        }
    }
    auto* separator = new QFrame(stack);
    separator->setFixedHeight(1);
    separator->setStyleSheet(QStringLiteral("background: rgba(128,128,128,64); border: none;"));
    m_stackLayout->addWidget(separator);
    m_stack = stack;
    m_layout->addWidget(stack);
    syncPage();
    syncBlocking();
    // A question a page asked stays open for the page made in its place
    // (the pages that keep work have handed theirs on already).
    AskerLink::succeed(old, stack);
}

void RootView::syncPage()
{
    const StationManager::StorePtr active = m_manager.active();
    if (m_stationView && active && m_stationView->store() == active)
        return;
    if (!m_stationView && !active && m_pageArea)
        return;
    if (m_pageArea) {
        m_stackLayout->removeWidget(m_pageArea);
        m_pageArea->hide();
        m_pageArea->deleteLater();
    }
    m_stationView = nullptr;
    if (active) {
        auto* view = new StationView(m_manager, active, m_stack);
        connect(view, &StationView::feedbackRequested, this, &RootView::openFeedback);
        m_stationView = view;
        m_pageArea = view;
    } else {
        auto* waiting = new QWidget(m_stack);
        waiting->setObjectName(QStringLiteral("connecting"));
        auto* layout = new QVBoxLayout(waiting);
        layout->addStretch(1);
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(new ActivitySpinner(16, waiting));
        auto* label = new QLabel(L("Ühendan…", "Connecting…"), waiting);
        row->addWidget(label);
        row->addStretch(1);
        layout->addLayout(row);
        layout->addStretch(1);
        m_pageArea = waiting;
    }
    m_stackLayout->addWidget(m_pageArea, 1);
    m_toast->raise();
}

void RootView::start()
{
    if (m_started)
        return;
    m_started = true;
    m_manager.restore();
    // The welcome's many wrapped texts are laid out after the window's first
    // paint: the sheet follows in the next frame and the window comes sooner.
    // The page beneath is blocked from the start, as under an open sheet.
    if (ShellNavigation::welcomeDue() && ShellSlots::shared().sheets.contains(ShellSheet::welcome)) {
        m_welcomeWaiting = true;
        syncBlocking();
        FirstPaint::then(this, [this] { openWelcome(); });
    }
    syncSheets();
    FeedbackCenter::shared().refreshInBackground();
}

void RootView::openWelcome()
{
    m_welcomeWaiting = false;
    if (!ShellNavigation::welcomeDue()) {
        syncBlocking();
        return;
    }
    // Opened first, it lay beneath any sheet asked for since, which kept the keys.
    const QList<SheetOverlay*> earlier = findChildren<SheetOverlay*>(Qt::FindDirectChildrenOnly);
    const QPointer<QWidget> focused = QApplication::focusWidget();
    openSheet(ShellSheet::welcome, [] { ShellNavigation::welcomeClosed(); });
    const QDialog* welcome = m_sheets.value(ShellSheet::welcome);
    if (!welcome)
        return;
    // Given the keys before the window was shown, its first field kept its
    // text unselected; an active window's tab focus would select it all.
    if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        field && welcome->isAncestorOf(field))
        field->deselect();
    if (earlier.isEmpty() || !welcome->parentWidget())
        return;
    welcome->parentWidget()->stackUnder(earlier.first());
    if (focused)
        focused->setFocus(Qt::OtherFocusReason);
}

QString RootView::sheetTitle(ShellSheet kind)
{
    switch (kind) {
    case ShellSheet::addStation: return L("Ühenda baasjaamaga", "Connect to base station");
    case ShellSheet::networkSearch: return L("Otsi võrgust", "Search the network");
    case ShellSheet::planned: return L("Planeeritud seadmed", "Planned devices");
    case ShellSheet::sessionSync: return L("Sessiooni sünkroniseerimine", "Session sync");
    case ShellSheet::feedback: return L("Saada tagasisidet", "Send feedback");
    case ShellSheet::myFeedback: return L("Minu tagasiside", "My feedback");
    case ShellSheet::newOffline: return L("Uus offline baasjaam", "New offline base station");
    case ShellSheet::offlineSync: return L("Saada online-baasjaama", "Send to online base station");
    case ShellSheet::welcome: return L("Tere tulemast", "Welcome");
    }
    return {};
}

void RootView::openSheet(ShellSheet kind, std::function<void()> onClosed)
{
    if (m_sheets.value(kind))
        return;
    const ShellContext context{m_manager, StationFaces::shared(m_manager.active())};
    QDialog* dialog = nullptr;
    if (const ShellSlots::SheetFactory factory = ShellSlots::shared().sheets.value(kind))
        dialog = factory(context, window());
    if (!dialog) {
        dialog = new QDialog(window());
        dialog->setWindowTitle(sheetTitle(kind));
        auto* layout = new QVBoxLayout(dialog);
        layout->addWidget(new PagePlaceholder(sheetTitle(kind), dialog), 1);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
        buttons->button(QDialogButtonBox::Close)->setText(L("Sulge", "Close"));
        connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
        layout->addWidget(buttons);
        dialog->resize(UIScale::px(this, 420), UIScale::px(this, 240));
    }
    dialog->setObjectName(QStringLiteral("sheet.%1").arg(int(kind)));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    UIScaleController::shared().addRoot(dialog, true);
    m_sheets.insert(kind, dialog);
    connect(dialog, &QDialog::finished, this, [this, kind, onClosed = std::move(onClosed)] {
        m_sheets.remove(kind);
        syncBlocking();
        if (onClosed)
            onClosed();
    });
    SheetOverlay* overlay = SheetOverlay::present(dialog, this);
    // Hangs below the page's toolbar, so the title above stays readable.
    const QPointer<RootView> self(this);
    overlay->setTopInset([self]() -> int {
        if (!self || !self->m_stack)
            return 0;
        // A replaced page's toolbar may wait for its deferred delete, hidden.
        for (const QWidget* bar : self->m_stack->findChildren<QWidget*>(QStringLiteral("detailToolbar"))) {
            if (bar->isVisible())
                return bar->mapTo(self.data(), QPoint(0, bar->height())).y();
        }
        return 0;
    });
    // Placed again once the pending layout has settled the toolbar.
    QTimer::singleShot(0, overlay, &SheetOverlay::relayout);
    syncBlocking();
}

void RootView::syncBlocking()
{
    // While a sheet is up the page beneath neither takes focus nor keys.
    if (m_stack)
        m_stack->setEnabled(m_sheets.isEmpty() && !m_welcomeWaiting);
    m_toast->raise();
}

void RootView::closeSheet(ShellSheet kind)
{
    if (QDialog* dialog = m_sheets.value(kind))
        dialog->reject();
}

void RootView::syncSheets()
{
    StationManager* m = &m_manager;
    AppModel* app = &m_manager.app();
    const QPointer<FeedbackCenter> feedback = &FeedbackCenter::shared();
    struct Flag
    {
        ShellSheet kind;
        bool on;
        std::function<void()> reset;
    };
    const Flag flags[] = {
        {ShellSheet::addStation, m->showAddStation(), [m] { m->setShowAddStation(false); }},
        {ShellSheet::networkSearch, app->showNetworkSearch(), [app] { app->setShowNetworkSearch(false); }},
        {ShellSheet::planned, app->showPlanned(), [app] { app->setShowPlanned(false); }},
        {ShellSheet::sessionSync, app->showSync(), [app] { app->setShowSync(false); }},
        {ShellSheet::newOffline, m->showNewOffline(), [m] { m->setShowNewOffline(false); }},
        {ShellSheet::feedback, feedback->showSend(),
         [feedback] {
             if (feedback)
                 feedback->setShowSend(false);
         }},
        {ShellSheet::myFeedback, feedback->showMine(),
         [feedback] {
             if (feedback)
                 feedback->setShowMine(false);
         }},
    };
    for (const Flag& flag : flags) {
        if (flag.on)
            openSheet(flag.kind, flag.reset);
        else
            closeSheet(flag.kind);
    }
    // A new request replaces an open sheet; none closes it.
    const std::optional<OfflineSyncRequest> request = app->syncRequest();
    if (!request || request->id != m_syncRequestId)
        closeSheet(ShellSheet::offlineSync);
    if (request && !m_sheets.value(ShellSheet::offlineSync)) {
        m_syncRequestId = request->id;
        const QUuid id = request->id;
        openSheet(ShellSheet::offlineSync, [app, id] {
            if (const std::optional<OfflineSyncRequest> now = app->syncRequest(); now && now->id == id)
                app->setSyncRequest(std::nullopt);
        });
    }
}

void RootView::openFeedback()
{
    FeedbackCenter::shared().openSend();
    syncSheets(); // also when the flag was already on
}

void RootView::openMyFeedback()
{
    FeedbackCenter::shared().openMine();
    syncSheets();
}

void RootView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_toast->raise();
}
