/*
 * Shows toasts through the shared ToastCenter and checks what the overlay on a window displays,
 * where it sits and how often it lays out its text. Two kinds of time are at work: a toast's life
 * runs on the manual clock, while the fades need the real event loop, hence the QTRY checks. The
 * last test posts from a worker thread and needs no clock of its own.
 */
#include "foundation/kit/ToastCenter.h"
#include "platform/SharedInstance.h"
#include "support/ManualClock.h"
#include "support/PeerNameChecks.h"
#include "support/TestProfile.h"
#include "ui/kit/chrome/ToastOverlay.h"

#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>

/// Counts the paint events a widget gets.
class ToastPaints : public QObject
{
public:
    // Keeps a reference to the caller's counter, so the int must be declared before this object
    // and outlive it.
    ToastPaints(QWidget* widget, int& count)
        : m_count(count)
    {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        m_count += event->type() == QEvent::Paint ? 1 : 0;
        // False lets the event go on to the widget; true would swallow the paint being counted.
        return false;
    }

private:
    int& m_count;
};

class TestToastOverlay : public QObject
{
    Q_OBJECT
    TestProfile m_profile;

private Q_SLOTS:
    void init() { SharedInstance<ToastCenter>::reset(); }

    void newerToastReplacesAtOnceAndStaysItsOwnTime()
    {
        ScopedManualClock guard;
        QWidget window;
        window.resize(600, 400);
        auto* overlay = new ToastOverlay(&window, ToastCenter::shared());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        ToastCenter::shared().show(QStringLiteral("A"));
        QCOMPARE(overlay->shownText(), QStringLiteral("A"));
        guard.clock.advance(1000);
        ToastCenter::shared().show(QStringLiteral("B"));
        QCOMPARE(overlay->shownText(), QStringLiteral("B"));
        // B came at 1000 ms and lives 2500 ms, so it ends at 3500. This step reaches 2500, the
        // next 3499, and the last single millisecond ends it.
        guard.clock.advance(1500); // A's 2.5 s are over: B stays
        QCOMPARE(ToastCenter::shared().message(), QStringLiteral("B"));
        guard.clock.advance(999);
        QCOMPARE(ToastCenter::shared().message(), QStringLiteral("B"));
        guard.clock.advance(1);
        QVERIFY(!ToastCenter::shared().message());
        // The center drops its message at once, but the overlay keeps the text until its fade has
        // run in real time.
        QTRY_VERIFY(!overlay->shownText()); // after the 0.25 s fade
    }

    void capsuleSitsAboveTheBottomAndLetsClicksThrough()
    {
        ScopedManualClock guard;
        QWidget window;
        window.resize(600, 400);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* button = new QPushButton(QStringLiteral("under"), &window);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
        auto* overlay = new ToastOverlay(&window, ToastCenter::shared());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ToastCenter::shared().show(QStringLiteral("Two\nlines"));
        const QRect capsule = overlay->capsuleRect();
        QCOMPARE(overlay->geometry(), window.rect());
        QVERIFY(qAbs(capsule.center().x() - window.width() / 2) <= 1);
        // QRect::bottom() is the last row inside the rectangle, hence the extra 1: in a window 400
        // high, a bottom of 375 leaves 24 free rows.
        QCOMPARE(window.height() - capsule.bottom() - 1, 24);
        QVERIFY(capsule.height() > 2 * QFontMetrics(overlay->font()).height()); // both lines in one capsule
        // childAt() passes over widgets that are transparent for the mouse, so it finds the button
        // although the overlay covers the whole window.
        QCOMPARE(window.childAt(capsule.center()), button);
        int clicks = 0;
        connect(button, &QPushButton::clicked, this, [&] { ++clicks; });
        QTest::mouseClick(button, Qt::LeftButton, {}, button->mapFrom(&window, capsule.center()));
        QCOMPARE(clicks, 1);

        ToastCenter::shared().show(QString()); // an empty text is still a toast
        // An empty string is a value here, unlike the missing value that shownText() gives when no
        // toast is up.
        QCOMPARE(overlay->shownText(), QString());
        QVERIFY(overlay->capsuleRect().width() >= 28);
    }

    // A fade paints the toast frame by frame: a long text is broken into
    // lines once for its width, not at each frame.
    void aLongTextIsLaidOutOncePerWidthOverItsLife()
    {
        ScopedManualClock guard;
        QWidget window;
        window.resize(600, 400);
        auto* overlay = new ToastOverlay(&window, ToastCenter::shared());
        int paints = 0;
        ToastPaints counter(overlay, paints);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString text = QStringLiteral("Session opened: ") + QString(100000, u'W');

        ToastCenter::shared().show(text);
        QTRY_COMPARE(overlay->presence(), 1.0);
        QTRY_VERIFY(paints >= 2); // the fade's frames and the toast in place
        QCOMPARE(overlay->layoutCount(), 1);
        ToastCenter::shared().show(text); // the same text again: its lines stand
        // The new width is what calls for a second layout. The repeated text before it must add
        // none, or the count below would be 3.
        window.resize(500, 400);
        QTRY_VERIFY(overlay->capsuleRect().width() < 500);
        QCOMPARE(overlay->layoutCount(), 2);
        const QStringList faults = PeerNameChecks::toastFaults(*overlay, text); // whole, in its lines
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

        const int shown = paints;
        guard.clock.advance(2500);
        QTRY_VERIFY(!overlay->shownText()); // after the fade out
        // At least two more paints must come from the fade out, and the layout count must still be
        // 2 after them.
        QVERIFY(paints > shown + 1);
        QCOMPARE(overlay->layoutCount(), 2);
    }

    void postedFromAWorkerAppearsOnceTheLoopRuns()
    {
        QWidget window;
        window.resize(400, 300);
        auto* overlay = new ToastOverlay(&window, ToastCenter::shared());
        window.show();
        QThread* worker = QThread::create([] { ToastCenter::post(QStringLiteral("from worker")); });
        worker->start();
        // wait() blocks the GUI thread without running its event loop, so the posted toast cannot
        // show before the QTRY below processes events.
        QVERIFY(worker->wait(2000));
        delete worker;
        QVERIFY(!overlay->shownText()); // nothing until the GUI thread runs
        QTRY_COMPARE(overlay->shownText(), QStringLiteral("from worker"));
    }
};

QTEST_MAIN(TestToastOverlay)
#include "tst_toastoverlay.moc"
