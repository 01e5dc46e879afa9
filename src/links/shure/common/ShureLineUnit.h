#pragma once

#include "links/family/kit/DeviceUnit.h"

#include <QDateTime>
#include <optional>

/// The routine of every Shure device on the line protocol.
enum class ShureLineStep : quint8 {
    poll, ///< every value the family reads, asked for again
};

/// A device's meter stream as the line engine keeps it.
struct ShureMeterStream
{
    /// The rate was sent since the device last connected: meters run.
    bool on = false;
    /// When the rate was last sent.
    std::optional<QDateTime> setAt;
    /// The rate the device took in place of the one asked for; none: the asked one.
    std::optional<int> acceptedRateMs;
    /// When the rate was last asked for again after a change made elsewhere.
    std::optional<QDateTime> restoreAt;
};

/// The part of a Shure device that the line engine (ShureLineEngine)
/// drives, whatever the family's record: where it is reached, its link, its
/// routine and its meter stream. A family's device derives from
/// ShureLineDevice, which answers these from its DeviceUnit. GUI thread.
class ShureLineUnit
{
public:
    virtual ~ShureLineUnit();

    /// The device's host (and a port other than the family's, if any).
    [[nodiscard]] virtual const DeviceTarget& lineTarget() const = 0;
    /// The device's link; nullptr before the engine opened one.
    [[nodiscard]] virtual DeviceLink* lineLink() const = 0;
    /// A new link (not started) in place of any earlier one.
    virtual DeviceLink& openLine(LinkTimings timings, DeviceLink::TransportFactory factory) = 0;
    [[nodiscard]] virtual DeviceSchedule<ShureLineStep>& lineSchedule() = 0;

    [[nodiscard]] ShureMeterStream& meters() { return m_meters; }
    [[nodiscard]] const ShureMeterStream& meters() const { return m_meters; }

private:
    ShureMeterStream m_meters;
};

/// One Shure device of a family: its record, routine and unconfirmed writes
/// (DeviceUnit) and what the line engine reads of them.
///
///     class PSMTransmitter final : public ShureLineDevice<PSMDevice, QString, QString> { … };
template<class Record, class WriteKey = QString, class WriteValue = QString>
class ShureLineDevice : public DeviceUnit<Record, ShureLineStep, WriteKey, WriteValue>, public ShureLineUnit
{
public:
    using Unit = DeviceUnit<Record, ShureLineStep, WriteKey, WriteValue>;
    using Unit::Unit;

    [[nodiscard]] const DeviceTarget& lineTarget() const final { return this->target(); }
    [[nodiscard]] DeviceLink* lineLink() const final { return this->link(); }
    DeviceLink& openLine(LinkTimings timings, DeviceLink::TransportFactory factory) final
    {
        return this->openLink(std::move(timings), std::move(factory));
    }
    [[nodiscard]] DeviceSchedule<ShureLineStep>& lineSchedule() final { return this->schedule(); }
};
