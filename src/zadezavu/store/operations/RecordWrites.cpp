#include "zadezavu/store/operations/RecordWrites.h"

#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/rules/BulkApply.h"
#include "zadezavu/store/StationAccess.h"

namespace {

/// PUTs the body to the record's path; the outcome without the answer.
QCoro::Task<StoreOutcome> putRecord(StationAccess& station, QString path, JSONValue::Object body)
{
    const StoreReply answer = co_await station.write(QStringLiteral("PUT"), path, JSONValue(std::move(body)));
    if (!answer)
        co_return std::unexpected(answer.error());
    co_return {};
}

QString recordPath(const QString& collection, qint64 id)
{
    return collection + u'/' + QString::number(id);
}

} // namespace

namespace RecordWrites {

QCoro::Task<StoreOutcome> setDevice(StationAccess& station, MobileDevice device, JSONValue::Object fields)
{
    fields.insert(QStringLiteral("mtUid"), JSONValue(device.id));
    fields.insert(QStringLiteral("type"), JSONValue(device.type()));
    return putRecord(station, recordPath(ResourcePaths::kPaired, device.id), std::move(fields));
}

QCoro::Task<StoreOutcome> setInput(StationAccess& station, qint64 inputId, JSONValue::Object fields)
{
    fields.insert(QStringLiteral("inputId"), JSONValue(inputId));
    return putRecord(station, recordPath(ResourcePaths::kInputs, inputId), std::move(fields));
}

QCoro::Task<StoreOutcome> setOutput(StationAccess& station, qint64 outputId, JSONValue::Object fields)
{
    fields.insert(QStringLiteral("outputId"), JSONValue(outputId));
    return putRecord(station, recordPath(ResourcePaths::kOutputs, outputId), std::move(fields));
}

QCoro::Task<BulkApply::Outcome> applyToDevices(StationAccess& station, QList<qint64> mtUids,
                                               JSONValue::Object values)
{
    const StoreAlive alive = station.lifetime();
    BulkApply::Outcome outcome;
    QStringList skipped;
    QStringList failed;
    const auto finish = [&] {
        outcome.summary = BulkApply::summary(int(outcome.updated.size()), skipped, failed);
        return outcome;
    };
    for (qint64 mtUid : mtUids) {
        const std::optional<JSONValue> json = station.resource(recordPath(ResourcePaths::kPaired, mtUid));
        if (!json) {
            outcome.passedOver.append(mtUid);
            continue;
        }
        const MobileDevice device{mtUid, *json};
        const JSONValue::Object body = BulkApply::bodyFor(device, values, skipped);
        if (body.isEmpty()) {
            outcome.passedOver.append(mtUid);
            continue;
        }
        const StoreOutcome written = co_await setDevice(station, device, body);
        if (!alive)
            co_return finish();
        if (written) {
            outcome.updated.append(mtUid);
        } else {
            outcome.failed.append(mtUid);
            failed.append(device.name());
        }
    }
    co_return finish();
}

} // namespace RecordWrites
