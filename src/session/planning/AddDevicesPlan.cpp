/*
 * Builds a list of planned devices in memory and writes it to the session in one go. addModel()
 * turns a model into numbered devices, the setters edit them by device id and channel index, and
 * copyProps() and pasteProps() carry channel texts between them through a clipboard. m_devices is
 * the shared state behind it all; its order decides display order, field order and which ticked
 * device is copied. Setters return early when nothing changes and signal only after the state is
 * updated. finish() comes last and reads the list without altering it.
 */
#include "session/planning/AddDevicesPlan.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/params/MHzEntry.h"
#include "foundation/settings/AppLanguage.h"
#include "session/SessionManager.h"
#include "session/SessionSync.h"

#include <QMap>
#include <QRegularExpression>
#include <algorithm>

// The catalogue is built from m_kinds, not from the parameter, which has already been moved from.
// This relies on m_kinds being declared before m_catalog, since members are initialized in
// declaration order.
AddDevicesPlan::AddDevicesPlan(QList<OtherSystemKind> kinds, QObject* parent)
    : QObject(parent)
    , m_kinds(std::move(kinds))
    , m_catalog(OfflineModel::catalog(m_kinds))
    , m_uuidSource([] { return QUuid::createUuid(); })
{
    if (!m_catalog.isEmpty())
        m_modelSel = m_catalog.first().id();
}

// The pointer leads into m_devices, so it holds only until the list is next changed. Null means
// that no device has this id.
const AddDevicesPlan::Device* AddDevicesPlan::device(const QUuid& id) const
{
    const auto it = std::ranges::find(m_devices, id, &Device::id);
    return it == m_devices.end() ? nullptr : &*it;
}

AddDevicesPlan::Device* AddDevicesPlan::findDevice(const QUuid& id)
{
    const auto it = std::ranges::find(m_devices, id, &Device::id);
    return it == m_devices.end() ? nullptr : &*it;
}

// Looks the channel up by its index field, not by list position, because a family may count from
// 1. Null when either the device or the channel is missing, which the setters treat as nothing to
// do.
AddDevicesPlan::Channel* AddDevicesPlan::findChannel(const QUuid& id, qint64 index)
{
    Device* found = findDevice(id);
    if (!found)
        return nullptr;
    const auto it = std::ranges::find(found->channels, index, &Channel::index);
    return it == found->channels.end() ? nullptr : &*it;
}

// ---- steps ---------------------------------------------------------------------------------------

void AddDevicesPlan::setStep(int step)
{
    if (!canChoose(step) || step == m_step)
        return;
    m_step = step;
    Q_EMIT stepChanged();
}

// ---- choosing ------------------------------------------------------------------------------------

void AddDevicesPlan::setModelSelection(const std::optional<QString>& id)
{
    if (id == m_modelSel)
        return;
    m_modelSel = id;
    Q_EMIT choiceChanged();
}

std::optional<OfflineModel> AddDevicesPlan::model() const
{
    if (m_catalog.isEmpty())
        return std::nullopt;
    // A selected id that the catalogue does not contain falls through to the first model, just
    // like no selection at all.
    if (m_modelSel) {
        for (const OfflineModel& candidate : m_catalog) {
            if (candidate.id() == *m_modelSel)
                return candidate;
        }
    }
    return m_catalog.first();
}

void AddDevicesPlan::setCount(int count)
{
    // Clamped before the comparison, so asking for 100 while the count is already 64 changes
    // nothing and emits nothing.
    count = std::clamp(count, kMinCount, kMaxCount);
    if (count == m_count)
        return;
    m_count = count;
    Q_EMIT choiceChanged();
}

void AddDevicesPlan::setPrefix(const QString& prefix)
{
    if (prefix == m_prefix)
        return;
    m_prefix = prefix;
    Q_EMIT choiceChanged();
}

QString AddDevicesPlan::base(const OfflineModel& model) const
{
    const QString trimmed = m_prefix.trimmed();
    return trimmed.isEmpty() ? model.shortName : trimmed;
}

QString AddDevicesPlan::separator(const QString& base)
{
    // The hash keeps the running number apart from a number in the base: "EM 6000" gives "EM 6000
    // #1", while "Vox" gives "Vox 1".
    return !base.isEmpty() && base.back().isNumber() ? QStringLiteral(" #") : QStringLiteral(" ");
}

qint64 AddDevicesPlan::nextNumber(const QString& base) const
{
    // The separator is part of the match, so for the base "Vox" neither "Voxel 3" nor a plain
    // "Vox" counts.
    const QString head = base + separator(base);
    QStringList names;
    for (const Device& each : m_devices)
        names.append(each.name);
    // Planned names of every family offered count, so that one wizard for
    // several families numbers them as one series.
    const SessionDeviceMap& planned = SessionManager::shared().planned();
    for (const OtherSystemKind kind : m_kinds) {
        for (const SessionDevice& each : planned.value(kind.rawValue()))
            names.append(each.name);
    }
    // The rest must be digits with an optional sign. toLongLong() alone would also accept
    // surrounding blanks.
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    std::optional<qint64> highest;
    for (const QString& name : std::as_const(names)) {
        if (!name.startsWith(head))
            continue;
        const QString rest = name.mid(head.size());
        if (!whole.match(rest).hasMatch())
            continue;
        bool ok = false;
        const qint64 number = rest.toLongLong(&ok);
        // A number too large for 64 bits fails the conversion and is passed over. With "Vox 2" and
        // "Vox 5" present the highest is 5, so the next device becomes "Vox 6".
        if (ok && (!highest || number > *highest))
            highest = number;
    }
    return highest ? *highest + 1 : 1;
}

void AddDevicesPlan::addModel(const OfflineModel& model, int quantity)
{
    if (quantity <= 0)
        return;
    const QString head = base(model);
    const QString sep = separator(head);
    // Asked once before the loop; the devices of one call then count up from it. With first = 4
    // and a quantity of 3 they get 4, 5 and 6.
    const qint64 first = nextNumber(head);
    const QList<qint64> indexes = model.channelIndexes();
    for (int i = 0; i < quantity; ++i) {
        Device added{m_uuidSource(), model, head + sep + QString::number(first + i), {}};
        // Channels take the index values the model supplies and start with empty name and
        // frequency.
        for (const qint64 index : indexes)
            added.channels.append({index, {}, {}});
        m_devices.append(std::move(added));
    }
    Q_EMIT devicesChanged();
}

void AddDevicesPlan::setListSelection(const QSet<QUuid>& ids)
{
    if (ids == m_listSel)
        return;
    m_listSel = ids;
    Q_EMIT selectionChanged();
}

void AddDevicesPlan::removeChosen()
{
    if (m_listSel.isEmpty())
        return;
    m_devices.removeIf([this](const Device& each) { return m_listSel.contains(each.id); });
    // The ticks must be reduced while m_listSel still holds the removed ids, so clearing it comes
    // last. Both signals wait until devices and selections agree again.
    m_propSel -= m_listSel;
    m_listSel.clear();
    Q_EMIT devicesChanged();
    Q_EMIT selectionChanged();
}

// ---- allocation ----------------------------------------------------------------------------------

void AddDevicesPlan::moveDevice(qsizetype from, qsizetype to)
{
    // On an empty list the upper bound below would be -1, and std::clamp requires the lower bound
    // not to exceed the upper one.
    if (m_devices.isEmpty())
        return;
    from = std::clamp<qsizetype>(from, 0, m_devices.size() - 1);
    to = std::clamp<qsizetype>(to, 0, m_devices.size() - 1);
    if (from == to)
        return;
    // The target is the device's position after the move: moving 0 to 2 in A, B, C gives B, C, A.
    m_devices.move(from, to);
    Q_EMIT devicesChanged();
}

void AddDevicesPlan::setDeviceName(const QUuid& id, const QString& name)
{
    Device* found = findDevice(id);
    if (!found || found->name == name)
        return;
    found->name = name;
    Q_EMIT deviceChanged(id);
}

void AddDevicesPlan::setCollapsed(const QUuid& id, bool collapsed)
{
    // Equal values mean the set already reflects the request, so no signal is sent.
    if (collapsed == m_collapsed.contains(id))
        return;
    if (collapsed)
        m_collapsed.insert(id);
    else
        m_collapsed.remove(id);
    Q_EMIT selectionChanged();
}

QStringList AddDevicesPlan::nameOrder() const
{
    QStringList out;
    for (const Device& each : m_devices)
        out.append(deviceFieldId(each.id));
    return out;
}

// ---- properties ----------------------------------------------------------------------------------

void AddDevicesPlan::setChannelName(const QUuid& id, qint64 index, const QString& name)
{
    Channel* channel = findChannel(id, index);
    if (!channel || channel->name == name)
        return;
    channel->name = name;
    Q_EMIT deviceChanged(id);
}

void AddDevicesPlan::setChannelFrequency(const QUuid& id, qint64 index, const QString& freq)
{
    Channel* channel = findChannel(id, index);
    if (!channel || channel->freq == freq)
        return;
    channel->freq = freq;
    Q_EMIT deviceChanged(id);
}

void AddDevicesPlan::setTicked(const QUuid& id, bool ticked)
{
    if (ticked == m_propSel.contains(id))
        return;
    if (ticked)
        m_propSel.insert(id);
    else
        m_propSel.remove(id);
    Q_EMIT selectionChanged();
}

bool AddDevicesPlan::hasInvalidFrequency() const
{
    for (const Device& each : m_devices) {
        for (const Channel& channel : each.channels) {
            // Asks isInvalid() rather than isOutlined(), so this check and the outline of a field
            // follow separate rules.
            if (MHzEntry::isInvalid(channel.freq))
                return true;
        }
    }
    return false;
}

bool AddDevicesPlan::isOutlined(const QString& freq)
{
    // Emptiness is tested on the raw text without trimming, so a field holding only blanks counts
    // as typed.
    return !freq.isEmpty() && !MHzEntry::kHz(freq);
}

QStringList AddDevicesPlan::duplicateFrequencies() const
{
    // Keyed by the parsed kHz value, so texts written differently meet when they mean the same
    // frequency, and the map's key order makes the result ascending. Two channels of one device
    // count as duplicates too.
    QMap<qint64, int> counts;
    for (const Device& each : m_devices) {
        for (const Channel& channel : each.channels) {
            if (const std::optional<qint64> khz = MHzEntry::kHz(channel.freq))
                ++counts[*khz];
        }
    }
    QStringList out;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > 1)
            out.append(MHzEntry::mhzText(it.key()));
    }
    return out;
}

QStringList AddDevicesPlan::propertyOrder() const
{
    QStringList names;
    QStringList frequencies;
    for (const Device& each : m_devices) {
        for (const Channel& channel : each.channels) {
            names.append(nameFieldId(each.id, channel.index));
            frequencies.append(frequencyFieldId(each.id, channel.index));
        }
    }
    // Names and frequencies are gathered separately so that Tab runs through all names before
    // reaching the first frequency.
    return names + frequencies;
}

QList<QUuid> AddDevicesPlan::pasteTargets() const
{
    QList<QUuid> out;
    for (const QUuid& id : m_propSel) {
        // Before anything has been copied m_copiedFrom is empty and differs from every id, so no
        // tick is left out. The result follows the set's unspecified order.
        if (id != m_copiedFrom)
            out.append(id);
    }
    return out;
}

void AddDevicesPlan::copyProps()
{
    // In list order, so that a stray second tick never decides by hashing.
    const auto source =
        std::ranges::find_if(m_devices, [this](const Device& each) { return m_propSel.contains(each.id); });
    if (source == m_devices.end())
        return;
    // The clipboard is a copy by value: later edits to the source device do not alter what gets
    // pasted.
    m_clipboard = source->channels;
    m_copiedFrom = source->id;
    ToastCenter::shared().show(
        L("Kopeeritud: ", "Copied: ") + source->name +
        L(" – vali teised seadmed ja vajuta Kleebi", " – select other devices and press Paste"));
    Q_EMIT selectionChanged();
}

void AddDevicesPlan::pasteProps()
{
    if (!m_clipboard)
        return;
    const QList<QUuid> targetList = pasteTargets();
    // The targets go into a set for quick lookup while the devices are walked in list order.
    const QSet<QUuid> targets(targetList.cbegin(), targetList.cend());
    for (Device& each : m_devices) {
        if (!targets.contains(each.id))
            continue;
        bool changed = false;
        // Devices may differ in channel count. Pasting two channels onto a device with four fills
        // its first two and leaves the others untouched.
        const qsizetype shared = std::min(each.channels.size(), m_clipboard->size());
        for (qsizetype i = 0; i < shared; ++i) {
            Channel& channel = each.channels[i];
            const Channel& copied = m_clipboard->at(i);
            // Must be evaluated before the assignments below, which make both sides equal. The
            // index is not copied, so the target keeps its own channel numbering.
            changed = changed || channel.name != copied.name || channel.freq != copied.freq;
            channel.name = copied.name;
            channel.freq = copied.freq;
        }
        // Sent while the loop still runs over m_devices, so connected slots must not add, remove
        // or reorder devices.
        if (changed)
            Q_EMIT deviceChanged(each.id);
    }
}

void AddDevicesPlan::copyFrom(const QUuid& id)
{
    // Other ticks are dropped first because copyProps() takes the first ticked device in list
    // order, which might not be this one.
    if (m_propSel != QSet<QUuid>{id}) {
        m_propSel = {id};
        Q_EMIT selectionChanged();
    }
    copyProps();
}

void AddDevicesPlan::pasteTo(const QUuid& id)
{
    if (!m_clipboard)
        return;
    // An existing tick on this device keeps the whole group as targets. If the device was the copy
    // source and ends up ticked alone, pasteTargets() is empty and nothing is pasted.
    if (!m_propSel.contains(id)) {
        m_propSel = {id};
        Q_EMIT selectionChanged();
    }
    pasteProps();
}

// ---- field ids and texts -------------------------------------------------------------------------

QString AddDevicesPlan::uuidText(const QUuid& id)
{
    // The single spelling of a device id that all field ids build on; the prefixes "dn-", "n-" and
    // "f-" keep the kinds of field apart.
    return id.toString(QUuid::WithoutBraces).toUpper();
}

QString AddDevicesPlan::deviceFieldId(const QUuid& id)
{
    return QStringLiteral("dn-") + uuidText(id);
}

QString AddDevicesPlan::nameFieldId(const QUuid& id, qint64 index)
{
    return QStringLiteral("n-") + uuidText(id) + u'-' + QString::number(index);
}

QString AddDevicesPlan::frequencyFieldId(const QUuid& id, qint64 index)
{
    return QStringLiteral("f-") + uuidText(id) + u'-' + QString::number(index);
}

QString AddDevicesPlan::summary() const
{
    qsizetype channels = 0;
    for (const Device& each : m_devices)
        channels += each.channels.size();
    return QString::number(m_devices.size()) + L(" seadet · ", " devices · ") + QString::number(channels) +
           L(" kanalit", " channels");
}

QString AddDevicesPlan::addText() const
{
    return L("Lisa ", "Add ") + QString::number(m_devices.size()) + L(" seadet", " devices");
}

void AddDevicesPlan::seed(const QList<OfflineModel>& models, int step)
{
    // Works only on a plan without devices, so a repeated call adds nothing.
    if (models.isEmpty() || !m_devices.isEmpty())
        return;
    for (const OfflineModel& each : models)
        addModel(each, 1);
    if (!m_devices.isEmpty()) {
        m_propSel = {m_devices.first().id};
        Q_EMIT selectionChanged();
    }
    if (m_devices.size() >= 2 && !m_devices.first().channels.isEmpty()) {
        Channel& first = m_devices.first().channels.first();
        first.name = QStringLiteral("Vox 1");
        first.freq = QStringLiteral("556.125");
        Q_EMIT deviceChanged(m_devices.first().id);
    }
    // Set directly instead of through setStep(), so stepChanged() is sent even when the step stays
    // the same.
    m_step = step;
    Q_EMIT stepChanged();
}

void AddDevicesPlan::finish()
{
    OtherSystems& others = OtherSystems::shared();
    // Families already dealt with, so each is checked and switched on at most once however many
    // devices it has. This loop completes before any device is added.
    QSet<OtherSystemKind::Value> switched;
    for (const Device& each : std::as_const(m_devices)) {
        const OtherSystemKind kind = each.model.kind;
        if (!switched.contains(kind) && !others.isEnabled(kind))
            others.setEnabled(true, kind);
        switched.insert(kind);
    }
    SessionManager& sessions = SessionManager::shared();
    for (const Device& each : std::as_const(m_devices)) {
        const OfflineModel& model = each.model;
        // A name of blanks only takes the model's short name; any other is
        // kept as typed, blanks included.
        const QString name = each.name.trimmed().isEmpty() ? model.shortName : each.name;
        // The returned id ties the channels below to the device just created.
        const QString id = sessions.addOfflineDevice(model.kind, name, model.product, model.channels);
        for (const Channel& channel : each.channels) {
            const QString channelName = channel.name.trimmed();
            const std::optional<qint64> khz = MHzEntry::kHz(channel.freq);
            // A channel with neither a name nor a parsable frequency is not planned. One of the
            // two is enough, and the missing one is passed as no value.
            if (channelName.isEmpty() && !khz)
                continue;
            sessions.setPlanned(model.kind, id, id, model.product,
                                SessionSync::channelKey(model.kind, id, channel.index), channel.index,
                                channelName.isEmpty() ? std::nullopt : std::optional<QString>(channelName),
                                khz, std::nullopt);
        }
    }
    // The plan keeps its devices after this, so a second call would add them to the session again.
    ToastCenter::shared().show(L("Lisatud ", "Added ") + QString::number(m_devices.size()) +
                               L(" offline seadet", " offline devices"));
}
