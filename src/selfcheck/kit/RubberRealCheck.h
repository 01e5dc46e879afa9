#pragma once

#include "selfcheck/SelfCheckFamilies.h"

#include <QCoroTask>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>

class AppModel;
class SelfCheckTable;

/// The unattended check of the rubber band on a real family page in the
/// main window ("TELLARION_RUBBER_REAL_TEST" names the folder): the family
/// chosen at launch is opened, and 2.5 s later its band's area and strips
/// are read from RubberBandAreas and three drags are posted to the window
/// (a press, ten moves and a release, 0.04 s apart); after each whether a
/// band started and what it selected. GUI thread.
namespace RubberRealTest {

inline const QString kSwitch = QStringLiteral("TELLARION_RUBBER_REAL_TEST");
inline constexpr qint64 kStartMs = 2500;
inline constexpr qint64 kEventMs = 40;
inline constexpr qint64 kSettleMs = 400;

struct Drag
{
    QString name;
    QPointF start;
    QPointF end;
};

/// "(12.0, 40.0, 300.0, 22.5)": each number in its shortest form, with a fraction.
[[nodiscard]] QString rectText(const QRectF& rect);
/// The strips' ids in reading order: by top edge, then left edge.
[[nodiscard]] QStringList readingOrder(const QHash<QString, QRectF>& strips);
/// The three drags over `strips` (not empty) in `area`: up from below the
/// last strip of the first row, down from above the first strip, and in
/// from beside the first row.
[[nodiscard]] QList<Drag> drags(const QRectF& area, const QHash<QString, QRectF>& strips);

QCoro::Task<> run(AppModel& app, QString dir, OtherSystemKind system, QString space,
                  std::function<void()> quit = {});

/// Registers the check under kSwitch.
void registerIn(SelfCheckTable& table, const SelfCheckFamilies& families);

} // namespace RubberRealTest
