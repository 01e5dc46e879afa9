#pragma once

#include "links/shure/psm1000/PSMBand.h"
#include "links/shure/psm1000/PSMChannel.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class PSM1000Manager;

/// What a PSM 1000 channel may be sent by its transmitter's band: the
/// band chosen by hand ("psm1000.bands") or reported, the frequency window
/// and the step grid, the RF powers, and the transmitters that ignored an
/// RF power write ("psm1000.rfPowerFixed"), which get no more of them until
/// the user allows it again. Owned by the manager, which it asks for the
/// reported band. GUI thread.
class PSMBandRules
{
public:
    static constexpr int kMinKHz = 470000;
    static constexpr int kMaxKHz = 960000;
    static constexpr int kStepKHz = 25;
    static constexpr int kUnknownBandWindowKHz = 36000;

    /// The frequency window offered for a channel; `known` when a band gives it.
    struct TuningRange
    {
        int minKHz = kMinKHz;
        int maxKHz = kMaxKHz;
        bool known = false;
        friend bool operator==(const TuningRange&, const TuningRange&) = default;
    };

    /// Reads the hand-chosen bands and the RF power refusals.
    explicit PSMBandRules(PSM1000Manager& psm);
    /// Reads the hand-chosen bands again (the refusals stay as they are).
    void reload();

    /// On the 25 kHz grid of 470…960 MHz.
    [[nodiscard]] static bool onGrid(qint64 kHz);
    /// One of the band's ranges holds the frequency.
    [[nodiscard]] static bool holds(const PSMBand& band, qint64 kHz);

    /// The band chosen by hand when the table knows it, else the reported one.
    [[nodiscard]] std::optional<PSMBand> band(const QString& host) const;
    [[nodiscard]] TuningRange tuningRange(const PSMChannel& channel) const;
    /// Why the frequency cannot be set on the channel; none when it can.
    [[nodiscard]] std::optional<QString> frequencyProblem(const PSMChannel& channel, int kHz) const;
    /// The powers the channel's band allows at its frequency; 10/50/100 without a band.
    [[nodiscard]] QList<int> allowedPowers(const PSMChannel& channel) const;
    /// allowedPowers() plus the channel's current power when that is outside them.
    [[nodiscard]] QList<int> rfPowerOptions(const PSMChannel& channel) const;
    /// The powers every listed channel allows; 10/50/100 for none.
    [[nodiscard]] QList<int> rfPowerOptions(const QList<PSMChannel>& channels) const;
    [[nodiscard]] std::optional<QString> powerWarning(const PSMChannel& channel, int kHz,
                                                      std::optional<int> powerMW) const;

    [[nodiscard]] const QMap<QString, QString>& manualBands() const { return m_manualBands; }
    /// The band code chosen by hand for a transmitter; none or empty removes it.
    void setManualBand(const std::optional<QString>& code, const QString& host);

    [[nodiscard]] const QSet<QString>& rfPowerFixedHosts() const { return m_rfPowerFixedHosts; }
    /// The transmitter ignored an RF power write: no more go to it.
    void markRFPowerFixed(const QString& host);
    /// The transmitters may be sent RF power again ("Try again"); the rest
    /// of the refusals stay saved.
    void allowRFPower(const QStringList& hosts);
    /// A transmitter added later at this address gets its own chance at RF power writes.
    void forgetHost(const QString& host);
    /// "<name>: the transmitter does not allow changing RF power over the
    /// network – change it on the front panel (or in WWB)".
    [[nodiscard]] static QString rfPowerFixedText(const QString& name);

private:
    void storeRFPowerFixed() const;

    PSM1000Manager& m_psm;
    QMap<QString, QString> m_manualBands;
    QSet<QString> m_rfPowerFixedHosts;
};
