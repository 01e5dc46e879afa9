#pragma once

#include "coordination/hub/HubSpectrumModel.h"

#include <QList>
#include <QPushButton>
#include <QString>
#include <optional>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QWidget;
struct ScanResult;

/// What the tinySA and RF Explorer rows of the spectrum page share.
namespace HubAnalyserRow {

/// The connector symbol and the analyser's name in semibold, at the row's start.
void addHead(QHBoxLayout* row, QWidget* parent, const QString& name);
/// The row shown while no analyser is connected: Connect (named
/// `connectName`, with the connector symbol) and the message beside it.
struct IdleRow
{
    QWidget* widget = nullptr;
    QHBoxLayout* layout = nullptr;
    QPushButton* connect = nullptr;
    QLabel* message = nullptr;
};
[[nodiscard]] IdleRow idleRow(QWidget* parent, const QString& connectName);
/// The idle row while not connected, `connected` while connected; Connect's
/// text and tip, and the last problem when there is one.
void syncConnection(const IdleRow& idle, QWidget* connected, bool isConnected,
                    const std::optional<QString>& message, const QString& connectTip);
/// The row shown while an analyser is connected, as far as both have it:
/// the model in caption size and the step picker (named `stepName`).
struct ConnectedRow
{
    QWidget* widget = nullptr;
    QHBoxLayout* layout = nullptr;
    QLabel* model = nullptr;
    QComboBox* step = nullptr;
};
[[nodiscard]] ConnectedRow connectedRow(QWidget* parent, const QString& stepName);
/// What runs a sweep, in this order on the connected row: Stop, the
/// progress, the sweep count, Scan, Reset peak and Save to library, named
/// `prefix` + "Stop", "Scan", "ResetPeak" and "SaveLibrary".
struct SweepControls
{
    QPushButton* stop = nullptr;
    QProgressBar* progress = nullptr;
    QLabel* sweeps = nullptr;
    QPushButton* scan = nullptr;
    QPushButton* resetPeak = nullptr;
    QPushButton* saveLibrary = nullptr;
};
[[nodiscard]] SweepControls addSweepControls(QHBoxLayout* row, QWidget* parent, const QString& prefix);
/// Stop, Scan over the page's range and Reset peak ask the analyser.
template<class Analyser>
void connectSweep(const SweepControls& controls, QObject* context, const HubSpectrumModel& hub,
                  Analyser& analyser)
{
    QObject::connect(controls.stop, &QPushButton::clicked, context, [&analyser] { analyser.stop(); });
    QObject::connect(controls.scan, &QPushButton::clicked, context, [&hub, &analyser] {
        const MHzRange range = hub.range();
        analyser.start(range.lowMHz, range.highMHz);
    });
    QObject::connect(controls.resetPeak, &QPushButton::clicked, context,
                     [&analyser] { analyser.resetPeak(); });
}
/// Stop, the progress and the count while scanning, Scan otherwise; Reset
/// peak and Save to library only with levels to keep.
void syncSweep(const SweepControls& controls, bool scanning, double progress, int sweeps,
               const ScanResult& result);
/// Disconnect, named `name`.
[[nodiscard]] QPushButton* disconnectButton(QWidget* parent, const QString& name);
/// Keeps the rows' spacing at 8 pt as the scale changes.
void trackSpacing(QWidget* owner, const QList<QHBoxLayout*>& rows);
/// The last problem under the Connect button: caption size, orange, two lines at most.
[[nodiscard]] QLabel* messageLabel(QWidget* parent);
/// A caption label in the secondary colour, one line.
[[nodiscard]] QLabel* captionLabel(QWidget* parent);
/// A progress bar of a sweep, 80 pt wide.
[[nodiscard]] QProgressBar* progressBar(QWidget* parent);
/// Shows a sweep's progress from 0 to 1; anything else reads as 0.
void setProgress(QProgressBar* bar, double progress);
/// Average or peak hold has levels.
[[nodiscard]] bool hasResult(const ScanResult& result);
/// "12 sweeps".
[[nodiscard]] QString sweepsText(int sweeps);

} // namespace HubAnalyserRow
