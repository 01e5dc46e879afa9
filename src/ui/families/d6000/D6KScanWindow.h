#pragma once

#include "coordination/screen/CoordinationTypes.h"
#include "links/sennheiser/d6000/D6KScanResult.h"

#include <QDialog>
#include <optional>

class CoordSpectrumPanel;
class QLabel;
class QProgressBar;
class QPushButton;
class AppModel;
class StationTabs;

/// The Digital 6000 scan window: follows the receiver scan the shared
/// manager runs (progress, Stop) and shows the next result that finishes
/// while it is open, with the Digital 6000 carriers on the coordination
/// chart; the result can be saved as CSV or taken to the frequency-scan
/// page's coordination. A result that existed when the window opened is
/// never shown. Shown as a window-modal sheet; closing does not stop a scan.
class D6KScanWindow : public QDialog
{
    Q_OBJECT
public:
    /// Over the open tabs (the active one's connection) and the application model (where the window goes).
    D6KScanWindow(StationTabs& tabs, AppModel& app, QWidget* parent = nullptr);
    /// A window over `host`, deleted when closed. It lies over the window
    /// and outlives the page a switch of the language makes anew: it is made
    /// again in the new words, showing what it showed and still waiting for
    /// what it waited for.
    static D6KScanWindow* present(StationTabs& tabs, AppModel& app, QWidget* host);

    /// The newest result when the window opened.
    [[nodiscard]] const std::optional<QString>& startedWith() const { return m_startedWith; }
    /// The result shown, if it is still held.
    [[nodiscard]] std::optional<D6KScanResult> shownResult() const;
    /// One mark per Digital 6000 channel with a carrier ("CH n" without a name).
    [[nodiscard]] static QList<CoordCarrierMark> carrierMarks();
    /// The running scan's range, else the result's, else 470–698 MHz.
    [[nodiscard]] KHzRange fullRange() const;
    /// "D6000_scan_<receiver, blanks as _>.csv", cleaned for a file name.
    [[nodiscard]] static QString proposedFileName(const D6KScanResult& result);
    /// The CSV of a result: "Frequency/MHz,Level/dBm" and one line a point.
    [[nodiscard]] static QString csv(const D6KScanResult& result);

    /// Asks where (the save panel over the window) and writes the result
    /// whole (or not at all) as the panel closes; a failed write is toasted.
    void saveCSV();
    /// "Open in Coordination →": the frequency-scan page opens its coordination.
    void openInCoordination();
    /// The active station is live and connected.
    [[nodiscard]] bool offersCoordination() const;

private:
    void sync();

    StationTabs& m_tabs;
    AppModel& m_app;
    std::optional<QString> m_startedWith;
    std::optional<QString> m_resultId;
    QPushButton* m_stop = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr;
    CoordSpectrumPanel* m_panel = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_close = nullptr;
};
