/*
 * Writes messages into the test defaults, lets a new centre read them and checks the dialog that
 * lists them. Cases start from keep(), then find rows and their parts by object name, such as
 * row.a1 for the row and status or reply for a label inside it. Refreshes go to a local server
 * whose answer is set beforehand, and closing, removing and refreshing are checked both in the
 * dialog and in the centre behind it. Texts and tips are checked on sheets built after the
 * language or setting was changed.
 */
#include "fakes/PlainHttpServer.h"
#include "feedback/FeedbackCenter.h"
#include "feedback/FeedbackService.h"
#include "foundation/data/ReferenceSeconds.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "support/WidgetsQuiet.h"
#include "ui/feedback/FeedbackClipboard.h"
#include "ui/feedback/MyFeedbackSheet.h"
#include "ui/kit/chrome/ActivitySpinner.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// A message without a reply. The text and the token follow from the id: b2 gets "Message b2", the
// text that theRowMenu() expects to be copied.
FeedbackItem message(const QString& id, const QString& status = QStringLiteral("new"))
{
    FeedbackItem item;
    item.id = id;
    item.token = QStringLiteral("tok-") + id;
    item.kind = QStringLiteral("bug");
    item.text = QStringLiteral("Message ") + id;
    item.sentAt = *ReferenceSeconds::time(720000000);
    item.status = status;
    return item;
}

// The same message with a reply 90000 seconds, or 25 hours, after it was sent. The seen flag alone
// decides whether the row carries the new badge.
FeedbackItem answered(const QString& id, bool seen)
{
    FeedbackItem item = message(id, QStringLiteral("done"));
    item.fixedIn = QStringLiteral("1.5");
    item.reply = QStringLiteral("Fixed, thank you.");
    item.repliedAt = *ReferenceSeconds::time(720090000);
    item.replySeen = seen;
    return item;
}

// A label that is not there gives a marker text, so the comparison fails with something readable
// instead of following a null pointer.
QString labelText(const QWidget* row, const char* name)
{
    const auto* label = row->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<none>");
}

// Expects the row to have its menu button with a menu set; returns null when no entry has the
// name.
QAction* menuEntry(const QWidget* row, const char* name)
{
    const auto* button = row->findChild<QToolButton*>(QStringLiteral("menu"));
    for (QAction* action : button->menu()->actions()) {
        if (action->objectName() == QLatin1String(name))
            return action;
    }
    return nullptr;
}

} // namespace

/// The my-feedback sheet over the centre's kept messages: the empty list,
/// a row's status, reply and badge, its menu, the seen replies at closing,
/// the refresh button's tip and rows built as they scroll into view.
class TestMyFeedbackSheet : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<PlainHttpServer> m_server;

    // The order matters: the list is written first, then the old centre is dropped, so that
    // shared() builds one that reads it. A reference from an earlier call is no longer valid after
    // this.
    FeedbackCenter& keep(const QList<FeedbackItem>& items)
    {
        UserDefaults::standard().set(FeedbackCenter::key, *FeedbackItems::encode(items));
        SharedInstance<FeedbackCenter>::reset();
        return FeedbackCenter::shared();
    }

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
        SharedInstance<AppSettings>::reset();
        SharedInstance<FeedbackCenter>::reset();
        m_server = std::make_unique<PlainHttpServer>();
        // A valid answer with no items is the default, so a case that does not care about the
        // service still gets a proper refresh.
        m_server->setAnswer(200, R"({"ok":true,"items":[]})");
        UserDefaults::standard().set(FeedbackCenter::serviceKey, QVariantList{m_server->baseUrl()});
        FeedbackService::setLimits({300, 2000});
    }
    void cleanup()
    {
        // The writer set in theRowMenu() refers to a local list of that case, so it must not
        // outlive it.
        FeedbackClipboard::setWriter({});
        SharedInstance<FeedbackCenter>::reset();
        SharedInstance<AppSettings>::reset();
        FeedbackService::setLimits({});
        m_server.reset();
        m_profile.reset();
    }

    void nothingSentYet()
    {
        MyFeedbackSheet sheet(keep({}));
        sheet.show();
        QVERIFY(sheet.emptyText()->isVisible());
        QCOMPARE(sheet.emptyText()->text(), QStringLiteral("You haven’t sent any feedback yet."));
        QVERIFY(!sheet.list()->isVisible());
        QVERIFY(sheet.sendNewButton()->isVisible());
        QVERIFY(sheet.closeButton()->isVisible());
        // The size is the same with nothing to list.
        QCOMPARE(sheet.size(), QSize(620, 560));
    }

    void aRowShowsStatusAndReply()
    {
        FeedbackItem plain = message(QStringLiteral("b2"), QStringLiteral("reviewing"));
        plain.reply = QString(); // an empty reply shows no box
        MyFeedbackSheet sheet(keep({answered(QStringLiteral("a1"), true), plain}));
        sheet.show();
        QCOMPARE(sheet.rows().size(), 2);
        const QWidget* first = sheet.rows().at(0);
        QCOMPARE(first->objectName(), QStringLiteral("row.a1"));
        QCOMPARE(labelText(first, "kind"), QStringLiteral("Problem"));
        // The status code done is shown as Resolved, and the version is added because fixedIn is
        // set.
        QCOMPARE(labelText(first, "status"), QStringLiteral("Resolved · in version 1.5"));
        QCOMPARE(labelText(first, "reply"), QStringLiteral("Fixed, thank you."));
        QVERIFY(first->findChild<QLabel*>(QStringLiteral("repliedAt")));
        QVERIFY(!first->findChild<QWidget*>(QStringLiteral("new"))); // seen
        const QWidget* second = sheet.rows().at(1);
        QCOMPARE(labelText(second, "status"), QStringLiteral("Under review"));
        QVERIFY(!second->findChild<QWidget*>(QStringLiteral("replyBox")));

        setTestLanguage("et");
        // Built over the same centre, so only the language differs from the first sheet.
        MyFeedbackSheet estonian(FeedbackCenter::shared());
        QCOMPARE(labelText(estonian.rows().at(0), "status"), QStringLiteral("Lahendatud · versioonis 1.5"));
    }

    void aLongTextShowsItsFirstFourLines()
    {
        FeedbackItem item = message(QStringLiteral("a1"));
        QStringList lines;
        for (int i = 1; i <= 10; ++i)
            lines << QStringLiteral("line %1").arg(i);
        item.text = lines.join(u'\n');
        MyFeedbackSheet sheet(keep({item}));
        sheet.show();
        const auto* text = sheet.rows().first()->findChild<QLabel*>(QStringLiteral("text"));
        // The label has no useful height until the layout has run.
        QTRY_VERIFY(text->height() > 0);
        const int lineHeight = text->fontMetrics().lineSpacing();
        // Ten lines are cut to four. The lower bound allows for rounding in the font's metrics but
        // still fails if the text shrinks to two lines.
        QVERIFY(text->height() <= 4 * lineHeight);
        QVERIFY(text->height() >= 3 * lineHeight);
    }

    void newBadgesStayUntilTheSheetCloses()
    {
        FeedbackCenter& center = keep({answered(QStringLiteral("a1"), false), message(QStringLiteral("b2"))});
        // Only a1 counts: b2 has no reply that could be unseen.
        QCOMPARE(center.unseenReplies(), 1);
        auto sheet = std::make_unique<MyFeedbackSheet>(center);
        sheet->show();
        QVERIFY(sheet->rows().at(0)->findChild<QWidget*>(QStringLiteral("new")));
        // A refresh while open keeps the badge.
        m_server->setAnswer(200, R"({"ok":true,"items":[{"id":"b2","status":"reviewing"}]})");
        // Runs the event loop until the refresh is over, so the rows can be read right after it.
        QCoro::waitFor(center.refresh());
        QCOMPARE(sheet->rows().size(), 2);
        QCOMPARE(labelText(sheet->rows().at(1), "status"), QStringLiteral("Under review"));
        QVERIFY(sheet->rows().at(0)->findChild<QWidget*>(QStringLiteral("new")));
        // Closing is what marks the replies as seen: the count drops to 0 at once, and a sheet
        // opened later shows no badge.
        sheet->reject();
        QCOMPARE(center.unseenReplies(), 0);
        MyFeedbackSheet again(center);
        QVERIFY(!again.rows().at(0)->findChild<QWidget*>(QStringLiteral("new")));
    }

    void theRowMenu()
    {
        FeedbackCenter& center = keep({message(QStringLiteral("a1")), message(QStringLiteral("b2"))});
        MyFeedbackSheet sheet(center);
        sheet.show();
        QStringList copied;
        // Takes the place of the system clipboard, so the test can see the text and leaves the
        // user's clipboard alone.
        FeedbackClipboard::setWriter([&copied](const QString& text) { copied << text; });
        QAction* copy = menuEntry(sheet.rows().at(1), "copy");
        QCOMPARE(copy->text(), QStringLiteral("Copy text"));
        copy->trigger();
        QCOMPARE(copied, QStringList{QStringLiteral("Message b2")});

        QAction* remove = menuEntry(sheet.rows().at(0), "remove");
        QCOMPARE(remove->text(), QStringLiteral("Remove from list"));
        remove->trigger();
        // The list is rebuilt on a later turn of the event loop, hence the wait. Row and action
        // pointers taken before a removal should not be used after it; the next step looks its
        // entry up again.
        QTRY_COMPARE(sheet.rows().size(), 1);
        QCOMPARE(sheet.rows().first()->objectName(), QStringLiteral("row.b2"));
        QCOMPARE(center.items().size(), 1);
        menuEntry(sheet.rows().at(0), "remove")->trigger();
        QTRY_VERIFY(sheet.rows().isEmpty());
        QVERIFY(sheet.emptyText()->isVisible());
        // No request at all was made, so opening the sheet does not ask the service either.
        QVERIFY(m_server->requests().isEmpty()); // the service is not told
    }

    void refreshButtonTip()
    {
        MyFeedbackSheet withTips(keep({message(QStringLiteral("a1"))}));
        QCOMPARE(withTips.refreshButton()->toolTip(), QStringLiteral("Check the status again"));
        withTips.refreshButton()->click();
        // This sheet is never shown, so the question is whether the spinner would be visible if it
        // were.
        QVERIFY(withTips.spinner()->isVisibleTo(&withTips));
        QTRY_VERIFY(!FeedbackCenter::shared().refreshing());
        QVERIFY(!withTips.spinner()->isVisibleTo(&withTips));
        // One request for one click: building the sheet sends none.
        QCOMPARE(m_server->requestsFor("/api/feedback/status").size(), 1);

        AppSettings::shared().setTooltips(false);
        // The setting is read when a sheet is built, so a new one is needed to see the tip gone.
        MyFeedbackSheet without(FeedbackCenter::shared());
        QCOMPARE(without.refreshButton()->toolTip(), QString());
    }

    void sendNewOpensTheSendSheet()
    {
        FeedbackCenter& center = keep({message(QStringLiteral("a1"))});
        MyFeedbackSheet sheet(center);
        QSignalSpy finished(&sheet, &QDialog::finished);
        sheet.sendNewButton()->click();
        // This sheet closes within the click; the send sheet is asked for on a later turn, which
        // is why the next check waits.
        QCOMPARE(finished.size(), 1);
        QTRY_VERIFY(center.showSend());
    }

    void rowsAreBuiltAsTheyScrollIntoView()
    {
        QList<FeedbackItem> many;
        for (int i = 0; i < 300; ++i)
            many.append(message(QString::number(i)));
        MyFeedbackSheet sheet(keep(many));
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        const qsizetype first = sheet.rows().size();
        QVERIFY(first > 0);
        // Well below the 300 messages: rows out of view must not be built when the sheet opens.
        QVERIFY(first < 100);
        QScrollBar* bar = sheet.list()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        // Each jump to the bottom brings more rows and moves the bottom further down, so maximum()
        // is read anew each time. The limit of 400 steps ends the loop when rows stop coming, and
        // the count below then fails.
        for (int step = 0; step < 400 && sheet.rows().size() < 300; ++step) {
            bar->setValue(bar->maximum());
            QVERIFY(WidgetsQuiet::settle());
        }
        QCOMPARE(sheet.rows().size(), 300);
        // The rows arrive in batches but keep the order of the list.
        QCOMPARE(sheet.rows().last()->objectName(), QStringLiteral("row.299"));
    }
};

QTEST_MAIN(TestMyFeedbackSheet)
#include "tst_myfeedbacksheet.moc"
