#pragma once

#include "fakes/FakeServiceBrowser.h"
#include "foundation/families/SystemAccess.h"
#include "support/FamilyTestBase.h"

#include <QString>
#include <QStringList>

class EWDXManager;

/// What a test of the EW-DX link needs: the family test base (a fresh
/// profile, English, manual clock, in-memory keychain, the real work session
/// and links, the session as the links' plan writer), the EW-DX manager as
/// the family switchboard's and a fake DNS-SD browser handed to the
/// family's search (nothing announced until the test does). Made in init(),
/// dropped in cleanup() before the fakes.
class EWDXTestKit
{
public:
    EWDXTestKit();
    ~EWDXTestKit();
    EWDXTestKit(const EWDXTestKit&) = delete;
    EWDXTestKit& operator=(const EWDXTestKit&) = delete;

    [[nodiscard]] static EWDXManager& manager();
    [[nodiscard]] ManualClock& clock() { return m_base.clock(); }
    [[nodiscard]] MemorySecretStore& secrets() { return m_base.secrets(); }
    [[nodiscard]] TestProfile& profile() { return m_base.profile(); }
    /// Switches the EW-DX family on (or off) in that mode.
    static void setAccess(SystemAccess access, bool enabled = true);
    /// The toast on screen, or "".
    [[nodiscard]] static QString toast() { return SessionTestKit::toast(); }
    /// The texts of the manager's log lines about the host, oldest first.
    [[nodiscard]] static QStringList logTexts(const QString& host);

    /// Declared first: it outlives the search the base drops.
    FakeServiceBrowser browser;

private:
    FamilyTestBase m_base;
};
