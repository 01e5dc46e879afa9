#pragma once

#include <QList>
#include <QString>
#include <utility>

class StationRead;
class StationState;
class StationUsage;

/// The texts of the toolbar status pill, its details popover and the
/// connection footer of the sidebar, built from the store at the moment they
/// are shown (in the current language). GUI thread.
namespace StatusPillText {

/// The pill's hover text: the status line and the ending of its kind.
[[nodiscard]] QString statusTip(const StationRead& store, const StationState& connection,
                                const StationUsage& usage);
/// "– " + the read-only reason, when the pill shows one after its status
/// line (kind 1 without another user in control); empty otherwise.
[[nodiscard]] QString reasonSuffix(const StationRead& store, const StationState& connection,
                                   const StationUsage& usage);
[[nodiscard]] QString lockTip(bool locked);
[[nodiscard]] QString lockToggleTip(bool locked);
[[nodiscard]] QString lockToggleLabel();
/// The value of the "Control" row: "you", "free" or the other user and the age.
[[nodiscard]] QString controlText(const StationUsage& usage);
/// The rows of the details table (label, value), "–" for what is missing.
[[nodiscard]] QList<std::pair<QString, QString>>
detailRows(const StationRead& store, const StationState& connection, const StationUsage& usage);

[[nodiscard]] QString releaseControlLabel();
[[nodiscard]] QString releaseControlTip();
[[nodiscard]] QString refreshAllLabel();
[[nodiscard]] QString refreshAllTip();
[[nodiscard]] QString saveDiagnosticsLabel();
[[nodiscard]] QString saveDiagnosticsTip();
[[nodiscard]] QString footerSaveDiagnosticsTip();
[[nodiscard]] QString diagnosticsSavedText();
[[nodiscard]] QString disconnectLabel();
[[nodiscard]] QString disconnectTip(const QString& host);
[[nodiscard]] QString offlineTitle();
[[nodiscard]] QString offlineNote();

} // namespace StatusPillText
