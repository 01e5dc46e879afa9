#include "links/sennheiser/l6000/ChargerManager.h"

#include "foundation/data/NaturalOrder.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/net/FamilyServiceBrowse.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/DevTest.h"
#include "platform/Clock.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace {

void storeTextMap(const QString& key, const QMap<QString, QString>& map)
{
    QVariantMap stored;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        stored.insert(it.key(), it.value());
    UserDefaults::standard().set(key, stored);
}

/// The first `limit` characters as people count them (an accented letter
/// or an emoji is one).
QString firstCharacters(const QString& text, qint64 limit, qint64& count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    count = 0;
    qsizetype cut = text.size();
    while (finder.toNextBoundary() != -1) {
        if (++count == limit)
            cut = finder.position();
    }
    return count > limit ? text.left(cut) : text;
}

QString notAnsweringText()
{
    return L("Laadija ei vasta – nime saab muuta ainult siis, kui laadija on võrgus",
             "The charger is not responding – the name can only be changed while it is online");
}

} // namespace

ChargerManager::ChargerManager(QObject* parent)
    : QObject(parent)
    , m_fetcher([](SSCEndpoint endpoint) { return ChargerSSC::fetchCharger(std::move(endpoint)); })
{
    loadPersisted();
}

ChargerManager::~ChargerManager() = default;

ChargerManager& ChargerManager::shared()
{
    return SharedInstance<ChargerManager>::get();
}

void ChargerManager::loadPersisted()
{
    m_aliases = UserDefaults::standard().textMap(kAliasKey);
    m_manualIPs = UserDefaults::standard().texts(kManualKey);
    const QStringList removed = UserDefaults::standard().texts(kRemovedKey);
    m_removedIds = QSet<QString>(removed.cbegin(), removed.cend());
    for (const QString& text : std::as_const(m_manualIPs))
        addManualTarget(text);
}

std::optional<ChargerInfo> ChargerManager::charger(const QString& id) const
{
    for (const ChargerInfo& info : m_chargers) {
        if (info.id == id)
            return info;
    }
    return std::nullopt;
}

std::optional<FamilyDeviceListing> ChargerManager::listedDevice(const QString& id) const
{
    const std::optional<ChargerInfo> info = charger(id);
    if (!info)
        return std::nullopt;
    return FamilyDeviceListing{
        info->id,           info->host,
        displayName(*info), info->product.isEmpty() ? QStringLiteral("L 6000") : info->product,
        info->product,      0};
}

bool ChargerManager::isLive()
{
    const OtherSystems& systems = OtherSystems::shared();
    return systems.isEnabled(OtherSystemKind::l6000) &&
           systems.access(OtherSystemKind::l6000) != SystemAccess::offline;
}

bool ChargerManager::answering(const ChargerInfo& info, const QDateTime& now)
{
    return !info.error && info.lastSeen && info.lastSeen->msecsTo(now) < kAnsweringMs;
}

// ---- viewers and engine --------------------------------------------------------------------

void ChargerManager::viewersChanged(int previous, int now)
{
    if (now == 0)
        stopEngine();
    else if (previous == 0 && isLive())
        startEngine();
}

void ChargerManager::accessChanged()
{
    if (!isLive())
        stopEngine();
    else if (viewers() > 0 && !m_engineRunning)
        startEngine();
}

void ChargerManager::startEngine()
{
    if (DevTest::noNetwork())
        return;
    if (!m_browse)
        startBrowser();
    if (m_loopTimer)
        m_loopTimer->deleteLater();
    m_loopTimer = Clock::shared().createTimer(this);
    m_loopTimer->setSingleShot(true);
    connect(m_loopTimer, &ClockTimer::timeout, this, [this] {
        // A pass that is already under way restarts the wait when it ends.
        if (!pollAll(true) && !m_polling && m_loopTimer)
            m_loopTimer->start(kPollMs);
    });
    m_engineRunning = true;
    if (!pollAll(true) && !m_polling)
        m_loopTimer->start(kPollMs);
}

void ChargerManager::stopEngine()
{
    m_engineRunning = false;
    if (m_loopTimer) {
        m_loopTimer->stop();
        m_loopTimer->deleteLater();
        m_loopTimer = nullptr;
    }
    m_browse.reset();
    setBrowsing(false);
}

void ChargerManager::refresh()
{
    if (!isLive())
        return;
    m_ignored.clear();
    if (viewers() > 0 && !DevTest::noNetwork())
        startBrowser();
    pollAll(false);
}

void ChargerManager::reloadFromDefaults()
{
    const bool wasViewed = viewers() > 0;
    stopEngine();
    m_targets.clear();
    m_services.clear();
    m_infos.clear();
    m_ignored.clear();
    m_lastFullPoll.clear();
    m_chargers.clear();
    Q_EMIT chargersChanged();
    loadPersisted();
    Q_EMIT aliasesChanged();
    if (wasViewed && isLive())
        startEngine();
}

void ChargerManager::startBrowser()
{
    m_browse.reset();
    m_browse = FamilyServiceBrowse::start(
        this, kServiceType,
        {[this](const QList<ServiceEndpoint>& services) { updateServices(services); },
         [this](const QString& message) { setLastMessage(message); },
         [this](const QString& message) { setLastMessage(message); }, [this](bool on) { setBrowsing(on); }});
}

void ChargerManager::updateServices(const QList<ServiceEndpoint>& services)
{
    const bool added = mergeFoundServices(services, m_targets, m_services, [this](const QString& key) {
        if (auto info = m_infos.find(key); info != m_infos.end())
            info->error = L("Ei ole enam võrgus nähtav", "No longer visible on the network");
    });
    publish();
    if (added)
        pollAll(false);
}

// ---- poll pass -----------------------------------------------------------------------------

bool ChargerManager::pollAll(bool dueOnly)
{
    if (m_polling || !isLive())
        return false;
    m_polling = true;
    setBusy(true);
    Q_UNUSED(dueOnly); // every pass reads all targets: no subscriptions keep a charger current
    QList<SSCTarget> due;
    for (const SSCTarget& target : std::as_const(m_targets)) {
        if (!target.manual && m_ignored.contains(target.key))
            continue;
        due.append(target);
    }
    // One more than the reads, so a read that ends at once cannot end the pass.
    m_readsRunning = int(due.size()) + 1;
    for (const SSCTarget& target : std::as_const(due))
        readTarget(target);
    readFinished();
    return true;
}

QCoro::Task<SSCEndpoint> ChargerManager::resolve(SSCTarget target)
{
    SSCEndpoint endpoint = target.endpoint;
    if (!endpoint.service || !endpoint.host.isEmpty())
        co_return endpoint;
    const ServiceEndpoint service = m_services.value(target.key);
    const ResolvedService resolved =
        co_await ServiceBrowser::shared().resolveIPv4(service, true, kResolveTimeoutMs);
    endpoint.host = resolved.address;
    if (resolved.port != 0)
        endpoint.port = resolved.port;
    co_return endpoint;
}

QCoro::Task<> ChargerManager::readTarget(SSCTarget target)
{
    QPointer<ChargerManager> self(this);
    const Fetcher fetch = m_fetcher; // the frame's own copy: the manager may go meanwhile
    const SSCEndpoint endpoint = co_await resolve(target);
    if (!self)
        co_return;
    SSCFetchResult result;
    if (!endpoint.host.isEmpty())
        result = co_await fetch(endpoint);
    if (!self)
        co_return;
    self->apply(result, target);
    self->readFinished();
}

void ChargerManager::readFinished()
{
    if (--m_readsRunning > 0)
        return;
    m_readsRunning = 0;
    m_polling = false;
    setBusy(false);
    publish();
    Q_EMIT passFinished();
    if (m_engineRunning && m_loopTimer)
        m_loopTimer->start(kPollMs);
}

void ChargerManager::rememberName(const QString& id, const QString& name)
{
    QMap<QString, QString> known = UserDefaults::standard().textMap(kKnownKey);
    if (known.value(id) == name && known.contains(id))
        return;
    known.insert(id, name);
    storeTextMap(kKnownKey, known);
}

void ChargerManager::apply(const SSCFetchResult& r, const SSCTarget& t)
{
    if (!m_targets.contains(t.key))
        return; // removed while it was read
    const QDateTime now = Clock::shared().now();
    if (r.reachable && (t.manual || r.isCharger)) {
        const QString id = !r.serial.isEmpty() ? r.serial : !r.host.isEmpty() ? r.host : t.key;
        QString name = r.name;
        if (name.isEmpty())
            name = UserDefaults::standard().textMap(kKnownKey).value(id, t.display);
        if (!name.isEmpty())
            rememberName(id, name);
        m_lastFullPoll.insert(t.key, now);
        ChargerInfo info;
        info.id = id;
        info.name = name;
        info.host = r.host.isEmpty() ? t.display : r.host;
        info.product = r.product;
        info.serial = r.serial;
        info.firmware = r.firmware;
        info.bays = r.slots;
        info.lastSeen = now;
        info.storageMode = r.storageMode;
        info.warnings = r.warnings;
        info.manual = t.manual;
        info.targetKey = t.key;
        m_infos.insert(t.key, info);
        return;
    }
    if (r.reachable) {
        if (!t.manual) {
            m_ignored.insert(t.key);
            m_infos.remove(t.key);
        }
        return;
    }
    if (auto it = m_infos.find(t.key); it != m_infos.end()) {
        it->error = L("Ei vasta", "Not responding");
    } else if (t.manual) {
        ChargerInfo placeholder;
        placeholder.id = t.key;
        placeholder.name = t.display;
        placeholder.host = t.display;
        placeholder.error = L("Ei vasta (port 45 UDP)", "Not responding (port 45 UDP)");
        placeholder.manual = true;
        placeholder.targetKey = t.key;
        m_infos.insert(t.key, placeholder);
    }
}

void ChargerManager::publish()
{
    QMap<QString, ChargerInfo> byId;
    QStringList order;
    for (const ChargerInfo& info : std::as_const(m_infos)) {
        const auto it = byId.find(info.id);
        if (it == byId.end()) {
            byId.insert(info.id, info);
            order.append(info.id);
        } else if (info.lastSeen.value_or(QDateTime()) > it->lastSeen.value_or(QDateTime())) {
            *it = info;
        }
    }
    QList<ChargerInfo> list;
    for (const QString& id : std::as_const(order)) {
        if (!m_removedIds.contains(id))
            list.append(byId.value(id));
    }
    std::stable_sort(list.begin(), list.end(), [](const ChargerInfo& a, const ChargerInfo& b) {
        return NaturalOrder::compare(a.name, b.name) < 0;
    });
    m_chargers = list;
    Q_EMIT chargersChanged();
}

// ---- addresses and removal -----------------------------------------------------------------

void ChargerManager::addManualTarget(const QString& text)
{
    if (const std::optional<SSCTarget> target = SSCTarget::typed(text))
        m_targets.insert(target->key, *target);
}

bool ChargerManager::addManual(const QString& text)
{
    const QString entry = text.trimmed();
    if (entry.isEmpty() || entry.contains(QLatin1Char(' ')))
        return false;
    if (!m_manualIPs.contains(entry)) {
        m_manualIPs.append(entry);
        UserDefaults::standard().set(kManualKey, m_manualIPs);
    }
    addManualTarget(entry);
    if (isLive())
        pollAll(false);
    return true;
}

void ChargerManager::removeManual(const QString& text)
{
    m_manualIPs.removeAll(text);
    UserDefaults::standard().set(kManualKey, m_manualIPs);
    const QString key = SSCTarget::typedKey(text);
    m_targets.remove(key);
    m_infos.remove(key);
    publish();
}

void ChargerManager::removeChargers(const QStringList& ids)
{
    if (ids.isEmpty())
        return;
    for (const QString& id : ids) {
        m_removedIds.insert(id);
        QStringList typed;
        for (const ChargerInfo& info : std::as_const(m_infos)) {
            if (info.id == id && info.targetKey.startsWith(QLatin1String("ip:")))
                typed.append(info.targetKey.mid(3));
        }
        for (const QString& text : std::as_const(typed))
            removeManual(text);
    }
    QStringList sorted(m_removedIds.cbegin(), m_removedIds.cend());
    sorted.sort();
    UserDefaults::standard().set(kRemovedKey, sorted);
    publish();
}

void ChargerManager::restoreRemoved()
{
    m_removedIds.clear();
    UserDefaults::standard().remove(kRemovedKey);
    publish();
}

// ---- names ---------------------------------------------------------------------------------

QString ChargerManager::displayName(const ChargerInfo& info) const
{
    if (const QString alias = m_aliases.value(info.id); !alias.isEmpty())
        return alias;
    if (!info.name.isEmpty())
        return info.name;
    if (!info.product.isEmpty())
        return info.product;
    return QStringLiteral("L 6000");
}

bool ChargerManager::hasAlias(const ChargerInfo& info) const
{
    return !m_aliases.value(info.id).isEmpty();
}

void ChargerManager::setAlias(const std::optional<QString>& alias, const QString& id)
{
    if (alias && !alias->isEmpty())
        m_aliases.insert(id, *alias);
    else
        m_aliases.remove(id);
    storeTextMap(kAliasKey, m_aliases);
    Q_EMIT aliasesChanged();
}

std::optional<QString> ChargerManager::writeBlockReason()
{
    const OtherSystems& systems = OtherSystems::shared();
    const SystemAccess access = systems.access(OtherSystemKind::l6000);
    if (!systems.isEnabled(OtherSystemKind::l6000) || access == SystemAccess::offline)
        return L("L 6000 on Offline – laadijatega ei suhelda",
                 "L 6000 is offline – no communication with the chargers");
    if (access == SystemAccess::viewOnly)
        return L("L 6000 on View only – muutmiseks vali Online",
                 "L 6000 is view only – choose Online to make changes");
    return std::nullopt;
}

std::optional<QString> ChargerManager::renameBlockReason(const ChargerInfo& info) const
{
    if (auto reason = writeBlockReason())
        return reason;
    if (!answering(info, Clock::shared().now()))
        return notAnsweringText();
    if (m_renaming.contains(info.id))
        return L("Nime salvestamine käib…", "Saving the name…");
    return std::nullopt;
}

void ChargerManager::rename(const ChargerInfo& info, const QString& name)
{
    const QString wanted = name.trimmed();
    if (wanted.isEmpty() || wanted == displayName(info))
        return;
    if (const auto reason = renameBlockReason(info)) {
        setLastMessage(*reason);
        ToastCenter::shared().show(*reason);
        return;
    }
    const auto target = m_targets.constFind(info.targetKey);
    if (target == m_targets.cend())
        return;
    m_renaming.insert(info.id);
    Q_EMIT renamingChanged();
    const std::optional<qint64> cached =
        m_nameLimits.contains(info.id) ? std::optional<qint64>(m_nameLimits.value(info.id)) : std::nullopt;
    renameTask(info.id, wanted, cached, *target);
}

QCoro::Task<> ChargerManager::renameTask(QString id, QString name, std::optional<qint64> cachedLimit,
                                         SSCTarget target)
{
    QPointer<ChargerManager> self(this);
    const SSCEndpoint endpoint = co_await resolve(target);
    if (!self)
        co_return;
    qint64 limit = kDefaultNameLimit;
    if (cachedLimit) {
        limit = *cachedLimit;
    } else if (const std::optional<qint64> read = co_await ChargerSSC::nameLengthLimit(endpoint);
               read && *read > 0) {
        if (!self)
            co_return;
        limit = *read;
        self->m_nameLimits.insert(id, limit);
    }
    if (!self)
        co_return;
    qint64 count = 0;
    const QString written = firstCharacters(name, limit, count);
    if (count > limit)
        ToastCenter::shared().show(L("Nimi lühendati ", "Name shortened to ") + QString::number(limit) +
                                   L(" märgini", " characters"));
    const ChargerSSC::WriteResult result = co_await ChargerSSC::setName(written, endpoint);
    if (!self)
        co_return;
    self->m_renaming.remove(id);
    Q_EMIT self->renamingChanged();
    self->finishRename(id, written, result);
}

void ChargerManager::finishRename(const QString& id, const QString& name, ChargerSSC::WriteResult result)
{
    switch (result) {
    case ChargerSSC::WriteResult::accepted: {
        setAlias(std::nullopt, id);
        for (ChargerInfo& info : m_infos) {
            if (info.id == id)
                info.name = name;
        }
        QMap<QString, QString> known = UserDefaults::standard().textMap(kKnownKey);
        known.insert(id, name);
        storeTextMap(kKnownKey, known);
        publish();
        setLastMessage(L("Laadija nimi muudetud: ", "Charger renamed: ") + name);
        break;
    }
    case ChargerSSC::WriteResult::refused: {
        setAlias(name, id);
        const QString text = L("Nimi salvestati ainult selles programmis – laadija ei lubanud muuta",
                               "Name saved in this program only – the charger did not allow changing it");
        setLastMessage(text);
        ToastCenter::shared().show(text);
        break;
    }
    case ChargerSSC::WriteResult::noReply: {
        const QString text = L("Laadija ei vastanud – nime ei muudetud",
                               "The charger did not reply – the name was not changed");
        setLastMessage(text);
        ToastCenter::shared().show(text);
        break;
    }
    }
    Q_EMIT renameFinished(id, result);
}

void ChargerManager::reveal(const QString& id)
{
    m_focusedChargerId = id;
    Q_EMIT focusedChargerChanged();
}

void ChargerManager::setLastMessage(const QString& text)
{
    m_lastMessage = text;
    Q_EMIT lastMessageChanged();
}

void ChargerManager::setBusy(bool busy)
{
    if (std::exchange(m_busy, busy) != busy)
        Q_EMIT busyChanged();
}

void ChargerManager::setBrowsing(bool browsing)
{
    if (std::exchange(m_browsing, browsing) != browsing)
        Q_EMIT browsingChanged();
}
