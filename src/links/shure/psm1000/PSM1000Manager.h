#pragma once

#include <QString>
#include <optional>

class OtherSystems;

/// The PSM 1000 family's manager. So far it holds the write guard and the
/// texts every PSM 1000 write and view shares.
class PSM1000Manager
{
public:
    /// Why PSM 1000 devices may not be changed now; none when the family is
    /// on and online. A family switched off reads as offline, whatever mode
    /// it keeps. In the current language.
    [[nodiscard]] static std::optional<QString> writeBlockReason(const OtherSystems& systems);
    /// The same for OtherSystems::shared().
    [[nodiscard]] static std::optional<QString> writeBlockReason();

    /// "<name>: the transmitter does not allow changing RF power over the
    /// network – change it on the front panel (or in WWB)".
    [[nodiscard]] static QString rfPowerFixedText(const QString& name);
};
