// One set of settings written to many devices.

#include "zadezavu/rules/BulkApply.h"
#include "zadezavu/store/ZadezavuStore.h"

QCoro::Task<QString> ZadezavuStore::applyToDevices(QList<qint64> mtUids, JSONValue::Object values)
{
    QPointer<ZadezavuStore> self(this);
    int updated = 0;
    QStringList skipped;
    QStringList failed;
    for (qint64 mtUid : mtUids) {
        const std::optional<MobileDevice> d = device(mtUid);
        if (!d)
            continue;
        const JSONValue::Object body = BulkApply::bodyFor(*d, values, skipped);
        if (body.isEmpty())
            continue;
        const bool ok = (co_await setDevice(*d, body)).has_value();
        if (!self)
            co_return BulkApply::summary(updated, skipped, failed);
        if (ok)
            ++updated;
        else
            failed.append(d->name());
    }
    co_return BulkApply::summary(updated, skipped, failed);
}
