#pragma once

#include "foundation/data/JSONValue.h"
#include "foundation/kit/MeterLevel.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>

class MeterOwner;

/// The levels of one interface bank in dBFS, indexed by channel; `rms` may
/// be shorter than `peak` or empty.
struct MeterBank
{
    QList<double> peak;
    QList<double> rms;
    friend bool operator==(const MeterBank&, const MeterBank&) = default;
};

/// The live audio meters of one base station, fed with every value of
/// "/api/audio/metering" and "/api/audio/levels" (never kept in the mirror).
/// Each member of the answer with a "peak" array is a bank; "danteIn" and
/// "danteOut" are kept as "aoIpIn" and "aoIpOut" (an explicit "aoIpIn" of the
/// same answer wins). Accepts at most "set.meterRate" answers a second,
/// holds peaks for "set.peakHold" seconds, and hands the unheld banks of
/// every accepted answer with an owner to LevelHistory.
///
/// Thread: the GUI thread.
class MeterStore : public QObject
{
    Q_OBJECT
public:
    static constexpr double kFloorDb = -144;
    static constexpr qint64 kDefaultRate = 10;
    static constexpr double kDefaultHoldSeconds = 1.5;
    static inline const QString kRateKey = QStringLiteral("set.meterRate");
    static inline const QString kHoldKey = QStringLiteral("set.peakHold");

    explicit MeterStore(QObject* parent = nullptr);

    /// Takes one metering value; anything but an object is ignored, and so
    /// is an answer that comes sooner than 0.9 of the rate's interval after
    /// the last one taken.
    void ingest(const JSONValue& value, const MeterOwner* owner);
    /// Empties every bank and the held peaks and sets the last update to the
    /// distant past, so the next answer is taken at once.
    void reset();

    /// The banks shown (peaks held), by key; sorted by key.
    [[nodiscard]] const QMap<QString, MeterBank>& banks() const { return m_banks; }
    /// The distant past until the first value arrives.
    [[nodiscard]] QDateTime lastUpdateAt() const { return m_lastUpdateAt; }

    /// A channel of one bank: nothing outside the peak array; the peak stands
    /// in for a missing RMS value.
    [[nodiscard]] std::optional<MeterLevel> level(const QString& bank, qint64 channel) const;
    /// A base-station output over the Dante, MADI 1 and MADI 2 output banks:
    /// the highest peak and the highest RMS found; nothing when no bank has it.
    [[nodiscard]] std::optional<MeterLevel> outputLevel(qint64 output) const;
    /// A base-station input in the bank of its source: "Madi1", "Madi2"
    /// (exactly), else Dante.
    [[nodiscard]] std::optional<MeterLevel> inputLevel(qint64 input,
                                                       const std::optional<QString>& source) const;
    /// The input bank of a source, as inputLevel() picks it.
    [[nodiscard]] static QString inputBank(const std::optional<QString>& source);

    struct Interface
    {
        QString key;
        QString title;
    };
    /// The six known banks with their titles in the current language.
    [[nodiscard]] static QList<Interface> interfaces();

Q_SIGNALS:
    void changed();

private:
    QMap<QString, MeterBank> m_banks;
    QHash<QString, QList<double>> m_held;
    QHash<QString, QList<qint64>> m_heldAtMs;
    QDateTime m_lastUpdateAt;
};
