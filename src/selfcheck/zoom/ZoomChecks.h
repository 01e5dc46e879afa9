#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <functional>

class SelfCheckTable;

/// The unattended checks of the page zoom. Each opens a window of its own
/// around a PageZoomContainer, drives it on a fixed timetable, writes its
/// report to the switch's path and quits; no station, device or network
/// is involved. GUI thread.

/// Zooming keeps the zoomed page's widgets: a probe made once records its
/// token when shown and at every scale it sees, through 1.5, 2.0, 1.0 and
/// 1.3 ("ZS_AUDIO": a long two-way list instead, which records none;
/// "ZS_PIN" keeps its header above the rows, "ZS_POS" keeps its top row).
namespace ZoomStateTest {

inline const QString kSwitch = QStringLiteral("TELLARION_ZOOM_TEST");
/// The scales the check steps through, in order.
inline const QList<double> kScales = {1.5, 2.0, 1.0, 1.3};

/// "tokens=[…]" and "stable=true" when exactly one distinct token came.
[[nodiscard]] QStringList reportLines(const QStringList& tokens);

QCoro::Task<> run(QString reportPath, std::function<void()> quit = {});

} // namespace ZoomStateTest

/// Zooming in around a resting pointer keeps the point under it: 25
/// requests of 4 % each, 12 ms apart, around a marker's centre, with the
/// largest and the final drift of the marker.
namespace ZoomAnchorTest {

inline const QString kSwitch = QStringLiteral("TELLARION_ZOOM_ANCHOR_TEST");
inline constexpr double kFactor = 1.04;
inline constexpr int kRequests = 25;
inline constexpr qint64 kIntervalMs = 12;

QCoro::Task<> run(QString reportPath, std::function<void()> quit = {});

} // namespace ZoomAnchorTest

/// A plain wheel scroll over a zoomed page still scrolls the long list in
/// it: five wheel steps of −40 pixels to the middle of the window, handed
/// to the window ("ZS_PID": posted through the event queue), with the
/// list's offset before and after ("ZS_BOTH": the list scrolls both ways).
namespace ZoomScrollTest {

inline const QString kSwitch = QStringLiteral("TELLARION_ZOOM_SCROLL_TEST");
inline constexpr int kEvents = 5;
inline constexpr int kDelta = -40;
/// A scroll area counts as the list once its content is this much taller
/// than its visible area (the container's own one is not, at scale 1).
inline constexpr int kMargin = 50;

/// The shortest text that reads back as the same number, with a fraction
/// ("-1.0", "0.0", "212.5").
[[nodiscard]] QString offsetText(double offset);

QCoro::Task<> run(QString reportPath, std::function<void()> quit = {});

} // namespace ZoomScrollTest

namespace ZoomChecks {

/// Registers the three checks under their switches.
void registerIn(SelfCheckTable& table);

} // namespace ZoomChecks
