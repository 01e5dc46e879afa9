#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>

class ConnectForm;
class QPushButton;
class StationDiscovery;
class StationManager;
class StationRead;
class ZadezavuStore;

/// The sheet that adds a further base station as a new tab: the connect
/// form over a store of its own (never pre-filled with the last address).
/// Once that store is connected it becomes a tab, or the tab already
/// holding the station is shown instead; Cancel disconnects and closes.
class AddStationSheet : public QDialog
{
    Q_OBJECT
public:
    /// manager: not owned.
    AddStationSheet(StationManager& manager, StationDiscovery& discovery, QWidget* parent = nullptr);
    ~AddStationSheet() override;

    [[nodiscard]] const std::shared_ptr<ZadezavuStore>& store() const { return m_store; }
    [[nodiscard]] ConnectForm* form() const { return m_form; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }

    /// Cancel and Escape: disconnects the sheet's store and closes.
    void reject() override;

private:
    QPointer<StationManager> m_manager;
    std::shared_ptr<ZadezavuStore> m_store;
    ConnectForm* m_form = nullptr;
    QPushButton* m_cancel = nullptr;
};
