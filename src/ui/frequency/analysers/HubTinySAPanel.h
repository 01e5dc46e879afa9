#pragma once

#include "ui/frequency/analysers/HubAnalyserRow.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>
#include <memory>

class HubSpectrumModel;
class HubTinySA;
class QCheckBox;
class QComboBox;
class QProgressBar;
class QPushButton;
class QToolButton;

/// The tinySA row of the spectrum page's scan block: "Connect via USB" and
/// the last problem while not connected; the model, the step and RBW
/// pickers, Average, LNA (Ultra only), Scan or Stop with the progress and
/// sweep count, Reset peak, "Save to library…" (a popover asking a name and
/// a note), "Save .csv" and Disconnect while connected; the log popover
/// always. Reads the analyser through HubTinySA; sweeps the page's range.
/// GUI thread.
class HubTinySAPanel : public QWidget
{
    Q_OBJECT
public:
    HubTinySAPanel(HubSpectrumModel& model, std::unique_ptr<HubTinySA> tiny, QWidget* parent = nullptr);
    ~HubTinySAPanel() override;

    [[nodiscard]] HubTinySA& analyser() const { return *m_tiny; }

    /// "<UTC date>_tinySA_scan.csv".
    [[nodiscard]] static QString suggestedCSVName();
    /// Asks for a file (the save panel over the window) and writes the sweep
    /// there as CSV as the panel closes (UTF-8, replaced in one step); a
    /// failed write toasts why.
    void saveCSV();
    /// Opens the save popover with a fresh name and an empty note.
    void openSavePopover();
    void toggleLog();

    [[nodiscard]] QPushButton* connectButton() const { return m_idle.connect; }
    [[nodiscard]] QLabel* messageLabel() const { return m_idle.message; }
    [[nodiscard]] QLabel* modelLabel() const { return m_model; }
    [[nodiscard]] QComboBox* stepPicker() const { return m_step; }
    [[nodiscard]] QComboBox* rbwPicker() const { return m_rbw; }
    [[nodiscard]] QCheckBox* averageBox() const { return m_average; }
    [[nodiscard]] QCheckBox* lnaBox() const { return m_lna; }
    [[nodiscard]] QPushButton* scanButton() const { return m_sweep.scan; }
    [[nodiscard]] QPushButton* stopButton() const { return m_sweep.stop; }
    [[nodiscard]] QProgressBar* progressBar() const { return m_sweep.progress; }
    [[nodiscard]] QLabel* sweepsLabel() const { return m_sweep.sweeps; }
    [[nodiscard]] QPushButton* resetPeakButton() const { return m_sweep.resetPeak; }
    [[nodiscard]] QPushButton* saveLibraryButton() const { return m_sweep.saveLibrary; }
    [[nodiscard]] QPushButton* saveCSVButton() const { return m_saveCSV; }
    [[nodiscard]] QPushButton* disconnectButton() const { return m_disconnect; }
    [[nodiscard]] QToolButton* logButton() const { return m_logButton; }
    /// The open popovers, nothing while closed.
    [[nodiscard]] QFrame* savePopover() const { return m_savePopover; }
    [[nodiscard]] QLineEdit* saveNameField() const { return m_saveName; }
    [[nodiscard]] QLineEdit* saveNoteField() const { return m_saveNote; }
    [[nodiscard]] QFrame* logPopover() const { return m_logPopover; }
    [[nodiscard]] QLabel* logText() const { return m_logText; }

    void sync();

private:
    void saveFromPopover();
    void syncLog();

    HubSpectrumModel& m_hub;
    std::unique_ptr<HubTinySA> m_tiny;
    HubAnalyserRow::IdleRow m_idle;
    QWidget* m_connected = nullptr;
    QLabel* m_model = nullptr;
    QComboBox* m_step = nullptr;
    QComboBox* m_rbw = nullptr;
    QCheckBox* m_average = nullptr;
    QCheckBox* m_lna = nullptr;
    HubAnalyserRow::SweepControls m_sweep;
    QPushButton* m_saveCSV = nullptr;
    QPushButton* m_disconnect = nullptr;
    QToolButton* m_logButton = nullptr;
    QPointer<QFrame> m_savePopover;
    QPointer<QLineEdit> m_saveName;
    QPointer<QLineEdit> m_saveNote;
    QPointer<QFrame> m_logPopover;
    QPointer<QLabel> m_logText;
};
