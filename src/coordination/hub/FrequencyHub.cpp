#include "coordination/hub/FrequencyHub.h"

#include "platform/SharedInstance.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/ZadezavuStore.h"

FrequencyHub::FrequencyHub()
    // Deleted from the event loop, like a station tab's store: a view may
    // still be delivering one of its signals when the hub goes.
    : m_store(new ZadezavuStore, [](ZadezavuStore* store) { store->deleteLater(); })
{
}

FrequencyHub::~FrequencyHub() = default;

StationRead& FrequencyHub::store() const
{
    return StationFaces::read(*m_store);
}

FrequencyHub& FrequencyHub::shared()
{
    return SharedInstance<FrequencyHub>::get();
}
