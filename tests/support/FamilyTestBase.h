#pragma once

#include "support/SessionTestKit.h"

/// What a family link's test kit stands on: a fresh profile (English,
/// manual clock, in-memory keychain) with fresh shared session, family,
/// settings and toast instances and the real family links
/// (SessionTestKit without fakes), and the application's core composition
/// over them: the links' plan writes land in the work session as in the
/// application (AppCore::wirePlanWrites). Made in init(), dropped in
/// cleanup() before the fakes.
class FamilyTestBase
{
public:
    FamilyTestBase();
    ~FamilyTestBase();
    FamilyTestBase(const FamilyTestBase&) = delete;
    FamilyTestBase& operator=(const FamilyTestBase&) = delete;

    [[nodiscard]] ManualClock& clock() { return m_session.env().clock(); }
    [[nodiscard]] MemorySecretStore& secrets() { return m_session.env().secrets(); }
    [[nodiscard]] TestProfile& profile() { return m_session.env().profile(); }
    [[nodiscard]] SessionTestKit& session() { return m_session; }

private:
    SessionTestKit m_session{false};
};
