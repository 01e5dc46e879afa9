#include "links/sennheiser/d6000/D6KProbe.h"

#include "links/sennheiser/d6000/D6KLink.h"

const QList<QStringList>& D6KProbe::paths()
{
    static const QList<QStringList> list{
        {QStringLiteral("device"), QStringLiteral("name")},
        {QStringLiteral("device"), QStringLiteral("identity"), QStringLiteral("product")},
        {QStringLiteral("device"), QStringLiteral("identity"), QStringLiteral("version")},
        {QStringLiteral("device"), QStringLiteral("network"), QStringLiteral("ether"),
         QStringLiteral("macs")},
    };
    return list;
}

D6KProbe D6KProbe::fromResult(const SSC::GetResult& result)
{
    D6KProbe probe;
    if (!result.reachable)
        return probe;
    probe.reachable = true;
    probe.host = result.host;
    const auto text = [&result](const QStringList& path) {
        const JSONValue value = result.values.value(path.join(u'/'));
        return value.stringValue().value_or(QString());
    };
    probe.name = text(paths().at(0));
    probe.product = text(paths().at(1));
    probe.firmware = text(paths().at(2));
    const auto macs = result.values.value(paths().at(3).join(u'/')).arrayValue();
    if (macs && !macs->isEmpty() && macs->first().isString()) {
        QString mac = *macs->first().stringValue();
        mac.remove(u':');
        mac.remove(u'-');
        probe.id = mac.toUpper();
    }
    return probe;
}

QCoro::Task<D6KProbe> D6KProbe::run(SSCEndpoint endpoint)
{
    const SSC::GetResult result = co_await SSC::get(paths(), std::move(endpoint), D6KLink::kStatsTarget);
    co_return fromResult(result);
}
