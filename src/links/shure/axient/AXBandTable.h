#pragma once

#include "links/shure/common/AXBand.h"

/// The band table of Axient Digital receivers: 22 bands in the order the
/// receivers' documentation lists them, built once.
namespace AXBandTable {

[[nodiscard]] const QList<AXBand>& all();
/// AXBand::find() over all().
[[nodiscard]] std::optional<AXBand> find(const std::optional<QString>& code);

} // namespace AXBandTable
