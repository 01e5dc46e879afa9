#pragma once

#include "foundation/families/AppSection.h"

#include <QCoroTask>
#include <QString>
#include <functional>

class SelfCheckTable;
struct ShellContext;

/// A station page in the main window at a fixed size: how its scroll areas
/// lie, what the probe point hits, then one mode — wheel scrolling with six
/// samples of every area's offset ("PST_N" steps, "PST_SHOT" a picture),
/// the frame-gap bench ("PST_BENCH", "PST_UPDOWN"), the probe of the band
/// above the page ("PST_TITLE") or the routing-matrix clicks
/// ("PST_CLICK"). The window's stored frame is put back at the end. The
/// launch has opened the offline stations, the busiest one active.
/// Coordinates are the window's, origin top left. GUI thread.
namespace PageScrollTest {

inline const QString kSwitch = QStringLiteral("TELLARION_PAGE_SCROLL_TEST");

/// The options, read once when the check starts.
struct Options
{
    AppSection section = AppSection::audioIO;
    int height = 1083;     ///< the window's wanted height
    double x = 0.62;       ///< the probe point across the page
    double y = 0.45;       ///< and up from its bottom, as fractions
    int wheelSteps = 6;    ///< never below zero
    bool clicks = false;   ///< the routing-matrix clicks
    bool titleBar = false; ///< the band above the page
    bool bench = false;
    bool upDown = false; ///< the bench scrolls back up in its second half
    QString shot;        ///< a picture of the page, when set

    /// From the environment; a value that is no number (or a negative step
    /// count) keeps the default, a section that is no page's is the audio page.
    [[nodiscard]] static Options fromEnvironment();
};

/// Runs the check on the window that shows the stations' pages; writes the
/// report to `reportPath` and calls `quit` (the application's end when empty).
QCoro::Task<> run(ShellContext context, QString reportPath, std::function<void()> quit = {});

} // namespace PageScrollTest

namespace PageScrollCheck {

void registerIn(SelfCheckTable& table);

} // namespace PageScrollCheck
