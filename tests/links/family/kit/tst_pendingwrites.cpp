#include "links/family/kit/PendingWrites.h"

#include <QMap>
#include <QTest>

/// Writes of two keys ("name", "gain") against a device whose values a
/// read-back or a confirmation sets. Tokens: "w:key=value" issues a write
/// (ids 1, 2, … in order), "send" hands out the unsent ones, "rb:key=value"
/// a read-back, "ok:N" / "fail:N" the N-th write's own answer.
class TestPendingWrites : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writes_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("gain");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<int>("left");

        QTest::newRow("a write shows until read back") << "w:name=A"
                                                       << "A"
                                                       << "0"
                                                       << "" << 1;
        QTest::newRow("its read-back ends it") << "w:name=A send rb:name=A"
                                               << "A"
                                               << "0"
                                               << "name=A" << 0;
        QTest::newRow("an older read-back never lands after a newer write")
            << "w:name=A w:name=B send rb:name=A"
            << "B"
            << "0"
            << "name=A name=B" << 1;
        QTest::newRow("the newest read back ends the older too") << "w:name=A w:name=B rb:name=B"
                                                                 << "B"
                                                                 << "0"
                                                                 << "" << 0;
        QTest::newRow("another value read back leaves the write") << "w:name=A rb:name=X"
                                                                  << "A"
                                                                  << "0"
                                                                  << "" << 1;
        QTest::newRow("a failed write: the older pending shows again") << "w:name=A w:name=B fail:2"
                                                                       << "A"
                                                                       << "0"
                                                                       << "" << 1;
        QTest::newRow("a failed write: the device's value shows") << "w:name=A fail:1"
                                                                  << "Dev"
                                                                  << "0"
                                                                  << "" << 0;
        QTest::newRow("sent in the order issued, each once")
            << "w:name=A w:gain=3 w:name=B send w:gain=4 send send"
            << "B"
            << "4"
            << "name=A gain=3 name=B gain=4" << 4;
        QTest::newRow("keys stay apart") << "w:name=A w:gain=3 rb:gain=3"
                                         << "A"
                                         << "3"
                                         << "" << 1;
        QTest::newRow("one value twice: the oldest is confirmed first")
            << "w:name=A w:name=B w:name=A rb:name=A rb:name=B"
            << "A"
            << "0"
            << "" << 1;
        QTest::newRow("its own answer ends it and the older") << "w:name=A w:name=B ok:2"
                                                              << "B"
                                                              << "0"
                                                              << "" << 0;
        QTest::newRow("an older one's answer leaves the newer") << "w:name=A w:name=B ok:1"
                                                                << "B"
                                                                << "0"
                                                                << "" << 1;
        QTest::newRow("unknown ids change nothing") << "w:name=A ok:7 fail:7"
                                                    << "A"
                                                    << "0"
                                                    << "" << 1;
    }

    void writes()
    {
        QFETCH(QString, script);
        PendingWrites<QString, QString> writes;
        QMap<QString, QString> device{{QStringLiteral("name"), QStringLiteral("Dev")},
                                      {QStringLiteral("gain"), QStringLiteral("0")}};
        QList<quint64> ids;
        QStringList sent;
        for (const QString& token : script.split(u' ', Qt::SkipEmptyParts)) {
            const QString rest = token.section(u':', 1);
            const QString key = rest.section(u'=', 0, 0);
            const QString value = rest.section(u'=', 1);
            if (token.startsWith(u"w:")) {
                ids.append(writes.issue(key, value));
            } else if (token == u"send") {
                for (const auto& write : writes.takeUnsent())
                    sent.append(write.key + u'=' + write.value);
            } else if (token.startsWith(u"rb:")) {
                device[key] = value;
                const bool lands = writes.readBack(key, value);
                QCOMPARE(lands, !writes.has(key));
            } else if (token.startsWith(u"ok:") || token.startsWith(u"fail:")) {
                const qsizetype n = rest.toLongLong();
                const quint64 id = n >= 1 && n <= ids.size() ? ids.at(n - 1) : quint64(1000 + n);
                if (token.startsWith(u"fail:")) {
                    writes.failed(id);
                } else if (const auto write = writes.write(id)) {
                    device[write->key] = write->value;
                    writes.confirmed(id);
                } else {
                    writes.confirmed(id);
                }
            } else {
                QFAIL(qPrintable(token));
            }
        }
        QTEST(writes.shown(QStringLiteral("name"), device.value(QStringLiteral("name"))), "name");
        QTEST(writes.shown(QStringLiteral("gain"), device.value(QStringLiteral("gain"))), "gain");
        QTEST(sent.join(u' '), "sent");
        QTEST(int(writes.size()), "left");
        // Ids count up in the order issued.
        QVERIFY(std::is_sorted(ids.cbegin(), ids.cend()));
    }
};

QTEST_MAIN(TestPendingWrites)
#include "tst_pendingwrites.moc"
