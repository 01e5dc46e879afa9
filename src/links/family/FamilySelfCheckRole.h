#pragma once

#include <QString>

/// The family's part in the unattended self-checks of its own link: the
/// harnesses (selfcheck/) start the work, wait on the shared clock and write
/// the text the family gives back; the family decides what its report holds.
/// GUI thread.
class FamilySelfCheckRole
{
public:
    virtual ~FamilySelfCheckRole() = default;

    /// Starts the family's network search whatever its switch and mode.
    virtual void startSearchCheck() = 0;
    /// What the search identified so far, as the check's report.
    [[nodiscard]] virtual QString searchCheckReport() const = 0;
    /// Connects the device at `host` with `password` (the keychain is not
    /// asked) as a device that is not kept, with live values on.
    virtual void startConnectionCheck(const QString& host, const QString& password) = 0;
    /// What the family learned of the connection, as the check's report.
    [[nodiscard]] virtual QString connectionCheckReport() const = 0;
};
