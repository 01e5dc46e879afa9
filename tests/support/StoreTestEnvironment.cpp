#include "support/StoreTestEnvironment.h"

#include "foundation/security/Keychain.h"
#include "foundation/settings/AppPaths.h"
#include "platform/MemorySecretStore.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QTest>

StoreTestEnvironment::StoreTestEnvironment(std::optional<QString> userName)
    : m_secrets(std::make_shared<MemorySecretStore>())
{
    AppPaths::resetForTesting();
    UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
    if (userName)
        UserDefaults::standard().set(QStringLiteral("set.userName"), *userName);
    Keychain::installSecretStore(m_secrets);
}

StoreTestEnvironment::~StoreTestEnvironment()
{
    QTest::qWait(20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Keychain::installSecretStore(nullptr);
}
