/*
 * Opens the question and the notice over a real, shown window and drives them as a user would, by
 * button clicks and keys. Each test starts with a new window and an asker inside it; the box is
 * then looked up among the window's children, since opening does not hand it to the test. Answers
 * travel back through a callback that appends them to the asker's list, where the test compares
 * them. Two tests delete the asker while its box is up, to check that the box goes too.
 */
#include "ui/kit/controls/AlertNotice.h"
#include "ui/kit/controls/ThreeWayPrompt.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

class ThreeWayAsker final : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    QList<ThreeWayPrompt::Answer> answers;
};

// The search covers the whole subtree, so it does not matter which widget below the window is the
// box's parent. Hidden boxes are passed over.
QMessageBox* shownThreeWayBox(QWidget& window)
{
    for (QMessageBox* box : window.findChildren<QMessageBox*>())
        if (box->isVisible())
            return box;
    return nullptr;
}

QAbstractButton* buttonNamed(QMessageBox& box, const QString& text)
{
    for (QAbstractButton* b : box.buttons())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

/// The three-answer question and the notice as real boxes over the window.
class TestThreeWayPrompt : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(800, 600);
        // The window owns the asker. A test may still delete it early: a destroyed child leaves
        // its parent's list, so cleanup() does not delete it twice, and the next init() replaces
        // the dangling pointer.
        m_asker = new ThreeWayAsker(m_window.get());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup() { m_window.reset(); }

    void eachButtonAnswersItsWay_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("defaultAnswer");
        QTest::addColumn<QString>("press"); ///< a button's text, or "Return" / "Escape"
        QTest::addColumn<int>("answer");
        using A = ThreeWayPrompt::Answer;
        QTest::newRow("first") << "Move" << int(A::cancel) << "Move" << int(A::first);
        QTest::newRow("second") << "Move" << int(A::cancel) << "Remove" << int(A::second);
        QTest::newRow("Return presses the default") << "Move" << int(A::cancel) << "Return" << int(A::cancel);
        QTest::newRow("Return, the first as default") << "Move" << int(A::first) << "Return" << int(A::first);
        QTest::newRow("Escape cancels") << "Move" << int(A::first) << "Escape" << int(A::cancel);
        // An empty first text leaves the button out, even though the default names it. "Remove"
        // must still answer second, so answers belong to the button and not to its position.
        QTest::newRow("no first button") << "" << int(A::first) << "Remove" << int(A::second);
    }
    void eachButtonAnswersItsWay()
    {
        QFETCH(QString, first);
        QFETCH(int, defaultAnswer);
        QFETCH(QString, press);
        QFETCH(int, answer);
        ThreeWayPrompt::open(
            m_asker,
            [first, defaultAnswer](const ThreeWayAsker&) {
                return ThreeWayPrompt{QStringLiteral("Fix R&D?"),
                                      QStringLiteral("<b>Stage</b>"),
                                      first,
                                      QStringLiteral("Remove"),
                                      QStringLiteral("Cancel"),
                                      ThreeWayPrompt::Answer(defaultAnswer)};
            },
            [](ThreeWayAsker& a, ThreeWayPrompt::Answer given) { a.answers << given; });
        // Looked up straight after open(), with no event loop in between: the box must be visible
        // by the time the call returns.
        QMessageBox* box = shownThreeWayBox(*m_window);
        QVERIFY(box);
        QCOMPARE(box->buttons().size(), first.isEmpty() ? 2 : 3);
        // As plain text, the "<b>Stage</b>" passed above is shown with its tags and not as bold.
        QCOMPARE(box->textFormat(), Qt::PlainText);
        if (press == u"Return" || press == u"Escape")
            QTest::keyClick(box, press == u"Return" ? Qt::Key_Return : Qt::Key_Escape);
        else
            buttonNamed(*box, press)->click();
        // Comparing the whole list also catches an answer given twice.
        QCOMPARE(m_asker->answers, QList{ThreeWayPrompt::Answer(answer)});
    }

    void anAskerThatGoesTakesItAlong()
    {
        ThreeWayPrompt::open(
            m_asker,
            [](const ThreeWayAsker&) {
                return ThreeWayPrompt{"Fix?", {}, "Move", "Remove", "Cancel"};
            },
            [](ThreeWayAsker& a, ThreeWayPrompt::Answer given) { a.answers << given; });
        // The box may be destroyed along with the asker, and a QPointer then turns null, where a
        // plain pointer would dangle in the retried check. Destroyed or merely hidden both count
        // as gone.
        const QPointer<QMessageBox> box = shownThreeWayBox(*m_window);
        delete m_asker;
        QTRY_VERIFY(!box || !box->isVisible());
    }

    void aNoticeShowsWithoutWaitingAndGoesWithItsWidget()
    {
        AlertNotice::show(m_asker, [] {
            return AlertNotice{QStringLiteral("Reading failed"), QStringLiteral("x.json")};
        });
        const QPointer<QMessageBox> box = shownThreeWayBox(*m_window);
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Reading failed"));
        delete m_asker;
        QTRY_VERIFY(!box || !box->isVisible());
    }

private:
    std::unique_ptr<QWidget> m_window;
    ThreeWayAsker* m_asker = nullptr;
};

QTEST_MAIN(TestThreeWayPrompt)
#include "tst_threewayprompt.moc"
