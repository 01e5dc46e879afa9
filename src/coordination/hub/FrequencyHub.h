#pragma once

#include <memory>

class StationRead;
class ZadezavuStore;

/// What the two frequencies pages (spectrum workbench and coordination
/// wizard) share: a store that belongs to no base station, handed to their
/// views as their environment store so that views written for a station's
/// store can be shown there. The store is never connected. One process-wide
/// instance (SharedInstance, reset in tests). GUI thread.
class FrequencyHub
{
public:
    FrequencyHub();
    ~FrequencyHub();
    FrequencyHub(const FrequencyHub&) = delete;
    FrequencyHub& operator=(const FrequencyHub&) = delete;

    static FrequencyHub& shared();

    [[nodiscard]] StationRead& store() const;
    /// The same store, shared with the page views that hold it.
    [[nodiscard]] const std::shared_ptr<ZadezavuStore>& storePtr() const { return m_store; }

private:
    std::shared_ptr<ZadezavuStore> m_store;
};
