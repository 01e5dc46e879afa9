#include "foundation/data/PropertyList.h"

#include <QDateTime>
#include <QTest>
#include <QUrl>

class TestPropertyList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTripKeepsKinds()
    {
        const QVariantMap root{
            {"bool", false},
            {"int", qint64(-9007199254740993LL)},
            {"double", -0.5},
            {"text", QStringLiteral("õun \u2022 Ωmega")},
            {"bytes", QByteArray("\0\1", 2)},
            {"date", QDateTime(QDate(1990, 5, 6), QTime(7, 8, 9, 250), Qt::UTC)},
            {"after", QDateTime(QDate(2031, 1, 2), QTime(3, 4, 5, 6), Qt::UTC)},
            {"list", QVariantList{qint64(1), QStringLiteral("a"), QVariantList{}}},
            {"map", QVariantMap{{"inner", QVariantMap{{"x", true}}}}},
        };
        const auto bytes = PropertyList::binary(root);
        QVERIFY(bytes && bytes->startsWith("bplist00"));
        const auto back = PropertyList::parse(*bytes);
        QVERIFY(back);
        QCOMPARE(back->toMap(), root);
    }

    void otherKindsAreLeftOutAndNamed()
    {
        QStringList skipped;
        const auto bytes = PropertyList::binary({{"url", QUrl("https://x")}, {"ok", 1}}, &skipped);
        QCOMPARE(skipped, QStringList({"url"}));
        QCOMPARE(PropertyList::parse(*bytes)->toMap(), QVariantMap({{"ok", qint64(1)}}));
    }

    void readsXml()
    {
        const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                               "<key>language</key><string>et</string><key>n</key><integer>-3</integer>"
                               "<key>on</key><true/><key>r</key><real>2.5</real></dict></plist>";
        QCOMPARE(
            PropertyList::parse(xml)->toMap(),
            QVariantMap({{"language", QStringLiteral("et")}, {"n", qint64(-3)}, {"on", true}, {"r", 2.5}}));
    }

    void rejectsOtherBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("not a property list");
        QTest::newRow("truncated binary") << QByteArray("bplist00\xd1\x01\x02", 11);
    }
    void rejectsOtherBytes()
    {
        QFETCH(QByteArray, bytes);
        QCOMPARE(PropertyList::parse(bytes), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestPropertyList)
#include "tst_propertylist.moc"
