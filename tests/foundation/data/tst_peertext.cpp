#include "foundation/data/PeerText.h"

#include <QTest>

class TestPeerText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void clean_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("dropped");
        QTest::addColumn<QString>("kept");
        QTest::newRow("plain") << "Vocal 1"
                               << "Vocal 1"
                               << "Vocal 1";
        QTest::newRow("NUL inside and at the end") << QStringLiteral("Vo\u0000cal\u0000") << "Vocal"
                                                   << "Vocal";
        QTest::newRow("escape, bell, DEL, C1")
            << QStringLiteral("\u001b[31mA\u0007\u007f\u0085\u009fB") << "[31mAB"
            << "[31mAB";
        QTest::newRow("layout") << QStringLiteral("a\r\nb\tc\u2028d") << "abcd"
                                << QStringLiteral("a\r\nb\tc\u2028d");
        QTest::newRow("letters beyond Latin-1 and a pair stay")
            << QStringLiteral("Ää \u00a0€ \U0001F3A4") << QStringLiteral("Ää \u00a0€ \U0001F3A4")
            << QStringLiteral("Ää \u00a0€ \U0001F3A4");
        QTest::newRow("nothing but controls") << QStringLiteral("\u0000\u0001\u001f") << ""
                                              << "";
    }
    void clean()
    {
        QFETCH(QString, text);
        QFETCH(QString, dropped);
        QFETCH(QString, kept);
        QCOMPARE(PeerText::clean(text), dropped);
        QCOMPARE(PeerText::clean(text, PeerText::Layout::keep), kept);
        QCOMPARE(PeerText::isClean(text), text == dropped);
        QVERIFY(PeerText::isClean(dropped));
    }

    // Texts keep their layout, keys drop it; the tree's shape and its other
    // values stay as they came.
    void cleanJSON()
    {
        const std::optional<JSONValue> tree = PeerText::parseJSON(
            QByteArray(R"({"rx\u00001":{"name":"Vo\u0000x","log":"a\nb","gain":12,"on":true,"none":null},)"
                       R"("list":["\u0001x",[{"k\u0002":"\u0003"}]]})"));
        QVERIFY(tree);
        const std::optional<JSONValue> expected = JSONValue::parse(QByteArray(
            R"({"rx1":{"name":"Vox","log":"a\nb","gain":12,"on":true,"none":null},"list":["x",[{"k":""}]]})"));
        QCOMPARE(*tree, *expected);
        QCOMPARE(PeerText::clean(*expected), *expected);
        QVERIFY(!PeerText::parseJSON(QByteArray("{\"a\":")));
    }
};

QTEST_MAIN(TestPeerText)
#include "tst_peertext.moc"
