/*
 * Checks the square that stands for one charging bay and the details popover it opens, from
 * hand-built slot records through to the tip, fill, text and geometry that come out. Most tests
 * are table-driven: a data function lists records with the expected result, and its partner builds
 * a widget from each record and compares. Set-up gives each row a new profile, English and a
 * manual clock, and clean-up takes them down in reverse. The pulse counters are static and shared
 * by every square in the process, so squares must not outlive the test that made them.
 */
#include "foundation/kit/BatteryLevel.h"
#include "foundation/settings/AppAppearance.h"
#include "support/ManualClock.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "ui/families/l6000/SlotSquare.h"
#include "ui/kit/glyphs/BatteryIcon.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

namespace {

// The id, module and subslot are fixed and agree with each other, since the tips print "2-1". An
// absent percentage or time means unknown and is a different case from 0. The helper does not
// check its arguments against one another, which lets a row describe an empty bay that still holds
// a charge.
ChargerSlot squareSlot(bool present, std::optional<qint64> percent, bool charging = false,
                       std::optional<qint64> toFull = std::nullopt)
{
    ChargerSlot slot;
    slot.id = QStringLiteral("2-1");
    slot.module = 2;
    slot.subslot = 1;
    slot.present = present;
    slot.charging = charging;
    slot.percent = percent;
    slot.timeToFullMin = toFull;
    return slot;
}

} // namespace

class TestSlotSquare : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<ScopedManualClock> m_clock;

private Q_SLOTS:
    // QTest runs this before every data row, not once per function. The language has to be set
    // here each time because the tip rows switch to Estonian and do not switch back.
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
        m_clock = std::make_unique<ScopedManualClock>();
    }
    void cleanup()
    {
        // The factor lives in a shared controller and the fitting rows leave it at 1.5. Restoring
        // it here rather than in the test also covers a failed check, which returns from the test
        // function early.
        UIScaleController::shared().setFactor(1);
        m_clock.reset();
        m_profile.reset();
    }

    void tips_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<ChargerSlot>("slot");
        QTest::addColumn<QString>("tip");
        QTest::newRow("charging with time to full")
            << "en" << squareSlot(true, 85, true, 40)
            << "Slot 2-1: 85 % · charging · full in 40 min — click for all details";
        QTest::newRow("in Estonian")
            << "et" << squareSlot(true, 85, true, 40)
            << "Pesa 2-1: 85 % · laeb · täis 40 min pärast — klõps näitab kogu infot";
        // A time of 0 drops the "full in" part instead of printing "full in 0 min". The next row
        // shows that this part depends on the time alone: with 12 minutes it appears even when the
        // bay is not charging.
        QTest::newRow("charging, 0 min to full")
            << "en" << squareSlot(true, 85, true, 0) << "Slot 2-1: 85 % · charging — click for all details";
        QTest::newRow("full in without charging")
            << "en" << squareSlot(true, 60, false, 12)
            << "Slot 2-1: 60 % · full in 12 min — click for all details";
        // The first dash is the unknown charge and the longer one separates the hint about
        // clicking, so both have to appear.
        QTest::newRow("charge unknown")
            << "en" << squareSlot(true, std::nullopt) << "Slot 2-1: – — click for all details";
        QTest::newRow("empty") << "en" << squareSlot(false, std::nullopt)
                               << "Slot 2-1: empty – no battery inserted";
        QTest::newRow("empty in Estonian")
            << "et" << squareSlot(false, std::nullopt) << "Pesa 2-1: tühi – akut pole sees";
    }
    void tips()
    {
        QFETCH(QString, language);
        QFETCH(ChargerSlot, slot);
        // The language must be in force before the text is built. The temporary byte array lives
        // until the end of this statement, so the pointer is good for the length of the call.
        setTestLanguage(language.toLatin1().constData());
        QTEST(SlotSquare::tipText(slot), "tip");
        // The tooltip shows it while tips are on.
        SlotSquare square(slot, 38);
        QTEST(square.toolTip(), "tip");
    }

    // The fill follows the charge class unless the battery charges; the
    // text is the charge, "–" when unknown, nothing while empty.
    void look_data()
    {
        QTest::addColumn<ChargerSlot>("slot");
        QTest::addColumn<QString>("colour"); // "none", "secondary" or a name
        QTest::addColumn<QString>("text");
        // Charging overrides the class colour: 85 is blue here, while 80 without charging is
        // green.
        QTest::newRow("charging") << squareSlot(true, 85, true) << KitColors::blue().name() << "85%";
        QTest::newRow("good") << squareSlot(true, 80) << KitColors::green().name() << "80%";
        QTest::newRow("mid") << squareSlot(true, 30) << KitColors::yellow().name() << "30%";
        QTest::newRow("low") << squareSlot(true, 8) << KitColors::red().name() << "8%";
        QTest::newRow("unknown") << squareSlot(true, std::nullopt) << "secondary"
                                 << "–";
        // A charge over 100 belongs to no class, so it gets the neutral colour, but the number is
        // printed as it came and not cut to 100.
        QTest::newRow("above 100") << squareSlot(true, 150) << "secondary"
                                   << "150%";
        QTest::newRow("empty, a charge left in the record") << squareSlot(false, 50) << "none"
                                                            << "";
    }
    void look()
    {
        QFETCH(ChargerSlot, slot);
        QFETCH(QString, colour);
        SlotSquare square(slot, 30);
        // An absent colour means that nothing is filled, which differs from being filled with the
        // neutral colour. The neutral colour is looked up from the square itself, so the rows can
        // only name it by a keyword.
        const std::optional<QColor> fill = square.fillColor();
        if (colour == u"none")
            QVERIFY(!fill);
        else
            QCOMPARE(fill->name(), colour == u"secondary" ? KitLook::secondary(&square).name() : colour);
        QTEST(square.chargeText(), "text");
    }

    void chargeTextSize_data()
    {
        QTest::addColumn<double>("side");
        QTest::addColumn<double>("points");
        // The text grows from 9 to 12 points between sides 30 and 38 and then stops: a side of 48
        // still gets 12.
        QTest::newRow("30") << 30.0 << 9.0;
        QTest::newRow("38") << 38.0 << 12.0;
        QTest::newRow("48") << 48.0 << 12.0;
    }
    void chargeTextSize()
    {
        QFETCH(double, side);
        QTEST(SlotSquare(squareSlot(true, 50), side).chargePoints(), "points");
    }

    // What is written on a bay stays inside its padding at every size and
    // scale, in one text size for every charge of a bay size and steady
    // digits, and reads on the fill in both looks.
    void faceFitsAndReads_data()
    {
        QTest::addColumn<double>("side");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<ChargerSlot>("slot");
        // Six records, three sides, two scales and two looks make 72 rows. An empty bay is left
        // out because it has neither text nor fill to measure.
        const QList<std::pair<const char*, ChargerSlot>> slots{{"charging", squareSlot(true, 85, true)},
                                                               {"full", squareSlot(true, 100)},
                                                               {"mid", squareSlot(true, 30)},
                                                               {"low", squareSlot(true, 8)},
                                                               {"unknown", squareSlot(true, std::nullopt)},
                                                               {"above 100", squareSlot(true, 150)}};
        for (const double side : {30.0, 38.0, 48.0})
            for (const double scale : {1.0, 1.5})
                for (const bool dark : {false, true})
                    for (const auto& [name, slot] : slots)
                        QTest::addRow("%s, %g, %g %%, %s", name, side, scale * 100, dark ? "dark" : "light")
                            << side << scale << dark << slot;
    }
    void faceFitsAndReads()
    {
        QFETCH(double, side);
        QFETCH(double, scale);
        QFETCH(bool, dark);
        QFETCH(ChargerSlot, slot);
        QWidget root;
        // The root is registered and the factor set before the square is made, so the square is
        // built at its final scale. Setting the palette by hand then makes the look independent of
        // the desktop's own.
        UIScaleController::shared().addRoot(&root);
        UIScaleController::shared().setFactor(scale);
        auto* square = new SlotSquare(slot, side, &root);
        square->setPalette(dark ? AppAppearance::darkPalette() : AppAppearance::lightPalette());
        square->resize(square->sizeHint());
        // The side is given unscaled: 38 at 150 % must come out 57 pixels wide.
        QCOMPARE(square->width(), int(std::lround(side * scale)));
        const SlotSquare::Face face = square->face();
        // The padding scales with the square. At 150 % it takes 3 from every edge of the box, so
        // the inside is 6 narrower and 6 lower.
        QCOMPARE(face.inside, face.box.adjusted(2 * scale, 2 * scale, -2 * scale, -2 * scale));
        QVERIFY2(face.inside.contains(face.charge), qPrintable(QStringLiteral("charge %1 x %2 in %3 x %4")
                                                                   .arg(face.charge.width())
                                                                   .arg(face.charge.height())
                                                                   .arg(face.inside.width())
                                                                   .arg(face.inside.height())));
        // A null rectangle is never contained in another, so a bay that is not charging needs its
        // own way to pass. A charging one must have its bolt inside the padding.
        QVERIFY(face.inside.contains(face.bolt) || (!slot.charging && face.bolt.isEmpty()));
        // "100%" is the longest text a regular charge gives. Comparing fonts with it, under the
        // same charging state, shows that the size is chosen per bay size and not fitted to each
        // number, so the text does not jump as the charge climbs.
        SlotSquare full(squareSlot(true, 100, slot.charging), side, &root);
        full.resize(full.sizeHint());
        QCOMPARE(face.font, full.face().font);
        // A charge that counts up keeps its digits in place.
        const QFontMetricsF digits(face.font);
        // In a font with proportional figures "1" is narrower than "8", and the text would shift
        // while counting. Equal widths show that the figures share one advance.
        QCOMPARE(digits.horizontalAdvance(QStringLiteral("11%")),
                 digits.horizontalAdvance(QStringLiteral("88%")));
        // Reading the fill without a check relies on every row holding a present battery, as an
        // empty bay returns no colour.
        const double ratio = KitColors::contrast(face.ink, *square->fillColor());
        QVERIFY2(ratio >= KitColors::kTextContrast, qPrintable(QString::number(ratio)));
    }

    // A click on a bay with a battery opens its details once; on an empty bay nothing.
    void clicks()
    {
        SlotSquare empty(squareSlot(false, std::nullopt), 38);
        empty.show();
        QTest::mouseClick(&empty, Qt::LeftButton);
        QVERIFY(!empty.details());

        SlotSquare full(squareSlot(true, 85, true, 40), 38);
        full.show();
        QTest::mouseClick(&full, Qt::LeftButton);
        // The popover may be deleted once it closes, and a guarded pointer turns null then instead
        // of dangling.
        QPointer<QFrame> details = full.details();
        QVERIFY(details);
        QVERIFY(details->isVisible());
        QCOMPARE(details->windowFlags() & Qt::Popup, Qt::Popup);
        QCOMPARE(details->findChild<QLabel*>(QStringLiteral("title"))->text(),
                 QStringLiteral("Battery in slot 2-1"));
        // A second request while the popover is open must not stack another one. The search by
        // object name counts those below the square, so a duplicate would give 2.
        full.openDetails();
        QCOMPARE(full.findChildren<QFrame*>(QStringLiteral("slotDetailsPopover")).size(), 1);
        details->close();
        // Closing may take effect only after events have run, so the check is repeated until the
        // square has let go of its details.
        QTRY_VERIFY(!full.details());
    }

    // Every charging bay on screen shares one timer; it stops with the last one.
    void onePulse()
    {
        // The count is static, so a square left over from an earlier test would show up here and
        // spoil the numbers below.
        QCOMPARE(SlotSquare::pulsingCount(), 0);
        // This one is on the heap so that it can be destroyed halfway through, while it is still
        // shown and pulsing.
        auto first = std::make_unique<SlotSquare>(squareSlot(true, 40, true), 38);
        SlotSquare second(squareSlot(true, 60, true), 38);
        SlotSquare idle(squareSlot(true, 60), 38);
        QVERIFY(!SlotSquare::pulseRunning()); // none shown yet
        first->show();
        second.show();
        idle.show();
        QCOMPARE(SlotSquare::pulsingCount(), 2);
        QVERIFY(SlotSquare::pulseRunning());
        QCOMPARE(m_clock->clock.activeTimerCount(), 1);
        // A bay that stops charging leaves the count by its new record alone, without being
        // hidden. The count falls from 2 to 1, and hiding the first then takes away the last one.
        second.setSlot(squareSlot(true, 100));
        QCOMPARE(SlotSquare::pulsingCount(), 1);
        first->hide();
        QVERIFY(!SlotSquare::pulseRunning());
        first->show();
        QVERIFY(SlotSquare::pulseRunning());
        // Destruction has to give the count back as hiding does. Otherwise the shared timer would
        // go on running with no square to draw.
        first.reset();
        QCOMPARE(SlotSquare::pulsingCount(), 0);
        QVERIFY(!SlotSquare::pulseRunning());
        QCOMPARE(m_clock->clock.activeTimerCount(), 0);
    }

    void minutes_data()
    {
        QTest::addColumn<std::optional<qint64>>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("absent") << std::optional<qint64>() << "–";
        // A negative time is treated as unknown, while 0 is a real reading and prints as such.
        // From 60 on the hours split off and the minutes keep two digits: 125 is 2 × 60 + 5, hence
        // "2 h 05 min".
        QTest::newRow("negative") << std::optional<qint64>(-5) << "–";
        QTest::newRow("0") << std::optional<qint64>(0) << "0 min";
        QTest::newRow("59") << std::optional<qint64>(59) << "59 min";
        QTest::newRow("60") << std::optional<qint64>(60) << "1 h 00 min";
        QTest::newRow("125") << std::optional<qint64>(125) << "2 h 05 min";
    }
    void minutes()
    {
        QFETCH(std::optional<qint64>, minutes);
        QTEST(SlotDetails::minutes(minutes), "text");
    }

    // Every row stands whether known or not; reals print without a needless fraction.
    void detailRows_data()
    {
        QTest::addColumn<ChargerSlot>("slot");
        QTest::addColumn<QStringList>("values");
        const QString d = QStringLiteral("–");
        // The ten values have a fixed order: charging, time to full, operating time, health,
        // cycles, voltage, temperature, current, capacity and type. The percentage is not among
        // them and is checked on the battery icon instead.
        QTest::newRow("nothing read")
            << squareSlot(true, std::nullopt) << QStringList{"Not charging", d, d, d, d, d, d, d, d, d};
        ChargerSlot full = squareSlot(true, 85, true, 125);
        full.operatingTimeMin = 45;
        full.health = 97;
        full.cycles = 12;
        full.voltage = 12.0;
        full.temperature = 31.5;
        full.currentMA = 850;
        full.capacityMAh = 3400;
        full.type = QStringLiteral("BA 70");
        QTest::newRow("every reading")
            << full << QStringList{"Charging", "2 h 05 min", "45 min", "97 %",     "12",
                                   "12 V",     "31.5 °C",    "850 mA", "3400 mAh", "BA 70"};
        ChargerSlot half = squareSlot(true, 20);
        half.voltage = 12.5;
        QTest::newRow("a fractional voltage")
            << half << QStringList{"Not charging", d, d, d, d, "12.5 V", d, d, d, d};
    }
    void detailRows()
    {
        QFETCH(ChargerSlot, slot);
        SlotDetails details(slot);
        QTEST(details.values(), "values");
        QCOMPARE(details.findChild<BatteryIcon*>(QStringLiteral("charge"))->percent(), slot.percent);
    }

    // The raw data opens folded away, read-only and as plain text, markup and all.
    void rawData()
    {
        ChargerSlot slot = squareSlot(true, 50);
        slot.raw = JSONValue::object({{QStringLiteral("led"), QStringLiteral("<b>GREEN</b>")}});
        SlotDetails details(slot);
        // A child counts as visible only when its window is shown. Without this the check that the
        // text is folded away would pass for the wrong reason.
        details.show();
        QVERIFY(!details.rawText()->isVisible());
        details.rawToggle()->click();
        QVERIFY(details.rawText()->isVisible());
        QVERIFY(details.rawText()->isReadOnly());
        // If the text were taken as rich text, the tags would vanish from the plain text and both
        // this comparison and the next would fail.
        QCOMPARE(details.rawText()->toPlainText(), slot.raw.encoded(true));
        QVERIFY(details.rawText()->toPlainText().contains(QStringLiteral("<b>GREEN</b>")));
    }
};

// The Q_OBJECT class is defined in this source file, so its moc output has to be included here,
// after the class.
QTEST_MAIN(TestSlotSquare)
#include "tst_slotsquare.moc"
