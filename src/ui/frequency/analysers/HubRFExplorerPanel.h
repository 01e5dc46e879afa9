#pragma once

#include "ui/frequency/analysers/HubAnalyserRow.h"

#include <QWidget>
#include <array>
#include <memory>

class HubRFExplorer;
class HubSpectrumModel;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

/// The RF Explorer row of the spectrum page's scan block: "Connect via USB"
/// and the last problem while not connected; the model, the step picker,
/// Scan or Stop with the progress and sweep count, Reset peak, a one-click
/// "Save to library" and Disconnect while connected. Reads the analyser
/// through HubRFExplorer; sweeps the page's range. GUI thread.
class HubRFExplorerPanel : public QWidget
{
    Q_OBJECT
public:
    HubRFExplorerPanel(HubSpectrumModel& model, std::unique_ptr<HubRFExplorer> rfe,
                       QWidget* parent = nullptr);
    ~HubRFExplorerPanel() override;

    /// The steps the picker offers, in kHz.
    static constexpr std::array<int, 4> kSteps{25, 50, 100, 200};

    [[nodiscard]] HubRFExplorer& analyser() const { return *m_rfe; }
    [[nodiscard]] QPushButton* connectButton() const { return m_idle.connect; }
    [[nodiscard]] QLabel* messageLabel() const { return m_idle.message; }
    [[nodiscard]] QLabel* modelLabel() const { return m_model; }
    [[nodiscard]] QComboBox* stepPicker() const { return m_step; }
    [[nodiscard]] QPushButton* scanButton() const { return m_sweep.scan; }
    [[nodiscard]] QPushButton* stopButton() const { return m_sweep.stop; }
    [[nodiscard]] QProgressBar* progressBar() const { return m_sweep.progress; }
    [[nodiscard]] QLabel* sweepsLabel() const { return m_sweep.sweeps; }
    [[nodiscard]] QPushButton* resetPeakButton() const { return m_sweep.resetPeak; }
    [[nodiscard]] QPushButton* saveLibraryButton() const { return m_sweep.saveLibrary; }
    [[nodiscard]] QPushButton* disconnectButton() const { return m_disconnect; }

    void sync();

private:
    HubSpectrumModel& m_hub;
    std::unique_ptr<HubRFExplorer> m_rfe;
    HubAnalyserRow::IdleRow m_idle;
    QWidget* m_connected = nullptr;
    QLabel* m_model = nullptr;
    QComboBox* m_step = nullptr;
    HubAnalyserRow::SweepControls m_sweep;
    QPushButton* m_disconnect = nullptr;
};
