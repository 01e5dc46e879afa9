#pragma once

#include "foundation/kit/RubberBandTracker.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;
class SelfCheckTable;

/// The unattended check of the kit's rubber band on a grid of its own
/// ("TELLARION_RUBBER_TEST" names the report): a 600 × 400 window with
/// "RB_COUNT" cells of 100 × 120 in rows, a click posted into the first cell
/// and a band dragged from ("RB_X", "RB_Y") up to (140, 50), the selection
/// read after the click, at the end of the drag and after the release.
/// "RB_NOSCROLL" (an empty value too) leaves out the scroll area around the
/// grid, where a band may also start and a click clears the selection.
/// Three lines, then the application quits. GUI thread.
namespace RubberBandTest {

inline const QString kSwitch = QStringLiteral("TELLARION_RUBBER_TEST");
inline constexpr qint64 kStartMs = 1000;
inline constexpr qint64 kStepMs = 150;
inline constexpr qint64 kReportMs = 300;

/// The report path; nothing when the switch is absent or empty.
[[nodiscard]] std::optional<QString> output();
/// "RB_COUNT" as a whole number (a sign allowed), 12 when it is none; a
/// negative count is 0.
[[nodiscard]] int cellCount();
/// Whether "RB_NOSCROLL" is present (an empty value counts).
[[nodiscard]] bool withoutScroll();
/// "RB_X"/"RB_Y" as a number, `fallback` when it is none.
[[nodiscard]] double coordinate(const QString& variable, double fallback);
/// The ids in text order as a report list: ["c0", "c1", "c10"].
[[nodiscard]] QString sortedList(const StripIdSet& ids);
/// The test grid on `selection`: the cells, the band over them and, unless
/// `noScroll`, the scroll area around them.
[[nodiscard]] QWidget* testView(int count, bool noScroll, const std::shared_ptr<StripIdSet>& selection);

QCoro::Task<> run(std::function<void()> quit = {});

/// Registers the check under kSwitch.
void registerIn(SelfCheckTable& table);

} // namespace RubberBandTest
