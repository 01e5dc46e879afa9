// The battery icon's tip: its own follows the charge and the language, and
// one its owner set stays through everything that made the icon word its
// own again (a new charge or runtime, a font, a language or a scale change).
// Its size hint, kept between changes, is after every change that of an
// icon made in the new state.

#include "foundation/settings/AppLanguage.h"
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"
#include "ui/kit/glyphs/BatteryIcon.h"
#include "ui/kit/scale/UIScale.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

// The language and the scale factor are shared by the whole process, so cleanup() puts both back
// after each test, a failed one included. The profile is a member and lasts for the whole run.
class TestBatteryIcon : public QObject
{
    Q_OBJECT
    TestProfile m_profile;

    // Writes the stored setting only; the tests then send the icon a LanguageChange event
    // themselves to have it word its tip again.
    static void setLanguage(const char* code)
    {
        UserDefaults::standard().set(QStringLiteral("language"), QString::fromLatin1(code));
    }

private Q_SLOTS:
    void initTestCase() { UIScaleController::shared().install(); }
    void cleanup()
    {
        UIScaleController::shared().setFactor(1.0);
        setLanguage("en");
    }

    void ownTipFollowsTheChargeAndTheLanguage()
    {
        setLanguage("en");
        BatteryIcon icon(70, QStringLiteral("4:05"));
        QCOMPARE(icon.toolTip(), QStringLiteral("Battery 70 % · 4:05"));
        // Without a charge the tip leaves out the runtime too, although "4:05" is still set.
        icon.setPercent(std::nullopt);
        QCOMPARE(icon.toolTip(), QStringLiteral("Battery state unknown"));
        setLanguage("et");
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&icon, &change);
        QCOMPARE(icon.toolTip(), QStringLiteral("Aku olek pole teada"));
    }

    void ownersTipWins_data()
    {
        QTest::addColumn<QString>("change");
        // These names select the branch in ownersTipWins(). "scale" has none of its own and falls
        // to the last else, so a new name needs a branch there or it would run as a scale change.
        for (const char* change : {"new charge", "new runtime", "text hidden", "font", "language", "scale"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }
    void ownersTipWins()
    {
        QFETCH(QString, change);
        QWidget root;
        UIScaleController::shared().addRoot(&root);
        auto* icon = new BatteryIcon(70, QStringLiteral("4:05"), true, 10, &root);
        const QString tip = QStringLiteral("Transmitter battery: percent and time left (BA 70)");
        icon->setToolTip(tip);
        if (change == u"new charge") {
            icon->setPercent(20);
        } else if (change == u"new runtime") {
            icon->setRuntime(QStringLiteral("1:10"));
        } else if (change == u"text hidden") {
            icon->setShowText(false);
        } else if (change == u"font") {
            QFont f = icon->font();
            f.setPointSizeF(f.pointSizeF() * 1.5);
            icon->setFont(f);
        } else if (change == u"language") {
            setLanguage("et");
            QEvent event(QEvent::LanguageChange);
            QCoreApplication::sendEvent(icon, &event);
        } else {
            UIScaleController::shared().setFactor(1.5);
            // Confirms that the new factor reached the icon through its registered root. Otherwise
            // the row could pass without any change having taken place.
            QCOMPARE(UIScale::factorFor(icon), 1.5);
        }
        QCOMPARE(icon->toolTip(), tip);
        // A later tip of the owner's replaces the earlier.
        icon->setToolTip(QStringLiteral("Transmitter battery (BA 20)"));
        // A further change of charge makes the icon word its tip again, this time against the
        // replaced owner's tip.
        icon->setPercent(30);
        QCOMPARE(icon->toolTip(), QStringLiteral("Transmitter battery (BA 20)"));
    }

    void sizeHintFollowsEveryChange_data()
    {
        QTest::addColumn<QString>("change");
        for (const char* change :
             {"new charge", "new runtime", "text hidden", "symbol height", "text size", "scale"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }
    void sizeHintFollowsEveryChange()
    {
        QFETCH(QString, change);
        QWidget root;
        UIScaleController::shared().addRoot(&root);
        // The starting values are short so that the changes show in the size: the charge goes from
        // "5" to "100" and the runtime from "4:05" to "12 h 40 min".
        const auto make = [&root] { return new BatteryIcon(5, QStringLiteral("4:05"), true, 10, &root); };
        // "scale" has no branch here because the factor belongs to the controller and not to one
        // icon; for that row this does nothing.
        const auto apply = [&change](BatteryIcon* icon) {
            if (change == u"new charge")
                icon->setPercent(100);
            else if (change == u"new runtime")
                icon->setRuntime(QStringLiteral("12 h 40 min"));
            else if (change == u"text hidden")
                icon->setShowText(false);
            else if (change == u"symbol height")
                icon->setSymbolHeight(16);
            else if (change == u"text size")
                icon->setTextFont(15, QFont::Bold);
        };
        BatteryIcon* kept = make();
        // Asking before the change matters: it gives the icon a hint to keep, which the change
        // must then discard.
        const QSize before = kept->sizeHint();
        apply(kept);
        if (change == u"scale")
            UIScaleController::shared().setFactor(1.5);
        // Made only after the factor is set and not asked for a hint until the comparison, so it
        // has no earlier hint to fall back on.
        BatteryIcon* fresh = make();
        apply(fresh);
        // Guards the comparison below: if a change left the size as it was, an outdated hint would
        // match as well.
        QVERIFY(kept->sizeHint() != before);
        QCOMPARE(kept->sizeHint(), fresh->sizeHint());
    }

    // Short of room, the figures shrink down to the least size they may take
    // before the runtime gives way; with no shrinking it gives way at once.
    void theTextShrinksBeforeTheRuntimeGivesWay_data()
    {
        QTest::addColumn<double>("least");
        // The share of the hinted width the icon is given. The first two rows both get 0.85 and
        // differ only in the least scale, so shrinking alone decides whether the runtime stays
        // whole.
        QTest::addColumn<double>("room");
        QTest::addColumn<bool>("whole");
        QTest::newRow("shrinks, room enough at 0.7") << 0.7 << 0.85 << true;
        QTest::newRow("no shrinking") << 1.0 << 0.85 << false;
        QTest::newRow("less room than 0.7 gives") << 0.7 << 0.4 << false;
    }
    void theTextShrinksBeforeTheRuntimeGivesWay()
    {
        QFETCH(double, least);
        QFETCH(double, room);
        QFETCH(bool, whole);
        BatteryIcon icon(88, QStringLiteral("6:50"), true, 13);
        icon.setTextFont(13, QFont::Normal);
        icon.setLeastTextScale(least);
        // Lifts any minimum width set on the widget, which would otherwise stop resize() from
        // going below it.
        icon.setMinimumWidth(0);
        icon.resize(int(icon.sizeHint().width() * room), icon.sizeHint().height());
        const std::optional<QString> shown = icon.shownRuntime();
        // A runtime text is expected in all three rows, also where it gives way; there it only has
        // to differ from "6:50". The check also protects the dereference below.
        QVERIFY(shown);
        QCOMPARE(*shown == QStringLiteral("6:50"), whole);
    }
};

QTEST_MAIN(TestBatteryIcon)
#include "tst_batteryicon.moc"
