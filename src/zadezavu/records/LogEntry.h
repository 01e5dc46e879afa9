#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>
#include <optional>

/// One line of a base station's request log. Path and note are already
/// masked (SecretRedactor) when an entry is made.
struct LogEntry
{
    QUuid id = QUuid::createUuid();
    QDateTime date;
    QString method;
    QString path;
    std::optional<int> status; ///< nothing when no answer came
    QString note;

    friend bool operator==(const LogEntry& a, const LogEntry& b) { return a.id == b.id; }
};
