#pragma once

#include "links/family/Family.h"
#include "links/shure/common/AXFound.h"

#include <QList>
#include <QStringList>

/// What the network search lists of a Shure family's SLP search (Axient
/// Digital, ULX-D, the chargers): only devices whose probe confirmed them,
/// in the order found, each titled by its name (its host while it has
/// none), with its model and host below, marked added when `hosts` holds it.
namespace ShureSearchRows {

[[nodiscard]] QList<FamilySearchRow> of(const QList<AXFound>& found, const QStringList& hosts);

} // namespace ShureSearchRows
