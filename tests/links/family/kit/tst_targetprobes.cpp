#include "links/family/kit/TargetProbes.h"

#include <QTest>

/// Probe bookkeeping of targets "a" and "b", waits 15 s without an answer
/// and 60 s with one. Tokens: "ask:key@s" asks the target at second s,
/// "answer:key" keeps an answer, "forget:key" drops it, "again:key" makes it
/// due, "all" makes every target due; the row lists which targets are due
/// at second `at`.
class TestTargetProbes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void due_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("due");

        QTest::newRow("never asked") << "" << 0 << "a b";
        QTest::newRow("unanswered: not at the wait") << "ask:a@0" << 15 << "b";
        QTest::newRow("unanswered: past the wait") << "ask:a@0" << 16 << "a b";
        QTest::newRow("answered: the longer wait") << "ask:a@0 answer:a" << 60 << "b";
        QTest::newRow("answered: past it") << "ask:a@0 answer:a" << 61 << "a b";
        QTest::newRow("an answer that went: the shorter wait again")
            << "ask:a@0 answer:a forget:a" << 16 << "a b";
        QTest::newRow("asked again on request") << "ask:a@0 ask:b@0 again:a" << 1 << "a";
        QTest::newRow("every target asked again") << "ask:a@0 ask:b@0 answer:b all" << 1 << "a b";
        QTest::newRow("a later ask counts from then") << "ask:a@0 ask:a@10" << 20 << "b";
    }
    void due()
    {
        QFETCH(QString, script);
        QFETCH(int, at);
        const QDateTime start = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);
        TargetProbes<QString> probes{15000, 60000};
        for (const QString& token : script.split(u' ', Qt::SkipEmptyParts)) {
            const QString key = token.section(u':', 1).section(u'@', 0, 0);
            if (token.startsWith(u"ask:"))
                probes.asked(key, start.addSecs(token.section(u'@', 1).toInt()));
            else if (token.startsWith(u"answer:"))
                probes.answered(key, QStringLiteral("answer of ") + key);
            else if (token.startsWith(u"forget:"))
                probes.forgetAnswer(key);
            else if (token.startsWith(u"again:"))
                probes.askAgain(key);
            else if (token == u"all")
                probes.askAllAgain();
            else
                QFAIL(qPrintable(token));
        }
        QStringList due;
        for (const QString& key : {QStringLiteral("a"), QStringLiteral("b")}) {
            if (probes.due(key, start.addSecs(at)))
                due.append(key);
        }
        QTEST(due.join(u' '), "due");
    }

    // Answers are kept per target, the newest in place; clear() forgets
    // times and answers alike.
    void answersAndClear()
    {
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);
        TargetProbes<int> probes{15000, 60000};
        probes.asked(QStringLiteral("a"), now);
        probes.answered(QStringLiteral("a"), 1);
        probes.answered(QStringLiteral("a"), 2);
        QCOMPARE(probes.answers(), (QMap<QString, int>{{QStringLiteral("a"), 2}}));
        QCOMPARE(probes.askedAt(QStringLiteral("a")), std::optional(now));
        probes.clear();
        QVERIFY(probes.answers().isEmpty());
        QCOMPARE(probes.askedAt(QStringLiteral("a")), std::nullopt);
    }
};

QTEST_MAIN(TestTargetProbes)
#include "tst_targetprobes.moc"
