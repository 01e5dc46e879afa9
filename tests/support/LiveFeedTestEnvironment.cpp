/*
 * Swaps process-wide state for test doubles on construction and undoes it on destruction, so two
 * of these must not overlap.
 */
#include "support/LiveFeedTestEnvironment.h"

#include "coordination/live/PlenqoLive.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/security/Keychain.h"
#include "links/family/FamilyRegistry.h"
#include "platform/MemorySecretStore.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"

LiveFeedTestEnvironment::LiveFeedTestEnvironment()
    : m_secrets(std::make_shared<MemorySecretStore>())
{
    // The profile member is constructed before this body runs, so the setting is written with the
    // test profile in place.
    UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
    Keychain::installSecretStore(m_secrets);
    SharedInstance<OtherSystems>::reset();
    SharedInstance<PlenqoLive>::reset();
    for (const OtherSystemKind kind : FamilyRegistry::shared().ordered(FamilyOrder::coordination)) {
        auto link = std::make_shared<FakeFamily>();
        m_links.insert(kind, link);
        // The lambda holds its own reference to the fake, so the provider stays valid
        // independently of the map.
        FamilyRegistry::shared().setProvider(kind, [link]() -> Family& { return *link; });
    }
}

LiveFeedTestEnvironment::~LiveFeedTestEnvironment()
{
    // Goes while the fake links and the in-memory secrets are still installed.
    SharedInstance<PlenqoLive>::reset();
    for (const OtherSystemKind kind : FamilyRegistry::shared().ordered(FamilyOrder::coordination))
        FamilyRegistry::shared().restoreProvider(kind);
    SharedInstance<OtherSystems>::reset();
    Keychain::installSecretStore(nullptr);
}

PlenqoLive& LiveFeedTestEnvironment::feed()
{
    return PlenqoLive::shared();
}
