#pragma once

#include "ui/main/window/StationView.h"
#include "ui/shell/ShellSlots.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <memory>

class QVBoxLayout;
class StationManager;
class ToastOverlay;

/// The main window's content: the session-sync banner, a separator and the
/// station view of the active tab ("Connecting…" while there is none yet),
/// the toast overlay over it all, and the application-wide sheets, each
/// opened by its flag and resetting it when it closes (the feedback sheets
/// by the feedback centre's flags, which it resets when it goes). The whole stack is
/// rebuilt when the language, the tooltips or the technical pages change;
/// open sheets stay. GUI thread.
class RootView : public QWidget
{
    Q_OBJECT
public:
    explicit RootView(StationManager& manager, QWidget* parent = nullptr);
    ~RootView() override;

    /// Runs the start-up restore and, on a first launch, opens the welcome
    /// once the window has been painted; the feedback statuses are asked
    /// once in the background.
    void start();
    [[nodiscard]] StationView* stationView() const { return m_stationView; }
    /// The open sheet of a kind, nothing when it is closed.
    [[nodiscard]] QDialog* sheet(ShellSheet kind) const { return m_sheets.value(kind); }
    /// The placeholder sheet's title for a sheet not built yet.
    [[nodiscard]] static QString sheetTitle(ShellSheet kind);
    /// Opens the feedback sheet with a fresh picture of the window and the
    /// page (the sidebar's feedback row, the Help menu).
    void openFeedback();
    /// Opens the my-feedback sheet and asks the statuses again (the Help menu).
    void openMyFeedback();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuildStack();
    void syncPage();
    void syncSheets();
    void openSheet(ShellSheet kind, std::function<void()> onClosed);
    void closeSheet(ShellSheet kind);
    void openWelcome();
    void syncBlocking();

    StationManager& m_manager;
    QVBoxLayout* m_layout = nullptr;
    QPointer<QWidget> m_stack;
    QVBoxLayout* m_stackLayout = nullptr;
    QPointer<QWidget> m_pageArea;
    QPointer<StationView> m_stationView;
    ToastOverlay* m_toast = nullptr;
    QString m_rebuildKey;
    QHash<ShellSheet, QPointer<QDialog>> m_sheets;
    QUuid m_syncRequestId;
    bool m_started = false;
    bool m_welcomeWaiting = false;
};
