#include "links/shure/psm1000/PSM1000Manager.h"

#include "foundation/data/JSONValue.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/psm1000/PSMTransmitter.h"
#include "platform/Clock.h"
#include "platform/SharedInstance.h"
#include "platform/StoreLoop.h"
#include "platform/UserDefaults.h"

#include <QLocale>
#include <algorithm>
#include <limits>

namespace {

/// The saved groups; data that does not decode as a whole list gives none.
QList<PSMGroup> psmStoredGroups()
{
    const std::optional<QByteArray> data = UserDefaults::standard().data(PSM1000Manager::kGroupsKey);
    if (!data)
        return {};
    const std::optional<JSONValue> json = JSONValue::parse(*data);
    if (!json || !json->isArray())
        return {};
    const std::optional<JSONValue::Array> items = json->arrayValue();
    QList<PSMGroup> groups;
    for (const JSONValue& item : items.value_or(JSONValue::Array{})) {
        std::optional<PSMGroup> group = PSMGroup::fromJSON(item);
        if (!group)
            return {};
        groups.append(std::move(*group));
    }
    return groups;
}

LinkTimings psmLinkTimings()
{
    LinkTimings timings;
    timings.silenceMs = PSM1000Manager::kSilenceMs;
    // A fresh link gets its full time even when the last word is a minute old.
    timings.silenceFrom = LinkTimings::SilenceFrom::ready;
    timings.backoffMs = PSM1000Manager::kBackoffMs;
    timings.reset = LinkTimings::FailureReset::onReady;
    timings.retry = LinkTimings::Retry::onTick;
    return timings;
}

} // namespace

PSM1000Manager& PSM1000Manager::shared()
{
    return SharedInstance<PSM1000Manager>::get();
}

PSM1000Manager::PSM1000Manager()
    : FamilyManagerBase({OtherSystemKind::psm1000,
                         kTickMs,
                         true,
                         QString(),
                         QString(),
                         QString(),
                         {},
                         EngineRuns::whileActive})
    , m_engine({OtherSystemKind::psm1000,
                kStatsTarget,
                kPort,
                psmLinkTimings(),
                kPollIntervalMs,
                PublishPace::window(kFlushMs),
                kDefaultMeterRateMs,
                kMeterAdoptMs,
                kMeterRestoreMs,
                true,
                true,
                false,
                QString(),
                {}},
               *this)
{
    readDefaults();
    m_calibration = PSMMeterCalibration::load();
    m_rawMaxEver = UserDefaults::standard().doubleValue(kRawMaxKey);
    const QStringList fixed = UserDefaults::standard().texts(kRFPowerFixedKey);
    m_rfPowerFixedHosts = QSet<QString>(fixed.cbegin(), fixed.cend());
    recreateUnits();
    publish();
    QObject::connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this,
                     [this](const QString& rawValue) {
                         if (rawValue == OtherSystemKind(OtherSystemKind::psm1000).rawValue())
                             accessChanged();
                     });
    // Queued, so that the engine starts (or stays off) once the creator has
    // the instance in hand.
    QMetaObject::invokeMethod(this, &PSM1000Manager::accessChanged, Qt::QueuedConnection);
}

PSM1000Manager::~PSM1000Manager()
{
    for (const std::weak_ptr<StoreLoop>& wait : std::as_const(m_waits)) {
        if (const std::shared_ptr<StoreLoop> loop = wait.lock())
            loop->cancel();
    }
    // Stopped here, the search reports nothing more; waited for (at most a
    // receive time-out and a round) so that no thread outlives its owner.
    if (m_slp) {
        m_slp->stop();
        (void)m_slp->waitFinished(PSMSLPSearch::kReceiveTimeoutMs + PSMSLPSearch::kRoundMs);
    }
    // The links stop before the engine goes, so that none reports back.
    m_units.clear();
}

void PSM1000Manager::readDefaults()
{
    m_placeholders.reload();
    const QStringList removed = UserDefaults::standard().texts(kRemovedKey);
    m_removedHosts = QSet<QString>(removed.cbegin(), removed.cend());
    m_order = UserDefaults::standard().texts(kOrderKey);
    m_groups = psmStoredGroups();
    m_rfZones = UserDefaults::standard().textMap(kZonesKey);
    m_manualBands = UserDefaults::standard().textMap(kBandsKey);
}

void PSM1000Manager::recreateUnits()
{
    const QMap<QString, QString> names = UserDefaults::standard().textMap(kNamesKey);
    m_units.clear();
    for (const QString& host : hosts())
        unit(host).record().deviceName = names.value(host);
}

PSMTransmitter& PSM1000Manager::unit(const QString& host)
{
    std::shared_ptr<PSMTransmitter>& held = m_units[host];
    if (!held)
        held = std::make_shared<PSMTransmitter>(host);
    return *held;
}

PSMTransmitter* PSM1000Manager::findUnit(const QString& host) const
{
    const auto it = m_units.constFind(host);
    return it == m_units.cend() ? nullptr : it->get();
}

PSMTransmitter* PSM1000Manager::unitOfChannel(const QString& channelId) const
{
    return findUnit(channelId.section(u'/', 0, -2));
}

// ---- publication -----------------------------------------------------------------------------

void PSM1000Manager::applyPlan(PSMDevice& device) const
{
    const auto planned = m_plan.constFind(device.id);
    if (planned == m_plan.cend())
        return;
    if (device.deviceName.isEmpty())
        device.deviceName = planned->name;
    for (PSMChannel& channel : device.channels) {
        for (const SessionChannel& plannedChannel : planned->channels) {
            if (plannedChannel.key != channel.id)
                continue;
            channel.name = plannedChannel.name;
            // Plan frequencies are whole kHz of a transmitter's band; one
            // that does not fit an int cannot be a P10T frequency.
            channel.frequencyKHz = plannedChannel.frequencyKHz && *plannedChannel.frequencyKHz > 0 &&
                                           *plannedChannel.frequencyKHz <= std::numeric_limits<int>::max()
                                       ? std::optional<int>(int(*plannedChannel.frequencyKHz))
                                       : std::nullopt;
            break;
        }
    }
    if (device.id.startsWith(QLatin1String("offline-")))
        device.error = L("Offline seade (planeeritud)", "Offline device (planned)");
}

void PSM1000Manager::publish()
{
    QList<PSMDevice> list;
    list.reserve(hosts().size());
    for (const QString& host : hosts()) {
        const PSMTransmitter* tx = findUnit(host);
        if (!tx)
            continue;
        PSMDevice device = tx->record();
        if (!device.connected)
            applyPlan(device);
        list.append(std::move(device));
    }
    bool changedAny = false;
    if (list != m_devices) {
        m_devices = std::move(list);
        changedAny = true;
    }
    if (m_rawMaxDirty) {
        m_rawMaxDirty = false;
        UserDefaults::standard().set(kRawMaxKey, m_rawMaxEver);
    }
    if (m_logDirty) {
        m_logDirty = false;
        m_log = m_logBuffer;
        changedAny = true;
    }
    if (changedAny)
        Q_EMIT changed();
}

void PSM1000Manager::scheduleFlush()
{
    m_engine.requestPublish();
}

void PSM1000Manager::addLog(const QString& host, const QString& dir, const QString& text)
{
    ++m_logSeq;
    m_logBuffer.append(PSMLogLine{m_logSeq, Clock::shared().now(), host, dir, text});
    while (m_logBuffer.size() > kLogLimit)
        m_logBuffer.removeFirst();
    m_logDirty = true;
    scheduleFlush();
}

QString PSM1000Manager::logLineText(const PSMLogLine& line)
{
    return QLocale::c().toString(line.at.toLocalTime(), QStringLiteral("HH:mm:ss.zzz")) +
           QStringLiteral("  ") + line.host + QStringLiteral("  ") + line.dir + QLatin1Char(' ') + line.text;
}

QString PSM1000Manager::logText() const
{
    QStringList lines;
    lines.reserve(m_logBuffer.size());
    for (const PSMLogLine& line : m_logBuffer)
        lines.append(logLineText(line));
    return lines.join(QLatin1Char('\n'));
}

void PSM1000Manager::clearLog()
{
    m_logBuffer.clear();
    m_logDirty = true;
    publish();
}

void PSM1000Manager::clearMessage()
{
    if (!m_lastMessage)
        return;
    m_lastMessage.reset();
    Q_EMIT changed();
}

void PSM1000Manager::setLastMessage(const QString& text)
{
    if (m_lastMessage == text)
        return;
    m_lastMessage = text;
    Q_EMIT changed();
}

// ---- access, stop and reload -----------------------------------------------------------------

void PSM1000Manager::accessChanged()
{
    FamilyManagerBase::accessChanged();
    publish();
}

void PSM1000Manager::engineStopped()
{
    // Discovery stops too; its counts stay for the next start.
    m_slp.reset();
    delete m_fallbackTimer;
    m_discovering = false;
    cancelScan();
    m_engine.stopLines();
    for (const std::shared_ptr<PSMTransmitter>& tx : std::as_const(m_units)) {
        tx->forgetWrites();
        tx->record().connected = false;
        for (PSMChannel& channel : tx->record().channels)
            PSMTransmitter::blankMeters(channel);
    }
}

void PSM1000Manager::reloadFromDefaults()
{
    stopEngine();
    readDefaults();
    m_tests.clear();
    recreateUnits();
    publish();
    accessChanged();
}

// ---- hosts and plan --------------------------------------------------------------------------

void PSM1000Manager::addFound(const QString& id, const QString& host, const std::optional<QString>& password)
{
    Q_UNUSED(id);
    Q_UNUSED(password);
    addHost(host);
}

void PSM1000Manager::publishPlanned(const QList<SessionDevice>& planned)
{
    m_placeholders.publish(planned);
    m_plan.clear();
    for (const SessionDevice& device : planned) {
        if (!m_plan.contains(device.id))
            m_plan.insert(device.id, device);
    }
    // Planned transmitters the engine never connects still need a record.
    for (const QString& host : hosts())
        unit(host);
    publish();
}

std::optional<PSMDevice> PSM1000Manager::state(const QString& host) const
{
    const PSMTransmitter* tx = findUnit(host);
    return tx ? std::optional(tx->record()) : std::nullopt;
}

quint64 PSM1000Manager::linkGeneration(const QString& host) const
{
    const PSMTransmitter* tx = findUnit(host);
    return tx && tx->link() ? tx->link()->generation() : 0;
}

bool PSM1000Manager::hasLink(const QString& host) const
{
    const PSMTransmitter* tx = findUnit(host);
    if (!tx || !tx->link())
        return false;
    const DeviceLink::State state = tx->link()->state();
    return state == DeviceLink::State::connecting || state == DeviceLink::State::ready;
}

std::optional<QDateTime> PSM1000Manager::connectedAt(const QString& host) const
{
    const PSMTransmitter* tx = findUnit(host);
    return tx && tx->link() ? tx->link()->readyAt() : std::nullopt;
}

// ---- the family link -------------------------------------------------------------------------

QString PSM1000Manager::product(const QString& host) const
{
    const auto planned = m_plan.constFind(host);
    return planned != m_plan.cend() && !planned->product.isEmpty() ? planned->product
                                                                   : QStringLiteral("P10T");
}

QList<FamilyDevice> PSM1000Manager::familyDevices() const
{
    QList<FamilyDevice> out;
    for (const PSMDevice& d : m_devices) {
        FamilyDevice device{d.id, d.id, d.deviceName, product(d.id), d.connected, d.lastSeen, d.error, {}};
        for (const PSMChannel& c : d.channels)
            device.channels.append(
                FamilyChannel{c.id, c.index, c.name,
                              c.frequencyKHz ? std::optional<qint64>(*c.frequencyKHz) : std::nullopt});
        out.append(device);
    }
    return out;
}

QList<SessionDevice> PSM1000Manager::sessionDevices() const
{
    return sessionDevicesOf(familyDevices());
}

QList<LiveChannelReading> PSM1000Manager::liveChannels() const
{
    QList<LiveChannelReading> out;
    for (const PSMChannel& c : orderedChannels()) {
        const std::optional<PSMDevice> d = device(c.deviceId);
        LiveChannelReading reading;
        reading.deviceId = c.deviceId;
        reading.deviceName = d ? d->deviceName : QString();
        reading.model = product(c.deviceId);
        reading.deviceChannels = d ? int(d->channels.size()) : 0;
        reading.host = c.deviceId;
        reading.channelId = c.id;
        reading.index = c.index;
        reading.name = c.name;
        if (c.frequencyKHz)
            reading.frequencyKHz = *c.frequencyKHz;
        reading.rfMuted = c.rfMute;
        out.append(reading);
    }
    return out;
}

std::optional<QString> PSM1000Manager::writeBlockReason(const OtherSystems& systems)
{
    return ShureLineEngine::writeBlockReason(systems, OtherSystemKind::psm1000);
}

std::optional<QString> PSM1000Manager::writeBlockReason()
{
    return writeBlockReason(OtherSystems::shared());
}

QString PSM1000Manager::rfPowerFixedText(const QString& name)
{
    return name + L(": saatja ei luba RF võimsust võrgu kaudu muuta – muuda esipaneelilt (või WWB-st)",
                    ": the transmitter does not allow changing RF power over the network – change it on the "
                    "front panel (or in WWB)");
}
