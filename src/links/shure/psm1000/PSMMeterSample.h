#pragma once

#include <QDateTime>
#include <QString>

/// One recorded raw input meter value.
struct PSMMeterSample
{
    QDateTime at;
    QString channelId;
    QString side; ///< "L" or "R"
    double raw = 0;
};
