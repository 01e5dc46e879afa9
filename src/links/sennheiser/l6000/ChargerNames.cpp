/*
 * Keeps the names shown for the chargers and writes new ones to them over the network. Three
 * sources feed a shown name: the alias map held here, the stored map of reported names, and the
 * charger record itself. A rename runs from its checks through a coroutine to one of three
 * outcomes, each of which settles what is stored and shown. The manager's units hold the renames
 * in flight, and the set kept here is a copy that has to be refreshed after such a change.
 */
#include "links/sennheiser/l6000/ChargerNames.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/l6000/ChargerCodec.h"
#include "links/sennheiser/l6000/ChargerManager.h"
#include "links/sennheiser/l6000/ChargerSSC.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"

#include <QPointer>

namespace {

// Replaces the whole map under the key, so callers pass every entry they want kept, not only the
// changed one.
void storeChargerNames(const QString& key, const QMap<QString, QString>& map)
{
    QVariantMap stored;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        stored.insert(it.key(), it.value());
    UserDefaults::standard().set(key, stored);
}

} // namespace

// The manager passes itself while its own members are still being built, so only the reference is
// kept here and nothing is called on it.
ChargerNames::ChargerNames(ChargerManager& chargers)
    : m_chargers(chargers)
    , m_aliases(UserDefaults::standard().textMap(ChargerManager::kAliasKey))
{
}

void ChargerNames::reload()
{
    m_aliases = UserDefaults::standard().textMap(ChargerManager::kAliasKey);
    Q_EMIT m_chargers.aliasesChanged();
}

QString ChargerNames::displayName(const ChargerInfo& info) const
{
    // Empty texts count as missing at each step, so a charger with no alias, an empty name and a
    // product is shown by its product.
    if (const QString alias = m_aliases.value(info.id); !alias.isEmpty())
        return alias;
    if (!info.name.isEmpty())
        return info.name;
    if (!info.product.isEmpty())
        return info.product;
    return QStringLiteral("L 6000");
}

bool ChargerNames::hasAlias(const ChargerInfo& info) const
{
    return !m_aliases.value(info.id).isEmpty();
}

void ChargerNames::setAlias(const std::optional<QString>& alias, const QString& id)
{
    // No alias and an empty one both remove the entry, so the map never gains an empty alias here.
    if (alias && !alias->isEmpty())
        m_aliases.insert(id, *alias);
    else
        m_aliases.remove(id);
    storeChargerNames(ChargerManager::kAliasKey, m_aliases);
    Q_EMIT m_chargers.aliasesChanged();
}

QString ChargerNames::knownName(const QString& id, const QString& fallback)
{
    return UserDefaults::standard().textMap(ChargerManager::kKnownKey).value(id, fallback);
}

void ChargerNames::rememberName(const QString& id, const QString& name)
{
    QMap<QString, QString> known = UserDefaults::standard().textMap(ChargerManager::kKnownKey);
    // A missing id also gives an empty value, so contains() is needed to store an empty name the
    // first time. An unchanged name returns before the settings are written.
    if (known.value(id) == name && known.contains(id))
        return;
    known.insert(id, name);
    storeChargerNames(ChargerManager::kKnownKey, known);
}

// ---- renames -------------------------------------------------------------------------------

std::optional<QString> ChargerNames::renameBlockReason(const ChargerInfo& info) const
{
    // The most general reason comes first: the family, then this charger, then a rename already in
    // flight.
    if (auto reason = ChargerManager::writeBlockReason())
        return reason;
    if (!ChargerManager::answering(info, Clock::shared().now()))
        return L("Laadija ei vasta – nime saab muuta ainult siis, kui laadija on võrgus",
                 "The charger is not responding – the name can only be changed while it is online");
    if (m_renaming.contains(info.id))
        return L("Nime salvestamine käib…", "Saving the name…");
    return std::nullopt;
}

void ChargerNames::rename(const ChargerInfo& info, const QString& name)
{
    const QString wanted = name.trimmed();
    // The comparison is with the shown name, alias included, and leaving it unchanged ends without
    // a message.
    if (wanted.isEmpty() || wanted == displayName(info))
        return;
    if (const auto reason = renameBlockReason(info)) {
        m_chargers.setLastMessage(*reason);
        ToastCenter::shared().show(*reason);
        return;
    }
    // `info` may be an entry of the published list, which a publication replaces.
    const QString id = info.id;
    const std::optional<DeviceTarget> target = m_chargers.target(info.targetKey);
    const std::shared_ptr<ChargerDevice> device = m_chargers.unit(info.targetKey);
    if (!target || !device)
        return;
    // The unit gives the write an id, which the task hands back when it ends. The set is refreshed
    // before the task starts, so listeners hear of the rename before its network work.
    const quint64 writeId = device->renameAsked(wanted);
    updateRenaming();
    renameTask(id, wanted, device, writeId, *target);
}

std::optional<qint64> ChargerNames::cachedNameLimit(const QString& id) const
{
    // Several units can carry the same charger id, one per target, so the first of them that knows
    // a limit answers for the charger.
    for (const std::shared_ptr<ChargerDevice>& device : m_chargers.units()) {
        if (device->record().id == id && device->nameLimit())
            return device->nameLimit();
    }
    return std::nullopt;
}

qint64 ChargerNames::nameLimit(const QString& id) const
{
    return cachedNameLimit(id).value_or(kDefaultNameLimit);
}

// The arguments are taken by value because the coroutine outlives the caller's references. The
// unit is held weakly, so a rename does not keep alive a unit the manager has dropped.
QCoro::Task<> ChargerNames::renameTask(QString id, QString name, std::weak_ptr<ChargerDevice> device,
                                       quint64 writeId, DeviceTarget target)
{
    QPointer<ChargerManager> self(&m_chargers);
    const SSCEndpoint endpoint = co_await ChargerSSC::resolve(self->serviceBrowser(), target);
    // This object is a member of the manager and goes with it, so no member may be touched after a
    // co_await until this check has passed.
    if (!self)
        co_return;
    std::optional<qint64> limit = cachedNameLimit(id);
    if (!limit) {
        const std::optional<qint64> read = co_await ChargerSSC::nameLengthLimit(endpoint);
        if (!self)
            co_return;
        // A limit of zero or less is not kept. With none reported the name is cut to 16, and the
        // next rename asks the charger again.
        if (read && *read > 0) {
            limit = read;
            if (const std::shared_ptr<ChargerDevice> unit = device.lock())
                unit->setNameLimit(*read);
        }
    }
    const qint64 max = limit.value_or(kDefaultNameLimit);
    const QString written = ChargerCodec::cutToLimit(name, max);
    if (written != name) {
        ToastCenter::shared().show(L("Nimi lühendati ", "Name shortened to ") + QString::number(max) +
                                   L(" märgini", " characters"));
        // The unit has to follow the shortened name, and the id it returns replaces the old one
        // for the call that ends the write.
        if (const std::shared_ptr<ChargerDevice> unit = device.lock())
            writeId = unit->renameCut(writeId, written);
    }
    const ChargerSSC::WriteResult result = co_await ChargerSSC::setName(written, endpoint);
    if (!self)
        co_return;
    // The unit ends its write before the set is rebuilt, so the charger is no longer counted for
    // this write when the outcome is announced.
    if (const std::shared_ptr<ChargerDevice> unit = device.lock())
        unit->renameEnded(writeId, result, written);
    updateRenaming();
    finishRename(id, written, result);
}

void ChargerNames::finishRename(const QString& id, const QString& name, ChargerNameWrite result)
{
    switch (result) {
    case ChargerSSC::WriteResult::accepted: {
        // An alias wins over the charger's own name, so one left here would hide the name just
        // accepted.
        setAlias(std::nullopt, id);
        // Every unit of the charger takes the name, since a typed and a found address may both
        // lead to it.
        for (const std::shared_ptr<ChargerDevice>& device : m_chargers.units()) {
            if (device->record().id == id)
                device->nameTaken(name);
        }
        QMap<QString, QString> known = UserDefaults::standard().textMap(ChargerManager::kKnownKey);
        known.insert(id, name);
        storeChargerNames(ChargerManager::kKnownKey, known);
        m_chargers.publish();
        m_chargers.setLastMessage(L("Laadija nimi muudetud: ", "Charger renamed: ") + name);
        break;
    }
    case ChargerSSC::WriteResult::refused: {
        // The alias is the name as it was sent, after any shortening, and it is shown at once
        // because aliases come first.
        setAlias(name, id);
        const QString text = L("Nimi salvestati ainult selles programmis – laadija ei lubanud muuta",
                               "Name saved in this program only – the charger did not allow changing it");
        m_chargers.setLastMessage(text);
        ToastCenter::shared().show(text);
        break;
    }
    case ChargerSSC::WriteResult::noReply: {
        const QString text = L("Laadija ei vastanud – nime ei muudetud",
                               "The charger did not reply – the name was not changed");
        m_chargers.setLastMessage(text);
        ToastCenter::shared().show(text);
        break;
    }
    }
    Q_EMIT m_chargers.renameFinished(id, result);
}

void ChargerNames::updateRenaming()
{
    // Rebuilt from the units each time, so a rename whose unit was dropped leaves the set at the
    // next call.
    QSet<QString> renaming;
    for (const std::shared_ptr<ChargerDevice>& device : m_chargers.units()) {
        if (device->renaming())
            renaming.insert(device->record().id);
    }
    if (renaming == m_renaming)
        return;
    // Stored before the signal, so a listener that reads the set sees the new one.
    m_renaming = renaming;
    Q_EMIT m_chargers.renamingChanged();
}
