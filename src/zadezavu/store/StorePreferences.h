#pragma once

#include <QList>
#include <QSet>
#include <QString>

/// What the application keeps of a tab's station beside its own values,
/// as the store holds it: the user's device order and the routing defaults.
/// Set through the write face (which also stores them for the next start),
/// read through StationPreferences' functions. GUI thread.
struct StorePreferences
{
    /// The user's order of the devices (mt UIDs).
    QList<qint64> deviceOrder;
    QString defaultInputSource = QStringLiteral("AoIp");
    QSet<QString> defaultOutputInterfaces{QStringLiteral("aoIp"), QStringLiteral("madi1"),
                                          QStringLiteral("madi2")};
};
