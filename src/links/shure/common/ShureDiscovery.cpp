#include "links/shure/common/ShureDiscovery.h"

#include "foundation/net/NetworkAdapter.h"

#include <QSet>
#include <algorithm>

namespace ShureDiscovery {

QStringList sources()
{
    QStringList out;
    if (const std::optional<NetworkAdapterInfo> chosen = NetworkAdapter::manualSelection())
        out.append(chosen->ipv4);
    else
        for (const ScanSource& source : NetworkAdapter::scanSources())
            out.append(source.ipv4);
    return out;
}

std::unique_ptr<PSMSLPSearch> start(QObject* context, const PSMSLPDestination& destination,
                                    std::function<void(const QString& host)> onHost)
{
    const QStringList from = sources();
    auto search = std::make_unique<PSMSLPSearch>(
        from,
        [context, onHost = std::move(onHost)](const QString& host, bool) {
            // On the search thread, which stops reporting before its owner drops it.
            QMetaObject::invokeMethod(
                context, [onHost, host] { onHost(host); }, Qt::QueuedConnection);
        },
        QSet<QString>(from.cbegin(), from.cend()), destination);
    search->start();
    return search;
}

bool noteAnswer(QList<AXFound>& found, const QString& host)
{
    if (std::ranges::any_of(found, [&host](const AXFound& f) { return f.host == host; }))
        return false;
    found.append(AXFound{host, QString(), QString(), true, false});
    return true;
}

bool noteProbe(QList<AXFound>& found, const QString& host, const std::optional<PSMProbe::Answer>& result)
{
    const auto it = std::ranges::find(found, host, &AXFound::host);
    if (it == found.end())
        return false;
    it->checking = false;
    if (result) {
        it->ok = true;
        it->model = result->model;
        it->name = result->name;
    }
    return true;
}

} // namespace ShureDiscovery
