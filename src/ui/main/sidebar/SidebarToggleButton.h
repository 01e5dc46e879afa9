#pragma once

#include <QToolButton>

class StationManager;

/// The toolbar button that hides or shows the main window's sidebar
/// (StationManager::toggleSidebar); its hover text names Ctrl+Meta+S, the
/// menu's shortcut for the same toggle. GUI thread.
class SidebarToggleButton : public QToolButton
{
    Q_OBJECT
public:
    /// manager: not owned; must outlive the button.
    explicit SidebarToggleButton(StationManager& manager, QWidget* parent = nullptr);

    /// The hover text for the sidebar's current visibility.
    [[nodiscard]] static QString tipText(const StationManager& manager);

private:
    void refresh();

    StationManager& m_manager;
};
