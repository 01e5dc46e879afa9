#pragma once

#include "records/zadezavu/MobileDevice.h"

#include <QList>
#include <QString>
#include <optional>

class StationRead;

/// What the replace-device sheet shows before and after a replacement
/// (DeviceReplacement): the devices offered in place of the old one, their
/// labels, the plan of what moves, the confirmation and the outcome. Read
/// from the store's mirror and the shared group store at every call, in the
/// current language; nothing is sent.
namespace ReplaceDevicePlan {

struct Line
{
    QString text;
    bool warning = false;
    friend bool operator==(const Line&, const Line&) = default;
};

/// Same type as the old device and neither a MIC nor an IEM link.
[[nodiscard]] bool isSpare(const MobileDevice& candidate, const MobileDevice& old);
/// The other paired devices with a usable serial, spares first, each part
/// in the station's order.
[[nodiscard]] QList<MobileDevice> candidates(const StationRead& store, const MobileDevice& old);
/// The first spare among the candidates.
[[nodiscard]] std::optional<qint64> preselection(const StationRead& store, const MobileDevice& old);
/// "Vox · SEK · SN 123 – spare" (or " – other type", " – in use").
[[nodiscard]] QString label(const MobileDevice& candidate, const MobileDevice& old);
/// "Vox · SEK · SN 123".
[[nodiscard]] QString deviceLine(const MobileDevice& device);
/// What the replacement will move and what it cannot, in the order it does it.
[[nodiscard]] QList<Line> plan(const StationRead& store, const MobileDevice& old, const MobileDevice& fresh,
                               bool unpairOld);
/// "New device: …" and the plan as bullet lines.
[[nodiscard]] QString confirmText(const MobileDevice& fresh, const QList<Line>& plan);
[[nodiscard]] QString confirmTitle(const QString& oldName);
[[nodiscard]] QString replaceTip(const std::optional<QString>& readOnly, bool chosen);
[[nodiscard]] QString unpairTip(bool on, const QString& oldName);
/// The outcome line: on success with the new device's serial ("?" once it
/// is gone) and its name from before the run; on failure the run's own
/// text, or a general one when it left none.
[[nodiscard]] QString outcome(bool succeeded, const QString& oldName, const std::optional<QString>& newSerial,
                              const QString& newName, const QString& failureText);

} // namespace ReplaceDevicePlan
