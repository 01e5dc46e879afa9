#pragma once

#include <QWidget>
#include <memory>

class QLabel;
class QToolButton;
class StationManager;
class StationRead;

/// The thin bar above an offline station's page with a way back to the
/// online base station used last ("Back: name"). Draws nothing while there
/// is no such tab. GUI thread.
class OfflineReturnBar : public QWidget
{
    Q_OBJECT
public:
    /// manager: not owned; store: the offline station of the page.
    OfflineReturnBar(StationManager& manager, std::shared_ptr<StationRead> station,
                     QWidget* parent = nullptr);

    [[nodiscard]] QToolButton* backButton() const { return m_back; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    StationManager& m_manager;
    std::shared_ptr<StationRead> m_station;
    QToolButton* m_back = nullptr;
    QLabel* m_label = nullptr;
};
