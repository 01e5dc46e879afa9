#include "links/sennheiser/l6000/ChargerSSC.h"

#include "links/sennheiser/l6000/ChargerCodec.h"

namespace {

const QString kStats = QStringLiteral("L 6000");
constexpr int kModules = 4;

} // namespace

namespace ChargerSSC {

QCoro::Task<SSCFetchResult> fetchCharger(SSCEndpoint endpoint)
{
    const SSC::GetResult identity = co_await SSC::get(ChargerCodec::chargerIdentityPaths(), endpoint, kStats);
    if (!identity.reachable)
        co_return SSCFetchResult{};
    QList<QMap<QString, JSONValue>> modules;
    for (int module = 1; module <= kModules; ++module) {
        const SSC::GetResult answer =
            co_await SSC::get(ChargerCodec::chargerModulePaths(module), endpoint, kStats);
        modules.append(answer.reachable ? answer.values : QMap<QString, JSONValue>{});
    }
    SSCFetchResult result = ChargerCodec::readCharger(identity.values, modules);
    result.host = identity.host;
    co_return result;
}

QCoro::Task<std::optional<qint64>> nameLengthLimit(SSCEndpoint endpoint)
{
    // Built before the waits: GCC 12 cannot keep initializer lists across a co_await.
    const JSONValue firstForm = ChargerCodec::nameLimitQuestion(true);
    const JSONValue secondForm = ChargerCodec::nameLimitQuestion(false);
    const SSC::Reply first = co_await SSC::request(firstForm, endpoint, kStats);
    if (const std::optional<qint64> limit = ChargerCodec::readNameLimit(first.value))
        co_return limit;
    const SSC::Reply second = co_await SSC::request(secondForm, endpoint, kStats);
    co_return ChargerCodec::readNameLimit(second.value);
}

QCoro::Task<WriteResult> setName(QString name, SSCEndpoint endpoint)
{
    const JSONValue write = ChargerCodec::nameWrite(name);
    const JSONValue ask = ChargerCodec::nameQuestion();
    const SSC::Reply written = co_await SSC::request(write, endpoint, kStats);
    if (const std::optional<WriteResult> result = ChargerCodec::readNameWritten(written.value, name))
        co_return *result;
    const SSC::Reply readBack = co_await SSC::request(ask, endpoint, kStats);
    co_return ChargerCodec::readNameReadBack(readBack.value, name);
}

} // namespace ChargerSSC
