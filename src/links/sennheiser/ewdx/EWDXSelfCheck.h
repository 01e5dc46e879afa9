#pragma once

#include "links/family/Family.h"
#include "links/family/FamilySelfCheckRole.h"

#include <QString>
#include <optional>

class EWDXManager;

/// The EW-DX link's part in its own self-checks: the network search on
/// EWDXDiscovery::shared(), and a connection to an unsaved receiver with
/// meters on whose password is the test password (the keychain is not
/// asked). While that password is set the manager serves the self-check
/// alone: nothing reconnects or reloads, writes are view only. Owned by the
/// manager. GUI thread.
class EWDXSelfCheck final : public FamilyRolePart, public FamilySelfCheckRole
{
public:
    explicit EWDXSelfCheck(EWDXManager& manager);

    /// The connection self-check's password; it goes with the manager.
    void setTestPassword(const std::optional<QString>& password) { m_testPassword = password; }
    [[nodiscard]] const std::optional<QString>& testPassword() const { return m_testPassword; }

    void startSearchCheck() override;
    [[nodiscard]] QString searchCheckReport() const override;
    void startConnectionCheck(const QString& host, const QString& password) override;
    [[nodiscard]] QString connectionCheckReport() const override;

private:
    EWDXManager& m_manager;
    std::optional<QString> m_testPassword;
};
