/*
 * Plays a user at the send dialog: it fills fields, clicks buttons and then checks the widgets,
 * the JSON body that reached the local server and what the defaults keep. Each case goes through
 * open() first and builds its sheet afterwards, because the sheet is made over the shared centre
 * and shows what that centre was given. A send runs on the event loop, so cases wait for sending()
 * to fall or for the finished signal before they read requests or results.
 */
#include "fakes/PlainHttpServer.h"
#include "feedback/FeedbackCenter.h"
#include "feedback/FeedbackService.h"
#include "foundation/data/ReferenceSeconds.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "ui/feedback/FeedbackSheet.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Both id and token are needed for a send to count as done: aFailedSendKeepsTheSheetOpen() sends
// the same reply without the token and gets an error.
const QByteArray kAccepted = R"({"ok":true,"id":"a1","token":"t"})";

// The key holds a list of addresses, so a single one is wrapped in a list too.
void useService(const QString& base)
{
    UserDefaults::standard().set(FeedbackCenter::serviceKey, QVariantList{base});
}

// The 3:2 shape matters: divided by eight, 1200 by 800 gives the 150 by 100 preview checked in
// thePictureShowsWhileItGoesAlong().
QImage windowPicture()
{
    QImage picture(1200, 800, QImage::Format_RGB32);
    // A QImage made from a size starts with undefined pixels, so it is filled before use.
    picture.fill(Qt::darkGray);
    return picture;
}

} // namespace

/// The send sheet over a centre whose service is a loopback fake: what it
/// shows for the picture and the page, when Send may be pressed, what goes
/// out, and how a failed and a successful send end.
class TestFeedbackSheet : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<PlainHttpServer> m_server;

    FeedbackCenter& center() { return FeedbackCenter::shared(); }
    /// The centre opened as openSend() does, with or without a picture and a page.
    void open(bool picture, const QString& page = {})
    {
        // With picture false, capture stays unset. That is how a case gets a sheet whose
        // screenshot box is off and cannot be switched on.
        FeedbackCenter::Sources sources;
        if (picture)
            sources.capture = &windowPicture;
        // Captured by value: page is a reference parameter, and the centre may call the function
        // after open() has returned.
        sources.context = [page] { return page; };
        center().setSources(sources);
        center().openSend();
    }
    void write(FeedbackSheet& sheet, const QString& text) { sheet.messageBox()->setPlainText(text); }

private Q_SLOTS:
    void init()
    {
        // The profile is made first and released last, so the shared objects are reset and the
        // service address is written while it stands.
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
        SharedInstance<AppSettings>::reset();
        SharedInstance<ToastCenter>::reset();
        SharedInstance<FeedbackCenter>::reset();
        m_server = std::make_unique<PlainHttpServer>();
        useService(m_server->baseUrl());
        // The limits belong to the class and would outlast the case; cleanup() replaces them with
        // a default-constructed value.
        FeedbackService::setLimits({300, 2000});
    }
    void cleanup()
    {
        // The shared objects are dropped while the server and the profile still exist.
        SharedInstance<FeedbackCenter>::reset();
        SharedInstance<ToastCenter>::reset();
        SharedInstance<AppSettings>::reset();
        FeedbackService::setLimits({});
        m_server.reset();
        m_profile.reset();
    }

    void withoutAPictureNothingIsAttached()
    {
        open(false);
        FeedbackSheet sheet(center());
        QVERIFY(!sheet.screenshotBox()->isChecked());
        QVERIFY(!sheet.screenshotBox()->isEnabled());
        // isHidden() speaks of the widget itself, so it works although this sheet is never shown.
        // isVisible() would be false for any child of an unshown dialog and prove nothing.
        QVERIFY(sheet.preview()->isHidden());
        QVERIFY(sheet.contextLine()->isHidden());
        QVERIFY(sheet.diagnosticsBox()->isChecked());
        QVERIFY(!sheet.myFeedbackButton()->isEnabled()); // nothing sent yet
        m_server->setAnswer(200, kAccepted);
        write(sheet, QStringLiteral("It froze"));
        sheet.sendButton()->click();
        QTRY_VERIFY(!sheet.sending());
        // member() comes back empty for a key that is absent, so the body has no screenshot field
        // at all, not an empty one. The wait above makes sure there is a first request to read.
        QVERIFY(!JSONValue::parse(m_server->requests().first().body)->member(QStringLiteral("screenshot")));
    }

    void thePictureShowsWhileItGoesAlong()
    {
        open(true, QStringLiteral("Zadezavu · Overview"));
        FeedbackSheet sheet(center());
        // The isVisible() checks below need the dialog itself on screen.
        sheet.show();
        QVERIFY(sheet.screenshotBox()->isChecked());
        QVERIFY(sheet.preview()->isVisible());
        QCOMPARE(sheet.preview()->sizeHint(), QSize(150, 100)); // fitted into its box
        // Unticking only hides the preview; the picture is kept, and the second click brings it
        // back.
        sheet.screenshotBox()->click();
        QVERIFY(!sheet.preview()->isVisible());
        sheet.screenshotBox()->click();
        QVERIFY(sheet.preview()->isVisible());
        QCOMPARE(sheet.contextLine()->text(), QStringLiteral("Page: Zadezavu · Overview"));
        // The second sheet is built after the switch. Only the label changes, from Page to Leht;
        // the page name is passed through as the source gave it.
        setTestLanguage("et");
        SharedInstance<AppSettings>::reset();
        FeedbackSheet estonian(center());
        QCOMPARE(estonian.contextLine()->text(), QStringLiteral("Leht: Zadezavu · Overview"));
    }

    // The count is taken after trimming: two letters are too few, seven blanks and line breaks
    // count as none, and three letters are just enough.
    void sendNeedsThreeCharacters()
    {
        open(false);
        FeedbackSheet sheet(center());
        QVERIFY(!sheet.sendButton()->isEnabled());
        write(sheet, QStringLiteral("ab"));
        QVERIFY(!sheet.sendButton()->isEnabled());
        write(sheet, QStringLiteral("  \n \n  "));
        QVERIFY(!sheet.sendButton()->isEnabled());
        write(sheet, QStringLiteral("abc"));
        QVERIFY(sheet.sendButton()->isEnabled());
    }

    void kindsAndPlaceholders()
    {
        open(false);
        FeedbackSheet sheet(center());
        QStringList labels;
        for (QAbstractButton* segment : sheet.kindButtons())
            labels << segment->text();
        QCOMPARE(labels, (QStringList{"Problem", "Suggestion", "Question"}));
        // The label and the code that is sent differ. Button 0 reads Problem and stands for bug,
        // button 1 reads Suggestion and stands for idea, and button 2 is question.
        QCOMPARE(sheet.kind(), QStringLiteral("bug"));
        QCOMPARE(sheet.messageBox()->placeholderText(),
                 QStringLiteral("What did you do, what happened and what did you expect?"));
        write(sheet, QStringLiteral("Where is the manual?"));
        sheet.kindButtons().at(2)->click();
        QCOMPARE(sheet.kind(), QStringLiteral("question"));
        QCOMPARE(sheet.messageBox()->placeholderText(), QStringLiteral("Your question…"));
        QCOMPARE(sheet.messageBox()->toPlainText(), QStringLiteral("Where is the manual?")); // the text stays
    }

    void theFieldsGoTrimmed()
    {
        // Stored before the sheet is built, because the name field starts out from this setting.
        AppSettings::shared().setUserName(QStringLiteral("Mari Maasikas"));
        open(false);
        FeedbackSheet sheet(center());
        QCOMPARE(sheet.nameField()->text(), QStringLiteral("Mari Maasikas"));
        sheet.nameField()->setText(QStringLiteral("  Mari  "));
        sheet.emailField()->setText(QStringLiteral("mari@example.org "));
        // Trimming takes blanks and line breaks from both ends only; the spaces between the words
        // must arrive unchanged.
        write(sheet, QStringLiteral("\n  The meters freeze  \n"));
        sheet.kindButtons().at(1)->click();
        m_server->setAnswer(200, kAccepted);
        sheet.sendButton()->click();
        QTRY_VERIFY(!sheet.sending());
        const JSONValue body = *JSONValue::parse(m_server->requests().first().body);
        QCOMPARE(body.member(QStringLiteral("kind"))->stringValue(), QStringLiteral("idea"));
        QCOMPARE(body.member(QStringLiteral("text"))->stringValue(), QStringLiteral("The meters freeze"));
        QCOMPARE(body.member(QStringLiteral("name"))->stringValue(), QStringLiteral("Mari"));
        QCOMPARE(body.member(QStringLiteral("email"))->stringValue(), QStringLiteral("mari@example.org"));
        // The kept address is as typed.
        QCOMPARE(UserDefaults::standard().string(FeedbackCenter::emailKey),
                 QStringLiteral("mari@example.org "));
    }

    void aFailedSendKeepsTheSheetOpen()
    {
        open(false);
        FeedbackSheet sheet(center());
        sheet.show();
        // The spy must be connected before the send, or an early finished signal would go
        // uncounted.
        QSignalSpy finished(&sheet, &QDialog::finished);
        write(sheet, QStringLiteral("It froze"));
        sheet.kindButtons().at(2)->click();
        // The status is 200 and ok is true, but the token is absent, so the sheet must treat the
        // answer as a failure.
        m_server->setAnswer(200, R"({"ok":true,"id":"a1"})");
        sheet.sendButton()->click();
        // Checked straight after the click, before the event loop turns: sending() is set at once,
        // and the disabled button keeps a second press from sending twice.
        QVERIFY(sheet.sending());
        QVERIFY(!sheet.sendButton()->isEnabled());
        QTRY_VERIFY(!sheet.sending());
        QCOMPARE(finished.size(), 0);
        QVERIFY(sheet.errorRow()->isVisible());
        QCOMPARE(sheet.errorText()->text(), QStringLiteral("The server returned an invalid response."));
        QCOMPARE(sheet.errorText()->palette().color(QPalette::WindowText), QColor(255, 149, 0));
        QCOMPARE(sheet.messageBox()->toPlainText(), QStringLiteral("It froze"));
        QCOMPARE(sheet.kind(), QStringLiteral("question"));
        QVERIFY(sheet.sendButton()->isEnabled());
        // A failure is told inside the sheet only: no toast appears and no item joins the kept
        // list.
        QCOMPARE(ToastCenter::shared().message(), std::nullopt);
        QVERIFY(center().items().isEmpty());

        // Send again: the error goes first, and a success closes the sheet with thanks.
        m_server->setAnswer(200, kAccepted);
        sheet.sendButton()->click();
        // Also checked before the event loop turns, so the old error is cleared when the new send
        // starts and not when its answer comes.
        QVERIFY(sheet.errorRow()->isHidden());
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), int(QDialog::Accepted));
        QCOMPARE(ToastCenter::shared().message(), QStringLiteral("Thank you! Your feedback was sent."));
        // One item after two attempts: only the accepted one was kept.
        QCOMPARE(center().items().size(), 1);
    }

    void theAddressSurvivesARelaunch()
    {
        open(false);
        {
            // The inner scope ends this sheet before the centre it was built over is reset below.
            FeedbackSheet sheet(center());
            QTest::keyClicks(sheet.emailField(), QStringLiteral("mari@example.org"));
            // Leaving without a send must still keep the address.
            sheet.reject();
        }
        // A new run reads the user defaults from the file again.
        UserDefaults::setRoot(UserDefaults::root());
        // The old centre is dropped so that the next one is built from the defaults as read again
        // from the file.
        SharedInstance<FeedbackCenter>::reset();
        open(false);
        FeedbackSheet again(center());
        QCOMPARE(again.emailField()->text(), QStringLiteral("mari@example.org"));
        QCOMPARE(again.messageBox()->toPlainText(), QString()); // the rest starts afresh
    }

    void myFeedbackOpensTheOtherSheet()
    {
        FeedbackItem kept;
        kept.id = QStringLiteral("a1");
        kept.token = QStringLiteral("t");
        kept.kind = QStringLiteral("bug");
        kept.text = QStringLiteral("Old one");
        kept.sentAt = *ReferenceSeconds::time(0);
        UserDefaults::standard().set(FeedbackCenter::key, *FeedbackItems::encode({kept}));
        // The item was written straight into the defaults, so a new centre is needed to pick it
        // up. With one kept item the button is enabled, unlike in
        // withoutAPictureNothingIsAttached().
        SharedInstance<FeedbackCenter>::reset();
        m_server->setAnswer(200, R"({"ok":true,"items":[]})");
        open(false);
        FeedbackSheet sheet(center());
        QSignalSpy finished(&sheet, &QDialog::finished);
        QVERIFY(sheet.myFeedbackButton()->isEnabled());
        sheet.myFeedbackButton()->click();
        QCOMPARE(finished.size(), 1);
        QVERIFY(!center().showMine()); // on the next turn, once this sheet has gone
        QTRY_VERIFY(center().showMine());
        // The other sheet's opening starts a refresh; it has to end before cleanup() takes the
        // server away.
        QTRY_VERIFY(!center().refreshing());
    }
};

QTEST_MAIN(TestFeedbackSheet)
#include "tst_feedbacksheet.moc"
