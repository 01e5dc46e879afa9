#include "links/shure/common/AXProbe.h"

namespace {

PSMProbe::Asker axProbeAsker(const QString& modelPrefix, const QString& statsTarget)
{
    return {statsTarget, [modelPrefix](const QString& model) { return model.startsWith(modelPrefix); },
            QStringLiteral("DEVICE_ID"), true};
}

} // namespace

namespace AXProbe {

QCoro::Task<std::optional<PSMProbe::Answer>> run(QString host, QString modelPrefix, QString statsTarget,
                                                 quint16 port)
{
    co_return co_await PSMProbe::askModel(std::move(host), port, axProbeAsker(modelPrefix, statsTarget));
}

void start(const QString& host, const QString& modelPrefix, const QString& statsTarget, quint16 port,
           QObject* context, std::function<void(std::optional<PSMProbe::Answer>)> done)
{
    PSMProbe::ask(host, port, axProbeAsker(modelPrefix, statsTarget), context, std::move(done));
}

} // namespace AXProbe
