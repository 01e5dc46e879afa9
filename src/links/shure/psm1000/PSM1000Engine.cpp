// The PSM 1000 manager's engine: connect, poll, meter, drop, and the one
// command path every GET and SET of the family goes through.

#include "links/shure/psm1000/PSM1000Manager.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/DevTest.h"
#include "links/shure/common/PSMCommand.h"
#include "links/shure/common/PSMLink.h"
#include "links/shure/psm1000/PSMProtocol.h"
#include "platform/Clock.h"

#include <algorithm>

namespace {

/// Seconds until the next attempt after the n-th failure in a row: 2, 4, 8,
/// 16, then 30.
qint64 psmRetrySeconds(int failures)
{
    return std::min<qint64>(qint64(1) << std::clamp(failures, 1, 5), PSM1000Manager::kMaxRetrySeconds);
}

} // namespace

void PSM1000Manager::startEngine()
{
    if (m_tickTimer)
        return;
    m_tickTimer = Clock::shared().createTimer(this);
    QObject::connect(m_tickTimer, &ClockTimer::timeout, this, &PSM1000Manager::tick);
    m_tickTimer->start(kTickMs);
    tick();
}

void PSM1000Manager::viewersChanged(int previous, int now)
{
    // The count only switches the meter streams; the first and the last
    // viewer (also a removal while none was counted) take effect at once.
    if (previous == 0 || now == 0)
        tick();
}

void PSM1000Manager::cancelLink(const QString& host)
{
    if (PSMLink* link = m_links.take(host)) {
        link->cancel();
        // Possibly inside one of its own callbacks.
        link->deleteLater();
    }
}

void PSM1000Manager::tick()
{
    if (!familyActive())
        return;
    const QDateTime now = Clock::shared().now();
    const QStringList& list = hosts();

    for (const QString& host : m_links.keys()) {
        if (!list.contains(host))
            cancelLink(host);
    }

    for (const QString& host : list) {
        if (!m_links.contains(host)) {
            const auto retry = m_retryAt.constFind(host);
            if (retry == m_retryAt.cend() || now >= *retry)
                connectHost(host);
            continue;
        }
        const auto record = m_states.constFind(host);
        if (record == m_states.cend() || !record->connected)
            continue;
        const auto connected = m_connectedAt.constFind(host);
        const QDateTime up = connected != m_connectedAt.cend() ? *connected : now;
        const QDateTime heard = record->lastSeen.value_or(up);
        if (heard.msecsTo(now) > kSilenceMs && up.msecsTo(now) > kSilenceMs) {
            cancelLink(host);
            dropLink(host, L("Ei vasta", "Not responding"));
            continue;
        }
        const auto polled = m_lastPoll.constFind(host);
        if (polled == m_lastPoll.cend() || polled->msecsTo(now) > kPollIntervalMs) {
            m_lastPoll.insert(host, now);
            poll(host);
        }
        if (viewers() > 0 && !m_meterOn.contains(host)) {
            m_meterOn.insert(host);
            m_meterSetAt.insert(host, now);
            const int rate = m_meterRateAccepted.value(host, kDefaultMeterRateMs);
            for (int channel : PSMProtocol::channelNumbers())
                send(PSMCommandKind::meter, host,
                     PSMCommand::set(channel, QStringLiteral("METER_RATE"), QString::number(rate)));
        } else if (viewers() <= 0 && m_meterOn.contains(host)) {
            m_meterOn.remove(host);
            for (int channel : PSMProtocol::channelNumbers())
                send(PSMCommandKind::meter, host,
                     PSMCommand::set(channel, QStringLiteral("METER_RATE"), QStringLiteral("0")));
        }
    }

    bool stale = false;
    for (const QString& host : list) {
        const auto record = m_states.find(host);
        if (record == m_states.end())
            continue;
        for (PSMChannel& channel : record->channels) {
            if (!channel.meterAt || channel.meterAt->msecsTo(now) <= kMeterStaleMs ||
                (!channel.meterL && !channel.meterR))
                continue;
            channel.meterL.reset();
            channel.meterR.reset();
            channel.meterAvgL.reset();
            channel.meterAvgR.reset();
            stale = true;
        }
    }
    if (stale)
        scheduleFlush();
}

void PSM1000Manager::connectHost(const QString& host)
{
    if (host.startsWith(QLatin1String("offline-")) || DevTest::noNetwork())
        return;
    const quint64 gen = m_linkGen.value(host) + 1;
    m_linkGen.insert(host, gen);
    auto* link = new PSMLink(
        PSMLink::Options{host, m_port, kStatsTarget, gen},
        [this, host](quint64 g, bool ready, const QString& error) {
            linkState(host, g, ready, error.isEmpty() ? std::nullopt : std::optional(error));
        },
        [this, host](quint64 g, const QStringList& lines) { handle(lines, host, g); }, this);
    m_links.insert(host, link);
    m_retryAt.insert(host, Clock::shared().now().addSecs(kPendingRetrySeconds));
    if (!m_states.contains(host))
        m_states.insert(host, PSMDevice(host));
    link->start();
}

void PSM1000Manager::linkState(const QString& host, quint64 gen, bool ready,
                               const std::optional<QString>& error)
{
    const auto current = m_linkGen.constFind(host);
    if (current == m_linkGen.cend() || *current != gen || !m_links.contains(host))
        return;
    if (ready) {
        addLog(host, QStringLiteral("•"), L("TCP 2202 ühendatud", "TCP 2202 connected"));
        const QDateTime now = Clock::shared().now();
        m_failures.remove(host);
        m_connectedAt.insert(host, now);
        m_meterOn.remove(host);
        if (const auto record = m_states.find(host); record != m_states.end()) {
            record->connected = true;
            record->error.reset();
        }
        m_lastPoll.insert(host, now);
        send(PSMCommandKind::read, host, PSMCommand::get(QStringLiteral("DEVICE_NAME")));
        poll(host);
        scheduleFlush();
        return;
    }
    cancelLink(host);
    const QString message = error.value_or(L("Ühendus katkes", "Connection lost"));
    addLog(host, QStringLiteral("•"), L("TCP 2202 tõrge: ", "TCP 2202 failure: ") + message);
    dropLink(host, message);
}

void PSM1000Manager::dropLink(const QString& host, const QString& error)
{
    cancelLink(host);
    m_linkGen.insert(host, m_linkGen.value(host) + 1);
    m_meterOn.remove(host);
    const int failures = m_failures.value(host) + 1;
    m_failures.insert(host, failures);
    m_retryAt.insert(host, Clock::shared().now().addSecs(psmRetrySeconds(failures)));
    if (const auto record = m_states.find(host); record != m_states.end()) {
        record->connected = false;
        record->error = error;
        for (PSMChannel& channel : record->channels) {
            channel.meterL.reset();
            channel.meterR.reset();
            channel.meterAvgL.reset();
            channel.meterAvgR.reset();
        }
    }
    scheduleFlush();
}

void PSM1000Manager::poll(const QString& host)
{
    for (int channel : PSMProtocol::channelNumbers()) {
        for (const QString& key : PSMProtocol::channelKeys())
            send(PSMCommandKind::read, host, PSMCommand::get(channel, key));
    }
}

bool PSM1000Manager::send(PSMCommandKind kind, const QString& host, const QString& text)
{
    if (!familyActive())
        return false;
    const SystemAccess access = OtherSystems::shared().access(OtherSystemKind::psm1000);
    if (!psmCommandAllowed(kind, access)) {
        if (const std::optional<QString> reason = writeBlockReason()) {
            setLastMessage(*reason);
            ToastCenter::shared().show(*reason);
        }
        return false;
    }
    const auto link = m_links.constFind(host);
    const auto record = m_states.constFind(host);
    if (link != m_links.cend() && record != m_states.cend() && record->connected) {
        const QString request = PSMCommand::request(text);
        (*link)->send(request);
        addLog(host, QStringLiteral("→"), request.trimmed());
        return true;
    }
    if (kind == PSMCommandKind::write)
        setLastMessage(L("Saatja ", "Transmitter ") + host + L(" pole ühendatud", " is not connected"));
    return false;
}
