#include "devices/DeviceMemory.h"

#include "platform/SharedInstance.h"

DeviceMemory& DeviceMemory::shared()
{
    return SharedInstance<DeviceMemory>::get();
}

void DeviceMemory::setReplaceRequest(std::optional<ReplaceDeviceRequest> request)
{
    if (request == m_replace)
        return;
    m_replace = std::move(request);
    Q_EMIT replaceRequestChanged();
}
