#pragma once

#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/records/Antenna.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

/// The one-line summary a folded tile section shows, and how alarming it is
/// (0 normal, 1 attention, 2 alarm). Each builder is a pure function of the
/// family's current values, rebuilt at every redraw in the current language;
/// "now" comes from the shared Clock.
///
///     TileSummary::devices(facts, {}).text   // "0 devices · 0 connected · 0 warnings"
struct TileSummary
{
    QString text; ///< parts joined by " · "
    int alertLevel = 0;

    /// What a base station knows about a device beyond its record.
    class DeviceFacts
    {
    public:
        virtual ~DeviceFacts() = default;
        /// Present when the device has a firmware problem to show.
        [[nodiscard]] virtual std::optional<QString> firmwareWarning(const MobileDevice& device) const = 0;
        /// The interference level (0…3) of a device in radio contact, when reported.
        [[nodiscard]] virtual std::optional<int> interferenceLevel(const MobileDevice& device) const = 0;
    };

    struct ChargerBay
    {
        bool present = false;
        bool charging = false;
    };
    struct Charger
    {
        std::optional<QString> error;
        std::optional<QDateTime> lastSeen;
        std::optional<QString> warnings;
        QList<ChargerBay> bays;
    };
    struct D6000Channel
    {
        std::optional<bool> mute;
        QStringList warnings;
    };
    struct D6000Receiver
    {
        std::optional<QDateTime> lastSeen;
        QList<D6000Channel> channels;
    };
    struct PSMTransmitter
    {
        bool connected = false;
        std::optional<QDateTime> lastSeen;
    };
    struct PSMChannel
    {
        std::optional<bool> rfMute;
    };
    /// The base station's own temperature reading.
    struct StationTemperature
    {
        std::optional<double> celsius;
        std::optional<QString> state;
        bool warning = false;
    };

    static constexpr qint64 kChargerOnlineMs = 20'000;
    static constexpr qint64 kD6000OnlineMs = 10'000;
    static constexpr qint64 kPSMOnlineMs = 20'000;
    static constexpr double kHotCelsius = 65;

    /// Devices, connected ones, the lowest battery of the connected ones and
    /// warnings (firmware, interference of 2 or more, low battery). Level 2
    /// while a connected device is at or below "set.batRed".
    [[nodiscard]] static TileSummary devices(const DeviceFacts& facts, const QList<MobileDevice>& devices);
    /// Chargers, online ones when not all, batteries, charging ones. Never level 2.
    [[nodiscard]] static TileSummary chargers(const QList<Charger>& chargers);
    /// Receivers online of all, channels, muted ones, channel warnings.
    [[nodiscard]] static TileSummary d6000(const QList<D6000Receiver>& receivers);
    /// Transmitters online of all, channels, RF-muted ones.
    [[nodiscard]] static TileSummary psm1000(const QList<PSMTransmitter>& transmitters,
                                             const QList<PSMChannel>& channels);
    /// The base station's temperature (to one decimal) and the hottest
    /// antenna; level 1 from 65 °C, 2 on any reported temperature warning.
    [[nodiscard]] static TileSummary temperatures(const StationTemperature& station,
                                                  const QList<Antenna>& antennas);

    /// The separator between parts.
    static constexpr auto kSeparator = " · ";
};
