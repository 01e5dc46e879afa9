#include "links/family/kit/DeviceTransport.h"

DeviceTransport::~DeviceTransport() = default;
