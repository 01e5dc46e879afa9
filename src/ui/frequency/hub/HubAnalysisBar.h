#pragma once

#include <QWidget>

class HubSpectrumModel;
class HubStepper;
class QCheckBox;
class QLabel;
class QPushButton;

/// The spectrum page's threshold and analysis line: the switch of the
/// threshold layer, the threshold stepper (−120…−20 dBm, stored with the
/// coordinator settings), the noise estimate with its suggested threshold,
/// and the counts of own signals, exclusions and silent carriers.
class HubAnalysisBar : public QWidget
{
    Q_OBJECT
public:
    explicit HubAnalysisBar(HubSpectrumModel& model, QWidget* parent = nullptr);

    [[nodiscard]] QCheckBox* exclusionsSwitch() const { return m_show; }
    [[nodiscard]] HubStepper* threshold() const { return m_threshold; }
    [[nodiscard]] QLabel* noiseLabel() const { return m_noise; }
    [[nodiscard]] QPushButton* suggestButton() const { return m_suggest; }
    [[nodiscard]] QLabel* noScanLabel() const { return m_noScan; }
    [[nodiscard]] QLabel* ownLabel() const { return m_own; }
    [[nodiscard]] QLabel* exclusionsLabel() const { return m_exclusions; }
    [[nodiscard]] QLabel* missingLabel() const { return m_missing; }

private:
    void sync();

    HubSpectrumModel& m_model;
    QCheckBox* m_show;
    HubStepper* m_threshold;
    QLabel* m_noise;
    QPushButton* m_suggest;
    QLabel* m_noScan;
    QLabel* m_own;
    QLabel* m_exclusions;
    QLabel* m_missing;
};
