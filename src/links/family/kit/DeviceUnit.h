#pragma once

#include "links/family/kit/DeviceLink.h"
#include "links/family/kit/DeviceSchedule.h"
#include "links/family/kit/DeviceTarget.h"
#include "links/family/kit/PendingWrites.h"
#include "platform/DeleteLater.h"

#include <QString>
#include <memory>

/// The steps of a device that keeps no routine of its own.
enum class NoSteps : quint8 {};

/// One unit of a family (a receiver, a transmitter, a charger): where it is
/// reached, its link when the family keeps one open, its schedule, its
/// writes not yet confirmed and the record its views read. Families derive
/// from it (adding what only they know) or hold one; the manager owns the
/// units.
///
///     class Charger : public DeviceUnit<ChargerInfo, NoSteps, ChargerField, QString> { … };
///     Charger& charger = …;
///     charger.writes().issue(ChargerField::name, wanted);
///     charger.record().name = charger.writes().shown(ChargerField::name, reported);
///
/// GUI thread.
template<class Record, class Step = NoSteps, class WriteKey = QString, class WriteValue = QString>
class DeviceUnit
{
public:
    explicit DeviceUnit(DeviceTarget target, Record record = {})
        : m_target(std::move(target))
        , m_record(std::move(record))
    {
    }
    virtual ~DeviceUnit() { closeLink(); }
    DeviceUnit(const DeviceUnit&) = delete;
    DeviceUnit& operator=(const DeviceUnit&) = delete;

    [[nodiscard]] const DeviceTarget& target() const { return m_target; }
    void setTarget(DeviceTarget target) { m_target = std::move(target); }

    /// The record views read (through the family's publication).
    [[nodiscard]] const Record& record() const { return m_record; }
    [[nodiscard]] Record& record() { return m_record; }

    [[nodiscard]] DeviceSchedule<Step>& schedule() { return m_schedule; }
    [[nodiscard]] const DeviceSchedule<Step>& schedule() const { return m_schedule; }
    [[nodiscard]] PendingWrites<WriteKey, WriteValue>& writes() { return m_writes; }
    [[nodiscard]] const PendingWrites<WriteKey, WriteValue>& writes() const { return m_writes; }

    /// The unit's link; nullptr while it has none.
    [[nodiscard]] DeviceLink* link() const { return m_link.get(); }
    /// A new link (not started), in place of any earlier one.
    DeviceLink& openLink(LinkTimings timings, DeviceLink::TransportFactory factory)
    {
        closeLink();
        m_link.reset(new DeviceLink(std::move(timings), std::move(factory)));
        return *m_link;
    }
    /// Stops the link and lets it go (deleted later: this may run inside
    /// one of its signals).
    void closeLink()
    {
        if (!m_link)
            return;
        m_link->stop();
        m_link->disconnect();
        m_link.reset();
    }

private:
    DeviceTarget m_target;
    Record m_record;
    DeviceSchedule<Step> m_schedule;
    PendingWrites<WriteKey, WriteValue> m_writes;
    std::unique_ptr<DeviceLink, DeleteLater> m_link;
};
