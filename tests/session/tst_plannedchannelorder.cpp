// The planned channel inspector's order: device names by code point, then
// channel index, equal rows as gathered.

#include "session/planning/PlannedChannelOrder.h"

#include <QTest>

namespace {

/// "<device name>:<channel index>[:<tag>]", the tag kept in the channel's key.
QList<PlannedChannelRow> orderRows(const QStringList& texts)
{
    QList<PlannedChannelRow> rows;
    for (const QString& text : texts) {
        const QStringList parts = text.split(QLatin1Char(':'));
        const QString name = parts.at(0);
        rows.append({SessionDevice{name, name, name, QString(), {}},
                     SessionChannel{parts.value(2), parts.at(1).toLongLong(), QString(), {}}});
    }
    return rows;
}

QStringList orderTexts(const QList<PlannedChannelRow>& rows)
{
    QStringList out;
    for (const PlannedChannelRow& row : rows) {
        QString text = row.device.name + QLatin1Char(':') + QString::number(row.channel.index);
        if (!row.channel.key.isEmpty())
            text += QLatin1Char(':') + row.channel.key;
        out.append(text);
    }
    return out;
}

} // namespace

class TestPlannedChannelOrder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sorts_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("channels of one device")
            << QStringList{"Vox:3", "Vox:1", "Vox:2"} << QStringList{"Vox:1", "Vox:2", "Vox:3"};
        QTest::newRow("upper case first")
            << QStringList{"b-rack:1", "B-rack:2"} << QStringList{"B-rack:2", "b-rack:1"};
        QTest::newRow("no numeric grouping")
            << QStringList{"IEM 9:1", "IEM 10:1"} << QStringList{"IEM 10:1", "IEM 9:1"};
        QTest::newRow("Zed before alpha")
            << QStringList{"alpha:1", "Zed:1"} << QStringList{"Zed:1", "alpha:1"};
        QTest::newRow("name before index")
            << QStringList{"B:1", "A:7", "B:0"} << QStringList{"A:7", "B:0", "B:1"};
        QTest::newRow("prefix first") << QStringList{"Vox 1:1", "Vox:2"} << QStringList{"Vox:2", "Vox 1:1"};
        QTest::newRow("negative index") << QStringList{"A:0", "A:-1"} << QStringList{"A:-1", "A:0"};
        // U+FF5E is one UTF-16 unit above the surrogates that write a
        // character past U+FFFF; by code point it comes first.
        const QString wide = QString::fromUcs4(U"\U0001D400");
        const QString tilde(QChar(0xFF5E));
        QTest::newRow("beyond the basic plane")
            << QStringList{wide + ":1", tilde + ":1"} << QStringList{tilde + ":1", wide + ":1"};
        QTest::newRow("equal rows keep their order")
            << QStringList{"A:1:first", "A:0", "A:1:second"} << QStringList{"A:0", "A:1:first", "A:1:second"};
    }
    void sorts()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, sorted);
        QList<PlannedChannelRow> list = orderRows(rows);
        PlannedChannelOrder::sort(list);
        QCOMPARE(orderTexts(list), sorted);
    }
};

QTEST_MAIN(TestPlannedChannelOrder)
#include "tst_plannedchannelorder.moc"
