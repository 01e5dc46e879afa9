#include "foundation/security/Keychain.h"

#include "foundation/security/SecretRedactor.h"
#include "platform/LibsecretStore.h"

#include <QMutex>
#include <QStringDecoder>

namespace {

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

bool save(const QString& value, const QString& account)
{
    SecretRedactor::registerSecret(value);
    return secretStore()->store(service(), account, value.toUtf8());
}

std::optional<QString> load(const QString& account)
{
    const auto bytes = secretStore()->lookup(service(), account);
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
    return secretStore()->contains(service(), account);
}

QStringList accounts()
{
    QStringList list = secretStore()->accounts(service());
    list.removeDuplicates();
    std::sort(list.begin(), list.end());
    return list;
}

void remove(const QString& account)
{
    secretStore()->remove(service(), account);
}

} // namespace Keychain
