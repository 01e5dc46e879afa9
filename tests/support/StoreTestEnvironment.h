#pragma once

#include "support/ManualClock.h"
#include "support/TestProfile.h"

#include <QString>
#include <memory>
#include <optional>

class MemorySecretStore;

/// What a test of a station store needs around it: a fresh profile in
/// English (with the user name, when given, that writes are logged under), a
/// clock the test advances and an in-memory keychain. Made in init() and
/// dropped in cleanup(): dropping it first lets the event loop finish the
/// clients and replies that went with deleteLater, whose timers still need
/// the clock, then undoes the rest in reverse order.
class StoreTestEnvironment
{
public:
    explicit StoreTestEnvironment(std::optional<QString> userName = QStringLiteral("Tech"));
    ~StoreTestEnvironment();
    StoreTestEnvironment(const StoreTestEnvironment&) = delete;
    StoreTestEnvironment& operator=(const StoreTestEnvironment&) = delete;

    [[nodiscard]] ManualClock& clock() { return m_clock.clock; }
    [[nodiscard]] MemorySecretStore& secrets() { return *m_secrets; }
    [[nodiscard]] TestProfile& profile() { return m_profile; }

private:
    TestProfile m_profile;
    ScopedManualClock m_clock;
    std::shared_ptr<MemorySecretStore> m_secrets;
};
