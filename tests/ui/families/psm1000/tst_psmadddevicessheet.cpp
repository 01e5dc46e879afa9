// The add-transmitters sheet: the search it keeps running while shown, its
// rows' states and the add buttons, and the typed address. Found entries
// come from SLP replies handed to the manager and a prober that answers at
// once; no test searches the network.

#include "fakes/FakeNetworkInterfaceSource.h"
#include "foundation/kit/ToastCenter.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "support/PSM1000TestKit.h"
#include "ui/families/psm1000/PSMAddDevicesSheet.h"

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

// Exercises PSMAddDevicesSheet with both ends of discovery replaced, so that found hosts are
// exactly the ones a test hands in. manager() has to run before the sheet is shown, because
// showing starts the search and the search uses the prober and SLP destination set there. A reply
// passes through the prober to a row in the sheet, and an add made in the sheet is then checked in
// the manager's host list. Both tests finish by hiding the sheet and waiting for discovery to
// stop.
class TestPSMAddDevicesSheet : public QObject
{
    Q_OBJECT

    std::unique_ptr<PSM1000TestKit> m_kit;
    // Declared after the kit and reset before it in cleanup(), so the fake interfaces go first on
    // either way out.
    std::unique_ptr<ScopedFakeInterfaces> m_interfaces;
    // Bound but not read, so the port stays taken and datagrams sent to it get no reply.
    QUdpSocket m_quiet;

    /// The manager with the given hosts, a prober that names every host at
    /// once and an SLP search aimed at a loopback port nothing answers on.
    PSM1000Manager& manager(const QStringList& hosts)
    {
        PSM1000Manager& psm = PSM1000TestKit::start(hosts, 1);
        psm.discovery().setProber(
            [](const QString& host, QObject*, std::function<void(std::optional<PSMFound>)> done) {
                done(PSMFound{host, QStringLiteral("Stage ") + host.section(u'.', 3), false, false,
                              PSMFoundCheck::ok});
            });
        // The socket outlives a single test, and a bound socket cannot be bound again, so it is
        // closed first. Port 0 lets the system pick a free port, which is why localPort() is read
        // after the bind.
        m_quiet.close();
        m_quiet.bind(QHostAddress::LocalHost, 0);
        psm.discovery().setSLPDestination(
            PSMSLPDestination{QStringLiteral("127.0.0.1"), m_quiet.localPort(), 0, false});
        return psm;
    }

    // Gives an empty string when the row has no trailing label, so a QTRY comparison can go on
    // polling. The row itself must exist.
    static QString trailingText(QWidget* row)
    {
        auto* label = row->findChild<QLabel*>(QStringLiteral("psmFoundTrailing"));
        return label ? label->text() : QString();
    }
    // A row without an opacity effect counts as fully opaque, the same as one whose effect is set
    // to 1.0.
    static double opacity(QWidget* row)
    {
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(row->graphicsEffect());
        return effect ? effect->opacity() : 1.0;
    }

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<PSM1000TestKit>();
        m_interfaces = std::make_unique<ScopedFakeInterfaces>();
    }
    void cleanup()
    {
        m_interfaces.reset();
        m_kit.reset();
    }

    void rowsAndAdding()
    {
        PSM1000Manager& psm = manager({QStringLiteral("10.0.0.1")});
        // Marked as removed before the sheet exists, so the later reply for this host produces a
        // row with the removed label.
        psm.removal().removeDevices({QStringLiteral("10.0.0.9")});
        auto sheet = std::make_unique<PSMAddDevicesSheet>();
        sheet->show();
        QTRY_VERIFY(psm.discovery().discovering());
        QCOMPARE(psm.discovery().foregroundUsers(), 1);
        QCOMPARE(sheet->status()->text(),
                 QStringLiteral("Searching (Shure SLP, UDP 8427 multicast 239.255.254.253)…"));
        // One host already added, two new ones and one removed: the starting states the rest of
        // the test works through.
        for (const char* host : {"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.9"})
            psm.discovery().slpReply(QString::fromLatin1(host), true);
        // Moves the kit's clock on by the flush interval by hand instead of waiting for it in real
        // time.
        m_kit->clock().advance(PSM1000Manager::kFlushMs);
        QTRY_VERIFY(sheet->row(QStringLiteral("10.0.0.9")));

        QWidget* before = sheet->row(QStringLiteral("10.0.0.1"));
        QCOMPARE(trailingText(before), QStringLiteral("✓ Already added"));
        // Dimming tells the two added states apart: a host known beforehand is at 0.55, one added
        // from this sheet stays at 1.0.
        QCOMPARE(opacity(before), 0.55);
        QVERIFY(!before->findChild<QCheckBox*>());
        QVERIFY(
            sheet->row(QStringLiteral("10.0.0.9"))->findChild<QLabel*>(QStringLiteral("psmFoundRemoved")));

        // One by its own button: "✓ Added" at full strength.
        sheet->row(QStringLiteral("10.0.0.2"))
            ->findChild<QPushButton*>(QStringLiteral("psmFoundAdd"))
            ->click();
        QVERIFY(psm.hosts().contains(QStringLiteral("10.0.0.2")));
        // The host list has changed by the time click() returns, but the row may follow later. The
        // macro looks the row up anew on every try, so a replaced row widget does no harm.
        QTRY_COMPARE(trailingText(sheet->row(QStringLiteral("10.0.0.2"))), QStringLiteral("✓ Added"));
        QCOMPARE(opacity(sheet->row(QStringLiteral("10.0.0.2"))), 1.0);

        // "Add all" skips the removed one; a single add gives no toast.
        sheet->addAllButton()->click();
        QCOMPARE(psm.hosts(), (QStringList{"10.0.0.1", "10.0.0.2", "10.0.0.3"}));
        QCOMPARE(ToastCenter::shared().message(), std::nullopt);
        // Only the removed host is left to add, and it does not count for this button.
        QVERIFY(!sheet->addAllButton()->isEnabled());

        // Ticked and "Add selected" takes the removed one back.
        QTRY_VERIFY(sheet->row(QStringLiteral("10.0.0.9"))->findChild<QCheckBox*>());
        // Ticking the box is what puts the count in the button's text, checked on the next line.
        sheet->row(QStringLiteral("10.0.0.9"))->findChild<QCheckBox*>()->setChecked(true);
        QTRY_COMPARE(sheet->addSelectedButton()->text(), QStringLiteral("Add selected (1)"));
        sheet->addSelectedButton()->click();
        QVERIFY(psm.hosts().contains(QStringLiteral("10.0.0.9")));
        // Adding a host by choice must also take it off the removed list, not just put it among
        // the hosts.
        QVERIFY(!psm.removedIds().contains(QStringLiteral("10.0.0.9")));

        sheet->hide();
        QTRY_VERIFY(!psm.discovery().discovering());
        QCOMPARE(psm.discovery().foregroundUsers(), 0);
    }

    void typedAddress()
    {
        PSM1000Manager& psm = manager({QStringLiteral("10.0.0.1")});
        auto sheet = std::make_unique<PSMAddDevicesSheet>();
        sheet->show();
        QSignalSpy beeps(sheet.get(), &PSMAddDevicesSheet::beeped);

        // Blanks trim to nothing, so there is no address to add.
        sheet->addressField()->setText(QStringLiteral("   "));
        QVERIFY(!sheet->addAddressButton()->isEnabled());

        // A space inside the text survives trimming, so the address is refused with a beep and
        // left in the field to be corrected.
        sheet->addressField()->setText(QStringLiteral("10.0.0.7 x"));
        QTest::keyClick(sheet->addressField(), Qt::Key_Return);
        QCOMPARE(beeps.size(), 1);
        QCOMPARE(sheet->addressField()->text(), QStringLiteral("10.0.0.7 x"));

        // Outer blanks are trimmed and the rest is accepted, which empties the field.
        sheet->addressField()->setText(QStringLiteral("  10.0.0.7 "));
        sheet->addAddressButton()->click();
        QVERIFY(psm.hosts().contains(QStringLiteral("10.0.0.7")));
        QVERIFY(sheet->addressField()->text().isEmpty());
        QTRY_COMPARE(trailingText(sheet->row(QStringLiteral("10.0.0.7"))), QStringLiteral("✓ Added"));

        // A duplicate is answered with a toast and an emptied field, not with a beep.
        sheet->addressField()->setText(QStringLiteral("10.0.0.1"));
        sheet->addAddressButton()->click();
        QCOMPARE(ToastCenter::shared().message(),
                 std::optional<QString>(QStringLiteral("10.0.0.1 is already added")));
        QVERIFY(sheet->addressField()->text().isEmpty());

        sheet->addressField()->setText(QStringLiteral("a/b"));
        sheet->addAddressButton()->click();
        // Two in all, one for each malformed address; the accepted and the duplicate address added
        // none.
        QCOMPARE(beeps.size(), 2);
        QCOMPARE(sheet->addressField()->text(), QStringLiteral("a/b"));
        sheet->hide();
        QTRY_VERIFY(!psm.discovery().discovering());
    }
};

QTEST_MAIN(TestPSMAddDevicesSheet)
#include "tst_psmadddevicessheet.moc"
