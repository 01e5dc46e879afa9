#include "foundation/kit/MarkedText.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTextDocument>

namespace {

QPalette withWindow(QPalette palette, const QColor& window)
{
    palette.setColor(QPalette::Window, window);
    return palette;
}

QColor inkOf(const QWidget& widget)
{
    return widget.palette().color(QPalette::WindowText);
}

} // namespace

/// A followed text colour is worked out from the palette around the widget,
/// never from the colour it set itself; hover help is cut to a few hundred
/// characters and shows its text as it is.
class TestKitLook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A widget still without a parent (a section built before it is placed)
    // reads the application's palette: reading its own would feed each
    // colour back into the next, one palette change after another.
    void aWidgetWithoutAParentSettlesOnItsInk()
    {
        QLabel label;
        KitLook::followInk(&label, KitColors::secondary);
        QCOMPARE(inkOf(label), KitColors::secondary(QApplication::palette(&label)));

        label.setPalette(withWindow(label.palette(), QColor(20, 20, 30)));
        QPalette expected = withWindow(QApplication::palette(&label), QColor(20, 20, 30));
        QCOMPARE(inkOf(label), KitColors::secondary(expected));
    }

    void aWidgetFollowsTheParentItIsPlacedIn()
    {
        QWidget parent;
        parent.setPalette(withWindow(parent.palette(), QColor(250, 240, 200)));
        auto* label = new QLabel;
        KitLook::followInk(label, KitColors::secondary);
        label->setParent(&parent);
        QCOMPARE(inkOf(*label), KitColors::secondary(parent.palette()));

        parent.setPalette(withWindow(parent.palette(), QColor(10, 10, 10)));
        QCOMPARE(inkOf(*label), KitColors::secondary(parent.palette()));
    }

    // Hover help shows at most kTipCharacters characters as a reader counts
    // them, the last of a longer text an ellipsis; a tip marked up so that a
    // device's text shows as it is gets cut before the markup.
    void longTipsAreCut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        const int n = KitLook::kTipCharacters;
        const QString accent = QStringLiteral("e\u0301");
        QTest::newRow("at the limit") << QString(n, u'W') << QString(n, u'W');
        QTest::newRow("one more") << QString(n + 1, u'W') << QString(n - 1, u'W') + u'…';
        QTest::newRow("letters with accents, at the limit") << accent.repeated(n) << accent.repeated(n);
        QTest::newRow("letters with accents, beyond")
            << accent.repeated(n + 7) << accent.repeated(n - 1) + u'…';
        QTest::newRow("pairs beyond") << QStringLiteral("\U0001F3A4").repeated(3 * n)
                                      << QStringLiteral("\U0001F3A4").repeated(n - 1) + u'…';
    }
    void longTipsAreCut()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(KitLook::tipText(text), shown);
        QLabel label;
        KitLook::setTip(&label, text);
        QCOMPARE(label.toolTip(), shown);
        QCOMPARE(KitLook::shownTip(text), shown);
    }

    // Every tip shows its text as it is, whatever it holds: Qt reads what
    // looks like markup as markup, so such a text is handed over escaped
    // (blanks and line breaks kept), and cut before it is escaped; a text
    // Qt shows plain is handed over as it is.
    void tipsShowTheirTextAsItIs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("escaped");
        const QString w(10000, u'W');
        QTest::newRow("plain") << QStringLiteral("Remove Vox 1") << false;
        QTest::newRow("an ampersand") << QStringLiteral("R&D 1") << false;
        QTest::newRow("brackets Qt takes for markup") << QStringLiteral("a < b & c > d") << true;
        QTest::newRow("bold") << QStringLiteral("<b>K09a</b>") + w << true;
        QTest::newRow("a heading") << QStringLiteral("<h1>K09a</h1>") << true;
        QTest::newRow("an image") << QStringLiteral("<img src=\"x\" width=\"3000\" height=\"2000\">") << true;
        QTest::newRow("an entity") << QStringLiteral("&lt;K09a&gt;") << true;
        QTest::newRow("lines and blanks") << QStringLiteral("<i>a</i>  b\n\nc") << true;
    }
    void tipsShowTheirTextAsItIs()
    {
        QFETCH(QString, text);
        QFETCH(bool, escaped);
        const QString tip = KitLook::plainTip(text);
        QCOMPARE(Qt::mightBeRichText(tip), escaped);
        QTextDocument shown;
        if (escaped)
            shown.setHtml(tip);
        else
            shown.setPlainText(tip);
        QCOMPARE(shown.toPlainText(), KitLook::tipText(text));
        QCOMPARE(shown.toPlainText().size() <= KitLook::kTipCharacters, true);
        QLabel label;
        KitLook::setTip(&label, text);
        QCOMPARE(label.toolTip(), tip);
    }

    // A tip with a bold run is built from its runs: each shows as it is.
    void markedTips()
    {
        QLabel label;
        KitLook::setTip(&label,
                        MarkedText().plain(QStringLiteral("Held by ")).bold(QStringLiteral("<i>Anna</i>")));
        QTextDocument shown;
        shown.setHtml(label.toolTip());
        QCOMPARE(shown.toPlainText(), QStringLiteral("Held by <i>Anna</i>"));
        QVERIFY(label.toolTip().contains(QStringLiteral("<b>&lt;i&gt;Anna&lt;/i&gt;</b>")));
        KitLook::setTip(&label, MarkedText());
        QCOMPARE(label.toolTip(), QString());
    }
};

QTEST_MAIN(TestKitLook)
#include "tst_kitlook.moc"
