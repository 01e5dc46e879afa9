#include "feedback/FeedbackForm.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>

/// The send sheet's rules: when Send is allowed, how fields are trimmed and
/// the placeholders of the kinds.
class TestFeedbackForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sendNeedsThreeCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("two") << "ab" << false;
        QTest::newRow("three") << "abc" << true;
        QTest::newRow("only blanks and breaks") << " \n\t \n   " << false;
        QTest::newRow("two inside blanks") << "  ab \n" << false;
        QTest::newRow("two seen, four code units") << "e\u0301o\u0308" << false;
        QTest::newRow("three emoji") << "\U0001F44D\U0001F44D\U0001F44D" << true;
    }
    void sendNeedsThreeCharacters()
    {
        QFETCH(QString, text);
        QFETCH(bool, allowed);
        QCOMPARE(FeedbackForm::canSend(text, false), allowed);
        QVERIFY(!FeedbackForm::canSend(text, true));
    }

    void trimming()
    {
        QCOMPARE(FeedbackForm::messageText(QStringLiteral("\n  It froze  \n\n")), QStringLiteral("It froze"));
        QCOMPARE(FeedbackForm::fieldText(QStringLiteral(" \tMari Maasikas \t")),
                 QStringLiteral("Mari Maasikas"));
        // Line breaks are no spaces of a field.
        QCOMPARE(FeedbackForm::fieldText(QStringLiteral("\nmari@example.org ")),
                 QStringLiteral("\nmari@example.org"));
    }

    void placeholders()
    {
        TestProfile profile;
        setTestLanguage("en");
        QCOMPARE(FeedbackForm::kinds(), (QStringList{"bug", "idea", "question"}));
        QCOMPARE(FeedbackForm::placeholder(QStringLiteral("bug")),
                 QStringLiteral("What did you do, what happened and what did you expect?"));
        QCOMPARE(FeedbackForm::placeholder(QStringLiteral("question")), QStringLiteral("Your question…"));
        QCOMPARE(FeedbackForm::placeholder(QStringLiteral("Bug")),
                 QStringLiteral("What could be added or done differently?"));
        setTestLanguage("et");
        QCOMPARE(FeedbackForm::placeholder(QStringLiteral("idea")),
                 QStringLiteral("Mida võiks lisada või teha teisiti?"));
    }

    void statusLines()
    {
        TestProfile profile;
        setTestLanguage("en");
        QCOMPARE(FeedbackForm::statusLine(QStringLiteral("done"), QStringLiteral("1.5")),
                 QStringLiteral("Resolved · in version 1.5"));
        QCOMPARE(FeedbackForm::statusLine(QStringLiteral("done"), std::nullopt), QStringLiteral("Resolved"));
        setTestLanguage("et");
        QCOMPARE(FeedbackForm::statusLine(QStringLiteral("done"), QStringLiteral("1.5")),
                 QStringLiteral("Lahendatud · versioonis 1.5"));
    }
};

QTEST_MAIN(TestFeedbackForm)
#include "tst_feedbackform.moc"
