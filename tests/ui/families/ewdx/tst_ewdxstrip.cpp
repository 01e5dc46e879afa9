/*
 * Builds single EW-DX strips from channel and receiver values made by hand and checks what their
 * labels, badges, battery, meters and alert show. A strip takes its first state in the constructor
 * and later ones through setChannel(), which updates the same widget. A missing receiver is passed
 * as nullopt. Layout and the remembered strip height need a shown strip and some turns of the
 * event loop, so those tests show it and wait. Language and scale are shared by the whole process,
 * and the test that changes them sets them back at its end.
 */
#include "foundation/kit/StripHeightMemory.h"
#include "platform/UserDefaults.h"
#include "support/EWDXTestKit.h"
#include "ui/families/ewdx/EWDXStrip.h"
#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/glyphs/BatteryIcon.h"
#include "ui/kit/meters/StripMeter.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/devicekit/DeviceKindGlyph.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <utility>

class TestEWDXStrip : public QObject
{
    Q_OBJECT

    std::optional<EWDXTestKit> m_kit;

    // Sets just the host and the online flag. The host is the one the channels in these tests are
    // made with.
    static EWDXDevice receiver(bool online)
    {
        EWDXDevice d;
        d.host = QStringLiteral("10.0.0.5");
        d.online = online;
        return d;
    }

private Q_SLOTS:
    void init() { m_kit.emplace(); }
    void cleanup() { m_kit.reset(); }

    void showsTheChannel()
    {
        // The channel index counts from 0 while the title counts from 1, so index 2 reads "CH 3".
        EWDXChannel c = EWDXChannel::fresh(QStringLiteral("10.0.0.5"), 2);
        EWDXStrip strip(c, receiver(true), StripSize::normal);
        QCOMPARE(strip.title(), QStringLiteral("CH 3"));
        QCOMPARE(strip.frequencyLabel()->text(), QStringLiteral("– MHz"));
        QVERIFY(!strip.stripAlert());
        QVERIFY(!strip.isDimmed());
        // Without a transmitter: the note, no battery, no mark; MUTE still shows.
        QVERIFY(!strip.noTransmitterLabel()->isHidden());
        QCOMPARE(strip.noTransmitterLabel()->fullText(), QStringLiteral("No transmitter"));
        QVERIFY(strip.battery()->isHidden());
        QVERIFY(!strip.txMark());
        QVERIFY(strip.syncBadge()->isHidden());
        QVERIFY(strip.muteBadge()->isHidden());
        QVERIFY(strip.headerTip().contains(QStringLiteral("10.0.0.5 · CH 3 – online")));

        // One warning, AfPeak, gives an alert of level 1. When NoLink joins it further down, the
        // level is 2 and the text lists both in the order of the list.
        c.warnings = {QStringLiteral("AfPeak")};
        c.mute = true;
        // Held in kHz and shown in MHz with three decimals: 548325 becomes "548.325 MHz".
        c.frequencyKHz = 548325;
        c.tx =
            JSONObject{{QStringLiteral("type"), JSONValue("SKM_DX")}, {QStringLiteral("trim"), JSONValue(3)}};
        // The transmitter reports trim 3 and the receiver's sync values say 0. This difference
        // brings up the SYNC badge.
        c.sync = JSONObject{{QStringLiteral("trim"), JSONValue(0)}};
        c.batteryGauge = 70;
        c.batteryMinutes = 125;
        strip.setChannel(c, receiver(true));
        // The parentheses around StripAlert{...} are needed: the macro would otherwise split its
        // arguments at the comma inside the braces.
        QCOMPARE(*strip.stripAlert(), (StripAlert{1, QStringLiteral("AfPeak")}));
        QCOMPARE(strip.frequencyLabel()->text(), QStringLiteral("548.325 MHz"));
        QVERIFY(!strip.muteBadge()->isHidden());
        QVERIFY(!strip.syncBadge()->isHidden());
        QVERIFY(strip.noTransmitterLabel()->isHidden());
        QVERIFY(!strip.battery()->isHidden());
        QCOMPARE(strip.battery()->percent(), 70);
        QVERIFY(qobject_cast<DeviceKindGlyph*>(strip.txMark()));

        c.warnings = {QStringLiteral("NoLink"), QStringLiteral("AfPeak")};
        // The channel still holds all its values; just the receiver is gone now.
        strip.setChannel(c, std::nullopt);
        QCOMPARE(*strip.stripAlert(), (StripAlert{2, QStringLiteral("NoLink, AfPeak")}));
        // The receiver left the list: grey, dimmed, named by the channel's receiver id.
        QVERIFY(strip.isDimmed());
        QVERIFY(strip.headerTip().contains(QStringLiteral("10.0.0.5 · CH 3")));
        QVERIFY(!strip.headerTip().contains(QLatin1String("online")));
    }

    void metersFollowTheValues()
    {
        EWDXChannel c = EWDXChannel::fresh(QStringLiteral("10.0.0.5"), 0);
        EWDXStrip strip(c, receiver(true), StripSize::compact);
        QWidget* mark = strip.txMark();
        c.rssi = -70;
        c.lqi = 80;
        c.level = -12;
        c.diversity = 2;
        c.warnings = {QStringLiteral("AfPeak")};
        // All the meter values arrive in one call and must come out unscaled, for example an rssi
        // of -70 as -70.0 on the RF meter.
        strip.setChannel(c, receiver(true));
        QCOMPARE(strip.rfMeter()->value(), -70.0);
        QCOMPARE(strip.lqiMeter()->value(), 80.0);
        QCOMPARE(strip.afMeter()->value(), -12.0);
        QCOMPARE(strip.lamps()->active(), 2);
        QCOMPARE(strip.txMark(), mark); // a meter update leaves the header's mark alone
    }

    void noTransmitterBesideMute_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QString>("language");
        // Every size is combined with both scales and both languages: 3 × 2 × 2 gives 12 rows,
        // with names such as "compact 150 % et". The size travels as an int and is cast back in
        // the test.
        for (const auto& [name, size] :
             {std::pair{"compact", StripSize::compact}, std::pair{"normal", StripSize::normal},
              std::pair{"large", StripSize::large}})
            for (const double factor : {1.0, 1.5})
                for (const char* language : {"en", "et"})
                    QTest::addRow("%s %d %% %s", name, int(factor * 100), language)
                        << int(size) << factor << QString::fromLatin1(language);
    }
    /// A muted channel without transmitter: the note keeps the room its text
    /// needs (on more lines when narrow) and the badge stands beside it, whole.
    void noTransmitterBesideMute()
    {
        QFETCH(int, size);
        QFETCH(double, factor);
        QFETCH(QString, language);
        // Language and scale are set before the strip exists, so it is built with them.
        UserDefaults::standard().set("language", language);
        UIScaleController::shared().setFactor(factor);
        EWDXChannel c = EWDXChannel::fresh(QStringLiteral("10.0.0.5"), 1);
        c.mute = true;
        QWidget window;
        // Makes the window a root of the scale controller before the strip is put in it.
        UIScaleController::shared().addRoot(&window);
        auto* column = new QVBoxLayout(&window);
        auto* strip = new EWDXStrip(c, receiver(true), StripSize::Value(size));
        column->addWidget(strip);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const ElidedLabel* note = strip->noTransmitterLabel();
        const QLabel* mute = strip->muteBadge();
        QVERIFY(note->isVisible() && mute->isVisible());
        QCOMPARE(note->fullText(),
                 language == u"et" ? QStringLiteral("Saatjat pole") : QStringLiteral("No transmitter"));
        // text() is what the label displays now, which may differ from fullText(). That displayed
        // text must not be wider than the label.
        QVERIFY(note->fontMetrics().horizontalAdvance(note->text()) <= note->width());
        QVERIFY(!note->geometry().intersects(mute->geometry()));
        // Equal to the size hint means neither squeezed nor stretched by the row.
        QCOMPARE(mute->size(), mute->sizeHint());
        // QRect::right() is the last column inside: a badge at 60 and 40 wide ends at 99, which
        // still fits a parent of 100.
        QVERIFY(mute->geometry().right() < mute->parentWidget()->width());
        // Unmuted, the note has the row to itself and shows whole.
        c.mute = false;
        strip->setChannel(c, receiver(true));
        // The freed room reaches the note with a later layout pass, so this waits for it.
        QTRY_COMPARE(note->text(), note->fullText());
        UIScaleController::shared().setFactor(1.0);
        UserDefaults::standard().set("language", "en");
    }

    void sizes_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("scale");
        QTest::addColumn<QString>("key");
        // The last column is the key the strip's height is remembered under, one for each size.
        QTest::newRow("compact") << int(StripSize::compact) << false << "ewdx.compact";
        QTest::newRow("normal") << int(StripSize::normal) << false << "ewdx.normal";
        QTest::newRow("large") << int(StripSize::large) << true << "ewdx.large";
    }
    void sizes()
    {
        QFETCH(int, size);
        QFETCH(bool, scale);
        QFETCH(QString, key);
        // Neither a known receiver nor a real host is needed here: the test is about the size
        // alone.
        EWDXStrip strip(EWDXChannel::fresh(QStringLiteral("h"), 0), std::nullopt, StripSize::Value(size));
        strip.show();
        // The large strip alone has a scale beside its RF meter.
        QCOMPARE(strip.rfScale() != nullptr, scale);
        // The height is stored some time after show(), so the check repeats until the memory has a
        // value for this key.
        QTRY_VERIFY(StripHeightMemory::shared().height(key).has_value());
    }
};

QTEST_MAIN(TestEWDXStrip)
#include "tst_ewdxstrip.moc"
