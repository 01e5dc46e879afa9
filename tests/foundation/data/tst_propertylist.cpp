#include "foundation/data/PropertyList.h"

#include <QDateTime>
#include <QTest>
#include <QUrl>
#include <cstring>

namespace {

QByteArray bigEndian(quint64 value, int size)
{
    QByteArray out(size, '\0');
    for (int i = size - 1; i >= 0; --i, value >>= 8)
        out[i] = char(value & 0xFF);
    return out;
}

/// A binary property list of objects already encoded, the first the root.
QByteArray binaryList(const QList<QByteArray>& objects, int refSize = 1)
{
    QByteArray out("bplist00");
    QList<quint64> offsets;
    for (const QByteArray& object : objects) {
        offsets.append(out.size());
        out += object;
    }
    const quint64 table = out.size();
    for (const quint64 offset : offsets)
        out += bigEndian(offset, 8);
    out += QByteArray(6, '\0') + char(8) + char(refSize);
    out += bigEndian(objects.size(), 8) + bigEndian(0, 8) + bigEndian(table, 8);
    return out;
}

/// {"k": value} with the value object given.
QByteArray binaryWith(const QByteArray& value)
{
    return binaryList({QByteArray("\xD1\x01\x02", 3), QByteArray("\x51k", 2), value});
}

QByteArray binaryDate(double seconds)
{
    quint64 bits = 0;
    std::memcpy(&bits, &seconds, sizeof bits);
    return binaryWith("\x33" + bigEndian(bits, 8));
}

QByteArray nestedBinaryArrays(int depth)
{
    QList<QByteArray> objects;
    for (int i = 0; i + 1 < depth; ++i)
        objects.append("\xA1" + bigEndian(i + 1, 4));
    objects.append("\xA0");
    return binaryList(objects, 4);
}

QByteArray xmlList(const QByteArray& body)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0">)" + body + "</plist>";
}

} // namespace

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
        // The library asserts on U+0000 in a text or key, and recursed into
        // deep nesting until the stack ran out.
        QTest::newRow("NUL in a UTF-16 text") << binaryWith(QByteArray("\x62\x00\x41\x00\x00", 5));
        QTest::newRow("NUL in a binary key")
            << binaryList({QByteArray("\xD1\x01\x02", 3), QByteArray("\x52k\x00", 3), QByteArray("\x09")});
        QTest::newRow("NUL in an XML text")
            << xmlList(QByteArray("<dict><key>k</key><string>a\0b</string></dict>", 45));
        QTest::newRow("lone surrogate in a UTF-16 text") << binaryWith(QByteArray("\x61\xDE\x00", 3));
        QTest::newRow("100 000 nested binary arrays") << nestedBinaryArrays(100'000);
        QTest::newRow("200 000 nested XML arrays")
            << xmlList(QByteArray("<array>").repeated(200'000) + QByteArray("</array>").repeated(200'000));
        QTest::newRow("an array that holds itself") << binaryList({QByteArray("\xA1\x00", 2)});
        QTest::newRow("one array named 2^40 times") << [] {
            QList<QByteArray> objects;
            for (int i = 0; i < 40; ++i)
                objects.append(QByteArray("\xA2", 1) + char(i + 1) + char(i + 1));
            objects.append("\xA0");
            return binaryList(objects);
        }();
        // Dates are kept as 32-bit seconds from 2001: others would be lost
        // when the list is written again.
        QTest::newRow("binary date before 1932-12-13") << binaryDate(-2147483649.0);
        QTest::newRow("binary date after 2069-01-19") << binaryDate(2147483648.0);
        QTest::newRow("XML date in 1900")
            << xmlList("<dict><key>k</key><date>1900-01-01T00:00:00Z</date></dict>");
    }
    void rejectsOtherBytes()
    {
        QFETCH(QByteArray, bytes);
        QCOMPARE(PropertyList::parse(bytes), std::nullopt);
    }

    void keepsWhatItMayHold_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("first date that fits")
            << binaryDate(-2147483648.0)
            << QVariant(QDateTime(QDate(1932, 12, 13), QTime(20, 45, 52), Qt::UTC));
        QTest::newRow("last date that fits")
            << binaryDate(2147483647.0) << QVariant(QDateTime(QDate(2069, 1, 19), QTime(3, 14, 7), Qt::UTC));
        QTest::newRow("surrogate pair")
            << binaryWith(QByteArray("\x62\xD8\x3D\xDE\x00", 5)) << QVariant(QStringLiteral("\U0001F600"));
        QTest::newRow("nested arrays") << nestedBinaryArrays(2) << QVariant(QVariantList{QVariantList{}});
    }
    void keepsWhatItMayHold()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QVariant, value);
        const auto root = PropertyList::parse(bytes);
        QVERIFY(root);
        const QVariant read = root->typeId() == QMetaType::QVariantMap ? root->toMap().value("k") : *root;
        QCOMPARE(read, value);
        // Written again, it reads back the same.
        const auto again = PropertyList::binary({{"k", read}});
        QVERIFY(again);
        QCOMPARE(PropertyList::parse(*again)->toMap().value("k"), value);
    }

    void nestingUpToTheLimitIsRead()
    {
        QVERIFY(PropertyList::parse(nestedBinaryArrays(128)));
        QVERIFY(!PropertyList::parse(nestedBinaryArrays(130)));
    }

    void textsWithNulAreLeftOutOnWrite()
    {
        QStringList skipped;
        const QString nul(QChar(u'\0'));
        const auto bytes = PropertyList::binary(
            QVariantMap{{"a", QString(u'x' + nul)}, {QString(u'b' + nul), 1}, {"c", 2}}, &skipped);
        QCOMPARE(skipped.size(), 2);
        QCOMPARE(PropertyList::parse(*bytes)->toMap(), QVariantMap({{"c", qint64(2)}}));
    }
};

QTEST_GUILESS_MAIN(TestPropertyList)
#include "tst_propertylist.moc"
