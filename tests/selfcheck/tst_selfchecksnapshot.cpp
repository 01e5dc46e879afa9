/*
 * Drives SelfCheckSnapshot on a manual clock to show that the callback given to afterPictures()
 * waits for pending pictures and runs once. A picture is written when kDelayMs has passed on the
 * clock since its snap(). init() installs the clock before a test schedules anything; the tests
 * then move time by hand and flush deferred deletions themselves.
 */
#include "selfcheck/SelfCheckSnapshot.h"
#include "support/ManualClock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

/// A check's end waits for its pictures: on a slow machine the timer that
/// ends it can come before the one that writes them.
class TestSelfCheckSnapshot : public QObject
{
    Q_OBJECT

    std::unique_ptr<ScopedManualClock> m_clock;

    // The tests run no event loop of their own, so objects given to deleteLater() stay until their
    // DeferredDelete events are sent here.
    static void deleteClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private Q_SLOTS:
    void init() { m_clock = std::make_unique<ScopedManualClock>(); }
    void cleanup()
    {
        // Flushed while the manual clock is still installed, so closed frames are gone before it
        // is.
        deleteClosed();
        m_clock.reset();
    }

    void theEndWaitsForEveryPicture()
    {
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("a.png"));
        const QString second = dir.filePath(QStringLiteral("b.png"));
        SelfCheckSnapshot::snap(new QLabel(QStringLiteral("first")), 120, 80, first);
        // With a delay of D the first picture is due at D and the second at 1.5 D; the two later
        // half steps stop at just those times.
        m_clock->clock.advance(SelfCheckSnapshot::kDelayMs / 2);
        SelfCheckSnapshot::snap(new QLabel(QStringLiteral("second")), 90, 60, second);

        int ends = 0;
        SelfCheckSnapshot::afterPictures([&ends] { ++ends; });
        m_clock->clock.advance(SelfCheckSnapshot::kDelayMs / 2);
        deleteClosed();
        QCOMPARE(ends, 0); // the first is written, the second is not yet
        QVERIFY(QFile::exists(first));
        QVERIFY(!QFile::exists(second));

        m_clock->clock.advance(SelfCheckSnapshot::kDelayMs / 2);
        deleteClosed();
        QCOMPARE(ends, 1);
        QCOMPARE(QImage(second).size(), QSize(90, 60));
        QCOMPARE(QImage(first).size(), QSize(120, 80));
    }

    void withNoPictureTheEndRunsAtOnce()
    {
        int ends = 0;
        SelfCheckSnapshot::afterPictures([&ends] { ++ends; });
        // No clock step lies between the call and this line, so the callback must have run inside
        // the call.
        QCOMPARE(ends, 1);
    }

    void aFrameGoneEarlyStillLetsTheEndRun()
    {
        QTemporaryDir dir;
        auto* view = new QLabel(QStringLiteral("gone"));
        SelfCheckSnapshot::snap(view, 100, 50, dir.filePath(QStringLiteral("gone.png")));
        int ends = 0;
        SelfCheckSnapshot::afterPictures([&ends] { ++ends; });
        // snap() has put the label into a window of its own; deleting that window takes the label
        // along as its child.
        QPointer<QWidget> frame = view->window();
        QVERIFY(frame && frame != view);
        delete frame.data();
        QCOMPARE(ends, 1);
        // Passes the time the picture was due: no file may appear and the end may not run a second
        // time.
        m_clock->clock.advance(SelfCheckSnapshot::kDelayMs);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("gone.png"))));
        QCOMPARE(ends, 1);
    }
};

QTEST_MAIN(TestSelfCheckSnapshot)
#include "tst_selfchecksnapshot.moc"
