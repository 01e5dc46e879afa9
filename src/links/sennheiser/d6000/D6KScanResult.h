#pragma once

#include "links/family/FamilyRecords.h"

/// A finished RF scan of one Digital 6000 receiver.
using D6KScanResult = DeviceScanResult;
