#include "support/LiveFeedTestEnvironment.h"

#include "coordination/family/CoordFamilyLink.h"
#include "coordination/live/PlenqoLive.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/security/Keychain.h"
#include "platform/MemorySecretStore.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"

LiveFeedTestEnvironment::LiveFeedTestEnvironment()
    : m_secrets(std::make_shared<MemorySecretStore>())
{
    UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
    Keychain::installSecretStore(m_secrets);
    SharedInstance<OtherSystems>::reset();
    SharedInstance<PlenqoLive>::reset();
    for (const OtherSystemKind kind : CoordFamilyLinks::coordinatedFamilies()) {
        auto link = std::make_shared<FakeCoordFamilyLink>();
        m_links.insert(kind, link);
        CoordFamilyLinks::setProvider(kind, [link]() -> CoordFamilyLink& { return *link; });
    }
}

LiveFeedTestEnvironment::~LiveFeedTestEnvironment()
{
    SharedInstance<PlenqoLive>::reset();
    for (const OtherSystemKind kind : CoordFamilyLinks::coordinatedFamilies())
        CoordFamilyLinks::setProvider(kind, {});
    SharedInstance<OtherSystems>::reset();
    Keychain::installSecretStore(nullptr);
}

PlenqoLive& LiveFeedTestEnvironment::feed()
{
    return PlenqoLive::shared();
}
