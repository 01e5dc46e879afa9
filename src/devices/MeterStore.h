#pragma once

#include "foundation/data/JSONValue.h"
#include "foundation/kit/MeterLevel.h"

#include <QDateTime>
#include <QObject>

class ZadezavuStore;

/// The live audio meters of one base station, fed with every value of
/// "/api/audio/metering" and "/api/audio/levels" (never kept in the mirror).
/// A bank is one member of the metering object (an interface or a device
/// group) and holds whatever the station reports for it.
///
/// Thread: the GUI thread.
class MeterStore : public QObject
{
    Q_OBJECT
public:
    explicit MeterStore(QObject* parent = nullptr);

    /// Takes one metering value; anything but an object is ignored.
    void ingest(const JSONValue& value, const ZadezavuStore* owner);
    /// Empties every bank and sets the last update to the distant past.
    void reset();

    [[nodiscard]] const JSONValue::Object& banks() const { return m_banks; }
    /// The distant past until the first value arrives.
    [[nodiscard]] QDateTime lastUpdateAt() const { return m_lastUpdateAt; }

    /// A channel of one bank ({"peak": [...], "rms": [...]}; "danteIn" and
    /// "danteOut" stand for "aoIpIn" and "aoIpOut"): nothing outside the
    /// peak array; the peak stands in for a missing RMS value; an unreadable
    /// value reads -144 dBFS.
    [[nodiscard]] std::optional<MeterLevel> level(const QString& bank, qint64 channel) const;
    /// A base-station output over the Dante, MADI 1 and MADI 2 output banks:
    /// the highest peak and the highest RMS found; nothing when no bank has it.
    [[nodiscard]] std::optional<MeterLevel> outputLevel(qint64 output) const;
    /// A base-station input in the bank of its source: "Madi1", "Madi2"
    /// (exactly), else Dante.
    [[nodiscard]] std::optional<MeterLevel> inputLevel(qint64 input,
                                                       const std::optional<QString>& source) const;

Q_SIGNALS:
    void changed();

private:
    JSONValue::Object m_banks;
    QDateTime m_lastUpdateAt;
};
