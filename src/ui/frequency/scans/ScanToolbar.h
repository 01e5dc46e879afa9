#pragma once

#include <QWidget>

class FrequencyScanModel;
class QCheckBox;
class QComboBox;
class QPushButton;
class QToolButton;

/// The scan page's top row: the antenna segments a–d (orange while one
/// scans, a disconnected one disabled), the scan switch (turning it on asks
/// first, turning it off does not), RefLevel and SweepTime steppers, ResBW,
/// the Overload button while the scanner reports one, Reset and Save .csv.
/// Every change of a scanner setting is one PUT through the page's model.
/// On a page too narrow for one row its groups wrap to further rows.
/// GUI thread.
class ScanToolbar : public QWidget
{
    Q_OBJECT
public:
    explicit ScanToolbar(FrequencyScanModel& model, QWidget* parent = nullptr);

    [[nodiscard]] QToolButton* segment(int index) const { return m_segments[index]; }
    [[nodiscard]] QCheckBox* scanSwitch() const { return m_switch; }
    [[nodiscard]] QToolButton* refLevelDown() const { return m_refDown; }
    [[nodiscard]] QToolButton* refLevelUp() const { return m_refUp; }
    [[nodiscard]] QToolButton* sweepTimeDown() const { return m_sweepDown; }
    [[nodiscard]] QToolButton* sweepTimeUp() const { return m_sweepUp; }
    [[nodiscard]] QComboBox* rbwPicker() const { return m_rbw; }
    [[nodiscard]] QPushButton* overloadButton() const { return m_overload; }
    [[nodiscard]] QPushButton* resetButton() const { return m_reset; }
    [[nodiscard]] QPushButton* saveCSVButton() const { return m_saveCSV; }

    /// Shows the model as it is now.
    void sync();

private:
    void switchToggled(bool on);
    void restyleSegments();

    FrequencyScanModel& m_model;
    QToolButton* m_segments[4] = {};
    QCheckBox* m_switch = nullptr;
    QToolButton* m_refDown = nullptr;
    QToolButton* m_refUp = nullptr;
    QToolButton* m_sweepDown = nullptr;
    QToolButton* m_sweepUp = nullptr;
    QWidget* m_refLabel = nullptr;
    QWidget* m_sweepLabel = nullptr;
    QComboBox* m_rbw = nullptr;
    QPushButton* m_overload = nullptr;
    QPushButton* m_reset = nullptr;
    QPushButton* m_saveCSV = nullptr;
    bool m_syncing = false;
};
