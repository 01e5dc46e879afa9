#pragma once

#include "links/sennheiser/l6000/ChargerRecords.h"

#include <QDateTime>
#include <QString>
#include <optional>

class ChargerManager;

/// What the temperature strip shows of one L 6000 charger: its hottest
/// battery against the charger limit, or why nothing can be read. Built
/// afresh at every redraw in the current language.
namespace ChargerTemperature {

/// The limit the strip gives its chargers (°C): batteries above it charge only to 70 %.
inline constexpr double kWarnAt = 45;

struct Shown
{
    /// Why no temperatures are shown (family offline, charger not answering).
    std::optional<QString> note;
    QString value;
    /// The hottest battery's temperature; nothing with a note.
    std::optional<double> celsius;
    /// Coloured by heat; false: the secondary colour.
    bool heatColoured = false;
    QString tip;
    /// The tip is a warning bubble.
    bool alert = false;
    /// Drawn at 0.55 opacity.
    bool dimmed = false;
};

/// The largest temperature among the bays holding a battery; nothing when none reports one.
[[nodiscard]] std::optional<double> hottest(const ChargerInfo& info);
/// Why no temperatures are shown at `now`, or nothing.
[[nodiscard]] std::optional<QString> unavailableNote(const ChargerInfo& info, const QDateTime& now);
/// "Slot 1-2: 31.5 °C", ": –" without a value, ": empty" without a battery.
[[nodiscard]] QString slotLine(const ChargerSlot& slot);
[[nodiscard]] Shown shown(const ChargerManager& manager, const ChargerInfo& info, double warnAt,
                          const QDateTime& now);

} // namespace ChargerTemperature
