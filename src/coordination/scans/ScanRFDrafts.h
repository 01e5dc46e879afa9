#pragma once

#include "coordination/scans/ScanChartInput.h"
#include "zadezavu/records/RFChannel.h"

#include <QMap>
#include <QObject>
#include <QStringList>
#include <optional>

class StationTabs;
class StationRead;

/// The RF channel frequencies a user tries on the frequency scan page
/// before sending them: at most one draft per channel id (kHz), never one
/// within 1 kHz of the channel's current frequency, and the checks and TV
/// steps the draft editor and the chart's previews share. Owned by the
/// page's model; the editor changes it. GUI thread.
class ScanRFDrafts : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] const QMap<qint64, double>& drafts() const { return m_drafts; }
    [[nodiscard]] std::optional<double> draft(qint64 channelId) const;
    /// Removes the draft when kHz is within 1 kHz of the channel's current
    /// frequency, else stores it.
    void setDraft(const RFChannel& channel, double kHz);
    void remove(qint64 channelId);
    /// Puts back the drafts of an earlier page of the same station as they were.
    void restore(const QMap<qint64, double>& drafts);

    /// "frequency" read as a number, 0 when absent or unreadable.
    [[nodiscard]] static double currentKHz(const RFChannel& channel);
    /// The draft, else the current frequency.
    [[nodiscard]] double shownKHz(const RFChannel& channel) const;
    /// The previous TV channel centre of the 8 MHz raster (474…858 MHz) below
    /// the frequency; nothing for a frequency not above 0.
    [[nodiscard]] static std::optional<double> stepDownKHz(double mhz);
    [[nodiscard]] static std::optional<double> stepUpKHz(double mhz);
    /// The centre of the frequency's TV channel, when it lies more than 1 kHz off it.
    [[nodiscard]] static std::optional<double> centreKHz(double mhz);

    /// What putting the channel on kHz would break, in display order: its
    /// overlaps with the station's other channels, the other stations'
    /// bands it overlaps or comes closer than 0.5 MHz to (smallest gap
    /// first), and "Outside the licensed frequency range" when the station
    /// lists licensed ranges and none holds it. Empty: no problem.
    [[nodiscard]] static QStringList problems(const StationRead& store, const StationTabs* tabs,
                                              const RFChannel& channel, double kHz);
    /// The chart's previews of the drafts, in the station's channel order.
    [[nodiscard]] QList<ScanRFPreview> previews(const StationRead& store, const StationTabs* tabs) const;
    /// "clear", the one problem, or "N problems".
    [[nodiscard]] static QString checkText(const QStringList& problems);

Q_SIGNALS:
    void changed();

private:
    QMap<qint64, double> m_drafts;
};
