#pragma once

#include "devices/LevelHistoryPanelModel.h"

#include <QWidget>

class LevelHistoryView;
class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class StationRead;

/// The level history tab of a station: its paired devices as checkboxes
/// with their colour and recorded kinds on the left, the chart of the
/// ticked devices' tracks on the right, a notice while recording is off.
/// The selection is remembered while the application runs; a request from
/// another page replaces it when the panel shows. GUI thread.
class LevelHistoryPanel : public QWidget
{
    Q_OBJECT
public:
    explicit LevelHistoryPanel(StationRead& store, QWidget* parent = nullptr);

    [[nodiscard]] const LevelHistoryPanelModel& model() const { return m_model; }
    [[nodiscard]] LevelHistoryView* chart() const { return m_chart; }
    [[nodiscard]] QCheckBox* rowOf(qint64 mtUid) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void rebuildChart();
    void applyRequest();

    StationRead& m_store;
    LevelHistoryPanelModel m_model;
    QVBoxLayout* m_rows = nullptr;
    QVBoxLayout* m_chartColumn = nullptr;
    QWidget* m_notice = nullptr;
    QPushButton* m_all = nullptr;
    LevelHistoryView* m_chart = nullptr;
};
