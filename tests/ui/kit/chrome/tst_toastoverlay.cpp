#include "foundation/kit/ToastCenter.h"
#include "platform/SharedInstance.h"
#include "support/ManualClock.h"
#include "support/TestProfile.h"
#include "ui/kit/chrome/ToastOverlay.h"

#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>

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
        guard.clock.advance(1500); // A's 2.5 s are over: B stays
        QCOMPARE(ToastCenter::shared().message(), QStringLiteral("B"));
        guard.clock.advance(999);
        QCOMPARE(ToastCenter::shared().message(), QStringLiteral("B"));
        guard.clock.advance(1);
        QVERIFY(!ToastCenter::shared().message());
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
        QCOMPARE(window.height() - capsule.bottom() - 1, 24);
        QVERIFY(capsule.height() > 2 * QFontMetrics(overlay->font()).height()); // both lines in one capsule
        QCOMPARE(window.childAt(capsule.center()), button);
        int clicks = 0;
        connect(button, &QPushButton::clicked, this, [&] { ++clicks; });
        QTest::mouseClick(button, Qt::LeftButton, {}, button->mapFrom(&window, capsule.center()));
        QCOMPARE(clicks, 1);

        ToastCenter::shared().show(QString()); // an empty text is still a toast
        QCOMPARE(overlay->shownText(), QString());
        QVERIFY(overlay->capsuleRect().width() >= 28);
    }

    void postedFromAWorkerAppearsOnceTheLoopRuns()
    {
        QWidget window;
        window.resize(400, 300);
        auto* overlay = new ToastOverlay(&window, ToastCenter::shared());
        window.show();
        QThread* worker = QThread::create([] { ToastCenter::post(QStringLiteral("from worker")); });
        worker->start();
        QVERIFY(worker->wait(2000));
        delete worker;
        QVERIFY(!overlay->shownText()); // nothing until the GUI thread runs
        QTRY_COMPARE(overlay->shownText(), QStringLiteral("from worker"));
    }
};

QTEST_MAIN(TestToastOverlay)
#include "tst_toastoverlay.moc"
