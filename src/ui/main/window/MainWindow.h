#pragma once

#include <QMainWindow>
#include <QPointer>

class AppMenus;
class QDialog;
class RootView;
class StationManager;

/// The main window "Corvaneth Air": the root view, the menus, a minimum size
/// that follows the interface scale, and the window memory (frame under
/// "CorvanethAirMain", full screen under "window.fullScreen"), which the
/// self-check switches turn off. GUI thread.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    static inline const QString kFrameKey = QStringLiteral("CorvanethAirMain");
    static inline const QString kFullScreenKey = QStringLiteral("window.fullScreen");

    /// manager: not owned; must outlive the window.
    explicit MainWindow(StationManager& manager, QWidget* parent = nullptr);
    /// The sheets and dialogs go first, the pages after: what a sheet's end
    /// makes a family announce (a search stopped) finds every page whole, and
    /// what a page's end announces finds no sheet left in a window half gone.
    ~MainWindow() override;

    [[nodiscard]] RootView* rootView() const { return m_root; }
    [[nodiscard]] AppMenus* menus() const { return m_menus; }
    /// Whether the window memory is on: off while a self-check switch that
    /// drives the window is set (even to an empty value).
    [[nodiscard]] static bool windowMemoryEnabled();
    /// Restores the saved frame and full screen; nothing while the memory is off.
    /// A frame kept from a larger screen is fitted to the screen the window
    /// opens on.
    void restoreWindowState();
    /// `frame` (the window's outer frame) within `available` (a screen's free
    /// area): no larger than it, though never below `least`, and moved inside it.
    [[nodiscard]] static QRect fittedFrame(QRect frame, const QRect& available, const QSize& least);
    /// From now on the window's frame and full screen are no longer stored
    /// (a self-check that moved the window puts the stored ones back).
    void forgetWindowState() { m_memory = false; }
    /// Opens (or raises) the Settings window.
    void showSettings();
    /// The first show starts the root view (the stations are restored)
    /// before the window is laid out and shown.
    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void saveFrame();

    StationManager& m_manager;
    RootView* m_root = nullptr;
    AppMenus* m_menus = nullptr;
    QPointer<QWidget> m_settings;
    bool m_memory = false;
    bool m_started = false;
};
