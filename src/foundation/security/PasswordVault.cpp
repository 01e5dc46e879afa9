#include "foundation/security/PasswordVault.h"

#include "foundation/security/Keychain.h"
#include "foundation/settings/StationNickname.h"
#include "platform/UserDefaults.h"

#include <QCollator>
#include <QVariantMap>
#include <algorithm>

namespace {

constexpr auto kHostSerialKey = "pw.hostSerial";
constexpr auto kMetaKey = "pw.meta";
constexpr auto kSharedSetting = "set.sharedPassword";
constexpr auto kSerialPrefix = "sn:";
constexpr auto kOfflinePrefix = "offline:";

UserDefaults& defaults()
{
    return UserDefaults::standard();
}

QString key(const char* latin1)
{
    return QString::fromLatin1(latin1);
}

QString sharedAccount()
{
    return key(Keychain::kSharedAccount);
}

QString normalisedSerial(const QString& serial)
{
    return serial.trimmed().toUpper();
}

/// The given serial when non-empty after normalising, else nothing.
std::optional<QString> givenSerial(const std::optional<QString>& serial)
{
    if (!serial)
        return std::nullopt;
    QString s = normalisedSerial(*serial);
    return s.isEmpty() ? std::nullopt : std::optional(s);
}

bool sharedPasswordOn()
{
    return defaults().boolValue(key(kSharedSetting));
}

// A value of another shape reads as empty; the next write replaces it.
QVariantMap hostSerialMap()
{
    return defaults().dictionary(key(kHostSerialKey)).value_or(QVariantMap{});
}

QVariantMap metaMap()
{
    return defaults().dictionary(key(kMetaKey)).value_or(QVariantMap{});
}

QString metaText(const QVariantMap& meta, const QString& account, const char* field)
{
    const QVariant inner = meta.value(account);
    if (inner.typeId() != QMetaType::QVariantMap)
        return {};
    const QVariant v = inner.toMap().value(key(field));
    return v.typeId() == QMetaType::QString ? v.toString() : QString();
}

void setMeta(const QString& account, const QString& host, const QString& serial,
             const std::optional<QString>& name)
{
    QVariantMap meta = metaMap();
    QVariantMap inner;
    if (const QVariant old = meta.value(account); old.typeId() == QMetaType::QVariantMap)
        inner = old.toMap();
    if (!host.isEmpty())
        inner.insert(key("host"), host);
    if (!serial.isEmpty())
        inner.insert(key("serial"), serial);
    if (name && !name->isEmpty())
        inner.insert(key("name"), *name);
    meta.insert(account, inner);
    defaults().set(key(kMetaKey), meta);
}

void removeMeta(const QString& account)
{
    QVariantMap meta = metaMap();
    if (meta.remove(account) == 0)
        return;
    defaults().set(key(kMetaKey), meta);
}

template<class Probe>
auto search(const QString& host, const std::optional<QString>& serial, Probe probe, bool shared = true)
    -> decltype(probe(QString()))
{
    const QString h = host.trimmed();
    const std::optional<QString> s = givenSerial(serial) ? givenSerial(serial) : PasswordVault::serial(h);
    if (s) {
        if (auto hit = probe(PasswordVault::serialAccount(*s)))
            return hit;
    }
    if (!h.isEmpty()) {
        if (auto hit = probe(h))
            return hit;
    }
    if (shared && sharedPasswordOn())
        return probe(sharedAccount());
    return {};
}

} // namespace

size_t qHash(const SavedPasswordEntry& entry, size_t seed)
{
    return qHashMulti(seed, entry.account, entry.serial, entry.host, entry.name);
}

namespace PasswordVault {

QString serialAccount(const QString& serial)
{
    return key(kSerialPrefix) + normalisedSerial(serial);
}

std::optional<QString> serial(const QString& host)
{
    const QVariant v = hostSerialMap().value(host.trimmed());
    if (v.typeId() != QMetaType::QString || v.toString().isEmpty())
        return std::nullopt;
    return v.toString();
}

void rememberSerial(const QString& serial, const QString& host)
{
    const QString s = normalisedSerial(serial);
    const QString h = host.trimmed();
    if (s.isEmpty() || h.isEmpty() || h.startsWith(key(kOfflinePrefix)))
        return;
    QVariantMap map = hostSerialMap();
    if (map.value(h).typeId() == QMetaType::QString && map.value(h).toString() == s)
        return;
    for (auto it = map.begin(); it != map.end();) {
        if (it.key() != h && it.value().typeId() == QMetaType::QString && it.value().toString() == s)
            it = map.erase(it);
        else
            ++it;
    }
    map.insert(h, s);
    defaults().set(key(kHostSerialKey), map);
}

std::optional<QString> load(const QString& host, const std::optional<QString>& serial)
{
    return search(host, serial, [](const QString& account) { return Keychain::load(account); });
}

bool hasPassword(const QString& host, const std::optional<QString>& serial)
{
    return search(host, serial, [](const QString& account) { return Keychain::exists(account); });
}

bool hasOwnPassword(const QString& host, const std::optional<QString>& serial)
{
    return search(
        host, serial, [](const QString& account) { return Keychain::exists(account); }, false);
}

bool save(const QString& password, const QString& host, const std::optional<QString>& serial,
          const std::optional<QString>& name)
{
    const QString h = host.trimmed();
    const std::optional<QString> s = givenSerial(serial);
    if (sharedPasswordOn()) {
        // The station's own items would win over the shared one; they go only
        // once the shared one is safely stored.
        if (!Keychain::save(password, sharedAccount()))
            return false;
        if (s)
            forget(serialAccount(*s));
        if (!h.isEmpty())
            forget(h);
        return true;
    }
    if (s) {
        const QString account = serialAccount(*s);
        if (!Keychain::save(password, account))
            return false;
        setMeta(account, h, *s, name);
        if (!h.isEmpty() && Keychain::exists(h))
            forget(h);
        rememberSerial(*s, h);
        return true;
    }
    if (h.isEmpty())
        return false;
    if (!Keychain::save(password, h))
        return false;
    setMeta(h, h, QString(), name);
    return true;
}

void adopt(const QString& host, const QString& serial, const std::optional<QString>& name, bool remember)
{
    const QString h = host.trimmed();
    const QString s = normalisedSerial(serial);
    if (h.isEmpty() || s.isEmpty() || h.startsWith(key(kOfflinePrefix)))
        return;
    rememberSerial(s, h);
    const QString account = serialAccount(s);
    if (const auto password = Keychain::load(h))
        save(*password, h, s, name);
    else if (!remember)
        forget(account);
    if (Keychain::exists(account))
        setMeta(account, h, s, name);
}

void migrateKnownHosts()
{
    const QString shared = sharedAccount();
    for (const QString& account : Keychain::accounts()) {
        if (account == shared || account.startsWith(key(kSerialPrefix)))
            continue;
        const std::optional<QString> s = serial(account);
        if (!s)
            continue;
        const std::optional<QString> password = Keychain::load(account);
        if (!password)
            continue;
        const QString name = metaText(metaMap(), account, "name");
        const QString target = serialAccount(*s);
        if (!Keychain::exists(target)) {
            // A refused copy keeps the host item, so the password is not lost.
            if (!Keychain::save(*password, target))
                continue;
            setMeta(target, account, *s, name.isEmpty() ? std::nullopt : std::optional(name));
        }
        forget(account);
    }
}

void forgetStation(const QString& host, const std::optional<QString>& serial)
{
    const QString h = host.trimmed();
    const std::optional<QString> s = givenSerial(serial) ? givenSerial(serial) : PasswordVault::serial(h);
    if (s)
        forget(serialAccount(*s));
    if (!h.isEmpty())
        forget(h);
}

void forget(const QString& account)
{
    Keychain::remove(account);
    removeMeta(account);
}

QList<SavedPasswordEntry> entries()
{
    const QVariantMap meta = metaMap();
    const QVariantMap hostSerial = hostSerialMap();
    const QString shared = sharedAccount();
    const QString serialPrefix = key(kSerialPrefix);

    QList<SavedPasswordEntry> list;
    for (const QString& account : Keychain::accounts()) {
        SavedPasswordEntry entry{account, {}, {}, {}};
        if (account == shared) {
            // no description
        } else if (account.startsWith(serialPrefix)) {
            entry.serial = account.mid(serialPrefix.size());
            entry.host = metaText(meta, account, "host");
            if (entry.host.isEmpty()) {
                for (auto it = hostSerial.cbegin(); it != hostSerial.cend(); ++it) {
                    if (it.value().typeId() == QMetaType::QString && it.value().toString() == entry.serial) {
                        entry.host = it.key();
                        break;
                    }
                }
            }
            entry.name = metaText(meta, account, "name");
        } else {
            entry.host = account;
            if (const QVariant s = hostSerial.value(account); s.typeId() == QMetaType::QString)
                entry.serial = s.toString();
            entry.name = metaText(meta, account, "name");
            if (entry.name.isEmpty())
                entry.name = StationNickname::of(account).value_or(QString());
        }
        list.append(entry);
    }

    // The "C" locale's collation ignores the numeric mode; names should still
    // sort "Stage 2" before "Stage 10" there.
    const QLocale locale = QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale();
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto displayKey = [](const SavedPasswordEntry& e) { return e.name.isEmpty() ? e.host : e.name; };
    std::stable_sort(list.begin(), list.end(), [&](const SavedPasswordEntry& a, const SavedPasswordEntry& b) {
        if ((a.account == shared) != (b.account == shared))
            return a.account == shared;
        return collator.compare(displayKey(a), displayKey(b)) < 0;
    });
    return list;
}

} // namespace PasswordVault
