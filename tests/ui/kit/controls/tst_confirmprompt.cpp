#include "ui/kit/chrome/AskerLink.h"
#include "ui/kit/controls/ConfirmPrompt.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

/// What asks: a widget whose words say which one it is.
class PromptAsker final : public QWidget
{
    Q_OBJECT
public:
    PromptAsker(const QString& name, QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("asker"));
        words = name;
    }
    QString words;
    int answers = 0;
    bool lastAnswer = false;
};

/// A page holding an asker, as a rebuild makes it anew.
QWidget* promptPageWithAsker(const QString& words, QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("header"), page));
    layout->addWidget(new PromptAsker(words, page));
    return page;
}

PromptAsker* promptAskerOf(QWidget* page)
{
    return page->findChild<PromptAsker*>();
}

QMessageBox* shownPromptBox(QWidget& window)
{
    for (QMessageBox* box : window.findChildren<QMessageBox*>())
        if (box->isVisible())
            return box;
    return nullptr;
}

void askPromptFrom(PromptAsker* asker, bool destructive = false)
{
    ConfirmPrompt::open(
        asker,
        [destructive](const PromptAsker& a) {
            ConfirmPrompt prompt{QStringLiteral("Delete ") + a.words + u'?', QStringLiteral("It goes."),
                                 QStringLiteral("Cancel"), QStringLiteral("Delete")};
            prompt.destructive = destructive;
            return prompt;
        },
        [](PromptAsker& a, bool yes) {
            ++a.answers;
            a.lastAnswer = yes;
        });
}

} // namespace

/// The question as a real message box over the asker's window: which button
/// Return presses, how it shows device-supplied text, and whom it answers to
/// when its asker goes or is made anew before the user answers.
class TestConfirmPrompt : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(800, 600);
        auto* layout = new QVBoxLayout(m_window.get());
        layout->addWidget(promptPageWithAsker(QStringLiteral("A"), m_window.get()));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup() { m_window.reset(); }

    void returnPressesTheDefaultButton_data()
    {
        QTest::addColumn<bool>("destructive");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("defaultText");
        QTest::newRow("plain: Return confirms") << false << true << "Delete";
        QTest::newRow("destructive: Return cancels") << true << false << "Cancel";
    }
    void returnPressesTheDefaultButton()
    {
        QFETCH(bool, destructive);
        QFETCH(bool, answer);
        QFETCH(QString, defaultText);
        PromptAsker* asker = promptAskerOf(m_window.get());
        askPromptFrom(asker, destructive);
        // The asker does not wait: ask() is back while the box is up.
        QMessageBox* box = shownPromptBox(*m_window);
        QVERIFY(box);
        QCOMPARE(asker->answers, 0);
        QCOMPARE(box->defaultButton()->text(), defaultText);
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == u"Delete")
                QCOMPARE(box->buttonRole(b) == QMessageBox::DestructiveRole, destructive);
        }
        // Inside a window the question is a sheet over the dimmed window, not a window of its own.
        QVERIFY(!box->isWindow());
        QCOMPARE(box->parentWidget()->objectName(), QStringLiteral("sheetOverlay"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(asker->answers, 1);
        QCOMPARE(asker->lastAnswer, answer);
        QTRY_VERIFY(!m_window->findChild<QMessageBox*>());
    }

    void escapeCancels()
    {
        PromptAsker* asker = promptAskerOf(m_window.get());
        askPromptFrom(asker);
        QTest::keyClick(shownPromptBox(*m_window), Qt::Key_Escape);
        QCOMPARE(asker->answers, 1);
        QVERIFY(!asker->lastAnswer);
    }

    // A receiver named like markup is shown as it is named.
    void theMessageIsPlainText()
    {
        const QString message = QStringLiteral("Changing the clock interrupts: <b>Stage</b> &amp; Side");
        ConfirmPrompt::open(
            promptAskerOf(m_window.get()),
            [message](const PromptAsker&) {
                return ConfirmPrompt{QStringLiteral("Change?"), message, QStringLiteral("Cancel"),
                                     QStringLiteral("Change")};
            },
            [](PromptAsker&, bool) {});
        std::optional<Qt::TextFormat> format;
        for (QLabel* label : shownPromptBox(*m_window)->findChildren<QLabel*>())
            if (label->text() == message)
                format = label->textFormat();
        QCOMPARE(format, std::optional(Qt::PlainText));
    }

    void anInstalledAnswererAnswersAtOnce()
    {
        ConfirmPrompt asked;
        const auto previous = ConfirmPrompt::setAnswerer([&asked](QWidget*, const ConfirmPrompt& p) {
            asked = p;
            return true;
        });
        PromptAsker* asker = promptAskerOf(m_window.get());
        askPromptFrom(asker, true);
        ConfirmPrompt::setAnswerer(previous);
        QCOMPARE(asked.title, QStringLiteral("Delete A?"));
        QVERIFY(asked.destructive);
        QCOMPARE(asker->answers, 1);
        QVERIFY(asker->lastAnswer);
        QVERIFY(!m_window->findChild<QMessageBox*>());
    }

    // The page is left while the question is up: the box goes as Cancel, and
    // no answer reaches the asker that is gone.
    void anAskerThatGoesTakesItsQuestionAlong()
    {
        PromptAsker* asker = promptAskerOf(m_window.get());
        int answered = 0;
        ConfirmPrompt::open(
            asker,
            [](const PromptAsker&) {
                return ConfirmPrompt{"Go?", {}, "Cancel", "Go"};
            },
            [&answered](PromptAsker&, bool) { ++answered; });
        const QPointer<QMessageBox> box = shownPromptBox(*m_window);
        QVERIFY(box);
        delete m_window->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        QTRY_VERIFY(!box || !box->isVisible());
        QCOMPARE(answered, 0);
    }

    // A switch of the language makes the page anew while the question is up:
    // it stays open, words itself from the new page, and answers to it.
    void aRebuiltAskerKeepsTheQuestion_data()
    {
        QTest::addColumn<bool>("oldGoesFirst");
        QTest::newRow("old page gone before the answer") << true;
        QTest::newRow("old page waiting for its delete") << false;
    }
    void aRebuiltAskerKeepsTheQuestion()
    {
        QFETCH(bool, oldGoesFirst);
        QWidget* oldPage = m_window->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        PromptAsker* oldAsker = promptAskerOf(oldPage);
        askPromptFrom(oldAsker);
        QMessageBox* box = shownPromptBox(*m_window);
        QVERIFY(box);
        QWidget* newPage = promptPageWithAsker(QStringLiteral("B"), m_window.get());
        m_window->layout()->addWidget(newPage);
        AskerLink::succeed(oldPage, newPage);
        if (oldGoesFirst)
            delete oldPage;
        QEvent languageChange(QEvent::LanguageChange);
        QCoreApplication::sendEvent(box, &languageChange);
        QCOMPARE(box->text(), QStringLiteral("Delete B?"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(promptAskerOf(newPage)->answers, 1);
        QVERIFY(promptAskerOf(newPage)->lastAnswer);
        if (!oldGoesFirst)
            QCOMPARE(oldAsker->answers, 0);
    }

    // The page made anew holds nothing in the asker's place: the question
    // waits as long as the old asker lives, and goes with it.
    void aRebuildWithoutTheAskerEndsTheQuestionWithTheOld()
    {
        QWidget* oldPage = m_window->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        int answered = 0;
        ConfirmPrompt::open(
            promptAskerOf(oldPage),
            [](const PromptAsker&) {
                return ConfirmPrompt{"Go?", {}, "Cancel", "Go"};
            },
            [&answered](PromptAsker&, bool) { ++answered; });
        const QPointer<QMessageBox> box = shownPromptBox(*m_window);
        auto* newPage = new QWidget(m_window.get());
        AskerLink::succeed(oldPage, newPage);
        QVERIFY(box && box->isVisible());
        delete oldPage;
        QTRY_VERIFY(!box || !box->isVisible());
        QCOMPARE(answered, 0);
    }

    // The page made anew builds the asker's part only after the rebuild
    // said so: the place is looked for again as the old asker goes.
    void anAskerBuiltLaterIsFoundAsTheOldGoes()
    {
        QWidget* oldPage = m_window->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        askPromptFrom(promptAskerOf(oldPage));
        QMessageBox* box = shownPromptBox(*m_window);
        auto* newPage = new QWidget(m_window.get());
        auto* layout = new QVBoxLayout(newPage);
        AskerLink::succeed(oldPage, newPage);
        layout->addWidget(new QLabel(QStringLiteral("header"), newPage));
        layout->addWidget(new PromptAsker(QStringLiteral("B"), newPage));
        delete oldPage;
        QVERIFY(box->isVisible());
        QTest::keyClick(box, Qt::Key_Escape);
        QCOMPARE(promptAskerOf(newPage)->answers, 1);
    }

    // The asker is a sheet of its own window, made anew in another: the
    // question goes over to the new window before the old one ends.
    void aQuestionOverAWindowOfItsOwnGoesToTheNewOne()
    {
        auto* oldSheet = new QWidget(m_window.get(), Qt::Window);
        auto* asker = new PromptAsker(QStringLiteral("A"), oldSheet);
        oldSheet->show();
        askPromptFrom(asker);
        const QPointer<QMessageBox> box = shownPromptBox(*oldSheet);
        QVERIFY(box);
        auto* newSheet = new QWidget(m_window.get(), Qt::Window);
        auto* successor = new PromptAsker(QStringLiteral("B"), newSheet);
        newSheet->show();
        AskerLink::succeed(oldSheet, newSheet);
        delete oldSheet;
        QVERIFY(box);
        QCOMPARE(shownPromptBox(*newSheet), box.data());
        QCOMPARE(box->text(), QStringLiteral("Delete B?"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(successor->answers, 1);
    }

    // The answer may end the asker, and with it the box that answered.
    void anAnswerThatEndsItsAskerIsSafe()
    {
        QWidget* page = m_window->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        ConfirmPrompt::open(
            promptAskerOf(page),
            [](const PromptAsker&) {
                return ConfirmPrompt{"Go?", {}, "Cancel", "Go"};
            },
            [](PromptAsker& asker, bool) { delete asker.parentWidget(); });
        QTest::keyClick(shownPromptBox(*m_window), Qt::Key_Return);
        QTRY_VERIFY(!m_window->findChild<QMessageBox*>());
    }

private:
    std::unique_ptr<QWidget> m_window;
};

QTEST_MAIN(TestConfirmPrompt)
#include "tst_confirmprompt.moc"
