#pragma once

#include "support/ManualClock.h"
#include "support/TestProfile.h"

#include <QString>
#include <memory>
#include <optional>

class MemorySecretStore;

/// What a test of a station store, a shell model or a screen over them needs
/// around it: a fresh profile in a language (with the user name, when given,
/// that writes are logged under), a clock the test advances and an
/// in-memory keychain. Made in init() and dropped in cleanup(): dropping it
/// first lets the event loop finish the clients, replies and stores that
/// went with deleteLater, whose timers still need the clock, then undoes
/// the rest in reverse order.
class StoreTestEnvironment
{
public:
    struct Options
    {
        std::optional<QString> userName = QStringLiteral("Tech");
        /// Nothing: the profile's own default.
        std::optional<QString> language = QStringLiteral("en");
        /// Off: time runs on the real clock.
        bool manualClock = true;
    };

    StoreTestEnvironment();
    explicit StoreTestEnvironment(Options options);
    ~StoreTestEnvironment();
    StoreTestEnvironment(const StoreTestEnvironment&) = delete;
    StoreTestEnvironment& operator=(const StoreTestEnvironment&) = delete;

    /// Only with a manual clock.
    [[nodiscard]] ManualClock& clock() { return m_clock->clock; }
    [[nodiscard]] MemorySecretStore& secrets() { return *m_secrets; }
    [[nodiscard]] const std::shared_ptr<MemorySecretStore>& sharedSecrets() const { return m_secrets; }
    [[nodiscard]] TestProfile& profile() { return m_profile; }

private:
    TestProfile m_profile;
    std::optional<ScopedManualClock> m_clock;
    std::shared_ptr<MemorySecretStore> m_secrets;
};
