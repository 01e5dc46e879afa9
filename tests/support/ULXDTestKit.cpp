/*
 * Judges from the manager's log what passed between it and a simulated receiver, and opens direct
 * clients to that simulator.
 */
#include "support/ULXDTestKit.h"

#include <QTest>

bool ULXDTestKit::settled(const ULXDManager& manager, const QString& host)
{
    const std::optional<ULXDevice> device = manager.state(host);
    if (!device || !device->connected || device->channels.isEmpty())
        return false;
    // "GET 0 ALL" and the last transmitter key both answer it.
    const QString last = host + QStringLiteral(" ← < REP %1 NA_CHAN_NAME").arg(device->channels.size());
    // With four channels this wants two lines holding "REP 4 NA_CHAN_NAME"; a single one means a
    // request is still unanswered.
    return manager.log().filter(last).size() >= 2;
}

QStringList ULXDTestKit::sentSets(const ULXDManager& manager, const QString& host)
{
    QStringList out;
    const QString mark = host + QStringLiteral(" → < ");
    for (const QString& line : manager.log()) {
        const qsizetype at = line.indexOf(mark);
        if (at < 0)
            continue;
        QString text = line.mid(at + mark.size());
        text.chop(2);
        if (!text.startsWith(QLatin1String("GET")))
            out.append(text);
    }
    return out;
}

std::unique_ptr<ShureLineClient> ULXDTestKit::client(const QString& host)
{
    const std::optional<quint16> port = ULXSimulator::shared().ensure(host);
    auto c = std::make_unique<ShureLineClient>(port.value_or(0));
    // QVERIFY returns without a value, hence the lambda: a failure is recorded, yet the caller
    // still gets the client.
    [&] { QVERIFY(c->waitConnected()); }();
    return c;
}
