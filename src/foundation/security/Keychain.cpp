#include "foundation/security/Keychain.h"

#include "foundation/security/SecretRedactor.h"
#include "platform/LibsecretStore.h"
#include "platform/OnWorker.h"

#include <QCoroFuture>
#include <QLoggingCategory>
#include <QMutex>
#include <QStringDecoder>

Q_LOGGING_CATEGORY(lcKeychain, "cvair.security.keychain")

namespace {

/// Logs the store's unavailability once per outage: a form asks the
/// keychain on every keystroke, the log wants one line.
void noteAvailability(SecretStore& store)
{
    static QMutex mutex;
    static bool logged = false;
    const std::optional<QString> reason = store.unavailable();
    QMutexLocker lock(&mutex);
    if (reason && !logged)
        qCWarning(lcKeychain).noquote()
            << "System keychain unavailable, passwords are neither read nor stored:" << *reason;
    logged = reason.has_value();
}

QMutex& storeMutex()
{
    static QMutex mutex;
    return mutex;
}

std::shared_ptr<SecretStore>& storeSlot()
{
    static std::shared_ptr<SecretStore> store;
    return store;
}

QString service()
{
    return QString::fromLatin1(Keychain::kService);
}

} // namespace

namespace Keychain {

std::shared_ptr<SecretStore> secretStore()
{
    QMutexLocker lock(&storeMutex());
    auto& slot = storeSlot();
    if (!slot)
        slot = std::make_shared<LibsecretStore>();
    return slot;
}

void installSecretStore(std::shared_ptr<SecretStore> store)
{
    QMutexLocker lock(&storeMutex());
    storeSlot() = std::move(store);
}

bool available()
{
    return !secretStore()->unavailable().has_value();
}

State state()
{
    const std::shared_ptr<SecretStore> store = secretStore();
    if (store->unavailable())
        return State::unavailable;
    return store->locked() ? State::locked : State::ready;
}

bool unlock()
{
    const std::shared_ptr<SecretStore> store = secretStore();
    const bool unlocked = store->unlock();
    noteAvailability(*store);
    return unlocked;
}

QCoro::Task<bool> unlockInBackground()
{
    co_return co_await onWorker<bool>([] { return unlock(); });
}

bool save(const QString& value, const QString& account)
{
    SecretRedactor::registerSecret(value);
    const std::shared_ptr<SecretStore> store = secretStore();
    const bool ok = store->store(service(), account, value.toUtf8());
    noteAvailability(*store);
    return ok;
}

std::optional<QString> load(const QString& account)
{
    const std::shared_ptr<SecretStore> store = secretStore();
    const auto bytes = store->lookup(service(), account);
    noteAvailability(*store);
    if (!bytes)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(*bytes);
    if (decoder.hasError())
        return std::nullopt;
    // Whatever the application holds is masked wherever it might be logged.
    SecretRedactor::registerSecret(text);
    return text;
}

bool exists(const QString& account)
{
    const std::shared_ptr<SecretStore> store = secretStore();
    const bool found = store->contains(service(), account);
    noteAvailability(*store);
    return found && !store->locked();
}

QStringList accounts()
{
    const std::shared_ptr<SecretStore> store = secretStore();
    QStringList list = store->accounts(service());
    noteAvailability(*store);
    list.removeDuplicates();
    std::sort(list.begin(), list.end());
    return list;
}

void remove(const QString& account)
{
    secretStore()->remove(service(), account);
}

} // namespace Keychain
