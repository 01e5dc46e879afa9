#include "feedback/FeedbackItem.h"
#include "foundation/data/ReferenceSeconds.h"

#include <QTest>

namespace {

FeedbackItem storedRecord(const QString& id)
{
    FeedbackItem item;
    item.id = id;
    item.token = QStringLiteral("tok-") + id;
    item.kind = QStringLiteral("bug");
    item.text = QStringLiteral("The meters freeze");
    item.sentAt = *ReferenceSeconds::time(737000000.5);
    return item;
}

} // namespace

/// The kept list as stored: every field through a store and a load, the
/// wire form of the dates and optional members, and damaged entries.
class TestFeedbackItem : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyFieldSurvivesAStoreAndALoad()
    {
        FeedbackItem full = storedRecord(QStringLiteral("a1"));
        full.status = QStringLiteral("done");
        full.reply = QStringLiteral("Fixed, thanks");
        full.fixedIn = QStringLiteral("1.5");
        full.updatedAt = *ReferenceSeconds::time(737100000);
        full.repliedAt = *ReferenceSeconds::time(737090000.25);
        full.replySeen = false;
        const QList<FeedbackItem> list{full, storedRecord(QStringLiteral("b2")),
                                       storedRecord(QStringLiteral("c3"))};
        const std::optional<QByteArray> bytes = FeedbackItems::encode(list);
        QVERIFY(bytes);
        QCOMPARE(FeedbackItems::decode(*bytes), list);
    }

    void writesTheStoredForm()
    {
        const std::optional<QByteArray> bytes = FeedbackItems::encode({storedRecord(QStringLiteral("a1"))});
        QVERIFY(bytes);
        // Compact, dates in seconds since 2001, absent members left out.
        QCOMPARE(*bytes, QByteArray(R"([{"id":"a1","kind":"bug","replySeen":true,"sentAt":737000000.5,)"
                                    R"("status":"new","text":"The meters freeze","token":"tok-a1"}])"));
    }

    void readsOptionalMembers()
    {
        const QList<FeedbackItem> items = FeedbackItems::decode(
            R"([{"id":"a","token":"t","kind":"idea","text":"x","sentAt":0,"status":"new","replySeen":true,)"
            R"("reply":null,"fixedIn":"1.5","updatedAt":null,"repliedAt":60}])");
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().reply, std::nullopt);
        QCOMPARE(items.first().fixedIn, QStringLiteral("1.5"));
        QCOMPARE(items.first().updatedAt, std::nullopt);
        QCOMPARE(items.first().repliedAt->toString(Qt::ISODate), QStringLiteral("2001-01-01T00:01:00Z"));
    }

    void unreadableRecordsAreLeftOut_data()
    {
        QTest::addColumn<QByteArray>("broken");
        QTest::newRow("no replySeen")
            << QByteArray(R"({"id":"x","token":"t","kind":"bug","text":"x","sentAt":0,"status":"new"})");
        QTest::newRow("id a number") << QByteArray(
            R"({"id":7,"token":"t","kind":"bug","text":"x","sentAt":0,"status":"new","replySeen":true})");
        QTest::newRow("sentAt a text") << QByteArray(
            R"({"id":"x","token":"t","kind":"bug","text":"x","sentAt":"now","status":"new","replySeen":true})");
        QTest::newRow("sentAt beyond any date") << QByteArray(
            R"({"id":"x","token":"t","kind":"bug","text":"x","sentAt":1e300,"status":"new","replySeen":true})");
        QTest::newRow("no object") << QByteArray(R"("a1")");
    }
    /// One damaged entry costs that entry only: the others load, and the
    /// next store keeps them.
    void unreadableRecordsAreLeftOut()
    {
        QFETCH(QByteArray, broken);
        const QByteArray good1 = *FeedbackItems::encode({storedRecord(QStringLiteral("a1"))});
        const QByteArray good2 = *FeedbackItems::encode({storedRecord(QStringLiteral("c3"))});
        const QByteArray list = good1.chopped(1) + ',' + broken + ',' + good2.mid(1);
        const QList<FeedbackItem> items = FeedbackItems::decode(list);
        QCOMPARE(items, (QList<FeedbackItem>{storedRecord(QStringLiteral("a1")),
                                             storedRecord(QStringLiteral("c3"))}));
    }

    void whatIsNoListReadsEmpty_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("malformed") << QByteArray("[{\"id\":");
        QTest::newRow("an object") << QByteArray(R"({"items":[]})");
    }
    void whatIsNoListReadsEmpty()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(FeedbackItems::decode(bytes).isEmpty());
    }
};

QTEST_MAIN(TestFeedbackItem)
#include "tst_feedbackitem.moc"
