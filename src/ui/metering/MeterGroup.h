#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// One interface card of the audio metering page: its name as
/// NetworkPorts::interfacePresent() takes it, its heading and the meter banks it shows.
struct MeterGroup
{
    QString source;
    QString label;
    QStringList keys;
    friend bool operator==(const MeterGroup&, const MeterGroup&) = default;

    /// Dante, MADI 1, MADI 2, in this order.
    [[nodiscard]] static const QList<MeterGroup>& all();
    /// A bank's title from MeterStore::interfaces() in the current language;
    /// the key itself for a bank it does not know.
    [[nodiscard]] static QString title(const QString& key);
};
