#pragma once

#include "zadezavu/rules/RFLinkMismatch.h"
#include "zadezavu/rules/StereoPairs.h"

#include <QString>
#include <optional>

/// The words of the two warning buttons of a matrix row: the stereo IEM pair
/// that the station cannot use, and links on another RF channel than their
/// device. Built in the current language when asked for.
namespace StereoIssueTexts {
/// Why the fix cannot run: the read-only reason, else the missing free
/// pair; nothing when it can.
[[nodiscard]] std::optional<QString> blocked(const StereoPairIssue& issue,
                                             const std::optional<QString>& readOnly);
[[nodiscard]] QString tip(const StereoPairIssue& issue, const std::optional<QString>& readOnly);
[[nodiscard]] QString title(const QString& deviceName);
[[nodiscard]] QString message(const StereoPairIssue& issue);
[[nodiscard]] QString fixButton();
} // namespace StereoIssueTexts

namespace RFMismatchTexts {
[[nodiscard]] QString fixHint(const RFLinkMismatch& issue, const QString& deviceName,
                              const std::optional<QString>& readOnly);
[[nodiscard]] QString tip(const RFLinkMismatch& issue, const QString& deviceName,
                          const std::optional<QString>& readOnly);
[[nodiscard]] QString title(const QString& deviceName);
/// "Move <name> to RF n"; nothing without a common link channel.
[[nodiscard]] std::optional<QString> moveButton(const RFLinkMismatch& issue, const QString& deviceName);
[[nodiscard]] QString removeButton();
[[nodiscard]] QString cancelButton();
} // namespace RFMismatchTexts
