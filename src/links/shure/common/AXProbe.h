#pragma once

#include "links/shure/common/PSMProbe.h"

#include <QCoroTask>
#include <QString>
#include <optional>

/// The probe of a found Shure receiver or charger (Axient Digital, ULX-D,
/// the chargers): on TCP 2202 it asks "GET DEVICE_ID" and "GET MODEL" and
/// answers once with the model as received and the name, when the model
/// (upper-cased) begins with the family's prefix and the name came; else
/// nothing, at the latest kDeadlineMs (2 s on the shared Clock) after it
/// began, or when not connected within 1 s. GUI thread.
///
///     const std::optional<PSMProbe::Answer> rx = co_await AXProbe::run(host, u"AD4"_s);
///     // rx->model "AD4Q", rx->name "Stage L"
namespace AXProbe {

inline constexpr qint64 kDeadlineMs = PSMProbe::kDeadlineMs;

/// `modelPrefix` in upper case; `port` other than 2202 only in tests.
[[nodiscard]] QCoro::Task<std::optional<PSMProbe::Answer>> run(QString host, QString modelPrefix,
                                                               QString statsTarget, quint16 port = 2202);
/// The same with a callback, run once unless `context` goes first.
void start(const QString& host, const QString& modelPrefix, const QString& statsTarget, quint16 port,
           QObject* context, std::function<void(std::optional<PSMProbe::Answer>)> done);

} // namespace AXProbe
