#include "support/StoreTestEnvironment.h"

#include "foundation/security/Keychain.h"
#include "foundation/settings/AppPaths.h"
#include "links/shure/axient/AXSimulator.h"
#include "links/shure/sbc/SBCSimulator.h"
#include "links/shure/ulxd/ULXSimulator.h"
#include "platform/MemorySecretStore.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QTest>

StoreTestEnvironment::StoreTestEnvironment()
    : StoreTestEnvironment(Options{})
{
}

StoreTestEnvironment::StoreTestEnvironment(Options options)
    : m_secrets(std::make_shared<MemorySecretStore>())
{
    AppPaths::resetForTesting();
    if (options.language)
        UserDefaults::standard().set(QStringLiteral("language"), *options.language);
    if (options.userName)
        UserDefaults::standard().set(QStringLiteral("set.userName"), *options.userName);
    if (options.manualClock)
        m_clock.emplace();
    Keychain::installSecretStore(m_secrets);
}

StoreTestEnvironment::~StoreTestEnvironment()
{
    QTest::qWait(20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // What the wait ran may have started a Shure simulator again (a family's
    // view counting itself a viewer): its thread reads the clock, which goes next.
    SharedInstance<AXSimulator>::reset();
    SharedInstance<ULXSimulator>::reset();
    SharedInstance<SBCSimulator>::reset();
    Keychain::installSecretStore(nullptr);
}
