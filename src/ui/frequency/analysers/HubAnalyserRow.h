#pragma once

#include <QString>

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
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
