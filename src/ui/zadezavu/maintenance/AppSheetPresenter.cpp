/*
 * Opens a maintenance view in a modal window of its own and controls how that window may end. The
 * four show functions each pass a builder to present(), which creates the window, lets the builder
 * fill it and records it in the list that openSheets() reads. A view ends its window through the
 * close action it was given, which leads to closeFromView(). That sets m_closing, the flag that
 * lets closeEvent() and reject() through to QDialog; until then both hold the window open.
 */
#include "ui/zadezavu/maintenance/AppSheetPresenter.h"

#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/maintenance/BackupBrowserView.h"
#include "ui/zadezavu/maintenance/BaseStationResetView.h"
#include "ui/zadezavu/maintenance/FactoryResetInfoView.h"
#include "ui/zadezavu/maintenance/NewStationChoiceView.h"
#include "zadezavu/store/WriteTab.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QVBoxLayout>

namespace {

QList<QPointer<MaintenanceWindow>>& sheets()
{
    // Weak pointers, so a window destroyed along with its parent turns null here instead of
    // dangling.
    static QList<QPointer<MaintenanceWindow>> list;
    return list;
}

/// The main window, else the first visible ordinary window that is no dialog.
QWidget* parentWindow()
{
    if (auto* active = qobject_cast<QMainWindow*>(QApplication::activeWindow()))
        return active;
    QWidget* fallback = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Dialogs are passed over, so a new sheet does not hang from one already open. A visible
        // main window wins at once, even after a fallback was found.
        if (!widget->isVisible() || !widget->isWindow() || qobject_cast<QDialog*>(widget) ||
            widget->windowType() == Qt::Popup || widget->windowType() == Qt::ToolTip)
            continue;
        if (qobject_cast<QMainWindow*>(widget))
            return widget;
        if (!fallback)
            fallback = widget;
    }
    return fallback;
}

} // namespace

MaintenanceWindow::MaintenanceWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);
}

void MaintenanceWindow::closeFromView()
{
    if (std::exchange(m_closing, true))
        return;
    // Taken off the list before close(), so openSheets() no longer reports a window that is on its
    // way out. Entries already null are swept out in the same pass.
    sheets().removeIf([this](const QPointer<MaintenanceWindow>& w) { return !w || w == this; });
    close();
}

void MaintenanceWindow::reject()
{
    // QDialog::closeEvent() calls reject() on a visible dialog, so this branch lets
    // closeFromView() finish. Without it the escape action would run and the window would stay.
    if (m_closing) {
        QDialog::reject();
        return;
    }
    if (m_escape)
        m_escape();
}

void MaintenanceWindow::closeEvent(QCloseEvent* event)
{
    if (!m_closing) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

MaintenanceWindow* AppSheetPresenter::present(const WriteTab& tab, const Builder& build)
{
    QWidget* parent = parentWindow();
    // Without a parent or a usable tab the builder is not run, and the show functions simply open
    // nothing.
    if (!parent || !tab)
        return nullptr;
    auto* window = new MaintenanceWindow(parent);
    UIScaleController::shared().addRoot(window, true);
    // The view may call its close action after the window is gone; the weak pointer makes that
    // call do nothing.
    const QPointer<MaintenanceWindow> ref(window);
    QWidget* view = build(*window, [ref] {
        if (ref)
            ref->closeFromView();
    });
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    window->adjustSize();
    sheets().append(window);
    window->show();
    return window;
}

QList<MaintenanceWindow*> AppSheetPresenter::openSheets()
{
    QList<MaintenanceWindow*> out;
    for (const QPointer<MaintenanceWindow>& window : std::as_const(sheets()))
        if (window)
            out << window;
    return out;
}

void AppSheetPresenter::showReset(const WriteTab& tab, const BaseStationResetOptions& preset)
{
    present(tab, [&](MaintenanceWindow& window, Close close) -> QWidget* {
        BaseStationResetView::Setup setup;
        setup.options = preset;
        auto* view = new BaseStationResetView(tab, std::move(close), setup, &window);
        // Esc goes through cancel(), which refuses while a reset runs or has finished.
        window.setEscape([view] { view->cancel(); });
        return view;
    });
}

void AppSheetPresenter::showNewStation(const WriteTab& tab)
{
    present(tab, [&](MaintenanceWindow& window, Close close) -> QWidget* {
        return new NewStationChoiceView(tab, std::move(close), window, &window);
    });
}

void AppSheetPresenter::showBackups(const WriteTab& tab)
{
    present(tab, [&](MaintenanceWindow& window, Close close) -> QWidget* {
        // Copied here before the next line moves it into the view; the other way round Esc would
        // get an emptied function.
        window.setEscape(close);
        return new BackupBrowserView(tab, std::move(close), &window);
    });
}

void AppSheetPresenter::showFactoryInfo(const WriteTab& tab)
{
    present(tab, [&](MaintenanceWindow& window, Close close) -> QWidget* {
        window.setEscape(close);
        return new FactoryResetInfoView(tab, std::move(close), &window);
    });
}
