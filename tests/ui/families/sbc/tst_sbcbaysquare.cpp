// The bay square as drawn and clicked: colours with the default battery
// thresholds of a fresh profile, its hover text as plain text, the details
// popover and the one pulse of every charging square.
#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/PeerNameChecks.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "ui/families/sbc/SBCBaySquare.h"
#include "ui/kit/scale/KitColors.h"

#include <QFrame>
#include <QTest>

// Builds single SBCBaySquare widgets from hand-made bay records and checks what they expose: fill,
// symbol, tooltip, popover and pulse count. A square gets its record in the constructor and later
// through setBay(), which has to carry the change to the tooltip, an open popover and the shared
// pulse. Profile, clock and language are set anew in init(), since colours, texts and timers
// depend on them. The metatype declaration lets SBCBay travel through the test data table, and it
// has to stand at global scope.
Q_DECLARE_METATYPE(SBCBay)

namespace {

// Marks the bay as detected, since a bare SBCBay(index) counts as empty. A missing charge or state
// stays nullopt, which differs from a charge of 0 or an empty word.
SBCBay squareBay(int index, std::optional<int> charge, std::optional<QString> state = std::nullopt)
{
    SBCBay bay(index);
    bay.detected = true;
    bay.charge = charge;
    bay.state = std::move(state);
    return bay;
}

} // namespace

class TestSBCBaySquare : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    // Declared after the profile and reset before it in cleanup(), so the clock goes first
    // whichever way the two are torn down.
    std::unique_ptr<ScopedManualClock> m_clock;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        m_clock = std::make_unique<ScopedManualClock>();
        setTestLanguage("en");
    }
    void cleanup()
    {
        m_clock.reset();
        m_profile.reset();
    }

    void colours_data()
    {
        QTest::addColumn<SBCBay>("bay");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<int>("symbol");
        // The symbol is carried as an int, which spares the enum a metatype of its own.
        const int none = int(SBCViewRules::BaySymbol::none);
        // The rows sit on both sides of each limit: 10 is still red and 11 yellow, 50 is still
        // yellow and 51 green.
        QTest::newRow("10 red") << squareBay(1, 10) << KitColors::red() << none;
        QTest::newRow("11 yellow") << squareBay(1, 11) << KitColors::yellow() << none;
        QTest::newRow("50 yellow") << squareBay(1, 50) << KitColors::yellow() << none;
        QTest::newRow("51 green") << squareBay(1, 51) << KitColors::green() << none;
        QTest::newRow("100 green") << squareBay(1, 100) << KitColors::green() << none;
        const QColor grey; // the secondary colour of the square's palette
        // A charge outside 0 to 100 is treated like an absent one instead of being clamped: 101
        // does not turn green, nor -1 red.
        QTest::newRow("101 grey") << squareBay(1, 101) << grey << none;
        QTest::newRow("-1 grey") << squareBay(1, -1) << grey << none;
        QTest::newRow("absent grey") << squareBay(1, std::nullopt) << grey << none;
        // The state word outranks the charge: 5 % alone would be red and 60 % alone green, but
        // NORMAL gives blue and HOT orange.
        QTest::newRow("NORMAL at 5 blue with a bolt")
            << squareBay(1, 5, "NORMAL") << KitColors::blue() << int(SBCViewRules::BaySymbol::bolt);
        QTest::newRow("HOT orange with a triangle")
            << squareBay(1, 60, "HOT") << KitColors::orange() << int(SBCViewRules::BaySymbol::warning);
    }
    void colours()
    {
        QFETCH(SBCBay, bay);
        QFETCH(QColor, fill);
        QFETCH(int, symbol);
        SBCBaySquare square(bay, 38);
        // The grey rows hold an invalid QColor because their colour comes from the palette of a
        // square that does not exist until this point.
        QCOMPARE(square.fillColor(),
                 std::optional<QColor>(fill.isValid() ? fill : KitColors::secondary(square.palette())));
        QCOMPARE(int(square.symbol()), symbol);
    }

    void emptyBayIgnoresClicks()
    {
        SBCBaySquare square(SBCBay(4), 30);
        square.show();
        // An empty bay has no fill at all, unlike a detected bay with an unknown charge, which is
        // grey.
        QVERIFY(!square.fillColor());
        QCOMPARE(square.toolTip(), QStringLiteral("Bay 4: empty"));
        QTest::mouseClick(&square, Qt::LeftButton);
        QVERIFY(!square.popover());
        QVERIFY(!square.details());
    }

    // A state word the charger made up is shown as text, never as markup.
    void tipIsPlainAndFollowsTheSetting()
    {
        SBCBaySquare square(squareBay(2, 40, "<b>ODD</b>"), 38);
        QCOMPARE(PeerNameChecks::shown(square.toolTip()),
                 QStringLiteral("Bay 2: 40 % · <b>ODD</b> — click for all details"));
        UserDefaults::standard().set(QStringLiteral("set.tooltips"), false);
        // The charge moves from 40 to 41 along with the setting, so the square receives a record
        // that really differs.
        square.setBay(squareBay(2, 41));
        QCOMPARE(square.toolTip(), QString());
        // The popover still opens.
        square.show();
        QTest::mouseClick(&square, Qt::LeftButton);
        QVERIFY(square.details());
    }

    void detailsFollowTheNewerRecord()
    {
        SBCBay bay = squareBay(3, 64, "HOT");
        bay.capacityNow = 1500;
        SBCBaySquare square(bay, 46);
        square.show();
        QTest::mouseClick(&square, Qt::LeftButton);
        // This pointer is read again after setBay(), so the open popover has to refresh its rows
        // in place and not be rebuilt.
        SBCBayDetails* details = square.details();
        QVERIFY(details);
        QCOMPARE(details->title(), QStringLiteral("Bay 3"));
        const QStringList rows = details->rowTexts();
        // HOT adds the warning as a ninth row. The later FULL record drops it, which leaves eight.
        QCOMPARE(rows.size(), 9);
        QCOMPARE(rows.at(0), QStringLiteral("Charge | 64 %"));
        // No maximum was set in the record, so a dash stands in its place.
        QCOMPARE(rows.at(6), QStringLiteral("Capacity (now / max) | 1500 / – mAh"));
        QCOMPARE(rows.at(8), QStringLiteral("⚠ too hot"));
        bay.charge = 70;
        bay.state = QStringLiteral("FULL");
        square.setBay(bay);
        QCOMPARE(details->rowTexts().at(0), QStringLiteral("Charge | 70 %"));
        QCOMPARE(details->rowTexts().size(), 8);
        // The battery taken out: nothing left to show.
        square.setBay(SBCBay(3));
        // The popover may go away a little later, hence the polling; details must not be used from
        // here on.
        QTRY_VERIFY(!square.popover());
    }

    void chargingSquaresShareOnePulse()
    {
        QWidget box;
        auto* a = new SBCBaySquare(squareBay(1, 20, "NORMAL"), 30, &box);
        auto* b = new SBCBaySquare(squareBay(2, 20, "WARM"), 30, &box);
        auto* c = new SBCBaySquare(squareBay(3, 20, "FULL"), 30, &box);
        Q_UNUSED(c);
        QCOMPARE(SBCBaySquare::pulsingCount(), 0);
        box.show();
        // NORMAL and WARM count as charging and FULL does not, so two of the three squares pulse,
        // and they do so once shown.
        QCOMPARE(SBCBaySquare::pulsingCount(), 2);
        // Two pulsing squares still need a single timer, so the number of timers does not grow
        // with the number of squares.
        QCOMPARE(m_clock->clock.activeTimerCount(), 1);
        b->setBay(squareBay(2, 20, "FULL"));
        QCOMPARE(SBCBaySquare::pulsingCount(), 1);
        // Hiding the parent has to release the timer as well, not just stop the drawing.
        box.hide();
        QCOMPARE(SBCBaySquare::pulsingCount(), 0);
        QCOMPARE(m_clock->clock.activeTimerCount(), 0);
        box.show();
        // After the second show() square a is the one still pulsing, as b has become FULL.
        // Deleting it while visible must take it out of the count, which drops from 1 to 0.
        delete a;
        QCOMPARE(SBCBaySquare::pulsingCount(), 0);
    }
};

QTEST_MAIN(TestSBCBaySquare)
#include "tst_sbcbaysquare.moc"
