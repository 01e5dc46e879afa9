// The charger manager's engine: the chargers as the Shure line engine
// drives them (what a ready line and the keep-alive ask, what a ready or
// dropped line changes), the one command path, and the replies read into
// the records with the command log.

#include "links/shure/sbc/SBCManager.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/PSMCommand.h"
#include "links/shure/common/ShureCommandLog.h"
#include "links/shure/sbc/SBCChargerUnit.h"
#include "links/shure/sbc/SBCParse.h"
#include "links/shure/sbc/SBCProtocol.h"
#include "platform/Clock.h"

namespace {

PSMCommandKind sbcCommandKind(SBCManager::Kind kind)
{
    switch (kind) {
    case SBCManager::Kind::poll: return PSMCommandKind::read;
    case SBCManager::Kind::action: return PSMCommandKind::identify;
    case SBCManager::Kind::write: return PSMCommandKind::write;
    }
    return PSMCommandKind::write;
}

} // namespace

void SBCManager::tick()
{
    Q_EMIT ticked();
    if (!familyActive())
        return;
    // Chargers have no meters to stream.
    m_engine.tick(Clock::shared().now(), false);
}

void SBCManager::refresh()
{
    for (const QString& host : std::as_const(m_hosts)) {
        SBCChargerUnit* u = findUnit(host);
        if (!u)
            continue;
        if (m_engine.lineReady(host))
            send(Kind::poll, host, PSMCommand::get(0, QStringLiteral("ALL")));
        else
            m_engine.retryNow(*u);
    }
    tick();
}

bool SBCManager::send(Kind kind, const QString& host, const QString& command)
{
    return m_engine.send(sbcCommandKind(kind), host, command);
}

std::optional<QString> SBCManager::writeBlockReason()
{
    return ShureLineEngine::writeBlockReason(OtherSystems::shared(), OtherSystemKind::sbc);
}

void SBCManager::setTransportFactory(ShureLineEngine::TransportFactory factory)
{
    m_engine.setTransportFactory(std::move(factory));
}

void SBCManager::setPort(quint16 port)
{
    m_engine.setPort(port);
}

// ---- the line engine's view ----------------------------------------------------------------

QList<ShureLineUnit*> SBCManager::lineUnits()
{
    QList<ShureLineUnit*> out;
    out.reserve(m_hosts.size());
    for (const QString& host : std::as_const(m_hosts)) {
        if (SBCChargerUnit* u = findUnit(host))
            out.append(u);
    }
    return out;
}

ShureLineUnit* SBCManager::lineUnit(const QString& host)
{
    return findUnit(host);
}

QStringList SBCManager::readyRequests(const ShureLineUnit& unit) const
{
    Q_UNUSED(unit);
    return SBCProtocol::readyRequests();
}

QStringList SBCManager::pollRequests(const ShureLineUnit& unit) const
{
    Q_UNUSED(unit);
    return {SBCProtocol::keepAlive()};
}

QStringList SBCManager::meterRequests(const ShureLineUnit& unit, int rateMs) const
{
    Q_UNUSED(unit);
    Q_UNUSED(rateMs);
    return {};
}

void SBCManager::lineReady(ShureLineUnit& unit)
{
    auto& u = static_cast<SBCChargerUnit&>(unit);
    addLog(u.host(), QStringLiteral("•"), ShureLineEngine::connectedText());
    u.record().connected = true;
    u.record().error.reset();
    scheduleFlush();
}

void SBCManager::lineMessage(ShureLineUnit& unit, const QString& text)
{
    auto& u = static_cast<SBCChargerUnit&>(unit);
    handle({text}, u.host(), u.link() ? u.link()->generation() : 0);
}

void SBCManager::lineDropped(ShureLineUnit& unit, DeviceLink::DropReason reason, const QString& text)
{
    auto& u = static_cast<SBCChargerUnit&>(unit);
    const ShureLineEngine::Drop drop = ShureLineEngine::describeDrop(reason, text);
    if (drop.logText)
        addLog(u.host(), QStringLiteral("•"), *drop.logText);
    u.record().connected = false;
    u.record().error = drop.message;
    scheduleFlush();
}

void SBCManager::writeRefused(const QString& text, bool toast)
{
    setLastMessage(text);
    if (toast)
        ToastCenter::shared().show(text);
}

QString SBCManager::notConnectedText(const QString& host) const
{
    return L("Laadija ", "Charger ") + host + L(" pole ühendatud", " is not connected");
}

// ---- replies and the log -------------------------------------------------------------------

void SBCManager::handle(const QStringList& lines, const QString& host, quint64 gen)
{
    SBCChargerUnit* u = findUnit(host);
    const DeviceLink* link = u ? u->link() : nullptr;
    // Only the line now connecting or ready speaks for the charger.
    if (!link || link->generation() != gen ||
        (link->state() != DeviceLink::State::connecting && link->state() != DeviceLink::State::ready))
        return;
    const SBCBatch batch = SBCParse::read(lines, u->record(), Clock::shared().now());
    for (const QString& text : batch.logged)
        addLog(host, QStringLiteral("←"), text);
    if (batch.refused)
        setLastMessage(L("Laadija keeldus käsust (REP ERR)", "The charger rejected a command (REP ERR)"));
    bool save = false;
    if (batch.name && (!m_names.contains(host) || m_names.value(host) != *batch.name)) {
        m_names.insert(host, *batch.name);
        save = true;
    }
    if (batch.model && (!m_models.contains(host) || m_models.value(host) != *batch.model)) {
        m_models.insert(host, *batch.model);
        save = true;
    }
    if (save)
        storeNamesAndModels();
    scheduleFlush();
}

void SBCManager::addLog(const QString& host, const QString& arrow, const QString& text)
{
    ShureCommandLog::append(m_log, host, arrow, text, kLogLimit);
    m_logDirty = true;
    scheduleFlush();
}
