#include "links/sennheiser/l6000/ChargerSSC.h"

#include "foundation/security/SecretRedactor.h"
#include "foundation/settings/AppPaths.h"
#include "links/sennheiser/l6000/ChargerCodec.h"
#include "platform/Clock.h"
#include "platform/SafeSave.h"

#include <QDir>

namespace {

constexpr int kModules = 4;
/// Branch paths this long or longer are never asked.
constexpr qsizetype kBranchDepthLimit = 9;

JSONValue logEntry(const JSONValue& sent, const std::optional<JSONValue>& answer)
{
    return JSONValue::object(
        {{QStringLiteral("tx"), sent}, {QStringLiteral("rx"), answer.value_or(JSONValue())}});
}

bool writeDumpFile(const QString& fileId, const JSONValue& document)
{
    const QString folder = AppPaths::desktopFolder();
    if (!QDir().mkpath(folder))
        return false;
    const std::optional<QByteArray> bytes = document.encodedBytes(true);
    if (!bytes)
        return false;
    const QString text = SecretRedactor::redact(QString::fromUtf8(*bytes));
    return SafeSave::write(folder + QLatin1Char('/') + ChargerCodec::dumpFileName(fileId), text.toUtf8())
        .has_value();
}

} // namespace

namespace ChargerSSC {

QCoro::Task<SSCEndpoint> resolve(ServiceBrowser& browser, DeviceTarget target)
{
    SSCEndpoint endpoint =
        SSCEndpoint::hostPort(target.host, target.port != 0 ? target.port : SSCEndpoint::kDefaultPort);
    if (!target.service)
        co_return endpoint;
    endpoint.service =
        SSCEndpoint::Service{target.service->name, target.service->type, target.service->domain};
    if (!endpoint.host.isEmpty())
        co_return endpoint;
    const ResolvedService resolved = co_await browser.resolveIPv4(*target.service, true, kResolveTimeoutMs);
    endpoint.host = resolved.address;
    if (resolved.port != 0)
        endpoint.port = resolved.port;
    co_return endpoint;
}

QCoro::Task<SSCFetchResult> fetchCharger(SSCEndpoint endpoint)
{
    const SSC::GetResult identity =
        co_await SSC::get(ChargerCodec::chargerIdentityPaths(), endpoint, kStatsTarget);
    if (!identity.reachable)
        co_return SSCFetchResult{};
    QList<QMap<QString, JSONValue>> modules;
    for (int module = 1; module <= kModules; ++module) {
        const SSC::GetResult answer =
            co_await SSC::get(ChargerCodec::chargerModulePaths(module), endpoint, kStatsTarget);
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
    const SSC::Reply first = co_await SSC::request(firstForm, endpoint, kStatsTarget);
    if (const std::optional<qint64> limit = ChargerCodec::readNameLimit(first.value))
        co_return limit;
    const SSC::Reply second = co_await SSC::request(secondForm, endpoint, kStatsTarget);
    co_return ChargerCodec::readNameLimit(second.value);
}

QCoro::Task<WriteResult> setName(QString name, SSCEndpoint endpoint)
{
    const JSONValue write = ChargerCodec::nameWrite(name);
    const JSONValue ask = ChargerCodec::nameQuestion();
    const SSC::Reply written = co_await SSC::request(write, endpoint, kStatsTarget);
    if (const std::optional<WriteResult> result = ChargerCodec::readNameWritten(written.value, name))
        co_return *result;
    const SSC::Reply readBack = co_await SSC::request(ask, endpoint, kStatsTarget);
    co_return ChargerCodec::readNameReadBack(readBack.value, name);
}

QCoro::Task<SSC::Reply> request(JSONValue request, SSCEndpoint endpoint)
{
    co_return co_await SSC::request(std::move(request), std::move(endpoint), kStatsTarget);
}

QCoro::Task<bool> writeDump(SSCEndpoint endpoint, QString fileId, JSONValue identity, std::stop_token stop)
{
    JSONValue::Array log;
    qint64 count = 0;
    JSONValue::Object tree;
    for (int form = 0; form < 2; ++form) {
        const JSONValue question = ChargerCodec::schemaQuestion(form == 1);
        const SSC::Reply answer = co_await SSC::request(question, endpoint, kStatsTarget, stop);
        if (stop.stop_requested())
            co_return false;
        ++count;
        log.append(logEntry(question, answer.value));
        if (const std::optional<JSONValue::Object> schema = ChargerCodec::readSchema(answer.value)) {
            tree = *schema;
            break;
        }
    }

    QList<QStringList> branches = ChargerCodec::collectBranches(JSONValue(tree), {});
    bool arrayFirst = true;
    while (!branches.isEmpty() && count < kDumpRequestLimit) {
        const QStringList path = branches.takeFirst();
        if (path.size() >= kBranchDepthLimit)
            continue;
        for (int form = 0; form < 2; ++form) {
            const bool inArray = (form == 0) == arrayFirst;
            const JSONValue question = ChargerCodec::branchQuestion(path, inArray);
            const SSC::Reply answer = co_await SSC::request(question, endpoint, kStatsTarget, stop);
            if (stop.stop_requested())
                co_return false;
            ++count;
            log.append(logEntry(question, answer.value));
            const std::optional<JSONValue::Object> branch = ChargerCodec::readBranch(answer.value, path);
            if (!branch)
                continue;
            SSC::insert(path, JSONValue(*branch), tree);
            for (auto it = branch->cbegin(); it != branch->cend(); ++it) {
                if (const auto child = it.value().objectValue(); child && child->isEmpty())
                    branches.append(path + QStringList{it.key()});
            }
            arrayFirst = inArray;
            break;
        }
    }

    JSONValue::Object values;
    for (const QStringList& path : ChargerCodec::collectLeaves(JSONValue(tree), {})) {
        if (count >= kDumpRequestLimit)
            break;
        if (!ChargerCodec::dumpAsks(path))
            continue;
        const SSC::Reply answer =
            co_await SSC::request(ChargerCodec::valueQuestion(path), endpoint, kStatsTarget, stop);
        if (stop.stop_requested())
            co_return false;
        ++count;
        if (answer.value)
            values.insert(ChargerCodec::dumpKey(path), ChargerCodec::dumpLeafValue(*answer.value, path));
    }

    // Asked whatever the count: they are what support reads first.
    JSONValue::Object known;
    for (const QStringList& path : ChargerCodec::dumpKnownPaths()) {
        const SSC::Reply answer =
            co_await SSC::request(ChargerCodec::valueQuestion(path), endpoint, kStatsTarget, stop);
        if (stop.stop_requested())
            co_return false;
        known.insert(ChargerCodec::dumpKey(path), answer.value.value_or(JSONValue()));
    }

    JSONValue::Object document;
    document.insert(QStringLiteral("dumpedAt"), Clock::shared().now().toUTC().toString(Qt::ISODate));
    document.insert(QStringLiteral("identity"), identity);
    document.insert(QStringLiteral("schema"), JSONValue(std::move(tree)));
    document.insert(QStringLiteral("values"), JSONValue(std::move(values)));
    document.insert(QStringLiteral("knownPaths"), JSONValue(std::move(known)));
    document.insert(QStringLiteral("schemaLog"), JSONValue(std::move(log)));
    document.insert(QStringLiteral("requestCount"), JSONValue(count));
    co_return writeDumpFile(fileId, JSONValue(std::move(document)));
}

} // namespace ChargerSSC
