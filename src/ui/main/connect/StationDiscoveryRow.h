#pragma once

#include "zadezavu/stations/StationDiscoveryListModel.h"

#include <QWidget>
#include <functional>

/// One found base station in the search list: icon, name and details, the
/// saved-password key, and pills for "already open", "added" or how it was
/// found. A click runs the action.
class StationDiscoveryRow : public QWidget
{
    Q_OBJECT
public:
    StationDiscoveryRow(const StationDiscoveryListModel::Row& row, std::function<void()> action,
                        QWidget* parent = nullptr);
    [[nodiscard]] const StationDiscoveryListModel::Row& row() const { return m_row; }
    /// The texts of the pills shown, left to right.
    [[nodiscard]] QStringList pillTexts() const;
    void click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void applyOpacity();

    StationDiscoveryListModel::Row m_row;
    std::function<void()> m_action;
    bool m_hover = false;
    QStringList m_pills;
};
