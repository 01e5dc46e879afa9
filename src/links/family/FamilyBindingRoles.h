#pragma once

#include <functional>

class QObject;

/// A family whose network search is shared by counted users (a page, a
/// bar, a sheet) and ends when the last one leaves. Whoever needs the
/// search for a while takes a share and gives back only what it got, so a
/// start refused while the family is off or offline never costs another
/// user its search. Families whose search simply keeps running lack it and
/// are started through FamilySearchRole. GUI thread.
class FamilySearchShareRole
{
public:
    virtual ~FamilySearchShareRole() = default;

    /// Joins the search (starting it when none runs); false when the family
    /// counted no share.
    [[nodiscard]] virtual bool takeSearchShare() = 0;
    /// Leaves a share takeSearchShare() counted.
    virtual void releaseSearchShare() = 0;
};

/// A family whose channel values (names, frequencies) change without its
/// device list announcing it (FamilyDevicesRole::watchChanges): who waits
/// for a device's channels to become readable watches them here as well.
class FamilyChannelsWatchRole
{
public:
    virtual ~FamilyChannelsWatchRole() = default;

    /// Calls `onChange` (in `context`'s thread, while it lives) whenever a
    /// channel of a held device changed.
    virtual void watchChannels(QObject* context, const std::function<void()>& onChange) = 0;
};
