#pragma once

#include "fakes/FakeFamily.h"
#include "foundation/families/OtherSystemKind.h"
#include "support/ManualClock.h"
#include "support/TestProfile.h"

#include <QHash>
#include <memory>

class MemorySecretStore;
class PlenqoLive;

/// What a test of the Plenqo live feed stands on: a fresh profile in
/// English, an in-memory keyring, a manual clock, a fake link registered
/// for each of the five coordinated families and a fresh feed. Everything
/// is put back when it goes, the feed first (ending a send under way).
class LiveFeedTestEnvironment
{
public:
    LiveFeedTestEnvironment();
    ~LiveFeedTestEnvironment();
    LiveFeedTestEnvironment(const LiveFeedTestEnvironment&) = delete;
    LiveFeedTestEnvironment& operator=(const LiveFeedTestEnvironment&) = delete;

    [[nodiscard]] FakeFamily& link(OtherSystemKind kind) { return *m_links.value(kind); }
    [[nodiscard]] MemorySecretStore& secrets() { return *m_secrets; }
    [[nodiscard]] ManualClock& clock() { return m_clock.clock; }
    /// The shared feed, created on first use.
    [[nodiscard]] PlenqoLive& feed();

private:
    TestProfile m_profile;
    std::shared_ptr<MemorySecretStore> m_secrets;
    ScopedManualClock m_clock;
    QHash<OtherSystemKind::Value, std::shared_ptr<FakeFamily>> m_links;
};
