#pragma once

#include "foundation/data/JSONValue.h"
#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/rules/BulkApply.h"
#include "zadezavu/store/StoreOutcome.h"

#include <QCoroTask>
#include <QList>
#include <QString>

class StationAccess;

/// Writes of one device, input or output record, and one set of settings
/// written to many devices. Each write adds the record's identity keys to a
/// copy of the fields and PUTs it; a refusal is the caller's failure and is
/// shown in lastError.
namespace RecordWrites {

/// Adds "mtUid" and "type" (the record's type, "?" without one): pass the
/// current record, not a bare id.
QCoro::Task<StoreOutcome> setDevice(StationAccess& station, MobileDevice device, JSONValue::Object fields);
/// Adds "inputId".
QCoro::Task<StoreOutcome> setInput(StationAccess& station, qint64 inputId, JSONValue::Object fields);
/// Adds "outputId".
QCoro::Task<StoreOutcome> setOutput(StationAccess& station, qint64 outputId, JSONValue::Object fields);
/// Writes the values, fitted to each device's type, to the devices one
/// after another; which devices were updated, passed over or failed, with
/// the one-line summary.
QCoro::Task<BulkApply::Outcome> applyToDevices(StationAccess& station, QList<qint64> mtUids,
                                               JSONValue::Object values);

} // namespace RecordWrites
