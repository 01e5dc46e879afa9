#pragma once

#include "links/family/Family.h"
#include "records/coordination/CoordinatorSettings.h"

#include <QSet>
#include <optional>

/// Joins the coordination engine to the device families: gathers the
/// channels to coordinate, turns locks and hand-set frequencies into the
/// fixed frequencies of an input, merges an outcome into one plan per
/// channel, and sends one new frequency through the family's coordination
/// role (FamilyRegistry). Holds no state. GUI thread.
namespace CoordInputBuilder {

/// Empty unless `sharedSystems`; else the channels of the families that take
/// part in coordination, in the families' coordination order, then those of
/// external equipment, each list in its producer's order (the engine keeps it).
[[nodiscard]] QList<CoordChannel> channels(bool sharedSystems);

/// The frequencies that must not move: an override, else the current
/// frequency of a locked channel. Overrides of unknown ids are ignored; a
/// channel that is not writable is held by the engine itself.
[[nodiscard]] CoordPlan fixed(const QList<CoordChannel>& channels, const QSet<QString>& locked,
                              const CoordPlan& overrides);

/// The frequency each channel is to have: an override; else, for a locked
/// or non-writable channel, its current frequency; else the outcome's
/// assignment; else its current frequency. A channel with none of these
/// has no entry.
[[nodiscard]] CoordPlan plan(const QList<CoordChannel>& channels, const QSet<QString>& locked,
                             const CoordPlan& overrides, const std::optional<CoordOutcome>& outcome);

/// Sends one frequency to channel `id` of family `system` and resolves with
/// the frequency the device confirmed, or the family's failure text passed
/// through unchanged. A family that takes no part in coordination fails at
/// once without any traffic.
[[nodiscard]] QCoro::Task<FamilyCoordinationRole::DeployResult> deploy(OtherSystemKind system, QString id,
                                                                       qint64 kHz);

/// The coordination role of a family that takes part in coordination
/// (ranked in the coordination order); nullptr for the others.
[[nodiscard]] FamilyCoordinationRole* link(OtherSystemKind system);

} // namespace CoordInputBuilder
