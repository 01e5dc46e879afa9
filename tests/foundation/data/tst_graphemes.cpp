#include "foundation/data/Graphemes.h"

#include <QTest>

/// Texts whose characters are more than one code unit: a letter with a
/// combining mark, a surrogate pair, CR LF and a flag of two regional indicators.
class TestGraphemes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void walk_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("characters");
        QTest::addColumn<QList<qsizetype>>("bounds");
        QTest::newRow("empty") << QString() << QStringList() << QList<qsizetype>{0};
        QTest::newRow("plain") << QStringLiteral("ab")
                               << QStringList{QStringLiteral("a"), QStringLiteral("b")}
                               << QList<qsizetype>{0, 1, 2};
        QTest::newRow("combining mark")
            << QStringLiteral("o\u0308k") << QStringList{QStringLiteral("o\u0308"), QStringLiteral("k")}
            << QList<qsizetype>{0, 2, 3};
        QTest::newRow("surrogate pair")
            << QStringLiteral("\U0001F3A4x") << QStringList{QStringLiteral("\U0001F3A4"), QStringLiteral("x")}
            << QList<qsizetype>{0, 2, 3};
        QTest::newRow("CR LF") << QStringLiteral("a\r\nb")
                               << QStringList{QStringLiteral("a"), QStringLiteral("\r\n"),
                                              QStringLiteral("b")}
                               << QList<qsizetype>{0, 1, 3, 4};
        QTest::newRow("flag") << QStringLiteral("\U0001F1EA\U0001F1EA!")
                              << QStringList{QStringLiteral("\U0001F1EA\U0001F1EA"), QStringLiteral("!")}
                              << QList<qsizetype>{0, 4, 5};
    }
    void walk()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, characters);
        QFETCH(QList<qsizetype>, bounds);
        QCOMPARE(Graphemes::split(text), characters);
        QCOMPARE(Graphemes::bounds(text), bounds);
        QCOMPARE(Graphemes::count(text), characters.size());
    }

    void leadingAndCountStopAtTheLimit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("leading");
        QTest::addColumn<int>("count");
        const QString mixed = QStringLiteral("o\u0308\U0001F3A4ab");
        QTest::newRow("none") << mixed << 0 << QString() << 0;
        QTest::newRow("below zero") << mixed << -2 << QString() << 0;
        QTest::newRow("a mark stays with its letter") << mixed << 1 << QStringLiteral("o\u0308") << 1;
        QTest::newRow("a pair is never split") << mixed << 2 << QStringLiteral("o\u0308\U0001F3A4") << 2;
        QTest::newRow("all") << mixed << 4 << mixed << 4;
        QTest::newRow("more than there are") << mixed << 9 << mixed << 4;
        QTest::newRow("empty") << QString() << 3 << QString() << 0;
    }
    void leadingAndCountStopAtTheLimit()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, leading);
        QFETCH(int, count);
        QCOMPARE(Graphemes::leading(text, limit), leading);
        QCOMPARE(Graphemes::count(text, limit), count);
    }

    void forEachStopsWhenTold()
    {
        QStringList seen;
        Graphemes::forEach(QStringLiteral("a\u0301bc"), [&](QStringView character) {
            seen.append(character.toString());
            return seen.size() < 2;
        });
        QCOMPARE(seen, (QStringList{QStringLiteral("a\u0301"), QStringLiteral("b")}));
    }
};

QTEST_MAIN(TestGraphemes)
#include "tst_graphemes.moc"
