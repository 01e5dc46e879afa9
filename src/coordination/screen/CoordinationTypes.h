#pragma once

#include "coordination/records/CoordDeployItem.h"
#include "foundation/families/OtherSystemKind.h"
#include "records/coordination/CoordinatorSettings.h"

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

/// The four steps of the coordination screen, numbered 1 to 4.
class CoordStep
{
public:
    enum Value : quint8 { scan = 1, review = 2, assign = 3, deploy = 4 };

    constexpr CoordStep(Value v)
        : m_value(v)
    {
    }
    constexpr operator Value() const { return m_value; }

    [[nodiscard]] static QList<CoordStep> allCases() { return {scan, review, assign, deploy}; }
    /// Nothing outside 1…4.
    [[nodiscard]] static std::optional<CoordStep> fromRaw(int raw);
    [[nodiscard]] int rawValue() const { return int(m_value); }
    /// "Scan", "Review", "Calculate and assign", "Deploy" (Estonian alike).
    [[nodiscard]] QString title() const;
    /// The step before; nothing before scan.
    [[nodiscard]] std::optional<CoordStep> previous() const { return fromRaw(rawValue() - 1); }

private:
    Value m_value;
};

/// One planned carrier handed to the chart.
struct CoordCarrierMark
{
    QString id; ///< the channel id
    QString name;
    qint64 kHz = 0;
    std::optional<qint64> currentKHz;
    QColor color;
    QString kind; ///< "ext" for external equipment, else the family's raw value ("psm1000")

    friend bool operator==(const CoordCarrierMark&, const CoordCarrierMark&) = default;
};

/// A live scan in progress: the levels so far, the band and how far it came.
struct CoordLiveScan
{
    QList<ScanPoint> points;
    std::optional<KHzRange> range;
    std::optional<qint64> position;

    friend bool operator==(const CoordLiveScan&, const CoordLiveScan&) = default;
};

/// The send result of one channel.
struct CoordDeployState
{
    enum class Kind : quint8 { ok, mismatch, failed, running };

    Kind kind = Kind::running;
    qint64 kHz = 0; ///< the reported frequency (ok, mismatch)
    QString text;   ///< why (failed)

    [[nodiscard]] static CoordDeployState ok(qint64 kHz) { return {Kind::ok, kHz, {}}; }
    [[nodiscard]] static CoordDeployState mismatch(qint64 kHz) { return {Kind::mismatch, kHz, {}}; }
    [[nodiscard]] static CoordDeployState failed(QString why) { return {Kind::failed, 0, std::move(why)}; }
    [[nodiscard]] static CoordDeployState running() { return {}; }

    friend bool operator==(const CoordDeployState&, const CoordDeployState&) = default;
};

/// A send or restore awaiting confirmation.
struct PendingCoordDeploy
{
    QList<CoordDeployItem> items; ///< in send order
    bool restore = false;

    friend bool operator==(const PendingCoordDeploy&, const PendingCoordDeploy&) = default;
};
