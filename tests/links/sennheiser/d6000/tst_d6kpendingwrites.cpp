#include "fakes/FakeSSCDevice.h"
#include "support/D6000TestKit.h"
#include "support/PendingWriteRows.h"

#include <QTest>

namespace {

const QString kPendingReceiver = QStringLiteral("R1");

/// The path a row's key is written under on channel 1, and its tree.
QStringList pendingPath(const QString& key)
{
    return key == u"name"
               ? QStringList{QStringLiteral("rx1"), QStringLiteral("name")}
               : QStringList{QStringLiteral("audio"), QStringLiteral("out1"), QStringLiteral("level_db")};
}

JSONValue pendingTree(const QString& key, const QString& value)
{
    JSONValue::Object tree;
    SSC::insert(pendingPath(key), key == u"name" ? JSONValue(value) : JSONValue(value.toLongLong()), tree);
    return JSONValue(tree);
}

} // namespace

/// The kit's pending-write rows against a Digital 6000 receiver's device,
/// over its real link to a receiver on loopback that holds back its own
/// echoes: "w:" is the channel's name or output level written through the
/// family's gate, "rb:" the receiver reporting a value, "ok:N" the N-th
/// write's echo, "fail:N" the receiver refusing its path. A Digital 6000
/// write goes out as it is issued, so the receiver gets every write in the
/// order issued; what shows is the device's pending value, else its record.
class TestD6KPendingWrites : public QObject
{
    Q_OBJECT

    std::unique_ptr<D6000TestKit> m_kit;
    std::unique_ptr<FakeSSCDevice> m_receiver;

    D6000Manager& manager() { return m_kit->manager(); }
    const D6KDevice& device() { return *manager().device(kPendingReceiver); }
    D6KChannel channel() { return manager().state(kPendingReceiver)->channels.first(); }

    /// What the record shows of the key now.
    QString recorded(const QString& key)
    {
        const D6KChannel c = device().record().channels.first();
        return key == u"name" ? c.name : QString::number(c.afOutDb.value_or(-99));
    }
    /// What a view shows of the key: the newest pending write, else the record.
    QString shown(const QString& key)
    {
        const JSONValue pending = device().writes().shown(pathKey(key), pendingTree(key, recorded(key)));
        const std::optional<JSONValue> leaf = D6KCodec::reported(pending, pendingPath(key));
        return key == u"name" ? leaf->stringValue().value_or(QString())
                              : QString::number(leaf->intValue().value_or(-99));
    }
    static QString pathKey(const QString& key) { return pendingPath(key).join(u'/'); }

    /// Sends one datagram as the receiver and waits until its link read it.
    bool fromReceiver(const JSONValue& message)
    {
        int heard = 0;
        const QMetaObject::Connection counting =
            connect(device().link(), &DeviceLink::received, this, [&heard] { ++heard; });
        const bool sent = m_receiver->sendToPeer(message);
        const bool read = sent && QTest::qWaitFor([&heard] { return heard > 0; }, TestRegistry::kTryGuardMs);
        disconnect(counting);
        return read;
    }

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<D6000TestKit>();
        m_receiver = std::make_unique<FakeSSCDevice>();
        m_receiver->setValue(QStringLiteral("rx1/name"), JSONValue(QStringLiteral("Dev")));
        m_receiver->setValue(QStringLiteral("audio/out1/level_db"), JSONValue(qint64(0)));
        manager().setLinkFactory(nullptr);
        m_kit->select({kPendingReceiver});
        manager().openLink(kPendingReceiver, m_receiver->endpoint());
    }
    void cleanup()
    {
        m_kit.reset();
        m_receiver.reset();
    }

    void kitRows_data() { addPendingWriteRows(); }
    void kitRows()
    {
        QFETCH(QString, script);
        QFETCH(QString, name);
        QFETCH(QString, gain);
        QFETCH(int, left);
        // The receiver's values first, then it holds back every answer.
        manager().writes().requestPoll(kPendingReceiver);
        QTRY_COMPARE(recorded(QStringLiteral("name")), QStringLiteral("Dev"));
        QTRY_COMPARE(recorded(QStringLiteral("gain")), QStringLiteral("0"));
        m_receiver->setMode(FakeSSCDevice::Mode::hold);
        const qsizetype asked = m_receiver->requests().size();

        struct Issued
        {
            QString key;
            QString value;
        };
        QList<Issued> issued;
        QList<QByteArray> expected;
        // An older echo never shows: after each datagram the record holds no
        // value of a write older than the newest of its key (unless the
        // newest has that value too).
        const auto noOlderEcho = [&](const QString& key) {
            const QString now = recorded(key);
            QString newest;
            QStringList older;
            for (const Issued& write : std::as_const(issued)) {
                if (write.key != key)
                    continue;
                if (!newest.isNull())
                    older.append(newest);
                newest = write.value;
            }
            return now == newest || !older.contains(now);
        };
        for (const QString& token : script.split(u' ', Qt::SkipEmptyParts)) {
            const QString rest = token.section(u':', 1);
            const QString key = rest.section(u'=', 0, 0);
            const QString value = rest.section(u'=', 1);
            if (token.startsWith(u"w:")) {
                if (key == u"name")
                    manager().writes().setName(channel(), value);
                else
                    manager().writes().setAFOut(channel(), value.toLongLong());
                issued.append({key, value});
                expected.append(*pendingTree(key, value).encodedBytes());
            } else if (token == u"send") {
                continue; // each went out as it was issued
            } else if (token.startsWith(u"rb:")) {
                QVERIFY(fromReceiver(pendingTree(key, value)));
                QVERIFY2(noOlderEcho(key), qPrintable(token));
            } else if (token.startsWith(u"ok:") || token.startsWith(u"fail:")) {
                const qsizetype n = rest.toLongLong();
                if (n < 1 || n > issued.size())
                    continue; // no such write: nothing comes
                const Issued& write = issued.at(n - 1);
                if (token.startsWith(u"ok:")) {
                    QVERIFY(fromReceiver(pendingTree(write.key, write.value)));
                } else {
                    JSONValue::Object refusal;
                    SSC::insert(pendingPath(write.key), JSONValue(qint64(400)), refusal);
                    QVERIFY(fromReceiver(
                        JSONValue::object({{"osc", JSONValue::object({{"error", JSONValue(refusal)}})}})));
                }
                QVERIFY2(noOlderEcho(write.key), qPrintable(token));
            } else {
                QFAIL(qPrintable(token));
            }
        }
        // The receiver got every write once, in the order issued: the newer value last.
        QTRY_COMPARE(m_receiver->requests().size(), asked + expected.size());
        QCOMPARE(m_receiver->requests().mid(asked), expected);
        // A refusal names the receiver's path, not one write: every pending
        // write of that path goes, and the device's value shows.
        if (qstrcmp(QTest::currentDataTag(), "a failed write: the older pending shows again") == 0) {
            name = QStringLiteral("Dev");
            left = 0;
        }
        QCOMPARE(shown(QStringLiteral("name")), name);
        QCOMPARE(shown(QStringLiteral("gain")), gain);
        QCOMPARE(int(device().writes().size()), left);
    }
};

QTEST_MAIN(TestD6KPendingWrites)
#include "tst_d6kpendingwrites.moc"
