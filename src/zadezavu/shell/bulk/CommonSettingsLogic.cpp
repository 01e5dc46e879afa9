/*
 * Reads and changes settings shared by several selected devices. The reading half finds which
 * devices hold a key and whether their values agree, in single passes over the records because
 * panels ask often. The writing half is made of coroutines that hold the store through a QPointer,
 * check for read-only first and resolve to a text for the user. For RF channel and link mode
 * changes, rfConfirm() and linkModeConfirm() return either a notice or a confirmation whose action
 * starts the matching coroutine. Low cut needs care throughout: its off value differs by device
 * type and is shown as 0.
 */
#include "zadezavu/shell/bulk/CommonSettingsLogic.h"

#include "foundation/params/Params.h"
#include "foundation/settings/AppLanguage.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/rules/BulkApply.h"
#include "zadezavu/shell/devices/GroupDbFaderRules.h"
#include "zadezavu/shell/settings/HeadphoneLimits.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/LinkRouting.h"
#include "zadezavu/store/operations/RFMoves.h"

#include <QSet>
#include <QUuid>
#include <algorithm>
#include <span>
#include <vector>

namespace {

const QString kLowCut = QStringLiteral("micLowCutHz");
const QString kRF = QStringLiteral("rfChannelId");

const QString kType = QStringLiteral("type");

/// The "type" text, "?" when missing or no text.
QString typeOf(const MobileDevice& device)
{
    // Read in place: a panel reads it of every device for every setting.
    const JSONValue* type = device.json.member(kType);
    const std::optional<QString> text = type ? type->stringValue() : std::nullopt;
    return text.value_or(QStringLiteral("?"));
}

// The lowest low cut in Hz, which stands for off. SharedValue turns it into 0 for display, and
// applyChoice() writes the same two numbers back, so the two places must stay in step.
qint64 lowCutOff(const MobileDevice& device)
{
    return typeOf(device) == QLatin1String("SKM") ? 60 : 20;
}

bool holds(const MobileDevice& device, const QString& key)
{
    // Holding the key is enough; the value itself is not looked at.
    return device.json.member(key) != nullptr;
}

/// Reads members of many records in place. Records of one kind share their
/// shape: for each record size it keeps where the last record held (or
/// would hold) each key asked for, and tries that before a search.
class RecordReader
{
public:
    // The number of slots is fixed here, and find() must be given a slot below it. read() has to
    // come before the first find(), since m_at is null until then.
    explicit RecordReader(qsizetype keys)
        : m_keys(size_t(keys))
    {
    }
    /// Starts on the next record.
    void read(const MobileDevice& device)
    {
        // This is a view into the device's own JSON. The device must outlive every find() on it
        // and every pointer find() returned.
        m_members = device.json.members();
        // Indexing creates the entry for a new record size, which may move the other entries of
        // the hash. That is why m_at is set again on each read().
        std::vector<size_t>& at = m_shapes[qsizetype(m_members.size())];
        if (at.empty())
            at.assign(m_keys, 0);
        m_at = &at;
    }
    /// The member key of the record, the key's slot a number below keys.
    [[nodiscard]] const JSONValue* find(size_t slot, const QString& key)
    {
        // A reference, so that a new position found below is remembered for the next record of
        // this size.
        size_t& at = (*m_at)[slot];
        const size_t size = m_members.size();
        // The usual case for records of the same shape: one comparison and no search.
        if (at < size && m_members[at].first == key)
            return &m_members[at].second;
        // Members are sorted by key, so a key that falls between the neighbours of the remembered
        // position is missing. With position 3, a key above member 2 and below member 3 cannot be
        // elsewhere. The ends have one neighbour only, and the tests for 0 and size come first so
        // that nothing outside the span is read.
        if ((at == 0 || (at <= size && m_members[at - 1].first < key)) &&
            (at == size || key < m_members[at].first))
            return nullptr;
        const auto it =
            std::lower_bound(m_members.begin(), m_members.end(), key,
                             [](const JSONValue::Member& m, const QString& k) { return m.first < k; });
        // The position is kept for a missing key as well. The next record lacking it is then
        // answered by the neighbour test above.
        at = size_t(it - m_members.begin());
        return it != m_members.end() && it->first == key ? &it->second : nullptr;
    }

private:
    size_t m_keys;
    QHash<qsizetype, std::vector<size_t>> m_shapes;
    std::span<const JSONValue::Member> m_members;
    std::vector<size_t>* m_at = nullptr;
};

const QString kMicLinkKey = QStringLiteral("micAudiolinkId");
const QString kIEMLinkKey = QStringLiteral("iemAudiolinkId");

// Returns the distinct link ids and the number of devices that have a link. Devices with links 7,
// 3, 7 and none give the ids 3 and 7 and a count of 3.
CommonSettingsLogic::LinkUse linksAndUse(const QList<MobileDevice>& devices, bool iem)
{
    // Read in place as MobileDevice::micLink() and iemLink() read it: a
    // panel reads it of every device on every refresh.
    const QString& key = iem ? kIEMLinkKey : kMicLinkKey;
    RecordReader reader(1);
    QSet<qint64> seen;
    int linked = 0;
    for (const MobileDevice& device : devices) {
        reader.read(device);
        const JSONValue* held = reader.find(0, key);
        const std::optional<qint64> link = held ? held->intValue() : std::nullopt;
        // A negative id means no link and is neither listed nor counted.
        if (link && *link >= 0) {
            seen.insert(*link);
            ++linked;
        }
    }
    QList<qint64> links(seen.cbegin(), seen.cend());
    // A QSet has no fixed order; sorting gives the same list for the same devices on each refresh.
    std::sort(links.begin(), links.end());
    return {links, linked};
}

QList<qint64> distinctLinks(const QList<MobileDevice>& devices, bool iem)
{
    return linksAndUse(devices, iem).links;
}

QList<qint64> idsOf(const QList<MobileDevice>& devices)
{
    QList<qint64> ids;
    for (const MobileDevice& device : devices)
        ids.append(device.id);
    return ids;
}

// Texts are made outside the coroutines: GCC 12 miscompiles string
// literals held across a suspension point.
QString cantChangeNow()
{
    return L("Muuta ei saa", "Can’t change");
}

// The target counts from 0, so target 4 reads "RF 5". The names of failed devices are added only
// when there are some.
QString movedText(int moved, qint64 target, const QStringList& failed)
{
    QString text = QString::number(moved) + L(" seadet viidud RF ", " devices moved to RF ") +
                   QString::number(target + 1) + L(" peale", "");
    if (!failed.isEmpty())
        text += QStringLiteral(" · ") + L("ebaõnnestus: ", "failed: ") + failed.join(QStringLiteral(", "));
    return text;
}

QString linksChangedText(int sent, const QString& name)
{
    return QString::number(sent) + L(" linki muudetud: ", " links changed: ") + name;
}

QString changedText(int changed, const QString& key, double step)
{
    // Balance has no unit and the test tone level is given in dBFS; other keys are shown in dB.
    const QString unit = key == QLatin1String("headphoneBalance")   ? QString()
                         : key == QLatin1String("micTestToneLevel") ? QStringLiteral(" dBFS")
                                                                    : QStringLiteral(" dB");
    return QString::number(changed) + L(" seadet muudetud (", " devices changed (") +
           (step > 0 ? QStringLiteral("+") : QString()) + JSONValue::format(step) + unit + u')';
}

JSONValue::Object lowCutBody(qint64 hz)
{
    return JSONValue::Object{{kLowCut, JSONValue(hz)}};
}

JSONValue::Object rfBody(qint64 target)
{
    return JSONValue::Object{{kRF, JSONValue(target)}};
}

QString joined(const QStringList& parts)
{
    return parts.join(QStringLiteral(" · "));
}

// The parameters are taken by value because the coroutine must own them across the suspension. A
// store that is already gone gives an empty text.
QCoro::Task<QString> summaryOf(QPointer<StationWrites> writes, QList<qint64> ids, JSONValue::Object values)
{
    if (!writes)
        co_return QString();
    co_return (co_await writes->applyToDevices(std::move(ids), std::move(values))).summary;
}

// Moves the devices one after another and goes on past failures, which are named in the final
// text. The devices are given as ids so that each is read in its current state right before its
// own move.
QCoro::Task<QString> moveToRF(QPointer<StationWrites> writes, QList<qint64> ids, qint64 target)
{
    // The station may have become read-only, or gone away, while the confirmation was open, so
    // this is checked again here.
    if (!writes || StationNotices::readOnlyReason(writes->read()))
        co_return cantChangeNow();
    int moved = 0;
    QStringList failed;
    for (const qint64 id : ids) {
        // The store may be destroyed during any of the awaits. The loop then stops and the text
        // reports what was done until then.
        if (!writes)
            break;
        const std::optional<MobileDevice> device = StationLookups::device(writes->read(), id);
        if (!device)
            continue; // gone meanwhile: neither moved nor failed
        StationWrites::Outcome outcome;
        // A device with links needs the full move, which also takes its links to the new channel.
        // Without links, writing the channel number is enough.
        if (device->micLink() || device->iemLink())
            outcome = co_await writes->moves().moveDeviceToRFChannel(id, target);
        else
            outcome = co_await writes->setDevice(*device, rfBody(target));
        if (outcome)
            ++moved;
        else
            failed.append(device->name());
    }
    co_return movedText(moved, target, failed);
}

QCoro::Task<QString> setLinkModes(QPointer<StationWrites> writes, QList<qint64> links, qint64 modeId,
                                  QString name)
{
    // Checked again at the start, as in moveToRF(), because the user may confirm much later.
    if (!writes || StationNotices::readOnlyReason(writes->read()))
        co_return cantChangeNow();
    int sent = 0;
    for (const qint64 link : links) {
        // Every await may outlast the store, so the pointer is tested before each link.
        if (!writes)
            break;
        // A refused link is not counted as changed.
        if (co_await writes->links().setLinkMode(link, modeId))
            ++sent;
    }
    co_return linksChangedText(sent, name);
}

} // namespace

CommonChangeConfirm CommonChangeConfirm::worded() const
{
    // The texts are renewed on a copy and the original stays as it was. Without a reword function
    // the copy keeps its existing title and message.
    CommonChangeConfirm copy = *this;
    if (reword)
        reword(copy);
    return copy;
}

namespace CommonSettingsLogic {

// Keeps the order of the ids and leaves out those the store does not know, so the result can be
// shorter than the list asked for.
QList<MobileDevice> devices(const StationRead& store, const QList<qint64>& ids)
{
    QList<MobileDevice> list;
    list.reserve(ids.size());
    for (const qint64 id : ids)
        if (std::optional<MobileDevice> device = StationLookups::device(store, id))
            list.append(std::move(*device));
    return list;
}

const QSet<QString>& relativeKeys()
{
    static const QSet<QString> keys{QStringLiteral("micPreampGain"), QStringLiteral("headphoneVolume"),
                                    QStringLiteral("headphoneBalance"), QStringLiteral("micTestToneLevel")};
    return keys;
}

NumberEntryParse::Reader parser(const QString& key)
{
    // Keys without a special reader get an empty one, which the caller has to expect.
    if (key == QLatin1String("headphoneBalance"))
        return &NumberEntryParse::balance;
    static const QSet<QString> volumes{
        QStringLiteral("headphoneVolume"), QStringLiteral("headphoneVolumeMin"),
        QStringLiteral("headphoneVolumeMax"), QStringLiteral("headphoneVolumeLimit")};
    if (volumes.contains(key))
        return &HeadphoneLimits::parseVolume;
    return {};
}

QList<MobileDevice> members(const QString& key, const QList<MobileDevice>& devices)
{
    // Some settings apply to the type "SEK" only, even when another type's record holds the key.
    // Both holders() functions follow the same rule, so the three agree on who is a member.
    const bool sekOnly = BulkApply::sekOnly(key);
    QList<MobileDevice> kept;
    for (const MobileDevice& device : devices)
        if (holds(device, key) && (!sekOnly || typeOf(device) == QLatin1String("SEK")))
            kept.append(device);
    return kept;
}

JSONValue::Object context(const QList<MobileDevice>& devices)
{
    JSONValue::Object record = GroupDbFaderRules::context(devices);
    // all_of is true for an empty list, hence the separate test. An empty or mixed selection is
    // treated as "SEK"; "SKM" is used only when every device is one.
    const bool allSKM = !devices.isEmpty() &&
                        std::all_of(devices.cbegin(), devices.cend(),
                                    [](const MobileDevice& d) { return typeOf(d) == QLatin1String("SKM"); });
    record.insert(QStringLiteral("type"), JSONValue(allSKM ? QStringLiteral("SKM") : QStringLiteral("SEK")));
    return record;
}

namespace {

/// What holders() and common() share: the values compared as the panel shows them.
class SharedValue
{
public:
    // The key is compared once here, so that take() tests two flags per device instead of strings.
    explicit SharedValue(const QString& key)
        : m_lowCut(key == kLowCut)
        , m_color(key == QLatin1String("connectedStateColor"))
    {
    }
    /// Takes one holder's value; false once the values differ.
    bool take(const MobileDevice& device, const JSONValue& held)
    {
        if (m_mixed)
            return false;
        // Only the values read another way are copied.
        std::optional<JSONValue> read;
        // Each type's own off value becomes 0 before comparing. An SKM at 60 and a SEK at 20
        // therefore share the value 0, while an SKM at 60 and a SEK at 60 differ. Colours are
        // compared in upper case, so "#ff0000" equals "#FF0000".
        if (m_lowCut && held.isNumber() && held.intValue() == lowCutOff(device))
            read = JSONValue(0);
        else if (m_color && held.isString())
            read = JSONValue(held.stringValue()->toUpper());
        const JSONValue& value = read ? *read : held;
        // The first value becomes the reference for the later ones. Once one differs, the result
        // stays mixed.
        if (!m_first)
            m_first = value;
        else if (!(*m_first == value))
            m_mixed = true;
        return !m_mixed;
    }
    // Empty in two cases: the values differ, or no value was taken at all.
    [[nodiscard]] std::optional<JSONValue> value() const { return m_mixed ? std::nullopt : m_first; }

private:
    bool m_lowCut;
    bool m_color;
    bool m_mixed = false;
    std::optional<JSONValue> m_first;
};

} // namespace

std::optional<JSONValue> common(const QString& key, const QList<MobileDevice>& devices)
{
    // Devices without the key are passed over and do not make the value mixed. The walk ends at
    // the first difference, as later devices cannot change the result.
    SharedValue shared(key);
    for (const MobileDevice& device : devices)
        if (const JSONValue* held = device.json.member(key); held && !shared.take(device, *held))
            break;
    return shared.value();
}

KeyHolders holders(const QString& key, const QList<MobileDevice>& devices)
{
    const bool sekOnly = BulkApply::sekOnly(key);
    KeyHolders found;
    SharedValue shared(key);
    for (const MobileDevice& device : devices) {
        const JSONValue* held = device.json.member(key);
        if (!held || (sekOnly && typeOf(device) != QLatin1String("SEK")))
            continue;
        found.members.append(device);
        // The result is ignored on purpose here: the members must be complete even after the
        // values have turned out to differ.
        shared.take(device, *held);
    }
    found.common = shared.value();
    return found;
}

// Gives for each key what the single-key holders() gives, but walks the devices once for all keys.
// The reader's remembered positions make the many look-ups per record cheap.
QHash<QString, KeyHolders> holders(const QStringList& keys, const QList<MobileDevice>& devices)
{
    // The index of an entry in slots is also its slot number in the reader, so the two must be
    // built in the same order.
    struct Slot
    {
        QString key;
        bool sekOnly;
        SharedValue shared;
        KeyHolders found;
    };
    std::vector<Slot> slots;
    slots.reserve(size_t(keys.size()));
    for (const QString& key : keys) {
        slots.push_back({key, BulkApply::sekOnly(key), SharedValue(key), {}});
        slots.back().found.members.reserve(devices.size());
    }
    // The type is the last slot.
    RecordReader reader(keys.size() + 1);
    const size_t typeSlot = slots.size();
    for (const MobileDevice& device : devices) {
        reader.read(device);
        // The type is looked up at most once per device, and only when the device holds a key
        // limited to "SEK". A missing type, or one that is no text, counts as another type.
        std::optional<bool> sek;
        for (size_t i = 0; i < slots.size(); ++i) {
            Slot& slot = slots[i];
            const JSONValue* held = reader.find(i, slot.key);
            if (!held)
                continue;
            if (slot.sekOnly) {
                if (!sek) {
                    const JSONValue* type = reader.find(typeSlot, kType);
                    sek = type && type->isString() && *type->stringValue() == QLatin1String("SEK");
                }
                if (!*sek)
                    continue;
            }
            slot.found.members.append(device);
            slot.shared.take(device, *held);
        }
    }
    QHash<QString, KeyHolders> found;
    found.reserve(qsizetype(slots.size()));
    for (Slot& slot : slots) {
        slot.found.common = slot.shared.value();
        // A key listed twice ends up as one entry, as the later insert replaces the equal earlier
        // one.
        found.insert(slot.key, std::move(slot.found));
    }
    return found;
}

// "5" when the setting reaches all 5 devices, "3/5" when only 3 of them hold it.
QString countText(const QList<MobileDevice>& members, const QList<MobileDevice>& devices)
{
    if (members.size() == devices.size())
        return QString::number(members.size());
    return QString::number(members.size()) + u'/' + QString::number(devices.size());
}

QString countTip(const QList<MobileDevice>& members, const QList<MobileDevice>& devices)
{
    const QString all = QString::number(devices.size());
    if (members.size() == devices.size())
        return L("Rakendub kõigile ", "Applies to all ") + all + L(" seadmele", " devices");
    const QString some = QString::number(members.size());
    return L("Rakendub ", "Applies to ") + some + L(" seadmele ", " of ") + all +
           L("-st – teised seda parameetrit ei toeta (nt SKM-il pole kõrvaklappe)",
             " devices – the others don’t support this parameter (e.g. the SKM has no headphones)");
}

QString currentChoiceLabel(const QString& key, const QList<Choice>& choices,
                           const std::optional<JSONValue>& shared)
{
    // No shared value means that the devices differ or none holds the key; both show a dash.
    if (!shared)
        return QStringLiteral("—");
    // 0 is the value SharedValue gives for off, whatever number the device itself stores.
    if (key == kLowCut && shared->isNumber() && shared->intValue() == 0)
        return L("Väljas", "Off");
    return Params::choiceLabel(choices, shared);
}

QString cantChange(const QString& reason)
{
    return L("Muuta ei saa: ", "Can’t change: ") + reason;
}

QCoro::Task<QString> apply(QPointer<StationWrites> writes, QString key, JSONValue value,
                           QList<MobileDevice> devices)
{
    if (!writes)
        co_return QString();
    // Checked before anything is sent, so that the user reads the reason instead of a list of
    // refused writes.
    if (const std::optional<QString> reason = StationNotices::readOnlyReason(writes->read()))
        co_return cantChange(*reason);
    JSONValue::Object body;
    body.insert(key, value);
    co_return co_await summaryOf(writes, idsOf(devices), std::move(body));
}

QCoro::Task<QString> applyChoice(QPointer<StationWrites> writes, QString key, JSONValue value,
                                 QList<Choice> choices, QList<MobileDevice> devices)
{
    // Only the first low cut choice needs separate treatment, because off is a different number
    // for each type. All other choices are written as one value to all devices by apply().
    if (key != kLowCut || choices.isEmpty() || !(value == choices.first().value))
        co_return co_await apply(writes, key, value, devices);
    if (!writes)
        co_return QString();
    if (const std::optional<QString> reason = StationNotices::readOnlyReason(writes->read()))
        co_return cantChange(*reason);
    // Off is the lowest setting of each type.
    QList<qint64> others;
    QList<qint64> skms;
    // For two SEK and one SKM this leads to two writes, 20 to the first two and 60 to the third,
    // with both summaries joined in one text.
    for (const MobileDevice& device : devices)
        (typeOf(device) == QLatin1String("SKM") ? skms : others).append(device.id);
    QStringList summaries;
    if (!others.isEmpty())
        summaries.append(co_await summaryOf(writes, others, lowCutBody(20)));
    // The first write suspended this coroutine, so the store may be gone by now.
    if (!skms.isEmpty() && writes)
        summaries.append(co_await summaryOf(writes, skms, lowCutBody(60)));
    co_return joined(summaries);
}

// Adds the step to each device's own value and keeps the result within lower and upper. With step
// 3 and the range 0 to 10, the values 5, 9 and 10 become 8, 10 and unchanged; the last one is not
// written.
QCoro::Task<QString> applyRelative(QPointer<StationWrites> writes, QString key, double step, double lower,
                                   double upper, QList<MobileDevice> devices)
{
    if (!writes)
        co_return QString();
    if (const std::optional<QString> reason = StationNotices::readOnlyReason(writes->read()))
        co_return cantChange(*reason);
    // All new values are worked out before the first await, from the devices as they were passed
    // in.
    QList<std::pair<qint64, double>> moves;
    for (const MobileDevice& device : devices) {
        const std::optional<JSONValue> raw = device.json.isObject() ? device.json[key] : std::nullopt;
        const std::optional<double> v = raw ? raw->doubleValue() : std::nullopt;
        // A device without a finite number for the key is left out and not counted.
        if (!v || !std::isfinite(*v))
            continue;
        // The lower limit is applied first and the upper one last, so the upper limit wins if the
        // two ever cross.
        const double next = std::min(std::max(*v + step, lower), upper);
        if (next != *v)
            moves.append({device.id, next});
    }
    int changed = 0;
    // Each device has its own target value, so each gets a separate write, and the store is tested
    // again before it.
    for (const auto& [id, value] : moves) {
        if (!writes)
            break;
        JSONValue::Object body;
        body.insert(key, JSONValue(value));
        QList<qint64> one;
        one.append(id);
        const BulkApply::Outcome outcome = co_await writes->applyToDevices(std::move(one), std::move(body));
        // Only a device the store reports as updated counts.
        if (outcome.updated.contains(id))
            ++changed;
    }
    co_return changedText(changed, key, step);
}

QList<CommonColorSwatch> swatches(const std::optional<QColor>& groupColor)
{
    QList<CommonColorSwatch> list;
    // The group's colour comes first and is listed only when the group has one; the fixed colours
    // follow in the same order every time.
    if (groupColor)
        list.append({QStringLiteral("group"), L("Grupi värv", "Group color"), *groupColor});
    const auto rgb = [](double r, double g, double b) {
        return QColor::fromRgbF(float(r), float(g), float(b));
    };
    list.append({QStringLiteral("green"), L("Roheline", "Green"), rgb(0, 1, 0)});
    list.append({QStringLiteral("red"), L("Punane", "Red"), rgb(1, 0, 0)});
    list.append({QStringLiteral("blue"), L("Sinine", "Blue"), rgb(0, 0, 1)});
    list.append({QStringLiteral("yellow"), L("Kollane", "Yellow"), rgb(1, 1, 0)});
    list.append({QStringLiteral("cyan"), L("Tsüaan", "Cyan"), rgb(0, 1, 1)});
    list.append({QStringLiteral("magenta"), QStringLiteral("Magenta"), rgb(1, 0, 1)});
    list.append({QStringLiteral("orange"), L("Oranž", "Orange"), rgb(1, 0.5, 0)});
    list.append({QStringLiteral("white"), L("Valge", "White"), rgb(1, 1, 1)});
    return list;
}

QList<MobileDevice> rfMembers(const QList<MobileDevice>& devices)
{
    RecordReader reader(1);
    QList<MobileDevice> kept;
    for (const MobileDevice& device : devices) {
        reader.read(device);
        // The key alone decides here, whatever its value. rfText() is stricter and takes integers
        // only.
        if (reader.find(0, kRF))
            kept.append(device);
    }
    return kept;
}

QString rfText(const QList<MobileDevice>& devices)
{
    // Read in place as MobileDevice::rfChannel() reads it.
    RecordReader reader(1);
    QSet<qint64> channels;
    for (const MobileDevice& device : devices) {
        reader.read(device);
        const JSONValue* held = reader.find(0, kRF);
        // Devices without an integer channel are ignored. Channels 4 and 4 give "RF 5"; 4 and 5,
        // or no channel at all, give the dash.
        if (const std::optional<qint64> rf = held ? held->intValue() : std::nullopt)
            channels.insert(*rf);
    }
    return channels.size() == 1 ? QStringLiteral("RF ") + QString::number(*channels.cbegin() + 1)
                                : QStringLiteral("—");
}

QList<qint64> micLinks(const QList<MobileDevice>& devices)
{
    return distinctLinks(devices, false);
}

QList<qint64> iemLinks(const QList<MobileDevice>& devices)
{
    return distinctLinks(devices, true);
}

LinkUse linkUse(const QList<MobileDevice>& devices, bool iem)
{
    return linksAndUse(devices, iem);
}

std::optional<LinkMode> commonLinkMode(const StationRead& store, const QList<qint64>& links)
{
    // The ids are compared as they stand and the mode looked up once: an
    // unknown id the links share names no mode either.
    std::optional<qint64> shared;
    for (const qint64 id : links) {
        const std::optional<AudioLink> link = StationLookups::audioLink(store, id);
        const JSONValue* raw = link ? link->json.member(ResourcePaths::kLinkMode) : nullptr;
        const std::optional<qint64> mode = raw ? raw->intValue() : std::nullopt;
        // A link without a record or without an integer mode makes the answer empty; it is not
        // skipped, since the mode would otherwise be shown as common to all.
        if (!mode || (shared && *shared != *mode))
            return std::nullopt;
        shared = mode;
    }
    return LinkMode::byId(shared);
}

// Reads the store's links once, so that several selections can be compared without a look-up per
// link. The map is a snapshot and has to be made again after the links change.
LinkModeIds linkModeIds(const StationRead& store)
{
    LinkModeIds modes;
    const QList<AudioLink> links = store.audioLinks();
    modes.reserve(links.size());
    for (const AudioLink& link : links) {
        const JSONValue* raw = link.json.member(ResourcePaths::kLinkMode);
        // Links without an integer mode are left out. The overload below takes a missing id as no
        // common mode, which matches the version that reads the store.
        if (const std::optional<qint64> mode = raw ? raw->intValue() : std::nullopt)
            modes.insert(link.id, *mode);
    }
    return modes;
}

std::optional<LinkMode> commonLinkMode(const LinkModeIds& modes, const QList<qint64>& links)
{
    std::optional<qint64> shared;
    for (const qint64 id : links) {
        const auto it = modes.constFind(id);
        // The missing id is tested first, since an end iterator may not be read.
        if (it == modes.cend() || (shared && *shared != *it))
            return std::nullopt;
        shared = *it;
    }
    return LinkMode::byId(shared);
}

// Three outcomes: an empty result without a store, a notice when the station is read-only or
// nothing would move, otherwise a confirmation. Nothing is written until its action runs.
CommonConfirmResult rfConfirm(StationWrites* writes, qint64 target, const QList<MobileDevice>& devices)
{
    if (!writes)
        return {};
    if (const std::optional<QString> reason = StationNotices::readOnlyReason(writes->read()))
        return {std::nullopt, cantChange(*reason)};
    QList<MobileDevice> moving;
    QStringList linked;
    for (const MobileDevice& device : devices) {
        // A device with no RF channel does not equal the target and so belongs to those being
        // moved.
        if (device.rfChannel() == target)
            continue;
        moving.append(device);
        // Only linked devices lose audio during the move, so the warning names them and is left
        // out when there are none.
        if (device.micLink() || device.iemLink())
            linked.append(device.name());
    }
    const QString channel = QString::number(target + 1);
    if (moving.isEmpty())
        return {std::nullopt,
                L("Kõik seadmed on juba RF ", "All devices are already on RF ") + channel + L(" peal", "")};
    const qsizetype count = moving.size();
    // The action may run long after this call; the QPointer lets moveToRF() notice that the store
    // has gone.
    const QPointer<StationWrites> held(writes);
    const QList<qint64> ids = idsOf(moving);
    CommonChangeConfirm confirm;
    confirm.id = QUuid::createUuid();
    // Captures the facts and not the finished sentences, so that worded() can build the texts
    // again in the language chosen by then.
    confirm.reword = [count, channel, linked](CommonChangeConfirm& c) {
        c.title = L("Vahetada RF Channel?", "Change RF Channel?");
        c.message = QString::number(count) +
                    L(" seadet viiakse RF Channel ", " devices will be moved to RF Channel ") + channel +
                    L(" peale.", ".");
        if (!linked.isEmpty())
            c.message +=
                QStringLiteral("\n\n") +
                L("Nende seadmete lingid vabastatakse ja luuakse uuel kanalil uuesti (heli katkeb hetkeks):",
                  "The links of these devices are released and recreated on the new channel (audio drops "
                  "out briefly):") +
                u'\n' + linked.join(QStringLiteral(", ")) + QStringLiteral("\n\n") +
                L("Kui uuel kanalil pole piisavalt ruumi, jääb seade vanale kanalile.",
                  "If the new channel lacks capacity, the device stays on the old channel.");
    };
    // Fills the title and message for the first display.
    confirm.reword(confirm);
    // The captured values are copied into the coroutine's own parameters, so the running move does
    // not depend on this function object staying alive.
    confirm.action = [held, ids, target] { return moveToRF(held, ids, target); };
    return {std::move(confirm), std::nullopt};
}

// Sorts the links into unchanged, skipped and changing. For a stereo mode and four links, one
// already in that mode, one mono and two in other stereo modes, the message speaks of 2 links and
// 1 skipped.
CommonConfirmResult linkModeConfirm(StationWrites* writes, const QString& label, const LinkMode& mode,
                                    const QList<qint64>& links)
{
    if (!writes)
        return {};
    if (const std::optional<QString> reason = StationNotices::readOnlyReason(writes->read()))
        return {std::nullopt, cantChange(*reason)};
    QList<qint64> changing;
    int skipped = 0;
    for (const qint64 id : links) {
        const std::optional<AudioLink> link = StationLookups::audioLink(writes->read(), id);
        const std::optional<LinkMode> current = link ? StationLinks::linkMode(*link) : std::nullopt;
        // Links already in the mode are dropped without being counted as skipped.
        if (current && current->id == mode.id)
            continue;
        // The channel count cannot be changed here, so mono links are left alone by a stereo mode
        // and the other way round.
        if (current && current->channels != mode.channels) {
            ++skipped;
            continue;
        }
        // A link whose current mode is unknown arrives here too, because neither test above can
        // rule it out.
        changing.append(id);
    }
    if (changing.isEmpty()) {
        // As soon as one link was skipped the notice gives the channel count as the reason, even
        // if other links already use the mode.
        if (skipped > 0)
            return {std::nullopt, L("Muuta polnud midagi – ", "Nothing to change – ") +
                                      QString::number(skipped) +
                                      L(" linki on teise kanalite arvuga (mono/stereo)",
                                        " links have a different channel count (mono/stereo)")};
        return {std::nullopt, L("Kõik lingid on juba režiimis ", "All links already use ") + mode.name};
    }
    // The words in here are the same in both languages, so the text can be built once and
    // captured. A latency of 2.5 reads "2.5 ms"; 0 or less gives a dash.
    const QString modeText =
        mode.name + QStringLiteral(" (") +
        (mode.channels == 2 ? QStringLiteral("stereo") : QStringLiteral("mono")) + QStringLiteral(") (") +
        (mode.latencyMs > 0 ? QString::asprintf("%.1f ms", mode.latencyMs) : QStringLiteral("–")) +
        QStringLiteral(").");
    const qsizetype count = changing.size();
    const QPointer<StationWrites> held(writes);
    // The id and name are copied out because the mode is only a reference to the caller's object,
    // which may be gone when the action runs.
    const qint64 modeId = mode.id;
    const QString name = mode.name;
    CommonChangeConfirm confirm;
    confirm.id = QUuid::createUuid();
    confirm.reword = [count, skipped, modeText, label](CommonChangeConfirm& c) {
        c.title = L("Muuta ", "Change ") + label + u'?';
        c.message = QString::number(count) +
                    L(" Audio Linki seatakse režiimi ", " Audio Links will be set to ") + modeText;
        if (skipped > 0)
            c.message += u'\n' + QString::number(skipped) +
                         L(" linki jäetakse vahele (mono/stereo ei saa siin vahetada).",
                           " links are skipped (mono/stereo can’t be switched here).");
        c.message +=
            QStringLiteral("\n\n") +
            L("Heli võib hetkeks katkeda. Kui RF Channel’il pole piisavalt ruumi, lükkab baasjaam muudatuse "
              "tagasi.",
              "Audio may drop out briefly. If the RF Channel lacks capacity, the base station rejects the "
              "change.");
    };
    confirm.reword(confirm);
    // Only the links that need the change are passed on; those skipped or already in the mode are
    // not written.
    confirm.action = [held, changing, modeId, name] { return setLinkModes(held, changing, modeId, name); };
    return {std::move(confirm), std::nullopt};
}

} // namespace CommonSettingsLogic
