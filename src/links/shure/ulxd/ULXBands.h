#pragma once

#include "links/shure/common/AXBand.h"

/// The band table of ULX-D receivers: 41 bands in the order the receivers'
/// documentation lists them (G55 and X53 with two ranges), built once.
///
///     ULXBands::find(u"j50a"_s)->maxKHz();   // 608000
namespace ULXBands {

[[nodiscard]] const QList<AXBand>& all();
/// AXBand::find() over all().
[[nodiscard]] std::optional<AXBand> find(const std::optional<QString>& code);

} // namespace ULXBands
