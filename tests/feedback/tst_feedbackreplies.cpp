#include "feedback/FeedbackReplies.h"
#include "foundation/data/ReferenceSeconds.h"
#include "support/OptionalMetaTypes.h"

#include <QTest>

namespace {

FeedbackItem keptRecord(const QString& id, std::optional<QString> reply = std::nullopt)
{
    FeedbackItem item;
    item.id = id;
    item.token = QStringLiteral("tok-") + id;
    item.kind = QStringLiteral("bug");
    item.text = QStringLiteral("Text ") + id;
    item.sentAt = *ReferenceSeconds::time(700000000);
    item.reply = std::move(reply);
    return item;
}

JSONValue answerOf(const char* json)
{
    return *JSONValue::parse(QByteArray(json));
}

} // namespace

Q_DECLARE_METATYPE(FeedbackReplies::Reading::Kind)

/// What the service's answers mean: the verdict on a body, the record of a
/// send, the status request and the merge of a status answer.
class TestFeedbackReplies : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsAnAnswer_data()
    {
        using Kind = FeedbackReplies::Reading::Kind;
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<std::optional<QString>>("message");
        QTest::newRow("accepted") << QByteArray(R"({"ok":true,"id":"a1"})") << Kind::accepted
                                  << std::optional<QString>();
        QTest::newRow("an HTML page")
            << QByteArray("<html>502 Bad Gateway</html>") << Kind::notJSON << std::optional<QString>();
        QTest::newRow("nothing") << QByteArray() << Kind::notJSON << std::optional<QString>();
        QTest::newRow("an array") << QByteArray("[1,2]") << Kind::notObject << std::optional<QString>();
        QTest::newRow("a text") << QByteArray("\"ok\"") << Kind::notObject << std::optional<QString>();
        QTest::newRow("refused with a message")
            << QByteArray(R"({"ok":false,"message":"Too many messages today"})") << Kind::refused
            << std::optional<QString>(QStringLiteral("Too many messages today"));
        QTest::newRow("ok as a text")
            << QByteArray(R"({"ok":"true"})") << Kind::refused << std::optional<QString>();
        QTest::newRow("message no text")
            << QByteArray(R"({"message":12})") << Kind::refused << std::optional<QString>();
    }
    void readsAnAnswer()
    {
        QFETCH(QByteArray, body);
        QFETCH(FeedbackReplies::Reading::Kind, kind);
        QFETCH(std::optional<QString>, message);
        const FeedbackReplies::Reading reading = FeedbackReplies::read(body);
        QCOMPARE(reading.kind, kind);
        QCOMPARE(reading.message, message);
    }

    void sentRecordNeedsIdAndToken()
    {
        QCOMPARE(FeedbackReplies::sentRecord(answerOf(R"({"ok":true,"id":"a1","token":"t"})")),
                 (std::optional<std::pair<QString, QString>>{{QStringLiteral("a1"), QStringLiteral("t")}}));
        QCOMPARE(FeedbackReplies::sentRecord(answerOf(R"({"ok":true,"id":"a1"})")), std::nullopt);
        QCOMPARE(FeedbackReplies::sentRecord(answerOf(R"({"ok":true,"id":5,"token":"t"})")), std::nullopt);
    }

    void statusRequestHoldsTheNewestHundred()
    {
        QList<FeedbackItem> items;
        for (int i = 0; i < 150; ++i)
            items.append(keptRecord(QString::number(i)));
        const JSONValue request = FeedbackReplies::statusRequest(items);
        const JSONValue::Array* pairs = request.member(QStringLiteral("items"))->elements();
        QCOMPARE(pairs->size(), 100);
        QCOMPARE(pairs->first(), JSONValue::object({{QStringLiteral("id"), QStringLiteral("0")},
                                                    {QStringLiteral("token"), QStringLiteral("tok-0")}}));
        QCOMPARE(pairs->last().member(QStringLiteral("id"))->stringValue(), QStringLiteral("99"));
        QCOMPARE(request.members().size(), 1);
    }

    void mergesAnEntry()
    {
        QList<FeedbackItem> items{keptRecord(QStringLiteral("a1")), keptRecord(QStringLiteral("b2"))};
        QVERIFY(FeedbackReplies::merge(
            items,
            answerOf(R"({"ok":true,"items":[{"id":"b2","status":"done","fixedIn":"1.5","reply":"Fixed",)"
                     R"("updatedAt":978307260,"repliedAt":"yesterday"},{"status":"done"},{"id":"zz"}]})")));
        QCOMPARE(items.at(0), keptRecord(QStringLiteral("a1")));
        const FeedbackItem& merged = items.at(1);
        QCOMPARE(merged.status, QStringLiteral("done"));
        QCOMPARE(merged.fixedIn, QStringLiteral("1.5"));
        QCOMPARE(merged.reply, QStringLiteral("Fixed"));
        QVERIFY(!merged.replySeen);
        // Unix seconds on the wire, the same instant kept.
        QCOMPARE(merged.updatedAt->toString(Qt::ISODate), QStringLiteral("2001-01-01T00:01:00Z"));
        QCOMPARE(merged.repliedAt, std::nullopt);
    }

    void replyAndStatusRules_data()
    {
        QTest::addColumn<std::optional<QString>>("kept");
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("status");
        QTest::addColumn<std::optional<QString>>("reply");
        QTest::addColumn<bool>("seen");
        const std::optional<QString> thanks = QStringLiteral("Thanks");
        const std::optional<QString> none;
        QTest::newRow("the same reply again") << thanks << QByteArray(R"({"id":"a1","reply":"Thanks"})")
                                              << QStringLiteral("new") << thanks << true;
        QTest::newRow("a changed reply")
            << thanks << QByteArray(R"({"id":"a1","reply":"Thanks again"})") << QStringLiteral("new")
            << std::optional<QString>(QStringLiteral("Thanks again")) << false;
        QTest::newRow("a first reply") << none << QByteArray(R"({"id":"a1","reply":"Thanks"})")
                                       << QStringLiteral("new") << thanks << false;
        QTest::newRow("an empty reply") << none << QByteArray(R"({"id":"a1","reply":""})")
                                        << QStringLiteral("new") << std::optional<QString>(QString()) << true;
        QTest::newRow("no reply drops the kept one")
            << thanks << QByteArray(R"({"id":"a1","status":"reviewing"})") << QStringLiteral("reviewing")
            << none << true;
        QTest::newRow("no status keeps the status")
            << none << QByteArray(R"({"id":"a1","status":3})") << QStringLiteral("new") << none << true;
    }
    void replyAndStatusRules()
    {
        QFETCH(std::optional<QString>, kept);
        QFETCH(QByteArray, entry);
        QFETCH(QString, status);
        QFETCH(std::optional<QString>, reply);
        QFETCH(bool, seen);
        QList<FeedbackItem> items{keptRecord(QStringLiteral("a1"), kept)};
        QVERIFY(
            FeedbackReplies::merge(items, answerOf(QByteArray(R"({"ok":true,"items":[)" + entry + "]}"))));
        QCOMPARE(items.first().status, status);
        QCOMPARE(items.first().reply, reply);
        QCOMPARE(items.first().replySeen, seen);
    }

    void answersWithoutAnItemsListChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("no items") << QByteArray(R"({"ok":true})");
        QTest::newRow("items an object") << QByteArray(R"({"ok":true,"items":{"id":"a1"}})");
        QTest::newRow("an entry no object")
            << QByteArray(R"({"ok":true,"items":[{"id":"a1","status":"done"},7]})");
    }
    void answersWithoutAnItemsListChangeNothing()
    {
        QFETCH(QByteArray, answer);
        QList<FeedbackItem> items{keptRecord(QStringLiteral("a1"))};
        QVERIFY(!FeedbackReplies::merge(items, answerOf(answer)));
        QCOMPARE(items, QList<FeedbackItem>{keptRecord(QStringLiteral("a1"))});
    }
};

QTEST_MAIN(TestFeedbackReplies)
#include "tst_feedbackreplies.moc"
