#pragma once

#include "zadezavu/maintenance/BaseStationResetter.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <functional>
#include <memory>

class StationRead;
struct WriteTab;

/// A maintenance view's window: window-modal over the main window, with a
/// title and no close control; Esc and the window manager's close do
/// nothing, only the view's own close action ends it.
class MaintenanceWindow final : public QDialog
{
    Q_OBJECT
public:
    explicit MaintenanceWindow(QWidget* parent);
    /// Ends the window (the view's onClose); a second call does nothing.
    void closeFromView();
    /// What Esc does instead of closing: the view's Cancel, when it has one.
    void setEscape(std::function<void()> escape) { m_escape = std::move(escape); }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_closing = false;
    std::function<void()> m_escape;
};

/// Shows the base-station maintenance views (reset, new-station choice, …)
/// each in a window of its own over the application's main window.
///
///     AppSheetPresenter::showReset(tab, {});
namespace AppSheetPresenter {

using Close = std::function<void()>;
/// Builds the view; it closes its window only through the action it is given.
using Builder = std::function<QWidget*(MaintenanceWindow& window, Close close)>;

/// Nothing when there is no visible main window to hang it from.
MaintenanceWindow* present(const WriteTab& tab, const Builder& build);
/// The windows presented and not yet closed, oldest first.
[[nodiscard]] QList<MaintenanceWindow*> openSheets();

void showReset(const WriteTab& tab, const BaseStationResetOptions& preset);
void showNewStation(const WriteTab& tab);
void showBackups(const WriteTab& tab);
void showFactoryInfo(const WriteTab& tab);

} // namespace AppSheetPresenter
