// One set of settings written to many devices.

#include "zadezavu/rules/BulkApply.h"
#include "zadezavu/store/ZadezavuStore.h"
#include "zadezavu/store/operations/RecordWrites.h"

QCoro::Task<BulkApply::Outcome> ZadezavuStore::applyToDevices(QList<qint64> mtUids, JSONValue::Object values)
{
    return RecordWrites::applyToDevices(*this, std::move(mtUids), std::move(values));
}
