/*
 * Replays a script of tokens against a PendingWrites object and a plain map that plays the device.
 * Tokens issue writes, drain the unsent ones, feed device values back or settle a write by its
 * position in issue order. At the end the shown values of two keys, the text sent and the number
 * of writes left are compared with the row.
 */
#include "links/family/kit/PendingWrites.h"
#include "support/PendingWriteRows.h"

#include <QMap>
#include <QTest>

/// The kit's rows of pending writes (PendingWriteRows.h) against
/// PendingWrites and a map of device values.
class TestPendingWrites : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writes_data() { addPendingWriteRows(); }

    void writes()
    {
        QFETCH(QString, script);
        PendingWrites<QString, QString> writes;
        QMap<QString, QString> device{{QStringLiteral("name"), QStringLiteral("Dev")},
                                      {QStringLiteral("gain"), QStringLiteral("0")}};
        QList<quint64> ids;
        QStringList sent;
        for (const QString& token : script.split(u' ', Qt::SkipEmptyParts)) {
            // For w:name=a=b the key is name and the value a=b, since only the first colon and the
            // first equals sign split.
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
                // A read-back lands exactly when it leaves no write pending for its key.
                QCOMPARE(lands, !writes.has(key));
            } else if (token.startsWith(u"ok:") || token.startsWith(u"fail:")) {
                const qsizetype n = rest.toLongLong();
                // Scripts count writes from 1. With two issued, ok:2 takes ids.at(1), while ok:9
                // becomes id 1009 instead of reading past the list.
                const quint64 id = n >= 1 && n <= ids.size() ? ids.at(n - 1) : quint64(1000 + n);
                if (token.startsWith(u"fail:")) {
                    writes.failed(id);
                } else if (const auto write = writes.write(id)) {
                    // A confirmed write also changes the device map; a failed one leaves it as it
                    // was.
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
