#include "links/shure/common/ShureLineEngine.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/DevTest.h"
#include "links/shure/common/PSMCommand.h"
#include "platform/Clock.h"

ShureLineFamily::~ShureLineFamily() = default;

ShureLineUnit::~ShureLineUnit() = default;

ShureLineEngine::ShureLineEngine(Setup setup, ShureLineFamily& family, QObject* parent)
    : QObject(parent)
    , m_setup(std::move(setup))
    , m_family(family)
    , m_publish(std::make_unique<PublishPacer>(m_setup.publish, [this] { m_family.publishLines(); }))
{
}

ShureLineEngine::~ShureLineEngine() = default;

bool ShureLineEngine::familyActive() const
{
    const OtherSystems& systems = OtherSystems::shared();
    return systems.isEnabled(m_setup.kind) && systems.access(m_setup.kind) != SystemAccess::offline;
}

std::optional<QString> ShureLineEngine::writeBlockReason(const OtherSystems& systems, OtherSystemKind kind)
{
    const SystemAccess access = systems.access(kind);
    if (systems.isEnabled(kind) && access == SystemAccess::online)
        return std::nullopt;
    if (systems.isEnabled(kind) && access == SystemAccess::viewOnly)
        return L("View only – muutmiseks lülita Online", "View only – switch to Online to make changes");
    return L("Offline – muutmiseks lülita Online", "Offline – switch to Online to make changes");
}

ShureLineEngine::Drop ShureLineEngine::describeDrop(DeviceLink::DropReason reason, const QString& text)
{
    // Nothing is logged for a silent device.
    if (reason == DeviceLink::DropReason::silence)
        return {L("Ei vasta", "Not responding"), std::nullopt};
    const QString message = text.isEmpty() ? L("Ühendus katkes", "Connection lost") : text;
    return {message, L("TCP 2202 tõrge: ", "TCP 2202 failure: ") + message};
}

QString ShureLineEngine::connectedText()
{
    return L("TCP 2202 ühendatud", "TCP 2202 connected");
}

bool ShureLineEngine::simulated(const QString& host) const
{
    return !m_setup.simulatorPrefix.isEmpty() && host.startsWith(m_setup.simulatorPrefix);
}

// ---- lines ---------------------------------------------------------------------------------

DeviceLink& ShureLineEngine::openLine(ShureLineUnit& unit)
{
    const QString host = unit.lineTarget().host;
    const quint16 ownPort = unit.lineTarget().port;
    // Port and transport are read at each attempt, so a change reaches the next one.
    DeviceLink& link =
        unit.openLine(m_setup.timings, [this, host, ownPort]() -> std::unique_ptr<DeviceTransport> {
            QString address = host;
            quint16 port = ownPort != 0 ? ownPort : m_setup.port;
            if (simulated(host)) {
                const std::optional<quint16> simulatorPort =
                    m_setup.simulatorPort ? m_setup.simulatorPort(host) : std::nullopt;
                if (!simulatorPort)
                    return nullptr;
                address = QStringLiteral("127.0.0.1");
                port = *simulatorPort;
            }
            if (m_factory)
                return m_factory(address, port);
            return std::make_unique<PSMLink>(address, port, m_setup.statsTarget);
        });
    unit.lineSchedule().define(ShureLineStep::poll, m_setup.pollMs, ScheduleSteps::Boundary::pastInterval);
    // The unit owns the link and cuts these when it goes, so the unit outlives every call.
    ShureLineUnit* const owner = &unit;
    connect(&link, &DeviceLink::ready, this, [this, owner] { onReady(*owner); });
    connect(&link, &DeviceLink::received, this, [this, owner](const QByteArray& bytes) {
        m_family.lineMessage(*owner, QString::fromUtf8(bytes));
    });
    connect(&link, &DeviceLink::dropped, this,
            [this, owner](DeviceLink::DropReason reason, const QString& text) {
                owner->meters().on = false;
                m_family.lineDropped(*owner, reason, text);
            });
    return link;
}

void ShureLineEngine::onReady(ShureLineUnit& unit)
{
    const QDateTime now = Clock::shared().now();
    // The rate goes out again at the next tick when meters are wanted.
    unit.meters().on = false;
    m_family.lineReady(unit);
    if (!unit.lineLink() || !unit.lineLink()->isReady())
        return;
    const QString host = unit.lineTarget().host;
    for (const QString& request : m_family.readyRequests(unit))
        send(PSMCommandKind::read, host, request);
    if (m_setup.pollOnReady)
        poll(unit, now);
    else
        unit.lineSchedule().ran(ShureLineStep::poll, now);
}

void ShureLineEngine::tick(const QDateTime& now, bool metersWanted)
{
    for (ShureLineUnit* unit : m_family.lineUnits()) {
        const QString host = unit->lineTarget().host;
        if (host.startsWith(QLatin1String("offline-")) || (DevTest::noNetwork() && !simulated(host)))
            continue;
        DeviceLink* link = unit->lineLink();
        if (!link)
            link = &openLine(*unit);
        if (link->state() == DeviceLink::State::idle || link->state() == DeviceLink::State::stopped) {
            link->start();
            continue;
        }
        // A due attempt begins, a silent line is dropped.
        link->tick(now);
        if (!link->isReady())
            continue;
        if (unit->lineSchedule().due(ShureLineStep::poll, now))
            poll(*unit, now);
        ShureMeterStream& meters = unit->meters();
        if (metersWanted && !meters.on) {
            meters.on = true;
            meters.setAt = now;
            for (const QString& request : m_family.meterRequests(*unit, meterRate(*unit)))
                send(PSMCommandKind::meter, host, request);
        } else if (!metersWanted && meters.on) {
            meters.on = false;
            for (const QString& request : m_family.meterRequests(*unit, 0))
                send(PSMCommandKind::meter, host, request);
        }
    }
}

void ShureLineEngine::stopLines()
{
    for (ShureLineUnit* unit : m_family.lineUnits()) {
        unit->meters().on = false;
        if (DeviceLink* link = unit->lineLink())
            link->stop();
    }
}

void ShureLineEngine::retryNow(ShureLineUnit& unit)
{
    DeviceLink* link = unit.lineLink();
    if (!link || link->state() != DeviceLink::State::waiting)
        return;
    // Stopped and started: a fresh count of failures, the attempt at once.
    link->stop();
    link->start();
}

bool ShureLineEngine::lineReady(const QString& host)
{
    const ShureLineUnit* unit = m_family.lineUnit(host);
    return unit && unit->lineLink() && unit->lineLink()->isReady();
}

// ---- commands ------------------------------------------------------------------------------

bool ShureLineEngine::send(PSMCommandKind kind, const QString& host, const QString& text)
{
    if (!familyActive())
        return false;
    const OtherSystems& systems = OtherSystems::shared();
    if (!psmCommandAllowed(kind, systems.access(m_setup.kind))) {
        if (const std::optional<QString> reason = writeBlockReason(systems, m_setup.kind))
            m_family.writeRefused(*reason, true);
        return false;
    }
    ShureLineUnit* unit = m_family.lineUnit(host);
    DeviceLink* link = unit ? unit->lineLink() : nullptr;
    if (link && link->isReady()) {
        const QString request = PSMCommand::request(text);
        link->send(request.toUtf8());
        if (kind != PSMCommandKind::meter || m_setup.logMeterCommands)
            m_family.lineLog(host, QStringLiteral("→"), request.trimmed());
        return true;
    }
    if (kind == PSMCommandKind::write || kind == PSMCommandKind::identify)
        m_family.writeRefused(m_family.notConnectedText(host), m_setup.toastNotConnected);
    return false;
}

void ShureLineEngine::poll(ShureLineUnit& unit, const QDateTime& now)
{
    unit.lineSchedule().ran(ShureLineStep::poll, now);
    const QString host = unit.lineTarget().host;
    for (const QString& request : m_family.pollRequests(unit))
        send(PSMCommandKind::read, host, request);
}

// ---- meters --------------------------------------------------------------------------------

int ShureLineEngine::meterRate(const ShureLineUnit& unit) const
{
    return unit.meters().acceptedRateMs.value_or(m_setup.meterRateMs);
}

ShureLineEngine::MeterRate ShureLineEngine::meterRateReported(ShureLineUnit& unit, std::optional<int> rateMs,
                                                              const QDateTime& now)
{
    ShureMeterStream& meters = unit.meters();
    if (!rateMs || !meters.on || *rateMs == meterRate(unit))
        return MeterRate::expected;
    if (*rateMs > 0 && meters.setAt && meters.setAt->msecsTo(now) < m_setup.meterAdoptMs) {
        meters.acceptedRateMs = *rateMs;
        return MeterRate::adopted;
    }
    if (!meters.restoreAt || meters.restoreAt->msecsTo(now) > m_setup.meterRestoreMs) {
        meters.restoreAt = now;
        meters.on = false;
    }
    return MeterRate::elsewhere;
}
