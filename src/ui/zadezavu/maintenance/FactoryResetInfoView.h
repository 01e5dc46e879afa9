#pragma once

#include "ui/zadezavu/maintenance/MaintenanceHeader.h"
#include "zadezavu/store/WriteTab.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class StationRead;

/// How to reset a base station to its factory settings (only the station
/// itself can), a backup first, the WebUI, and afterwards finding the station
/// again: the password is forgotten, the network searched for its serial,
/// the tab disconnected with the found address (or the old one) waiting in
/// its connect form, and the window closes 1.5 s later.
class FactoryResetInfoView : public QWidget
{
    Q_OBJECT
public:
    FactoryResetInfoView(WriteTab tab, std::function<void()> onClose, QWidget* parent = nullptr);

    [[nodiscard]] std::optional<QString> status() const
    {
        return m_status ? std::optional<QString>(m_status()) : std::nullopt;
    }
    [[nodiscard]] bool searching() const { return m_searching; }
    void saveBackup();
    void findAgain();

private:
    void refresh();
    /// The status line, in the language of the moment.
    void setStatus(MaintenanceWords::Words status);
    [[nodiscard]] QString serial() const;

    WriteTab m_tab;
    std::function<void()> m_onClose;
    MaintenanceWords::Words m_status;
    bool m_searching = false;
    QLabel* m_subtitle = nullptr;
    QLabel* m_statusLine = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_web = nullptr;
    QPushButton* m_find = nullptr;
    QWidget* m_spinner = nullptr;
};
