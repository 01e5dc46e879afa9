#pragma once

#include "ui/shell/ClickProbe.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <functional>

class QWidget;
class SelfCheckTable;
struct ShellContext;

/// The unattended check that the sidebar's rows take real clicks
/// ("TELLARION_CLICK_TEST" names the folder): after a survey of the main
/// window's central widget and scroll areas (informational), a left click
/// in the middle of each target row's recorded frame, handed to the
/// window's QWindow so it is routed as a user's click, and the page the
/// manager shows 0.8 s later against the expected one. One line per
/// target ("OK  …"/"FAIL…", "<label>: NOT FOUND", "<label>: NO WINDOW"),
/// then the application quits. GUI thread.
namespace ClickTest {

inline const QString kSwitch = QStringLiteral("TELLARION_CLICK_TEST");
inline constexpr qint64 kStartMs = 2500;
inline constexpr qint64 kClickMs = 800;

struct Target
{
    QString label; ///< the row's title, in the interface language of the moment
    QString expected;
};

/// The eight targets, their labels read in the current language.
[[nodiscard]] QList<Target> targets();
/// "hub:…", "freq:…", "other:…", "section:manual" or "station:<name>" ("-"
/// without an active station): the page the application model and the open
/// tabs show.
[[nodiscard]] QString navigationState(const ShellContext& context);
/// The window the clicks go to: the first shown top-level window that can
/// be resized.
[[nodiscard]] QWidget* window();
/// The survey lines of `window`: its height and central widget, then every
/// scroll area in tree order.
[[nodiscard]] QStringList survey(QWidget* window);

QCoro::Task<> run(ShellContext context, QString dir, std::function<void()> quit = {});

/// Registers the check under kSwitch.
void registerIn(SelfCheckTable& table);

} // namespace ClickTest
