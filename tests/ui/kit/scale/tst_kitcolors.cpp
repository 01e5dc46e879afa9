/*
 * Measures contrast between text and background and holds the kit's colours to it. The contrast
 * function is checked against known ratios first, since the later tests use it as their yardstick:
 * for single corrected inks, for the pairs listed from each palette, and for a live label or
 * button whose surroundings turn from light to dark. No state passes from one test to another.
 */
#include "foundation/settings/AppAppearance.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"

#include <QLabel>
#include <QPushButton>

#include <QTest>

/// Every text colour of the kit stands out from its background in both appearances.
class TestKitColors : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void contrastFormula()
    {
        // The two ends of the scale: with 0.05 added to each luminance, white on black gives 1.05
        // / 0.05 = 21, and a colour on itself gives 1.
        QCOMPARE(KitColors::contrast(Qt::white, Qt::black), 21.0);
        QCOMPARE(KitColors::contrast(Qt::black, Qt::black), 1.0);
        // The published ratio of #767676 on white is 4.54.
        QVERIFY(std::abs(KitColors::contrast(QColor(0x76, 0x76, 0x76), Qt::white) - 4.54) < 0.01);
    }

    void readableKeepsTheHue_data()
    {
        QTest::addColumn<QColor>("ink");
        QTest::addColumn<QColor>("background");
        QTest::newRow("orange on white") << KitColors::orange() << QColor(Qt::white);
        QTest::newRow("yellow on white") << KitColors::yellow() << QColor(Qt::white);
        QTest::newRow("indigo on dark grey") << QColor(94, 92, 230) << QColor(50, 50, 52);
        QTest::newRow("grey on dark grey") << KitColors::grey() << QColor(72, 72, 74);
        // White on teal measures about 2.6, and white cannot get lighter, so a higher ratio can
        // only come from a darker ink.
        QTest::newRow("white on teal") << QColor(Qt::white) << QColor(48, 176, 199);
    }
    void readableKeepsTheHue()
    {
        QFETCH(QColor, ink);
        QFETCH(QColor, background);
        const QColor shown = KitColors::readable(ink, background);
        QVERIFY(KitColors::contrast(shown, background) >= KitColors::kTextContrast);
        // An ink without saturation has no hue, and Qt reports -1 for it, so white skips this
        // check. The tolerance of 0.02 is a share of the colour circle, about 7 degrees.
        if (ink.hslSaturationF() > 0.2f)
            QVERIFY(std::abs(shown.hslHueF() - ink.hslHueF()) < 0.02f);
        // A colour that already stands out stays as it is.
        QCOMPARE(KitColors::readable(shown, background), shown);
    }

    void everyPairMeetsTheContrast_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light") << AppAppearance::lightPalette();
        QTest::newRow("dark") << AppAppearance::darkPalette();
    }
    void everyPairMeetsTheContrast()
    {
        QFETCH(QPalette, palette);
        const QList<KitColors::ColorPair> pairs = KitColors::pairs(palette);
        // With an empty list the loop below would find nothing low, and the test would pass
        // without checking a colour.
        QVERIFY(pairs.size() > 20);
        QStringList low;
        for (const KitColors::ColorPair& pair : pairs) {
            const double ratio = KitColors::contrast(pair.ink, pair.background);
            const double needed = pair.large ? KitColors::kLargeTextContrast : KitColors::kTextContrast;
            if (ratio < needed)
                low << QStringLiteral("%1 %2 on %3: %4")
                           .arg(QString::fromLatin1(pair.name), pair.ink.name(), pair.background.name())
                           .arg(ratio, 0, 'f', 2);
        }
        QVERIFY2(low.isEmpty(), qPrintable(low.join(QStringLiteral("; "))));
    }

    void signalTextStaysReadableThroughASwitch_data()
    {
        QTest::addColumn<QColor>("signal");
        QTest::addColumn<bool>("button");
        QTest::newRow("orange label") << KitColors::orange() << false;
        QTest::newRow("yellow label") << KitColors::yellow() << false;
        QTest::newRow("green label") << KitColors::green() << false;
        QTest::newRow("red button") << KitColors::red() << true;
    }
    void signalTextStaysReadableThroughASwitch()
    {
        QFETCH(QColor, signal);
        QFETCH(bool, button);
        QWidget around;
        around.setPalette(AppAppearance::lightPalette());
        QWidget* shown = button ? static_cast<QWidget*>(new QPushButton(QStringLiteral("Remove"), &around))
                                : new QLabel(QStringLiteral("Warning"), &around);
        // A button's text lies on Button, a label's on Window, so ink and background are picked as
        // a pair.
        const QPalette::ColorRole role = button ? QPalette::ButtonText : QPalette::WindowText;
        const QPalette::ColorRole on = button ? QPalette::Button : QPalette::Window;
        // Set once, before the loop: when the parent's palette changes, the ink has to be worked
        // out again by the time setPalette returns, as no event loop turns before it is read.
        KitLook::setSignalColor(shown, signal, role);
        for (const QPalette& look : {AppAppearance::lightPalette(), AppAppearance::darkPalette()}) {
            around.setPalette(look);
            const QColor ink = shown->palette().color(role);
            QVERIFY2(KitColors::contrast(ink, look.color(on)) >= KitColors::kTextContrast,
                     qPrintable(ink.name()));
            QVERIFY(std::abs(ink.hslHueF() - signal.hslHueF()) < 0.02f);
        }
        // None gives the palette's own text back.
        KitLook::setSignalColor(shown, std::nullopt, role);
        // The parent still has the dark palette from the last round of the loop.
        QCOMPARE(shown->palette().color(role), AppAppearance::darkPalette().color(role));
    }
};

QTEST_MAIN(TestKitColors)
#include "tst_kitcolors.moc"
