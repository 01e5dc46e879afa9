/*
 * Turns the text of a frequency list into planned channel values for one family. load() parses and
 * keeps all rows, and m_assign links row ids to target ids; automatic matching, the picker and
 * createOffline() all work by changing that map. Rows and targets are worked out anew at each use,
 * so a stored choice can outlive its target, and apply() looks each one up again. Channel names
 * and frequencies reach the session only in apply(), but createOffline() adds its devices to the
 * plan at once.
 */
#include "session/PlenqoImport.h"

#include "foundation/data/NaturalOrder.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyRegistry.h"
#include "session/SessionManager.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QStringDecoder>
#include <algorithm>

PlenqoImport::PlenqoImport(OtherSystemKind kind)
    : m_kind(kind)
{
}

QString PlenqoImport::decode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    // One invalid sequence makes the whole file Latin-1, which has a character for every byte and
    // so cannot fail. For example, the byte DC followed by "k" is not valid UTF-8 and is read as
    // "Ük". The error state is known only after the conversion has run.
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

bool PlenqoImport::readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // readAll() can return part of the data when reading fails, so the error is checked before
    // load() replaces the present file.
    if (file.error() != QFileDevice::NoError)
        return false;
    load(QFileInfo(path).fileName(), decode(bytes));
    return true;
}

void PlenqoImport::load(const QString& fileName, const QString& text)
{
    m_hasFile = true;
    m_fileName = fileName;
    m_allRows = PlenqoCSV::parse(text);
    // Must come after m_allRows is set, because it reads the new rows through rows(). It also
    // drops the old choices, whose row ids belonged to the previous file.
    autoAssign();
}

QList<PlenqoRow> PlenqoImport::rows() const
{
    QList<PlenqoRow> out;
    for (const PlenqoRow& row : m_allRows) {
        // Only a missing frequency drops a row here; one out of range stays, so that the list can
        // show it.
        if (row.kHz && PlenqoCSV::belongs(row, m_kind))
            out.append(row);
    }
    return out;
}

bool PlenqoImport::inRange(const PlenqoRow& row)
{
    // Both limits are included: 25000 kHz passes, 24999 does not. A row without a frequency is out
    // of range too.
    return row.kHz && *row.kHz >= kMinKHz && *row.kHz <= kMaxKHz;
}

QString PlenqoImport::channelLabel(qint64 index) const
{
    const FamilyDescriptor* rules = FamilyRegistry::shared().descriptor(m_kind);
    return rules ? rules->channelLabel(index) : QStringLiteral("CH ") + QString::number(index);
}

QList<PlenqoImportTarget> PlenqoImport::targets() const
{
    QList<PlenqoImportTarget> out;
    QSet<QString> seen;
    // The first target with a key wins. Planned channels are added first, so for a device that is
    // both planned and held, the planned name and host are the ones used.
    const auto append = [&out, &seen](PlenqoImportTarget target) {
        if (seen.contains(target.id))
            return;
        seen.insert(target.id);
        out.append(std::move(target));
    };

    for (const SessionDevice& device : SessionManager::shared().planned().value(m_kind.rawValue())) {
        for (const SessionChannel& channel : device.channels) {
            append({channel.key, device.id, device.name.isEmpty() ? device.id : device.name, device.host,
                    device.product, channel.index, channelLabel(channel.index), channel.name,
                    SessionManager::isOfflineId(device.id)});
        }
    }

    const FamilyRegistry& families = FamilyRegistry::shared();
    const FamilyDescriptor* rules = families.descriptor(m_kind);
    if (const FamilyDevicesRole* link = families.role<FamilyDevicesRole>(m_kind); link && rules) {
        for (const FamilyDevice& held : link->familyDevices()) {
            // Ids, hosts and products the way the family writes them into a session.
            const SessionDevice written =
                rules->sessionDevice(SessionDevice{held.id, held.host, held.name, held.model, {}});
            const QString name = rules->deviceName(held, held.id);
            for (const FamilyChannel& channel : held.channels) {
                append({channel.id, written.id, name, written.host, written.product, channel.index,
                        channelLabel(channel.index), channel.name, SessionManager::isOfflineId(written.id)});
            }
        }
    }

    // The first criterion is the offline id, not being planned: a planned device with a real id
    // sorts by name among the held ones. Natural order puts "RX 2" before "RX 10", and equal
    // entries keep the order in which they were added.
    std::ranges::stable_sort(out, [](const PlenqoImportTarget& a, const PlenqoImportTarget& b) {
        if (a.offline != b.offline)
            return a.offline;
        if (const int byName = NaturalOrder::compare(a.deviceName, b.deviceName); byName != 0)
            return byName < 0;
        return a.index < b.index;
    });
    return out;
}

// Does not check that the target exists or is free: choices() offers only free ones, and apply()
// skips those that are gone.
void PlenqoImport::choose(qint64 rowId, const QString& targetId)
{
    m_assign.insert(rowId, targetId);
}

QList<PlenqoImportTarget> PlenqoImport::choices(const PlenqoRow& row) const
{
    if (!inRange(row))
        return {};
    QSet<QString> taken;
    for (auto it = m_assign.cbegin(); it != m_assign.cend(); ++it) {
        // The row's own choice is not counted as taken, so it stays in its own picker. Empty
        // choices block nothing.
        if (it.key() != row.id && !it.value().isEmpty())
            taken.insert(it.value());
    }
    QList<PlenqoImportTarget> out;
    for (const PlenqoImportTarget& target : targets()) {
        if (!taken.contains(target.id))
            out.append(target);
    }
    return out;
}

// Two passes, names first, so that filling in order cannot take a channel which a later row names.
// With rows A and B and the targets ch1 (named "B") and ch2 (unnamed), B takes ch1 by name and A
// then gets ch2.
void PlenqoImport::autoAssign()
{
    QList<PlenqoRow> open;
    for (const PlenqoRow& row : rows()) {
        if (inRange(row))
            open.append(row);
    }
    const QList<PlenqoImportTarget> all = targets();
    QHash<qint64, QString> assign;
    QSet<QString> used;
    for (const PlenqoRow& row : open) {
        const auto named = std::ranges::find_if(all, [&row, &used](const PlenqoImportTarget& t) {
            // Unnamed channels never match, not even a row with an empty channel text. Two rows
            // with the same text take two different targets, if there are that many.
            return !used.contains(t.id) && !t.currentName.isEmpty() && t.currentName == row.channel;
        });
        if (named != all.cend()) {
            assign.insert(row.id, named->id);
            used.insert(named->id);
        }
    }
    // Never has to go back: `used` only grows, so a target that was passed over stays taken.
    auto next = all.cbegin();
    for (const PlenqoRow& row : open) {
        if (assign.contains(row.id))
            continue;
        while (next != all.cend() && used.contains(next->id))
            ++next;
        // No free channels are left; the remaining rows stay without a choice and are returned by
        // unassigned().
        if (next == all.cend())
            break;
        assign.insert(row.id, next->id);
        used.insert(next->id);
    }
    m_assign = assign;
}

QList<PlenqoRow> PlenqoImport::unassigned() const
{
    QList<PlenqoRow> out;
    for (const PlenqoRow& row : rows()) {
        // A row set to "not imported" looks the same as one never assigned, since both give an
        // empty text. createOffline() therefore gives a channel to such rows as well.
        if (inRange(row) && m_assign.value(row.id).isEmpty())
            out.append(row);
    }
    return out;
}

int PlenqoImport::assignedCount() const
{
    const QList<PlenqoRow> shown = rows();
    // Counts choices without looking up their targets, so apply() can return a smaller number.
    return int(std::ranges::count_if(
        shown, [this](const PlenqoRow& row) { return inRange(row) && !m_assign.value(row.id).isEmpty(); }));
}

void PlenqoImport::createOffline()
{
    const FamilyDescriptor* rules = FamilyRegistry::shared().descriptor(m_kind);
    const std::optional<FamilyImportDevice> words = rules ? rules->importDevice() : std::nullopt;
    const QList<PlenqoRow> open = unassigned();
    // A family without an import device gets nothing created, and its rows stay open.
    if (open.isEmpty() || !words)
        return;
    QMap<QString, QList<qint64>> byUnit; // plain text order, the empty unit first
    for (const PlenqoRow& row : open)
        byUnit[row.unit].append(row.id);

    SessionManager& sessions = SessionManager::shared();
    for (auto it = byUnit.cbegin(); it != byUnit.cend(); ++it) {
        const QList<qint64>& unitRows = it.value();
        // Two rows to a device, rounded up: three rows make (3 + 1) / 2 = 2 devices, whose names
        // end in 1 and 2, and the fourth channel stays free. A single device gets no number.
        const qsizetype devices = (unitRows.size() + 1) / 2;
        const QString base = it.key().isEmpty() ? words->nameWord : it.key() + u' ' + words->nameWord;
        QStringList keys;
        for (qsizetype v = 1; v <= devices; ++v) {
            const QString name = devices == 1 ? base : base + u' ' + QString::number(v);
            const QString id = sessions.addOfflineDevice(m_kind, name, words->product, 2);
            // Read back from the plan, because addOfflineDevice() returns only the id and the
            // channel keys are needed here.
            const std::optional<SessionDevice> made = sessions.plannedDevice(m_kind, id);
            if (!made)
                continue;
            QList<SessionChannel> channels = made->channels;
            // By index, so that the unit's rows fill the channels in file order.
            std::ranges::stable_sort(channels, {}, &SessionChannel::index);
            for (const SessionChannel& channel : channels)
                keys.append(channel.key);
        }
        // Bounded by both lists: there is one key too many for an odd number of rows, and too few
        // if a device could not be read back.
        for (qsizetype i = 0; i < unitRows.size() && i < keys.size(); ++i)
            m_assign.insert(unitRows.at(i), keys.at(i));
    }
}

int PlenqoImport::apply()
{
    // Taken once before the first write, so the writes in the loop do not change what the choices
    // are compared with.
    const QList<PlenqoImportTarget> all = targets();
    SessionManager& sessions = SessionManager::shared();
    int written = 0;
    for (const PlenqoRow& row : rows()) {
        const QString chosen = m_assign.value(row.id);
        // Out of range: no such frequency enters the plan.
        if (chosen.isEmpty() || !inRange(row))
            continue;
        const auto target =
            std::ranges::find_if(all, [&chosen](const PlenqoImportTarget& t) { return t.id == chosen; });
        if (target == all.cend())
            continue;
        // An empty channel text is passed as no name, not as an empty one.
        sessions.setPlanned(m_kind, target->deviceId, target->host, target->product, target->id,
                            target->index,
                            row.channel.isEmpty() ? std::nullopt : std::optional<QString>(row.channel),
                            row.kHz, std::nullopt);
        ++written;
    }
    return written;
}

QString PlenqoImport::familyTitle() const
{
    return m_kind.title();
}

QString PlenqoImport::pickerText(const PlenqoImportTarget& target)
{
    QString text = (target.offline ? QStringLiteral("◆ ") : QString()) + target.deviceName +
                   QStringLiteral(" · ") + target.label;
    if (!target.currentName.isEmpty())
        text += QStringLiteral(" (") + target.currentName + u')';
    return text;
}

QString PlenqoImport::frequencyText(const PlenqoRow& row)
{
    // The frequency is held in whole kHz, so three decimals show it in full: 556125 becomes
    // 556.125 MHz.
    QString text = row.kHz ? QString::asprintf("%.3f MHz", double(*row.kHz) / 1000.0) : QStringLiteral("–");
    if (!row.zone.isEmpty())
        text += QStringLiteral(" · ") + row.zone;
    return text;
}

QString PlenqoImport::countText() const
{
    // Includes the rows out of range, so it can exceed the number that can be imported.
    const QString shown = QString::number(rows().size());
    const QString total = QString::number(m_allRows.size());
    return m_fileName + QStringLiteral(": ") + shown +
           L(QStringLiteral(" rida (") + total + QStringLiteral(" kokku)"),
             QStringLiteral(" rows (") + total + QStringLiteral(" total)"));
}

QString PlenqoImport::emptyText() const
{
    if (!m_hasFile)
        return L("Vali plenqoi CSV-fail.", "Choose a Plenqo CSV file.");
    return L(QStringLiteral("Failis pole ") + familyTitle() +
                 QStringLiteral(" sagedusi (tootja ja seeria järgi)."),
             QStringLiteral("The file has no ") + familyTitle() +
                 QStringLiteral(" frequencies (by manufacturer and series)."));
}

QString PlenqoImport::appliedText(int count)
{
    const QString n = QString::number(count);
    return L(QStringLiteral("Imporditud ") + n +
                 QStringLiteral(" sagedust. Võrgus olevate seadmete erinevused on sünkroniseerimise aknas."),
             QStringLiteral("Imported ") + n +
                 QStringLiteral(" frequencies. Differences on online devices are in the sync window."));
}
