#include "links/sennheiser/d6000/D6000Manager.h"

#include "links/sennheiser/d6000/D6KInternal.h"
#include "links/sennheiser/d6000/D6KWalkTest.h"

#include "foundation/data/NaturalOrder.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemFeature.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/net/SSCErrors.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/DevTest.h"
#include "platform/Clock.h"
#include "platform/SharedInstance.h"
#include "platform/StoreLoop.h"
#include "platform/UserDefaults.h"

#include <QLoggingCategory>
#include <QUuid>
#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcD6000, "cvair.links.d6000")

namespace {

QStringList textElements(const JSONValue& array)
{
    QStringList texts;
    // A copy for the whole loop: the optional the reader returns ends with its statement.
    const JSONValue::Array elements = array.arrayValue().value_or(JSONValue::Array{});
    for (const JSONValue& element : elements) {
        if (element.isString())
            texts.append(*element.stringValue());
    }
    return texts;
}

void readText(const std::optional<JSONValue>& value, QString& field)
{
    if (value && value->isString())
        field = *value->stringValue();
}

void readText(const std::optional<JSONValue>& value, std::optional<QString>& field)
{
    if (value && value->isString())
        field = *value->stringValue();
}

void readFlag(const std::optional<JSONValue>& value, std::optional<bool>& field)
{
    if (value && value->isBool())
        field = *value->boolValue();
}

void readInt(const std::optional<JSONValue>& value, std::optional<qint64>& field)
{
    if (!value)
        return;
    if (const auto number = value->intValue())
        field = number;
}

QSet<QString> storedTextSet(const QString& key)
{
    const QStringList texts = UserDefaults::standard().texts(key);
    return QSet<QString>(texts.cbegin(), texts.cend());
}

} // namespace

D6000Manager::D6000Manager(QObject* parent)
    : QObject(parent)
    , PlannedPlaceholderFamily(kSelectedKey)
{
    loadPersisted();
}

D6000Manager::~D6000Manager()
{
    for (auto& [id, link] : m_links)
        link->cancel();
    for (const std::weak_ptr<StoreLoop>& wait : std::as_const(m_waits)) {
        if (const std::shared_ptr<StoreLoop> loop = wait.lock())
            loop->cancel();
    }
}

D6000Manager& D6000Manager::shared()
{
    return SharedInstance<D6000Manager>::get();
}

QMetaObject::Connection D6000Manager::connectScansChanged(QObject* context, std::function<void()> onChange)
{
    return connect(this, &D6000Manager::scanResultsChanged, context, std::move(onChange));
}

// ---- persisted fields ----------------------------------------------------------------------

void D6000Manager::loadPersisted()
{
    auto assign = [this](auto& field, auto value, void (D6000Manager::*signal)()) {
        if (field == value)
            return;
        field = std::move(value);
        Q_EMIT(this->*signal)();
    };
    assign(m_manualIPs, UserDefaults::standard().texts(kManualKey), &D6000Manager::manualIPsChanged);
    const QStringList selected = m_placeholders.ids();
    m_placeholders.reload();
    if (m_placeholders.ids() != selected)
        Q_EMIT selectedIdsChanged();
    assign(m_lockedIds, storedTextSet(kLockedKey), &D6000Manager::lockedIdsChanged);
    assign(m_channelOrder, UserDefaults::standard().texts(kOrderKey), &D6000Manager::channelOrderChanged);
    assign(m_rfZones, UserDefaults::standard().textMap(kZonesKey), &D6000Manager::rfZonesChanged);
    assign(m_removedIds, storedTextSet(kRemovedKey), &D6000Manager::removedIdsChanged);
    for (const QString& text : std::as_const(m_manualIPs))
        addManualTarget(text);
    publishReceivers();
}

void D6000Manager::reloadFromDefaults()
{
    if (m_scan)
        stopScan();
    stopEngine();
    m_targets.clear();
    m_services.clear();
    m_probed.clear();
    m_probeTime.clear();
    m_ignored.clear();
    m_states.clear();
    m_lastSubscribe.clear();
    m_meterInterval.clear();
    m_lastMeterSubscribe.clear();
    m_meterConfirmed.clear();
    m_meterFastCount.clear();
    m_lastPoll.clear();
    m_lastWrite.clear();
    m_limitsAsked.clear();
    m_unsupported.clear();
    m_splitPoll.clear();
    m_wsm.clear();
    m_lastForeignNotice.clear();
    if (!m_limits.isEmpty()) {
        m_limits.clear();
        Q_EMIT limitsChanged();
    }
    if (!m_candidates.isEmpty()) {
        m_candidates.clear();
        Q_EMIT candidatesChanged();
    }
    loadPersisted();
    if (viewers() > 0 && isLive())
        startEngine();
}

QString D6000Manager::knownName(const QString& receiverId) const
{
    const QVariant name =
        UserDefaults::standard().dictionary(kKnownKey).value_or(QVariantMap{}).value(receiverId);
    return name.metaType().id() == QMetaType::QString ? name.toString() : receiverId;
}

void D6000Manager::remember(const QString& receiverId, const QString& name)
{
    if (name.isEmpty())
        return;
    QVariantMap known = UserDefaults::standard().dictionary(kKnownKey).value_or(QVariantMap{});
    const QVariant stored = known.value(receiverId);
    if (stored.metaType().id() == QMetaType::QString && stored.toString() == name)
        return;
    known.insert(receiverId, name);
    UserDefaults::standard().set(kKnownKey, known);
}

// ---- managed set and plan -----------------------------------------------------------------

void D6000Manager::setSelected(const QString& id, bool selected)
{
    if (selected) {
        if (m_removedIds.remove(id)) {
            saveRemoved();
            Q_EMIT removedIdsChanged();
        }
        if (!m_placeholders.add(id))
            return;
        for (const D6KCandidate& candidate : std::as_const(m_candidates)) {
            if (candidate.id == id) {
                remember(id, candidate.name);
                break;
            }
        }
    } else {
        m_placeholders.remove(id);
        if (const auto link = m_links.find(id); link != m_links.end()) {
            link->second->cancel();
            m_links.erase(link);
        }
        m_states.remove(id);
    }
    Q_EMIT selectedIdsChanged();
    publishReceivers();
    if (selected && viewers() > 0)
        ensureLinks();
}

void D6000Manager::removeReceivers(const QStringList& ids)
{
    if (ids.isEmpty())
        return;
    for (const QString& id : ids) {
        setSelected(id, false);
        m_removedIds.insert(id);
    }
    saveRemoved();
    Q_EMIT removedIdsChanged();
}

void D6000Manager::saveRemoved()
{
    QStringList sorted(m_removedIds.cbegin(), m_removedIds.cend());
    sorted.sort();
    UserDefaults::standard().set(kRemovedKey, QVariant(QVariantList(sorted.cbegin(), sorted.cend())));
}

void D6000Manager::addFound(const QString& id, const QString& host, const std::optional<QString>& password)
{
    Q_UNUSED(host);
    Q_UNUSED(password);
    setSelected(id, true);
}

void D6000Manager::addOfflineDevice(const SessionDevice& device)
{
    const QStringList selected = m_placeholders.ids();
    PlannedPlaceholderFamily::addOfflineDevice(device);
    if (m_placeholders.ids() != selected)
        Q_EMIT selectedIdsChanged();
    publishReceivers();
}

void D6000Manager::dropOfflineDevice(const QString& id)
{
    setSelected(id, false);
}

void D6000Manager::publishPlanned(const QList<SessionDevice>& planned)
{
    PlannedPlaceholderFamily::publishPlanned(planned);
    publishReceivers();
}

QList<FamilyDevice> D6000Manager::familyDevices() const
{
    QList<FamilyDevice> devices;
    for (const D6KReceiver& receiver : m_receivers) {
        // A planned receiver is reached under its id, as the plan keeps it.
        const QString host =
            receiver.host.isEmpty() && receiver.id.startsWith(u"offline-") ? receiver.id : receiver.host;
        FamilyDevice device{
            receiver.id,    host, receiver.name, receiver.product, hasLink(receiver.id), receiver.lastSeen,
            receiver.error, {}};
        for (const D6KChannel& channel : receiver.channels)
            device.channels.append(
                FamilyChannel{channel.id, channel.index, channel.name, channel.carrierKHz});
        devices.append(device);
    }
    return devices;
}

// ---- published list ------------------------------------------------------------------------

bool D6000Manager::isLive() const
{
    const OtherSystems& systems = OtherSystems::shared();
    return systems.isEnabled(OtherSystemKind::d6000) &&
           systems.access(OtherSystemKind::d6000) != SystemAccess::offline;
}

void D6000Manager::publishReceivers()
{
    QList<D6KReceiver> list;
    for (const QString& id : m_placeholders.ids()) {
        if (const auto it = m_states.constFind(id); it != m_states.cend()) {
            list.append(it.value());
            continue;
        }
        D6KReceiver placeholder(id, knownName(id));
        for (const D6KCandidate& candidate : std::as_const(m_candidates)) {
            if (candidate.id == id) {
                placeholder.host = candidate.host;
                placeholder.product = candidate.product;
                placeholder.firmware = candidate.firmware;
                break;
            }
        }
        if (id.startsWith(u"offline-"))
            placeholder.error = L("Offline seade (planeeritud)", "Offline device (planned)");
        else if (!isLive())
            placeholder.error = QStringLiteral("Offline");
        else if (viewers() >= 1)
            placeholder.error = L("Otsin võrgust…", "Searching the network…");
        if (const auto planned = m_placeholders.planned(id)) {
            if (!planned->name.isEmpty() && (placeholder.name.isEmpty() || placeholder.name == id))
                placeholder.name = planned->name;
            for (D6KChannel& channel : placeholder.channels) {
                for (const SessionChannel& plannedChannel : planned->channels) {
                    if (plannedChannel.key == channel.id) {
                        channel.name = plannedChannel.name;
                        channel.carrierKHz = plannedChannel.frequencyKHz;
                        break;
                    }
                }
            }
        }
        list.append(placeholder);
    }
    // Natural order, the same on every machine; equal names keep the selection's order.
    std::stable_sort(list.begin(), list.end(), [](const D6KReceiver& a, const D6KReceiver& b) {
        return NaturalOrder::compare(a.name, b.name) < 0;
    });
    rememberNewChannels(list);
    if (list != m_receivers) {
        m_receivers = std::move(list);
        Q_EMIT receiversChanged();
    }
}

void D6000Manager::scheduleFlush()
{
    if (m_flushScheduled)
        return;
    m_flushScheduled = true;
    Clock::shared().singleShot(kFlushDelayMs, this, [this] {
        m_flushScheduled = false;
        publishReceivers();
    });
}

void D6000Manager::setLastMessage(const QString& text)
{
    m_lastMessage = text;
    Q_EMIT lastMessageChanged();
}

void D6000Manager::insertScanResult(const D6KScanResult& result)
{
    m_scanResults.prepend(result);
    Q_EMIT scanResultsChanged();
}

std::optional<D6KReceiver> D6000Manager::state(const QString& receiverId) const
{
    const auto it = m_states.constFind(receiverId);
    return it == m_states.cend() ? std::nullopt : std::optional(it.value());
}

bool D6000Manager::hasLink(const QString& receiverId) const
{
    return m_links.contains(receiverId);
}

// ---- guards --------------------------------------------------------------------------------

bool D6000Manager::plannedOnly(const QString& receiverId) const
{
    if (hasLink(receiverId)) {
        const auto record = state(receiverId);
        if (record && D6KInternal::ageMs(record->lastSeen, Clock::shared().now()) < kPlannedLiveMs)
            return false;
    }
    return m_placeholders.planned(receiverId).has_value();
}

std::optional<QString> D6000Manager::writeBlockReason(const QString& receiverId) const
{
    if (plannedOnly(receiverId))
        return std::nullopt;
    const OtherSystems& systems = OtherSystems::shared();
    const SystemAccess access = systems.access(OtherSystemKind::d6000);
    if (!systems.isEnabled(OtherSystemKind::d6000) || access == SystemAccess::offline)
        return L("Digital 6000 on Offline – muudatusi ei saadeta",
                 "Digital 6000 is offline – changes are not sent");
    if (access == SystemAccess::viewOnly)
        return L("Digital 6000 on View only – muutmiseks vali Online",
                 "Digital 6000 is view only – choose Online to make changes");
    if (m_lockedIds.contains(receiverId))
        return L("See vastuvõtja on lukus (ainult vaatamine)", "This receiver is locked (view only)");
    if (hasLink(receiverId))
        return std::nullopt;
    return L("Vastuvõtja pole ühendatud", "Receiver is not connected");
}

// ---- engine --------------------------------------------------------------------------------

void D6000Manager::start()
{
    addViewer();
}

void D6000Manager::stop()
{
    if (viewers() > 0)
        removeViewer();
    else
        stopEngine();
}

void D6000Manager::viewersChanged(int previous, int now)
{
    if (previous == 0 && now > 0 && isLive())
        startEngine();
    else if (now == 0)
        stopEngine();
}

bool D6000Manager::engineRunning() const
{
    return !m_loopTimer.isNull();
}

void D6000Manager::startEngine()
{
    if (DevTest::noNetwork())
        return;
    if (!m_browse)
        startBrowser();
    if (m_loopTimer) {
        m_loopTimer->stop();
        m_loopTimer->deleteLater();
    }
    m_loopTimer = Clock::shared().createTimer(this);
    connect(m_loopTimer, &ClockTimer::timeout, this, &D6000Manager::tick);
    m_loopTimer->start(kTickMs);
    tick();
}

void D6000Manager::stopEngine()
{
    // Nothing ticks a scan without the engine: the receiver is told to stop
    // while its link is open, and the scan completes below with what came.
    if (m_scan)
        stopScan();
    if (m_loopTimer) {
        m_loopTimer->stop();
        m_loopTimer->deleteLater();
        m_loopTimer = nullptr;
    }
    m_browse.reset();
    setBrowsing(false);
    for (auto& [id, link] : m_links)
        link->cancel();
    m_links.clear();
    m_linkCreated.clear();
    completeScan();
}

void D6000Manager::accessChanged()
{
    const OtherSystems& systems = OtherSystems::shared();
    if ((!systems.isEnabled(OtherSystemKind::d6000) ||
         systems.access(OtherSystemKind::d6000) != SystemAccess::online) &&
        m_scan)
        stopScan();
    if (!isLive())
        stopEngine();
    else if (viewers() > 0 && !m_loopTimer)
        startEngine();
    publishReceivers();
}

void D6000Manager::refresh()
{
    if (!isLive())
        return;
    m_ignored.clear();
    m_probeTime.clear();
    if (viewers() > 0 && !DevTest::noNetwork())
        startBrowser();
    for (auto it = m_lastPoll.begin(); it != m_lastPoll.end(); ++it)
        it.value() = D6KInternal::distantPast();
    probeAll(true);
}

void D6000Manager::tick()
{
    if (!isLive())
        return;
    ++m_tickCount;
    if (m_tickCount % 10 == 1)
        probeAll(false);
    ensureLinks();

    const QDateTime now = Clock::shared().now();
    QStringList ids;
    for (const auto& [id, link] : m_links)
        ids.append(id);
    for (const QString& id : std::as_const(ids)) {
        const auto found = m_links.find(id);
        if (found == m_links.end())
            continue;
        D6KLink& link = *found->second;
        const QDateTime created = D6KInternal::entry(m_linkCreated, id).value_or(now);
        const auto record = m_states.constFind(id);
        const bool haveRecord = record != m_states.cend();
        const QDateTime heard = haveRecord && record->lastSeen ? *record->lastSeen : created;

        if (heard.msecsTo(now) > kSilenceMs && created.msecsTo(now) > kSilenceMs) {
            link.cancel();
            m_links.erase(found);
            if (haveRecord)
                m_states[id].error = L("Ei vasta", "Not responding");
            // The next probe pass asks this receiver's addresses at once.
            for (auto it = m_probed.cbegin(); it != m_probed.cend(); ++it) {
                if (it.value().id == id)
                    m_probeTime.remove(it.key());
            }
            scheduleFlush();
            continue;
        }

        if (D6KInternal::ageMs(D6KInternal::entry(m_lastSubscribe, id), now) > kSubscribeMs) {
            m_lastSubscribe[id] = now;
            subscribe(link, id);
        }
        if (D6KInternal::ageMs(D6KInternal::entry(m_lastMeterSubscribe, id), now) > kMeterSubscribeMs) {
            m_lastMeterSubscribe[id] = now;
            subscribeMeter(link, id);
        }
        if (D6KInternal::ageMs(D6KInternal::entry(m_lastPoll, id), now) > kPollMs) {
            m_lastPoll[id] = now;
            poll(link, id);
        }

        const std::optional<QDateTime> meter = haveRecord ? record->lastMeter : std::nullopt;
        const QDateTime meterSub = D6KInternal::entry(m_lastMeterSubscribe, id).value_or(now);
        if (D6KInternal::ageMs(meter, now) > 1500 && meterSub.msecsTo(now) > 1000) {
            link.send(JSONValue::object({{QStringLiteral("mm"), JSONValue()}}));
            if (!m_meterFallbackIds.contains(id)) {
                m_meterFallbackIds.insert(id);
                Q_EMIT meterFallbackIdsChanged();
            }
            m_meterFastCount[id] = 0;
            if (meterSub.msecsTo(now) > 2500)
                m_lastMeterSubscribe[id] = D6KInternal::distantPast();
        }

        if (!m_limitsAsked.contains(id) && haveRecord && record->lastSeen) {
            m_limitsAsked.insert(id);
            askLimits(link);
        }
    }
    scanTick(now);
}

void D6000Manager::openLink(const QString& receiverId, const SSCEndpoint& endpoint)
{
    if (hasLink(receiverId))
        return;
    std::unique_ptr<D6KLink> link =
        m_linkFactory ? m_linkFactory(receiverId, endpoint) : std::make_unique<D6KLink>(receiverId, endpoint);
    if (!link)
        return;
    QPointer<D6000Manager> self(this);
    link->setHandlers(
        [self](const JSONValue& reply, const QString& id) {
            if (self)
                self->handle(reply, QString(id));
        },
        [self](const QString& description) {
            if (self)
                self->setLastMessage(L("Digital 6000 ühendus katkes: ", "Digital 6000 connection failed: ") +
                                     description);
        });
    const QDateTime now = Clock::shared().now();
    m_linkCreated[receiverId] = now;
    m_lastSubscribe[receiverId] = D6KInternal::distantPast();
    m_lastMeterSubscribe[receiverId] = D6KInternal::distantPast();
    m_lastPoll[receiverId] = D6KInternal::distantPast();
    m_meterConfirmed.remove(receiverId);
    m_meterFastCount.remove(receiverId);
    if (!m_states.contains(receiverId))
        m_states.insert(receiverId, D6KReceiver(receiverId, knownName(receiverId)));
    D6KLink& started = *link;
    m_links[receiverId] = std::move(link);
    started.start();
}

void D6000Manager::setLinkFactory(LinkFactory factory)
{
    m_linkFactory = std::move(factory);
}

// ---- requests ------------------------------------------------------------------------------

JSONValue D6000Manager::subscribeMessage(const JSONValue::Object& tree, const JSONValue& options)
{
    JSONValue::Object withOptions = tree;
    withOptions.insert(QStringLiteral("#"), options);
    return JSONValue::object(
        {{QStringLiteral("osc"),
          JSONValue::object({{QStringLiteral("state"),
                              JSONValue::object({{QStringLiteral("subscribe"),
                                                  JSONValue::array({JSONValue(withOptions)})}})}})}});
}

void D6000Manager::subscribe(D6KLink& link, const QString& id)
{
    const QSet<QString> unsupported = m_unsupported.value(id);
    const JSONValue::Object options{{QStringLiteral("count"), JSONValue(1000)},
                                    {QStringLiteral("lifetime"), JSONValue(12)}};
    static const QList<QStringList> channelLeaves = [] {
        QList<QStringList> leaves{{QStringLiteral("audio_mute")},
                                  {QStringLiteral("active_warnings")},
                                  {QStringLiteral("active_status")},
                                  {QStringLiteral("wsm_master_cnt")},
                                  {QStringLiteral("skx"), QStringLiteral("battery")},
                                  {QStringLiteral("skx"), QStringLiteral("name")},
                                  {QStringLiteral("skx"), QStringLiteral("type")}};
        leaves += syncSkxLeaves();
        return leaves;
    }();
    for (const QString& rx : {QStringLiteral("rx1"), QStringLiteral("rx2")}) {
        QList<QStringList> paths;
        for (const QStringList& leaf : channelLeaves) {
            const QStringList path = QStringList{rx} + leaf;
            if (!unsupported.contains(path.join(u'/')))
                paths.append(path);
        }
        if (!paths.isEmpty())
            link.send(subscribeMessage(D6KInternal::leafTree(paths), JSONValue(options)));
    }
    if (!unsupported.contains(QStringLiteral("sys/wsm_master_cnt")))
        link.send(subscribeMessage(
            D6KInternal::leafTree({{QStringLiteral("sys"), QStringLiteral("wsm_master_cnt")}}),
            JSONValue(options)));
}

void D6000Manager::subscribeMeter(D6KLink& link, const QString& id)
{
    const qint64 interval = std::max<qint64>(1, m_meterInterval.value(id, kDefaultMeterIntervalMs));
    const JSONValue::Object options{
        {QStringLiteral("min"), JSONValue(interval)},
        {QStringLiteral("max"), JSONValue(interval)},
        {QStringLiteral("count"), JSONValue(std::max<qint64>(1000, 2 * (15000 / interval)))},
        {QStringLiteral("lifetime"), JSONValue(15)}};
    link.send(subscribeMessage({{QStringLiteral("mm"), JSONValue()}}, JSONValue(options)));
}

void D6000Manager::poll(D6KLink& link, const QString& id)
{
    const QSet<QString> unsupported = m_unsupported.value(id);
    QList<QStringList> paths;
    for (const QStringList& path : pollPaths()) {
        if (!unsupported.contains(path.join(u'/')))
            paths.append(path);
    }
    if (m_splitPoll.contains(id)) {
        for (const QStringList& path : std::as_const(paths))
            link.send(JSONValue(D6KInternal::leafTree({path})));
        return;
    }
    QMap<QString, QList<QStringList>> groups;
    for (const QStringList& path : std::as_const(paths))
        groups[path.first()].append(path);
    for (const QList<QStringList>& group : std::as_const(groups))
        link.send(JSONValue(D6KInternal::leafTree(group)));
}

void D6000Manager::askLimits(D6KLink& link)
{
    static const QList<QStringList> paths = [] {
        QList<QStringList> list;
        for (const char* path : {"rx1/carrier", "rx2/carrier", "rx1/name", "rx2/name", "audio/out1/level_db",
                                 "audio/out2/level_db", "rx1/sync_settings/gain",
                                 "rx1/sync_settings/low_cut_frequency", "device/name", "sys/clock"})
            list.append(QString::fromLatin1(path).split(u'/'));
        return list;
    }();
    for (const QStringList& path : paths) {
        link.send(JSONValue::object(
            {{QStringLiteral("osc"),
              JSONValue::object({{QStringLiteral("limits"),
                                  JSONValue::array({JSONValue(D6KInternal::leafTree({path}))})}})}}));
    }
}

// ---- replies -------------------------------------------------------------------------------

void D6000Manager::handle(const JSONValue& reply, const QString& receiverId)
{
    if (!hasLink(receiverId) || !reply.isObject())
        return;
    const auto found = m_states.find(receiverId);
    if (found == m_states.end())
        return;
    const QString id = receiverId; // the caller's text may belong to a link this reply drops
    // Read in place: a meter stream must not copy the record per datagram.
    // Nothing below adds or removes receivers while the reply is read.
    D6KReceiver& receiver = found.value();
    receiver.lastSeen = Clock::shared().now();
    receiver.error.reset();
    const JSONValue::Object members = *reply.objectValue();
    for (auto it = members.cbegin(); it != members.cend(); ++it) {
        const QString name = D6KParse::trimmedBlanks(it.key());
        const JSONValue& value = it.value();
        if (name == u"osc") {
            handleOsc(value, id, receiver);
        } else if (name == u"device") {
            applyDevice(value, receiver);
        } else if (name == u"audio") {
            for (int position = 1; position <= 2 && position <= receiver.channels.size(); ++position) {
                const auto level =
                    D6KParse::field(D6KParse::field(value, QStringLiteral("out%1").arg(position)),
                                    QStringLiteral("level_db"));
                readInt(level, receiver.channels[position - 1].afOutDb);
            }
        } else if (name == u"sys") {
            applySys(value, receiver, id);
        } else if (name == u"mm") {
            applyMeter(value, receiver);
        } else if (name == u"rx1") {
            applyRx(value, 0, receiver, id);
        } else if (name == u"rx2") {
            applyRx(value, 1, receiver, id);
        }
    }
    scheduleFlush();
}

void D6000Manager::handleOsc(const JSONValue& osc, const QString& id, D6KReceiver& receiver)
{
    if (!osc.isObject())
        return;
    if (const auto error = osc["error"])
        handleError(*error, id, receiver);
    if (const auto limits = osc["limits"]) {
        QMap<QString, D6KLimit> table = m_limits.value(id);
        SSC::readLimits(*limits, table);
        m_limits.insert(id, table);
        Q_EMIT limitsChanged();
    }
    if (const auto state = osc["state"]) {
        const auto subscribed = (*state)["subscribe"];
        if (!subscribed)
            return;
        if (const auto elements = subscribed->arrayValue()) {
            for (const JSONValue& element : *elements)
                applySubscribed(element, id, receiver);
        }
    }
}

void D6000Manager::applySubscribed(const JSONValue& element, const QString& id, D6KReceiver& receiver)
{
    const auto members = element.objectValue();
    if (!members)
        return;
    if (D6KParse::field(element, QStringLiteral("mm"))) {
        // The receiver may grant a slower meter rate than asked; later
        // subscriptions ask for what it granted. Never lowered here.
        const auto terms = element["#"];
        const auto min = terms ? (*terms)["min"] : std::nullopt;
        if (const auto granted = min ? min->intValue() : std::nullopt;
            granted && *granted > m_meterInterval.value(id, kDefaultMeterIntervalMs))
            m_meterInterval.insert(id, *granted);
    }
    for (auto it = members->cbegin(); it != members->cend(); ++it) {
        if (it.key() == u"#")
            continue;
        const QString name = D6KParse::trimmedBlanks(it.key());
        if (name == u"mm")
            applyMeter(it.value(), receiver);
        else if (name == u"rx1")
            applyRx(it.value(), 0, receiver, id);
        else if (name == u"rx2")
            applyRx(it.value(), 1, receiver, id);
        else if (name == u"sys")
            applySys(it.value(), receiver, id);
    }
}

void D6000Manager::applyDevice(const JSONValue& device, D6KReceiver& receiver)
{
    if (const auto name = D6KParse::field(device, QStringLiteral("name")); name && name->isString()) {
        receiver.name = *name->stringValue();
        remember(receiver.id, receiver.name);
    }
    const auto identity = D6KParse::field(device, QStringLiteral("identity"));
    readText(D6KParse::field(identity, QStringLiteral("product")), receiver.product);
    readText(D6KParse::field(identity, QStringLiteral("version")), receiver.firmware);

    const auto network = D6KParse::field(device, QStringLiteral("network"));
    // The address is shown only; the link keeps the endpoint it was made with.
    if (network && network->isObject()) {
        if (const auto exact = (*network)["ipv4"]) {
            if (const auto address = (*exact)["ipaddr"];
                address && address->isString() && !address->stringValue()->isEmpty())
                receiver.host = *address->stringValue();
        }
    }
    const auto ipv4 = D6KParse::field(network, QStringLiteral("ipv4"));
    D6KNetwork& net = receiver.net;
    readFlag(D6KParse::field(ipv4, QStringLiteral("auto")), net.autoAddress);
    readFlag(D6KParse::field(ipv4, QStringLiteral("mdns")), net.mdns);
    readText(D6KParse::field(ipv4, QStringLiteral("static_ipaddr")), net.staticIP);
    readText(D6KParse::field(ipv4, QStringLiteral("static_netmask")), net.staticMask);
    readText(D6KParse::field(ipv4, QStringLiteral("static_gateway")), net.staticGateway);
    readText(D6KParse::field(ipv4, QStringLiteral("netmask")), net.netmask);
    readText(D6KParse::field(ipv4, QStringLiteral("gateway")), net.gateway);
    const auto dante = D6KParse::field(network, QStringLiteral("ipv4_dante"));
    readFlag(D6KParse::field(dante, QStringLiteral("auto")), net.danteAuto);
    readText(D6KParse::field(dante, QStringLiteral("ipaddr")), net.danteIP);
    readText(D6KParse::field(dante, QStringLiteral("netmask")), net.danteMask);
    readText(D6KParse::field(dante, QStringLiteral("gateway")), net.danteGateway);
}

void D6000Manager::applySys(const JSONValue& sys, D6KReceiver& receiver, const QString& id)
{
    readInt(D6KParse::field(sys, QStringLiteral("clock")), receiver.clock);
    readText(D6KParse::field(sys, QStringLiteral("clock_frequency_measured")), receiver.clockMeasured);
    readInt(D6KParse::field(sys, QStringLiteral("brightness")), receiver.brightness);
    const auto dante = D6KParse::field(sys, QStringLiteral("dante"));
    if (const auto version = D6KParse::field(dante, QStringLiteral("version")))
        receiver.danteVersion = D6KParse::text(*version);
    if (const auto name = D6KParse::field(dante, QStringLiteral("name")))
        receiver.danteName = D6KParse::text(*name);
    readFlag(D6KParse::field(sys, QStringLiteral("booster")), receiver.booster);
    if (const auto counter = D6KParse::field(sys, QStringLiteral("wsm_master_cnt")))
        if (const auto value = counter->intValue())
            noteCounter(id + QStringLiteral("/sys"), *value, id);
}

void D6000Manager::applyRx(const JSONValue& rx, int index, D6KReceiver& receiver, const QString& id)
{
    if (index < 0 || index >= receiver.channels.size())
        return;
    D6KChannel channel = receiver.channels.at(index);
    if (const auto freq = D6KParse::field(rx, QStringLiteral("freq")); freq && freq->isObject())
        applyBanks(*freq, index, id);

    readText(D6KParse::field(rx, QStringLiteral("name")), channel.name);
    readInt(D6KParse::field(rx, QStringLiteral("carrier")), channel.carrierKHz);
    if (const auto active = D6KParse::field(rx, QStringLiteral("active_bank_channel"))) {
        if (const auto elements = active->arrayValue()) {
            channel.bank = !elements->isEmpty() && elements->first().isString()
                               ? std::optional(*elements->first().stringValue())
                               : std::nullopt;
            channel.bankChannel = elements->size() < 2 ? std::nullopt : elements->at(1).intValue();
        }
    }
    readFlag(D6KParse::field(rx, QStringLiteral("audio_mute")), channel.mute);
    readFlag(D6KParse::field(rx, QStringLiteral("encryption")), channel.encryption);
    readInt(D6KParse::field(rx, QStringLiteral("testtone")), channel.testtone);
    if (const auto warnings = D6KParse::field(rx, QStringLiteral("active_warnings"));
        warnings && warnings->isArray())
        channel.warnings = textElements(*warnings);
    if (const auto status = D6KParse::field(rx, QStringLiteral("active_status"));
        status && status->isArray()) {
        const QStringList previous = channel.status;
        channel.status = textElements(*status);
        // The first list a channel reports is its state, not a sync that just ended.
        if (!previous.isEmpty() && channel.status != previous &&
            SystemFeature(SystemFeature::d6kSyncToast).isOn()) {
            if (const auto text = syncResultText(channel.status, channel.displayName()))
                ToastCenter::shared().show(*text);
        }
    }

    const auto skx = D6KParse::field(rx, QStringLiteral("skx"));
    const std::pair<const char*, QString D6KChannel::*> skxTexts[] = {
        {"type", &D6KChannel::txType},
        {"name", &D6KChannel::txName},
        {"lowcut", &D6KChannel::txLowcut},
        {"gain", &D6KChannel::txGain},
        {"display", &D6KChannel::txDisplay},
        {"capsule", &D6KChannel::txCapsule},
        {"cable_emulation", &D6KChannel::txCableEmulation},
        {"autolock", &D6KChannel::txAutolock},
    };
    for (const auto& [key, field] : skxTexts) {
        if (const auto value = D6KParse::field(skx, QString::fromLatin1(key)))
            channel.*field = D6KParse::text(*value);
    }
    if (const auto battery = D6KParse::field(skx, QStringLiteral("battery"))) {
        if (const auto elements = battery->arrayValue()) {
            if (elements->isEmpty()) {
                channel.txBattery.reset();
                channel.txRuntime.reset();
            } else {
                channel.txBattery = elements->first().stringValue();
                channel.txRuntime = elements->size() > 1 ? elements->at(1).stringValue() : std::nullopt;
            }
        }
    }

    if (const auto sync = D6KParse::field(rx, QStringLiteral("sync_settings"))) {
        readInt(D6KParse::field(sync, QStringLiteral("gain")), channel.syncGain);
        readInt(D6KParse::field(sync, QStringLiteral("low_cut_frequency")), channel.syncLowCut);
        if (sync->isObject())
            applySyncExtras(*sync, channel);
    }
    if (const auto counter = D6KParse::field(rx, QStringLiteral("wsm_master_cnt")))
        if (const auto value = counter->intValue())
            noteCounter(id + QStringLiteral("/rx") + QString::number(index + 1), *value, id);

    receiver.channels[index] = channel;
    if (const auto scan = D6KParse::field(rx, QStringLiteral("scan")))
        handleScanReply(*scan, index + 1, id);
    if (D6KWalkTest::exists()) {
        if (const auto walk = D6KParse::field(rx, QStringLiteral("walktest")))
            D6KWalkTest::shared().handleReply(*walk, id, index + 1);
    }
}

void D6000Manager::applyBanks(const JSONValue& freq, int index, const QString& id)
{
    const QString key = id + QStringLiteral("/rx") + QString::number(index + 1);
    QMap<QString, QMap<qint64, qint64>> table = m_bankTables.value(key);
    const JSONValue::Object banks = *freq.objectValue();
    for (auto bank = banks.cbegin(); bank != banks.cend(); ++bank) {
        const QString name = D6KParse::trimmedBlanks(bank.key()).toLower();
        QMap<qint64, qint64> channels = table.value(name);
        if (const auto members = bank.value().objectValue()) {
            for (auto it = members->cbegin(); it != members->cend(); ++it) {
                bool ok = false;
                const qint64 number = D6KParse::trimmedBlanks(it.key()).toLongLong(&ok);
                if (!ok)
                    continue;
                if (const auto kHz = it.value().intValue())
                    channels.insert(number, *kHz);
            }
        }
        table.insert(name, channels);
    }
    m_bankTables.insert(key, table);
    Q_EMIT bankTablesChanged();
}

void D6000Manager::handleError(const JSONValue& error, const QString& id, D6KReceiver& receiver)
{
    const QList<SSCError> entries = SSC::errorEntries(error);
    QString report;
    if (entries.isEmpty()) {
        // An error that names no path: ask this receiver one path at a time.
        m_splitPoll.insert(id);
        report = error.encoded();
    }
    for (const SSCError& e : entries) {
        if (scanErrorHandled(e.path, e.code, e.description, id) ||
            D6KWalkTest::shared().errorHandled(e.path, e.code, e.description, id))
            continue;
        const QString text =
            u'/' + e.path + QStringLiteral(": ") + QString::number(e.code) + u' ' + e.description;
        if (e.code == 310) {
            m_lastSubscribe[id] = D6KInternal::distantPast();
            m_lastMeterSubscribe[id] = D6KInternal::distantPast();
        } else if (e.code == 404) {
            if (!e.path.isEmpty())
                m_unsupported[id].insert(e.path);
            report = text;
        } else if (e.path.startsWith(u"osc/state") && !m_meterConfirmed.contains(id)) {
            slowDownMeter(id, std::nullopt);
        } else {
            report = text;
        }
    }
    if (report.isEmpty())
        return;
    receiver.protocolError = report;
    // Only a refusal of the user's own recent write is told; refused polls
    // and subscriptions stay on the receiver.
    if (D6KInternal::ageMs(D6KInternal::entry(m_lastWrite, id), Clock::shared().now()) < kRefusalMs)
        setLastMessage(receiver.name + QStringLiteral(": ") + L("seade keeldus – ", "device refused – ") +
                       report);
}

// ---- RF zones ------------------------------------------------------------------------------

void D6000Manager::setRFZone(const QString& zone, const QStringList& channelIds)
{
    const QString name = D6KInternal::trimmedHorizontal(zone);
    QMap<QString, QString> zones = m_rfZones;
    for (const QString& id : channelIds) {
        if (name.isEmpty())
            zones.remove(id);
        else
            zones.insert(id, name);
    }
    if (zones == m_rfZones)
        return;
    m_rfZones = zones;
    QVariantMap stored;
    for (auto it = zones.cbegin(); it != zones.cend(); ++it)
        stored.insert(it.key(), it.value());
    UserDefaults::standard().set(kZonesKey, stored);
    Q_EMIT rfZonesChanged();
}

QStringList D6000Manager::knownRFZones() const
{
    QStringList names;
    for (const QString& name : m_rfZones) {
        if (!names.contains(name))
            names.append(name);
    }
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return NaturalOrder::compare(a, b) < 0; });
    return names;
}
