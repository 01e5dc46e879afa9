#pragma once

#include <QWidget>
#include <memory>

class DetailColumn;
class QSplitter;
class Sidebar;
class StationManager;
class StationRead;
class ZadezavuStore;

/// The main window's content for the active station tab: the sidebar and
/// the detail column side by side. Built anew whenever another tab becomes
/// active, so nothing of an old tab's view carries over. It saves the tab
/// list when its station connects and leaves a family page whose family is
/// switched off. GUI thread.
class StationView : public QWidget
{
    Q_OBJECT
public:
    StationView(StationManager& manager, std::shared_ptr<ZadezavuStore> store, QWidget* parent = nullptr);

    [[nodiscard]] std::shared_ptr<ZadezavuStore> store() const { return m_store; }
    [[nodiscard]] Sidebar* sidebar() const { return m_sidebar; }
    [[nodiscard]] DetailColumn* detail() const { return m_detail; }

Q_SIGNALS:
    void feedbackRequested();

private:
    void applySidebarVisibility();

    StationManager& m_manager;
    std::shared_ptr<ZadezavuStore> m_store;
    QSplitter* m_splitter = nullptr;
    Sidebar* m_sidebar = nullptr;
    DetailColumn* m_detail = nullptr;
};
