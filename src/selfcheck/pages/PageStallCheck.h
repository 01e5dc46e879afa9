#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>

class AppModel;
class SelfCheckTable;

/// The unattended walk over every page the layout check visits (its page
/// list), with the offline tab of the launch active and the main window at
/// 1200 × 800: each page opened in turn while a GuiStallProbe runs, and the
/// longest time the event loop was kept from turning from just before the
/// page was asked for until kPageMs after. One line per page,
/// "<name>: <gap> ms", then "longest: <gap> ms (<name>)"; "NO WINDOW" when
/// the window does not show within kWindowWaitMs. The figures are those of
/// the build that runs it (a sanitised one is several times slower).
/// GUI thread.
namespace PageStallCheck {

inline const QString kSwitch = QStringLiteral("TELLARION_STALL_CHECK");
/// How long the window settles before the first page.
inline constexpr qint64 kStartMs = 1000;
/// How long each page is watched after it was asked for.
inline constexpr qint64 kPageMs = 600;
inline constexpr qint64 kRetryMs = 200;
inline constexpr qint64 kWindowWaitMs = 30000;

QCoro::Task<> run(AppModel& app, QString reportPath, std::function<void()> quit = {});

/// Registers the check under kSwitch.
void registerIn(SelfCheckTable& table);

} // namespace PageStallCheck
