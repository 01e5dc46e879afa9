#pragma once

#include "zadezavu/store/StationFaces.h"

class StationRead;

/// What the two frequencies pages (spectrum workbench and coordination
/// wizard) share: a tab of no base station, handed to their views as their
/// environment so that views written for a station's read face can be
/// shown there. It is never connected, and nothing writes to it. One
/// process-wide instance (SharedInstance, reset in tests). GUI thread.
class FrequencyHub
{
public:
    FrequencyHub();
    ~FrequencyHub();
    FrequencyHub(const FrequencyHub&) = delete;
    FrequencyHub& operator=(const FrequencyHub&) = delete;

    static FrequencyHub& shared();

    [[nodiscard]] StationRead& store() const;
    /// The same tab as its readers hold it, shared with the page views.
    [[nodiscard]] const ReadTab& tab() const { return m_tab; }

private:
    ReadTab m_tab;
};
