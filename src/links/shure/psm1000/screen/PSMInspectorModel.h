#pragma once

#include "links/shure/psm1000/PSMBand.h"
#include "links/shure/psm1000/PSMChannel.h"
#include "links/shure/psm1000/PSMMeterCalibration.h"
#include "links/shure/psm1000/PSMTransmitter.h"

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

class PSM1000Manager;

/// The offer to set a band just chosen on the other transmitters too.
struct PSMBandOffer
{
    QString code;
    QStringList hosts;
    QString names; ///< their display names joined by ", "

    friend bool operator==(const PSMBandOffer&, const PSMBandOffer&) = default;
};

/// The PSM 1000 inspector's pending edits of the selected channels and the
/// rules over them: what each row shows (the edit, else the value the
/// channels share), the lock that keeps device edits from being sent, when
/// Apply is possible and whether it asks first, the change summary, and
/// the apply procedure, which calls PSM1000Manager in a fixed order (app
/// edits first, then names, per-channel values, frequency or group/channel).
/// The selection is fixed for the model's life: a new selection is a new
/// model, so edits never move to other channels. GUI thread.
class PSMInspectorModel
{
public:
    static constexpr int kMaxName = 8;
    static constexpr int kMaxMeters = 8;
    static constexpr double kHistorySeconds = 30;

    struct Edits
    {
        std::optional<QString> devName;
        QString devEnum;
        std::optional<QString> chName;
        QString chEnum;
        std::optional<QString> groupChoice; ///< "" no group, else a group's UUID text
        std::optional<int> rfPower;
        std::optional<bool> rfMute;
        std::optional<int> freqKHz;
        std::optional<QString> gcGroupText;
        std::optional<QString> gcChanText;
        std::optional<int> inLevel;
        std::optional<int> txMode;
        std::optional<int> lineLevel;
        std::optional<QString> zone;
        std::optional<QString> bandChoice; ///< "" back to automatic, else a band code

        friend bool operator==(const Edits&, const Edits&) = default;
    };

    PSMInspectorModel(PSM1000Manager& manager, const QSet<QString>& selection);

    [[nodiscard]] const Edits& edits() const { return m_edits; }
    /// Every edit back to unset (the band offer stays).
    void clearEdits();

    // ---- what is selected ----
    /// The selected channels in the page's order.
    [[nodiscard]] QList<PSMChannel> chans() const;
    /// Their transmitters, each once, in order of first appearance.
    [[nodiscard]] QStringList hosts() const;
    /// Why device edits cannot be sent now: the family's block, else the
    /// first transmitter that is not live; none when they can.
    [[nodiscard]] std::optional<QString> lock(const QDateTime& now) const;

    // ---- the apply rules ----
    [[nodiscard]] bool hasDeviceEdits() const;
    [[nodiscard]] bool hasAppEdits() const;
    /// The group and channel Apply would send: both typed texts (or the
    /// current values) read as 1…99 and not both equal to the current pair.
    [[nodiscard]] std::optional<std::pair<int, int>> gcTarget() const;
    /// Both texts typed and equal to the current pair.
    [[nodiscard]] bool gcSameAsCurrent(const std::optional<std::pair<int, int>>& current) const;
    [[nodiscard]] bool canApply(const QDateTime& now) const;
    [[nodiscard]] QString applyTip(const QDateTime& now) const;
    /// Apply asks first: a radio change is pending and nothing locks it.
    [[nodiscard]] bool asksFirst(const QDateTime& now) const;
    [[nodiscard]] QString confirmTitle() const;
    [[nodiscard]] QString confirmButton() const;
    [[nodiscard]] QStringList changeSummary(const PSMTVRaster& raster) const;
    /// Sends and stores the edits, then clears them; may leave a band offer.
    void applyNow(const QDateTime& now);

    // ---- the band offer ----
    [[nodiscard]] const std::optional<PSMBandOffer>& bandOffer() const { return m_bandOffer; }
    /// "Set on all": the offered band on every offered transmitter.
    void acceptBandOffer();
    void dismissBandOffer() { m_bandOffer.reset(); }

    // ---- edits from the rows ----
    /// At most 8 characters; `toast` says a text of 10 or more was cut (a
    /// 9th typed character is dropped silently).
    [[nodiscard]] static std::optional<QString> clampName(const std::optional<QString>& text,
                                                          bool* toast = nullptr);
    /// These return true when the text was cut with a toast.
    bool typeDeviceName(const QString& text);
    bool typeDeviceEnum(const QString& text);
    bool typeChannelName(const QString& text);
    bool typeChannelEnum(const QString& text);
    void pickGroup(const std::optional<QString>& value);
    void pickPower(std::optional<int> mW);
    void pickMute(std::optional<bool> on);
    /// A committed frequency of the one channel; the refusal to show (beep
    /// and toast), or none when it became (or stopped being) pending.
    std::optional<QString> enterFrequency(double mhz);
    /// Typed group or channel text (digits only, at most 2).
    void editGroupChannel(const std::optional<QString>& group, const std::optional<QString>& channel);
    void pickBand(const QString& code);
    void commitInputLevel(double dB);
    void stepInputLevel(int by);
    void pickTxMode(std::optional<int> mode);
    void pickLineLevel(std::optional<int> level);
    void typeZone(const QString& text);
    void clearZone();

    // ---- shared values ----
    [[nodiscard]] std::optional<QString> commonName() const;
    [[nodiscard]] std::optional<QString> commonGroup() const;
    [[nodiscard]] std::optional<QString> commonZone() const;
    [[nodiscard]] std::optional<int> sharedPower() const;
    [[nodiscard]] std::optional<bool> sharedMute() const;
    [[nodiscard]] std::optional<int> sharedInputLevel() const;
    [[nodiscard]] std::optional<int> sharedTxMode() const;
    [[nodiscard]] std::optional<int> sharedLineLevel() const;
    /// The power choices: what every channel allows, plus a shared current value.
    [[nodiscard]] QList<int> powerChoices() const;
    /// Any selected transmitter refused an RF power change over the network.
    [[nodiscard]] bool powerFixed() const;
    /// "Try again": the selected transmitters may be sent RF power again.
    void allowPowerAgain();

    // ---- texts and values of the rows ----
    /// "Common properties · 2 channels" for two or more, else "Inspector".
    [[nodiscard]] QString title() const;
    /// The channels' names, an unnamed one as "CH <n>".
    [[nodiscard]] QString channelNames() const;
    enum class Dot : quint8 { green, orange, grey };
    struct ConnectionLine
    {
        Dot dot = Dot::grey;
        QString text;
    };
    /// "Connected (TCP 2202)" while live, else the error, else "Not connected".
    [[nodiscard]] static ConnectionLine connection(const std::optional<PSMDevice>& device,
                                                   const QDateTime& now);
    /// "Stage CH1, Stage CH2, P10T 10.0.0.5 CH1".
    [[nodiscard]] QString channelPlaces() const;
    /// The frequency entry's range for the one channel (kHz).
    [[nodiscard]] std::pair<int, int> frequencyRange() const;
    /// The band picker: the automatic entry's label, the bands that fit
    /// every current frequency of the transmitter, and the others.
    struct BandEntries
    {
        QString automatic;
        QList<PSMBand> fitting;
        QList<PSMBand> others;
    };
    [[nodiscard]] BandEntries bandEntries() const;
    [[nodiscard]] static QString bandLabel(const PSMBand& band);
    /// The band the power row describes: the pending choice, else the hand-set one, else the one in effect.
    [[nodiscard]] std::optional<PSMBand> previewBand() const;
    /// "50 ms", "off (0)", "—" when they differ, "–" when none reports it.
    [[nodiscard]] static QString meterRateText(const QList<PSMChannel>& chans);
    /// "Calibrated (dB), silence 120, -20 dB = 4500.5", or the uncalibrated note.
    [[nodiscard]] static QString calibrationText(const std::optional<PSMMeterCalibration>& calibration);
    /// The one channel's level history as sparkline points (x, y in 0…1);
    /// non-finite raw values are left out.
    [[nodiscard]] QList<QPointF> historyPoints(QStringView side, const QDateTime& now) const;

private:
    [[nodiscard]] std::optional<PSMChannel> single() const;
    void freqSet();

    PSM1000Manager& m_manager;
    QSet<QString> m_selection;
    Edits m_edits;
    std::optional<PSMBandOffer> m_bandOffer;
};
