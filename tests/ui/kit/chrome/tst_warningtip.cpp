/*
 * Sends enter and leave events to small widgets and checks when the one shared bubble appears,
 * whose text it holds and what hides it. A tip attached to a widget waits 400 ms on the manual
 * clock before it shows, and then owns the panel through its token. Hide and text changes count
 * only when they come from the current owner. Some tests skip the tips and drive the panel
 * directly with an owner id of their own.
 */
#include "foundation/kit/WarningTipLayout.h"
#include "support/ManualClock.h"
#include "support/TestProfile.h"
#include "ui/kit/chrome/WarningTip.h"

#include <QEnterEvent>
#include <QLineEdit>
#include <QTest>

namespace {
// Sent straight to the widget, so the test does not depend on where the real cursor is, and the
// wait starts before the call returns.
void enter(QWidget* w)
{
    QEnterEvent e(QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), w->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(w, &e);
}
void leave(QWidget* w)
{
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}
} // namespace

class TestWarningTip : public QObject
{
    Q_OBJECT
    TestProfile m_profile;
    // Owns the two hover areas and the field as its children, so deleting it in cleanup() frees
    // them too.
    QWidget* m_window = nullptr;
    QWidget* m_a = nullptr;
    QWidget* m_b = nullptr;
    QLineEdit* m_field = nullptr;

private Q_SLOTS:
    void init()
    {
        m_window = new QWidget;
        m_window->resize(400, 200);
        m_a = new QWidget(m_window);
        m_a->setGeometry(10, 10, 100, 40);
        m_b = new QWidget(m_window);
        m_b->setGeometry(150, 10, 100, 40);
        m_field = new QLineEdit(m_window);
        m_field->setGeometry(10, 100, 200, 30);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }
    void cleanup()
    {
        delete m_window;
        // The panel is shared and not part of the window, so it needs its own reset or a bubble
        // could stay up into the next test.
        WarningTipPanel::reset();
    }

    void showsAfterTheDelayOnlyWhenStillHovered()
    {
        ScopedManualClock guard;
        auto* tip = WarningTip::attach(m_a, QStringLiteral("Tip A"));
        auto& panel = WarningTipPanel::shared();
        enter(m_a);
        guard.clock.advance(300);
        // Leaving at 300 ms must cancel the wait for good: the clock then runs to 800 ms, well
        // past the 400 ms at which the tip would have shown.
        leave(m_a);
        guard.clock.advance(500);
        QVERIFY(!panel.isVisible());
        QVERIFY(!tip->pending());

        enter(m_a);
        tip->setText(QStringLiteral("changed while waiting"));
        guard.clock.advance(399);
        QVERIFY(!panel.isVisible());
        guard.clock.advance(1);
        QVERIFY(panel.isVisible());
        QCOMPARE(panel.owner(), tip->token());
        QCOMPARE(panel.text(), QStringLiteral("Tip A")); // the text as it was on entering
    }

    void lateHideOfThePreviousOwnerKeepsTheNewTip()
    {
        ScopedManualClock guard;
        auto* a = WarningTip::attach(m_a, QStringLiteral("A"));
        auto* b = WarningTip::attach(m_b, QStringLiteral("B"));
        auto& panel = WarningTipPanel::shared();
        enter(m_a);
        guard.clock.advance(400);
        QCOMPARE(panel.text(), QStringLiteral("A"));
        // Entering B without leaving A first sets up the late order: B owns the panel by the time
        // A's leave and A's hide come in, and both must be ignored.
        enter(m_b);
        guard.clock.advance(400);
        QCOMPARE(panel.owner(), b->token());
        leave(m_a); // A's leave arrives late
        panel.hide(a->token());
        QVERIFY(panel.isVisible());
        QCOMPARE(panel.text(), QStringLiteral("B"));
        a->setText(QStringLiteral("A2")); // not the owner: no effect
        QCOMPARE(panel.text(), QStringLiteral("B"));
        leave(m_b);
        QVERIFY(!panel.isVisible());
    }

    void clicksKeysAndScrollsHideButStillArrive()
    {
        auto& panel = WarningTipPanel::shared();
        const QUuid owner = QUuid::createUuid();
        panel.show(QStringLiteral("warning"), owner);
        QVERIFY(panel.isVisible());
        m_field->setFocus();
        QTest::keyClick(m_field, Qt::Key_X);
        QVERIFY(!panel.isVisible());
        QVERIFY(!panel.owner());
        // The key closes the bubble and still reaches the field, so the panel must watch the event
        // without consuming it.
        QCOMPARE(m_field->text(), QStringLiteral("x"));

        panel.show(QStringLiteral("warning"), owner);
        QTest::mouseClick(m_field, Qt::LeftButton);
        QVERIFY(!panel.isVisible());

        panel.show(QStringLiteral("warning"), owner);
        QWheelEvent wheel(QPointF(5, 5), m_field->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 120),
                          Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(m_field, &wheel);
        QVERIFY(!panel.isVisible());
    }

    void updateKeepsTheTopLeftAndEmptyHides()
    {
        auto& panel = WarningTipPanel::shared();
        const QUuid owner = QUuid::createUuid();
        panel.show(QString(), owner); // empty: nothing, not even the owner
        QVERIFY(!panel.owner());
        panel.show(QStringLiteral("short"), owner);
        const QPoint topLeft = panel.pos();
        const QSize before = panel.size();
        panel.update(QStringLiteral("a much longer warning text\nwith a second line"), owner);
        // The position is held while the size grows, so a text that changes under the pointer does
        // not make the bubble jump.
        QCOMPARE(panel.pos(), topLeft);
        QVERIFY(panel.width() > before.width());
        QVERIFY(panel.height() > before.height());
        panel.update(QString(), owner);
        QVERIFY(!panel.isVisible());
    }

    void bubbleSizeFollowsTheWidestLine()
    {
        const QString one = QStringLiteral("One line");
        const QSize s = WarningTipPanel::bubbleSize(one);
        // The width is rounded up after adding 20, so a column of 51.3 gives 72; cutting the
        // fraction off would leave the text too little room.
        QCOMPARE(s.width(), int(std::ceil(WarningTipPanel::columnWidth(one) + 20)));
        const QSize three = WarningTipPanel::bubbleSize(QStringLiteral("One line\nx\ny"));
        QCOMPARE(three.width(), s.width());
        QVERIFY(three.height() > 2 * (s.height() - 14));
        const QSize longLine = WarningTipPanel::bubbleSize(QString(200, QLatin1Char('w')));
        // A long line stops widening the bubble at 360, however many letters follow.
        QCOMPARE(longLine.width(), 360);
    }

    void actionClickRunsAfterHidingAndRestoresTheCursor()
    {
        ScopedManualClock guard;
        int runs = 0;
        auto* tip = WarningTip::attach(m_a, QStringLiteral("Open"), [&] { ++runs; });
        enter(m_a);
        // The hand cursor comes on entering, before the 400 ms are over. The click later brings
        // the arrow back although no leave event was sent.
        QCOMPARE(m_a->cursor().shape(), Qt::PointingHandCursor);
        guard.clock.advance(400);
        QCOMPARE(WarningTipPanel::shared().owner(), tip->token());
        QTest::mouseClick(m_a, Qt::LeftButton);
        QCOMPARE(runs, 1);
        QVERIFY(!WarningTipPanel::shared().isVisible());
        QCOMPARE(m_a->cursor().shape(), Qt::ArrowCursor);
    }
};

QTEST_MAIN(TestWarningTip)
#include "tst_warningtip.moc"
