#pragma once

#include "coordination/hub/HubSpectrumModel.h"
#include "links/sennheiser/d6000/D6KScanResult.h"

/// Sources of the spectrum page's model with no analyser, no Digital 6000
/// scan and no family carrier; tests replace the members they need.
inline HubSpectrumModel::Sources hubQuietSources()
{
    HubSpectrumModel::Sources s;
    s.tinyResult = [] { return ScanResult{}; };
    s.rfeResult = [] { return ScanResult{}; };
    s.tinyModelKnown = [] { return false; };
    s.rfeModelKnown = [] { return false; };
    s.d6kScans = [] { return QList<D6KScanResult>{}; };
    s.familyCarriers = [](OtherSystemKind) { return QList<ForeignCarrier>{}; };
    s.saveUnsavedSweeps = [] {};
    return s;
}
