#pragma once

#include "foundation/data/JSONValue.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

/// The single write path to a base station as the editors of the UI kit see
/// it. ZadezavuResourceWriter puts a station store behind it; tests may
/// give a fake.
///
///     auto status = co_await writer->send("PUT", "/api/mts/paired/all/3", body);
///     // nothing: refused or failed in transport; else the answer's status
///
/// The writer reports failures to the user itself (the store's last error)
/// and, after a 2xx answer, brings the new state into its mirror. GUI thread.
class ResourceWriter : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~ResourceWriter() override;

    /// Sends one request; the HTTP status of the answer, nothing when the
    /// write was refused or failed before an answer came.
    [[nodiscard]] virtual QCoro::Task<std::optional<int>> send(QString method, QString path,
                                                               std::optional<JSONValue> body) = 0;
};
