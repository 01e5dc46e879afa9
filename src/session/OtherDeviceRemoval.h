#pragma once

#include "foundation/families/OtherSystemKind.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

/// One device of a removal request as the confirmation lists it.
struct OtherRemovalItem
{
    /// The device id as the family keys it ("offline-…" for a planned one).
    QString id;
    QString name;
    /// Model, host and channels, joined by " · ".
    QString detail;

    friend bool operator==(const OtherRemovalItem&, const OtherRemovalItem&) = default;
};

/// Removing devices of a family other than Zadezavu from the application:
/// a page builds a request for its selection with build(), the confirmation
/// sheet shows it and calls perform(). Planned devices ("offline-…") leave
/// the work session (and with it their link), real ones leave the family's
/// list and are remembered as removed; no device is contacted. The rows and
/// the family's paragraph are the family's own (its descriptor). The request
/// is a snapshot of names taken when it was built. GUI thread.
///
///     if (std::optional<OtherDeviceRemoval> r = OtherDeviceRemoval::build(kind, selectedHosts))
///         showSheet(*r);   // the sheet calls OtherDeviceRemoval::perform(r->kind, r->ids())
struct OtherDeviceRemoval
{
    /// New for every request.
    QUuid id;
    OtherSystemKind kind;
    /// One per given id, in the given order; never empty.
    QList<OtherRemovalItem> items;

    [[nodiscard]] bool hasOffline() const;
    [[nodiscard]] bool hasReal() const;
    [[nodiscard]] QStringList ids() const;

    /// One row per given id the family lists (an id given twice gives one row),
    /// by the family's rules; nothing when no row results or the family's
    /// devices are not removed (Dante).
    [[nodiscard]] static std::optional<OtherDeviceRemoval> build(OtherSystemKind kind,
                                                                 const QStringList& ids);

    /// Removes the devices: planned ids from the work session, every other
    /// id through the family's removal role at once (its planned values leave
    /// the session too). Nothing is removed of a family whose devices are
    /// not removed.
    static void perform(OtherSystemKind kind, const QStringList& ids);

    // ---- the confirmation's texts, in the interface language ----
    /// "Remove 2 devices?"
    [[nodiscard]] QString title() const;
    /// What removal means for these devices: the family's paragraph for real
    /// ones, then the planned-device paragraph, an empty line between.
    [[nodiscard]] QString explanation() const;
    /// "Removed: IEM 1" for one device, "Removed 2 devices" for more.
    [[nodiscard]] QString doneText() const;
    /// What removal means for a real device of the family (empty where its
    /// devices are not removed).
    [[nodiscard]] static QString familyText(OtherSystemKind kind);
};
