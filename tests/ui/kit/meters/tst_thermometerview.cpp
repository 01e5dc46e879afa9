// The drawn thermometer: colours and the pulse at the limit, the pulse only
// while shown, its own hover text, and painting with an absurd limit.

#include "foundation/kit/ThermometerScale.h"
#include "support/ManualClock.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/meters/ThermometerView.h"
#include "ui/kit/scale/KitColors.h"

#include <QTest>
#include <memory>

class TestThermometerView : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<ScopedManualClock> m_clock;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
        m_clock = std::make_unique<ScopedManualClock>();
    }
    void cleanup()
    {
        m_clock.reset();
        m_profile.reset();
    }

    void colourAndPulseAtTheLimit_data()
    {
        QTest::addColumn<double>("celsius");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<bool>("pulses");
        QTest::newRow("49.9 green") << 49.9 << KitColors::green() << false;
        QTest::newRow("59.9 orange, still") << 59.9 << KitColors::orange() << false;
        QTest::newRow("60 red, pulsing") << 60.0 << KitColors::red() << true;
    }
    void colourAndPulseAtTheLimit()
    {
        QFETCH(double, celsius);
        QFETCH(QColor, color);
        QFETCH(bool, pulses);
        QWidget window;
        auto* t = new ThermometerView(1.0, &window);
        t->setReading(celsius, 60);
        QVERIFY(!t->isPulsing()); // never while not shown
        window.show();
        QCOMPARE(t->stateColor(), color);
        QCOMPARE(t->isPulsing(), pulses);
        window.hide();
        QVERIFY(!t->isPulsing());
        window.show();
        QCOMPARE(t->isPulsing(), pulses);
        t->setReading(std::nullopt, 60);
        QVERIFY(!t->isPulsing());
    }

    void ownTip()
    {
        ThermometerView t(1.0);
        t.setShowsTip(true);
        t.setReading(45, 60);
        QCOMPARE(t.toolTip(), "45 °C – OK (warning from 60 °C)");
        t.setReading(52, 60);
        QCOMPARE(t.toolTip(), QString());
        const WarningTip* tip = t.findChild<WarningTip*>();
        QVERIFY(tip);
        QVERIFY(tip->text().startsWith("52 °C – approaching the warning limit of 60 °C"));
        // Without its own tip the caller's help stays.
        ThermometerView plain(1.0);
        plain.setToolTip(QStringLiteral("caller"));
        plain.setReading(80, 60);
        QCOMPARE(plain.toolTip(), "caller");
    }

    void sizeFollowsTheScale()
    {
        ThermometerView t(0.5);
        QCOMPARE(t.sizeHint(), QSize(15, 32));
    }

    /// A limit no device means is drawn on the capped scale: the picture of
    /// the limit at the cap, its ticks a bounded few.
    void absurdLimitPaintsTheCappedScale()
    {
        ThermometerView absurd(2.0);
        absurd.setReading(30, 1e15);
        ThermometerView capped(2.0);
        capped.setReading(30, ThermometerScale::kMaxTop);
        const QImage image = absurd.grab().toImage();
        QVERIFY(!image.isNull());
        QCOMPARE(image, capped.grab().toImage());
    }
};

QTEST_MAIN(TestThermometerView)
#include "tst_thermometerview.moc"
