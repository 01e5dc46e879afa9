#pragma once

#include "records/zadezavu/MobileDevice.h"

#include <QList>
#include <QSet>
#include <QString>
#include <optional>

class StationRead;

/// The texts and small rules of what the mobile devices page does with its
/// rows: the header bar, the remove button and its question, the removal
/// sheet, the firmware badge and the bulk edit sheet's device list. Read in
/// the current language on every call; tips come unfiltered (the widgets
/// drop them while tooltips are off).
namespace DeviceActionTexts {

// ---- header bar ----
/// "3 devices waiting to be paired – click to open the pairing bar", or the
/// pairing-mode text when none is waiting.
[[nodiscard]] QString addDeviceTip(qsizetype waiting);
[[nodiscard]] QString addMenuTip();
/// With a selection: "Unpairs the 2 selected devices, asks for confirmation
/// first (Backspace)"; without one, how to select. keyText: the native text
/// of the delete key; multiKeys: the native texts of the selecting clicks.
[[nodiscard]] QString removeSelectedTip(qsizetype selected, const QString& keyText, const QString& toggleKey,
                                        const QString& rangeKey);
[[nodiscard]] QString clearSelectionTip(const QString& keyText);

// ---- the remove button of a row ----
[[nodiscard]] QString removeButtonTip(const QString& name);
[[nodiscard]] QString removeQuestionTitle(const QString& name);
/// The Remove button's tip: in progress, read-only with its reason, or the
/// warning (one device or the listed ones).
[[nodiscard]] QString removeConfirmTip(bool working, const std::optional<QString>& readOnly, bool several);
/// Whether a removal message says the device's audio would stop.
[[nodiscard]] bool audioStops(const QString& removalMessage);

// ---- the removal sheet ----
/// "Remove device pairing?" for one, "Remove pairing of 3 devices?" otherwise.
[[nodiscard]] QString removeSheetTitle(qsizetype count);
/// "audio stops: output 1,3, IEM input 2, on air"; nothing when nothing stops.
[[nodiscard]] std::optional<QString> audioStopWarning(const StationRead& store, const MobileDevice& device);
/// "SEK · SN 1234" (the serial empty when the record has none).
[[nodiscard]] QString typeAndSerial(const MobileDevice& device);

// ---- firmware badge ----
/// "swUpdateProgress" when it lies between 1 and 99: the update is running.
[[nodiscard]] std::optional<qint64> firmwareProgress(const MobileDevice& device);
[[nodiscard]] QString firmwareBadgeTip(std::optional<qint64> progress, const QString& warning);

// ---- bulk edit sheet ----
/// "3 devices selected" (no singular form).
[[nodiscard]] QString bulkCountText(qsizetype count);
/// The ids of every device, of the SEKs or of the SKMs ("" picks all; a
/// device without a type text is "?").
[[nodiscard]] QSet<qint64> quickPick(const QList<MobileDevice>& devices, const QString& type);
/// The picked ids of listed devices, in the station's order.
[[nodiscard]] QList<qint64> editorIds(const QList<MobileDevice>& devices, const QSet<qint64>& picked);

} // namespace DeviceActionTexts
