#include "foundation/kit/ToastCenter.h"
#include "platform/SharedInstance.h"
#include "support/ManualClock.h"
#include "support/PeerNameChecks.h"
#include "support/TestProfile.h"
#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/chrome/PeerName.h"
#include "ui/kit/chrome/ToastOverlay.h"
#include "ui/kit/chrome/WrappedLabel.h"

#include <QCheckBox>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

/// A peer's name on a button, a check box, a tool button and a menu entry
/// (alone or in a sentence around it), on one line as every name; and a message that
/// grows instead (a question's, a toast's), which holds any name whole.
class TestPeerName : public QObject
{
    Q_OBJECT
    TestProfile m_profile;

    static void addNames()
    {
        PeerNameChecks::addRows();
        QTest::newRow("an entity") << QStringLiteral("K43a &amp; entity")
                                   << QStringLiteral("K43a &amp; entity");
        QTest::newRow("an ampersand before a letter")
            << QStringLiteral("K44a & b < c") << QStringLiteral("K44a & b < c");
        QTest::newRow("two ampersands") << QStringLiteral("K45a&&b&") << QStringLiteral("K45a&&b&");
    }

private Q_SLOTS:
    void init() { SharedInstance<ToastCenter>::reset(); }

    // Every kind of control that reads "&" shows the name as sent, on one
    // line no wider than a name may be, cut with "…" past it.
    void onButtonsAndEntries_data() { addNames(); }
    void onButtonsAndEntries()
    {
        QFETCH(QString, kept);
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        auto* box = new QCheckBox(&page);
        PeerName::show(box, kept);
        auto* tool = new QToolButton(&page);
        tool->setToolButtonStyle(Qt::ToolButtonTextOnly);
        PeerName::show(tool, kept);
        auto* push = new QPushButton(&page);
        PeerName::show(push, kept);
        for (QWidget* w :
             {static_cast<QWidget*>(box), static_cast<QWidget*>(tool), static_cast<QWidget*>(push)}) {
            column->addWidget(w, 0, Qt::AlignLeft);
            page.setObjectName(QString::fromLatin1(w->metaObject()->className()));
            const QStringList faults = PeerNameChecks::faults(w, kept);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        }
        const QStringList faults = PeerNameChecks::shownFaults(page, kept, {1400, 400});
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

        QMenu menu;
        PeerName::addEntry(&menu, kept);
        QMenu* sub = menu.addMenu(QStringLiteral("Add to group…"));
        PeerName::addEntry(sub, kept,
                           [](const QString& name) -> QString { return name + QStringLiteral(" · 12.03."); });
        const QStringList entries = PeerNameChecks::menuFaults(&menu, kept);
        QVERIFY2(entries.isEmpty(), qPrintable(entries.join(u'\n')));
    }

    // The check judges each control on its own: a check box whose "&"
    // became a mnemonic is a fault beside a label that shows the name right.
    void eachControlIsJudgedOnItsOwn_data()
    {
        QTest::addColumn<QString>("kept");
        QTest::newRow("an ampersand") << QStringLiteral("A < B & C > D");
        QTest::newRow("an entity") << QStringLiteral("K43a &amp; entity");
        QTest::newRow("two ampersands") << QStringLiteral("K45a&&b&");
    }
    void eachControlIsJudgedOnItsOwn()
    {
        QFETCH(QString, kept);
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        column->addWidget(PeerName::make(kept, &page));
        auto* box = new QCheckBox(kept, &page);
        box->setObjectName(QStringLiteral("asSent"));
        column->addWidget(box);
        const QStringList faults = PeerNameChecks::shownFaults(page, kept, {800, 200});
        QCOMPARE(faults.size(), 1);
        QVERIFY2(
            faults.first().contains(QStringLiteral("asSent: an \"&\" of the name is read as a mnemonic")),
            qPrintable(faults.first()));
    }

    // A cut name's whole is the label's tip; a tip of its own stays while the
    // name is whole.
    void aCutNameIsTheTip()
    {
        QWidget page;
        auto* label = new QLabel(&page);
        label->setToolTip(QStringLiteral("Double-click to rename"));
        PeerName::show(label, QStringLiteral("Vox"));
        QCOMPARE(label->toolTip(), QStringLiteral("Double-click to rename"));
        const QString name = QStringLiteral("K46a") + QString(600, u'W');
        PeerName::show(label, name);
        QVERIFY(label->text().endsWith(u'…'));
        QVERIFY(label->toolTip().startsWith(QStringLiteral("K46aWWW")));
    }

    // A message that grows holds the whole text on lines inside its width,
    // breaking a word no line holds, and the window around it grows to hold
    // its lines.
    void wrappedMessage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("a sentence") << QStringLiteral("Audio of Vox 2 stops at once. Remove it?");
        QTest::newRow("a word of 10 000 letters") << QStringLiteral("Remove ") + QString(10000, u'W') + u'?';
        QTest::newRow("two lines of markup")
            << QStringLiteral("<b>K09a</b>\n<h1>") + QString(425, u'x') + QStringLiteral("</h1> stops");
    }
    void wrappedMessage()
    {
        QFETCH(QString, text);
        QFrame popover(nullptr, Qt::Popup);
        auto* column = new QVBoxLayout(&popover);
        auto* message = new WrappedLabel(text, &popover);
        message->setFixedWidth(260);
        column->addWidget(message);
        popover.adjustSize();
        const QStringList faults = PeerNameChecks::shownFaults(popover, PeerNameChecks::probeOf(text));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QCOMPARE(message->lines().join(QString()).remove(u' '), QString(text).remove(u' ').remove(u'\n'));
        QVERIFY(!message->text().contains(u'…'));
    }

    // A toast shows its text unchanged, the whole of it inside the window;
    // a short one keeps one line the width of its text.
    void toast_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << QStringLiteral("Removed duplicate tab: Vox");
        QTest::newRow("a name of 10 000 letters")
            << QStringLiteral("Removed duplicate tab: ") + QString(10000, u'W');
        QTest::newRow("lines and markup") << QStringLiteral("<b>K09a</b>\nK & ") + QString(425, u'x');
    }
    void toast()
    {
        QFETCH(QString, text);
        ScopedManualClock guard;
        QWidget window;
        window.resize(600, 800);
        auto* overlay = new ToastOverlay(&window, ToastCenter::shared());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ToastCenter::shared().show(text);
        const QStringList faults = PeerNameChecks::toastFaults(*overlay, text);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        const QStringList lines = overlay->linesFor(text);
        if (QTest::currentDataTag() == QByteArrayLiteral("short")) {
            QCOMPARE(lines, QStringList{text});
            QCOMPARE(overlay->capsuleRect().width(),
                     QFontMetrics(overlay->toastFont()).horizontalAdvance(text) + 28);
        }
    }
};

QTEST_MAIN(TestPeerName)
#include "tst_peername.moc"
