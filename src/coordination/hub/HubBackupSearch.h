#pragma once

#include "coordination/engine/FrequencyCoordinator.h"

#include <QList>
#include <QMap>
#include <QString>

/// The spare frequencies of the spectrum page: which families get backups,
/// and the search of one family against the plan, the input and the
/// carriers already taken. Pure functions of their arguments, for any thread.
namespace HubBackupSearch {

/// One family to search: its stored key, the channel that stands for its
/// tuning range, step and spacing, and its stored backups.
struct Work
{
    QString key;
    CoordChannel templ;
    QList<qint64> stored;
};

/// PSM 1000, EW-DX, Digital 6000, Axient Digital and ULX-D, each only
/// when one of its channels has no external group (the first such channel
/// is the template). Families without such a channel are left out, so their
/// stored backups stay as they are.
[[nodiscard]] QList<Work> workList(const QList<CoordChannel>& channels,
                                   const QMap<QString, QList<qint64>>& stored);

/// Keeps the stored frequencies that still fit (in stored order, at most
/// `count`), then adds the roomiest candidate until `count` are found or
/// nothing fits; a pass stops at the first candidate with more than 999 kHz
/// of room. Every frequency kept must fit with `extra` and with those kept
/// before it. Ascending.
[[nodiscard]] QList<qint64> familySearch(const CoordChannel& templ, qint64 count, const CoordPlan& plan,
                                         const CoordInput& input, const QList<qint64>& stored,
                                         QList<FrequencyCoordinator::ExtraCarrier> extra);

} // namespace HubBackupSearch
