#pragma once

#include <QDateTime>
#include <QString>

/// One line of the PSM 1000 connection log.
struct PSMLogLine
{
    qint64 id = 0; ///< running sequence number
    QDateTime at;
    QString host;
    QString dir; ///< "→" sent, "←" received, "•" connection event, "!" warning
    QString text;
};
