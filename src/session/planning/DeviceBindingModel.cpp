/*
 * Pairs planned offline devices with real ones and carries the pairs into the session. The picks
 * live in m_choice, planned id to real id: choose(), suggest() and prefill() fill it, the pickers
 * and boundCount() read it, and bindAll() turns it into binds and empties it. Methods that take an
 * options list judge a real device by its presence and status in that list instead of asking
 * SessionSync again, so one list should serve a whole pass. The search share is separate state,
 * paired through startSearch() and endSearch().
 */
#include "session/planning/DeviceBindingModel.h"

#include "foundation/data/NaturalOrder.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyBindingRoles.h"
#include "links/family/FamilyRegistry.h"

#include <QSet>
#include <algorithm>

DeviceBindingModel::DeviceBindingModel(OtherSystemKind kind, QStringList only)
    : m_kind(kind)
    , m_only(std::move(only))
{
}

QList<SessionDevice> DeviceBindingModel::allOffline() const
{
    QList<SessionDevice> out;
    for (const SessionDevice& device : SessionManager::shared().planned().value(m_kind.rawValue())) {
        if (SessionManager::isOfflineId(device.id))
            out.append(device);
    }
    // Stable, so devices whose names compare equal keep the order the session gave them and the
    // list does not shuffle between calls.
    std::ranges::stable_sort(out, [](const SessionDevice& a, const SessionDevice& b) {
        return NaturalOrder::compare(a.name, b.name) < 0;
    });
    return out;
}

QList<SessionDevice> DeviceBindingModel::offline() const
{
    QList<SessionDevice> all = allOffline();
    // An empty m_only means no filter, not an empty list. Ids in m_only that are no longer planned
    // simply match nothing, since the filter only narrows allOffline().
    if (m_only.isEmpty() || m_showAll)
        return all;
    all.removeIf([this](const SessionDevice& device) { return !m_only.contains(device.id); });
    return all;
}

QList<DeviceBindingModel::Waiting> DeviceBindingModel::options() const
{
    return SessionSync::bindOptions(m_kind);
}

int DeviceBindingModel::boundCount() const
{
    int count = 0;
    for (const SessionDevice& device : offline()) {
        // An explicit "(not yet)" is stored as an empty string, so the value is tested and not the
        // presence of a key.
        if (!choice(device.id).isEmpty())
            ++count;
    }
    return count;
}

std::optional<DeviceBindingModel::Waiting>
DeviceBindingModel::chosenDevice(const QString& plannedId, const QList<Waiting>& options) const
{
    const QString chosen = choice(plannedId);
    if (chosen.isEmpty())
        return std::nullopt;
    const auto it = std::ranges::find(options, chosen, &Waiting::id);
    // The pick stays in m_choice when its device has dropped out of the options; it counts again
    // once a later list contains that id.
    if (it == options.cend())
        return std::nullopt;
    return *it;
}

QList<DeviceBindingModel::Waiting> DeviceBindingModel::pickerOptions(const QString& plannedId,
                                                                     const QList<Waiting>& options) const
{
    QSet<QString> taken;
    for (auto it = m_choice.cbegin(); it != m_choice.cend(); ++it) {
        // The device's own entry is skipped, otherwise its current pick would vanish from its own
        // picker. With P1 on R1 and P2 on R2, P1 is offered R1 and any free device, but not R2.
        if (it.key() != plannedId)
            taken.insert(it.value());
    }
    const QString own = choice(plannedId);
    QList<Waiting> out;
    for (const Waiting& option : options) {
        if (!taken.contains(option.id) || option.id == own)
            out.append(option);
    }
    return out;
}

void DeviceBindingModel::suggest(const QList<Waiting>& options)
{
    QHash<QString, QString> next = m_choice;
    const QList<SessionDevice> listed = offline();
    // Earlier picks of the listed devices are dropped first, so what remains in the copy belongs
    // to hidden devices. Without this, a listed device's old pick would count as held and could
    // not be handed out again.
    for (const SessionDevice& device : listed)
        next.remove(device.id);
    QSet<QString> held;
    for (const QString& id : std::as_const(next))
        held.insert(id);
    QList<Waiting> free = options;
    free.removeIf([&held](const Waiting& option) { return held.contains(option.id); });
    // Pairs by position. With P1, P2 and P3 listed, options R1, R2 and R3, and R2 held by a hidden
    // device, P1 gets R1, P2 gets R3 and P3 stays without an entry, which choice() reads as empty.
    for (const SessionDevice& device : listed) {
        if (free.isEmpty())
            break;
        next.insert(device.id, free.takeFirst().id);
    }
    m_choice = next;
}

void DeviceBindingModel::prefill(const QList<Waiting>& options)
{
    if (m_only.isEmpty() || m_prefilled)
        return;
    // Set before suggesting and never reset here, so a later call cannot overwrite picks the user
    // has changed since.
    m_prefilled = true;
    suggest(options);
}

QString DeviceBindingModel::bindAll(const QList<Waiting>& options)
{
    SessionManager& sessions = SessionManager::shared();
    int bound = 0;
    int disconnected = 0;
    // The list is a copy taken once, so binding may change the session's plan without disturbing
    // the loop.
    for (const SessionDevice& device : offline()) {
        const std::optional<Waiting> real = chosenDevice(device.id, options);
        if (!real)
            continue;
        // A planned device that left the session meanwhile binds nothing and is not counted.
        if (!sessions.plannedDevice(m_kind, device.id))
            continue;
        if (real->status == Status::waiting)
            add(*real);
        sessions.bind(m_kind, device.id, real->id, real->host, m_intent);
        ++bound;
        // Disconnected devices are a part of the bound count, not an addition: one waiting and one
        // disconnected device give "Bound 2" followed by "(1 disconnected)".
        if (real->status == Status::disconnected)
            ++disconnected;
    }
    // Forgets every pick, including those of hidden devices and those skipped above. Typed
    // passwords stay until forgetPasswords().
    m_choice.clear();
    const QString count = QString::number(bound);
    QString text =
        m_intent == Intent::adopt
            ? L("Seotud " + count + " – sessioon võtab seadme väärtused, kui see on võrgus",
                "Bound " + count + " – the session takes the device values once it is online")
            : L("Seotud " + count + " – planeeritud väärtused lähevad seadmesse, kui see on võrgus",
                "Bound " + count + " – the planned values go to the device once it is online");
    if (disconnected > 0)
        text += L(" (" + QString::number(disconnected) + " ühenduseta)",
                  " (" + QString::number(disconnected) + " disconnected)");
    return text;
}

void DeviceBindingModel::add(const Waiting& device) const
{
    SessionSync::addWaiting(m_kind, device, password(device.id));
}

bool DeviceBindingModel::showsSendWarning() const
{
    return m_intent == Intent::send && OtherSystems::shared().access(m_kind) != SystemAccess::online;
}

QString DeviceBindingModel::sendWarning() const
{
    const QString title = m_kind.title();
    return L("Seadmesse saatmiseks peab " + title +
                 " olema muutmise režiimis (Online). Muidu jäävad erinevused sünkroniseerimise aknasse.",
             "To send to the device, " + title +
                 " must be Online. Otherwise the differences stay in the sync window.");
}

QList<DeviceBindingModel::GridLine>
DeviceBindingModel::channelGrid(const SessionDevice& planned, const std::optional<Waiting>& chosen) const
{
    std::optional<QList<SessionSync::LiveChannel>> live;
    // Live channels are asked for only from an online device; in the other cases live stays unset
    // and each line falls back to the placeholder.
    if (chosen && chosen->status == Status::online)
        live = SessionSync::liveChannels(m_kind, chosen->id);
    QString placeholder;
    if (chosen)
        placeholder = chosen->status == Status::waiting
                          ? L("loetakse pärast lisamist", "read after adding")
                          : L("loetakse, kui seade on võrgus", "read when the device is online");
    QList<GridLine> out;
    for (const SessionChannel& channel : planned.channels) {
        GridLine line{channel.key,
                      channelLabel(channel.index),
                      valueText(channel.name, channel.frequencyKHz),
                      std::nullopt,
                      QString(),
                      false};
        // Points into live, which must therefore stay unchanged while the lines are built.
        const SessionSync::LiveChannel* match = nullptr;
        if (live) {
            const auto it = std::ranges::find(*live, channel.index, &SessionSync::LiveChannel::index);
            if (it != live->cend())
                match = &*it;
        }
        if (match) {
            line.live = valueText(match->name, match->kHz);
            // A value missing from the plan is no difference. A planned channel without a name at
            // 556125 kHz matches a live "Vox" at 556125 kHz; planned as "Lead", it would differ.
            line.differs = (!channel.name.isEmpty() && channel.name != match->name) ||
                           (channel.frequencyKHz && match->kHz != channel.frequencyKHz);
        } else {
            line.placeholder = placeholder;
        }
        out.append(line);
    }
    return out;
}

QString DeviceBindingModel::channelLabel(qint64 index) const
{
    const FamilyDescriptor* rules = FamilyRegistry::shared().descriptor(m_kind);
    return rules ? rules->channelLabel(index) : QStringLiteral("CH ") + QString::number(index);
}

QString DeviceBindingModel::valueText(const QString& name, const std::optional<qint64>& kHz)
{
    QString text = name.isEmpty() ? QStringLiteral("\u2014") : name;
    // Three decimals keep every whole kilohertz: 556125 becomes "556.125 MHz".
    if (kHz)
        text += QStringLiteral(" · ") + QString::asprintf("%.3f MHz", double(*kHz) / 1000.0);
    return text;
}

QString DeviceBindingModel::optionText(const Waiting& device)
{
    return statusMark(device.status) + QLatin1Char(' ') + device.name + QStringLiteral(" · ") + device.host;
}

QChar DeviceBindingModel::statusMark(Status status)
{
    switch (status) {
    case Status::online: return QChar(0x25CF);
    case Status::waiting: return QChar(0x25CD);
    case Status::disconnected: return QChar(0x25CB);
    }
    // Reached by a status that has no case above; it is shown like a disconnected device.
    return QChar(0x25CB);
}

void DeviceBindingModel::startSearch()
{
    if (!SessionSync::systems().contains(m_kind))
        return;
    const FamilyRegistry& families = FamilyRegistry::shared();
    if (FamilySearchShareRole* shared = families.role<FamilySearchShareRole>(m_kind)) {
        // A held share is not taken twice, so repeated calls stay balanced by one endSearch(). If
        // takeSearchShare() returns false, the next call tries again.
        if (!m_searchShare)
            m_searchShare = shared->takeSearchShare();
    } else if (FamilySearchRole* search = families.role<FamilySearchRole>(m_kind)) {
        // No share is recorded on this path, so endSearch() does nothing for such a family.
        search->startSearch();
    }
}

void DeviceBindingModel::endSearch()
{
    if (!m_searchShare)
        return;
    m_searchShare = false;
    if (FamilySearchShareRole* shared = FamilyRegistry::shared().role<FamilySearchShareRole>(m_kind))
        shared->releaseSearchShare();
}

DeviceBindingModel DeviceBindingModel::kept() const
{
    DeviceBindingModel copy = *this;
    // The share belongs to the model that took it. With the flag copied, both models would release
    // it in endSearch(), once more than it was taken.
    copy.m_searchShare = false;
    return copy;
}
