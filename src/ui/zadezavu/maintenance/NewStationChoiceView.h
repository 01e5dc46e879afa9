#pragma once

#include "zadezavu/store/WriteTab.h"

#include <QWidget>
#include <functional>
#include <memory>

class MaintenanceWindow;
class QButtonGroup;
class QLabel;
class QPushButton;
class QStackedWidget;
class QWidget;
class StationRead;

/// What to do with the settings already on a base station seen for the
/// first time: keep them, start clean (the reset page with device settings)
/// or load a setup file (the setup-loading sheet, whose end closes this
/// window too). With editing locked, Continue only closes.
class NewStationChoiceView : public QWidget
{
    Q_OBJECT
public:
    NewStationChoiceView(WriteTab tab, std::function<void()> onClose, MaintenanceWindow& window,
                         QWidget* parent = nullptr);

    [[nodiscard]] int choice() const;
    void setChoice(int choice);
    /// The Continue action.
    void proceed();

private:
    void refresh();
    void showReset(bool shown);

    WriteTab m_tab;
    std::function<void()> m_onClose;
    MaintenanceWindow& m_window;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_chooser = nullptr;
    QButtonGroup* m_choices = nullptr;
    QLabel* m_lock = nullptr;
    QPushButton* m_continue = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_host = nullptr;
    QLabel* m_devices = nullptr;
    QLabel* m_links = nullptr;
    QLabel* m_channels = nullptr;
};
