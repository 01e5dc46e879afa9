/*
 * Builds one unconnected tab at construction and hands out its read store by reference, so callers
 * share it.
 */
#include "coordination/hub/FrequencyHub.h"

#include "platform/SharedInstance.h"

FrequencyHub::FrequencyHub()
    : m_tab(StationFaces::unconnected())
{
}

FrequencyHub::~FrequencyHub() = default;

StationRead& FrequencyHub::store() const
{
    return *m_tab.read;
}

FrequencyHub& FrequencyHub::shared()
{
    return SharedInstance<FrequencyHub>::get();
}
