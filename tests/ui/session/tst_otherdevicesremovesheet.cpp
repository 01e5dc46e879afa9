// The removal sheet of the other families: a mixed PSM 1000 request
// removed (planned from the session, real through the manager, toast) and
// cancelled (nothing removed, no toast), each ending once.

#include "fakes/FakeFamilyManager.h"
#include "session/SessionManager.h"
#include "support/SessionTestKit.h"
#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/session/OtherDevicesRemoveSheet.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QWidget>

class TestOtherDevicesRemoveSheet : public QObject
{
    Q_OBJECT
    std::unique_ptr<SessionTestKit> m_kit;

    /// A planned transmitter and a real one, as a page would ask.
    OtherDeviceRemoval mixedRequest(FakeFamilyManager& manager, QString& offline)
    {
        offline = SessionManager::shared().addOfflineDevice(OtherSystemKind::psm1000, QStringLiteral("Wedge"),
                                                            QString(), 2);
        manager.listed.insert("10.0.0.3", {"10.0.0.3", "10.0.0.3", "Drums", "P10T", "", 2});
        return *OtherDeviceRemoval::build(OtherSystemKind::psm1000, {offline, QStringLiteral("10.0.0.3")});
    }

private Q_SLOTS:
    void init() { m_kit = std::make_unique<SessionTestKit>(); }
    void cleanup()
    {
        UIScaleController::shared().setFactor(1.0);
        QTest::qWait(1);
        m_kit.reset();
    }

    void removeTakesPlannedAndRealAndToasts()
    {
        ScopedFakeFamilyManagers fakes({OtherSystemKind::psm1000});
        QString offline;
        const OtherDeviceRemoval request = mixedRequest(fakes[OtherSystemKind::psm1000], offline);
        QWidget window;
        window.resize(800, 600);
        window.show();
        int done = 0;
        OtherDevicesRemoveSheet* sheet =
            OtherDevicesRemoveSheet::present(request, &window, [&done] { ++done; });
        QVERIFY(sheet);
        QCOMPARE(sheet->titleLabel()->text(), "Remove 2 devices?");
        QCOMPARE(sheet->list()->widget()->findChildren<QLabel*>().size(), 4);
        QVERIFY(sheet->explanationLabel()->text().startsWith("The transmitter is removed only"));
        QVERIFY(sheet->removeButton()->isDefault());
        // Red on the default button's face: its text must stand out from it.
        const QPalette face = sheet->removeButton()->palette();
        QCOMPARE(face.color(QPalette::Button), KitColors::red());
        QVERIFY(qAbs(face.color(QPalette::ButtonText).lightness() -
                     face.color(QPalette::Button).lightness()) > 60);

        sheet->removeButton()->click();
        QVERIFY(!SessionManager::shared().plannedDevice(OtherSystemKind::psm1000, offline));
        QCOMPARE(fakes[OtherSystemKind::psm1000].removed, QList<QStringList>{{"10.0.0.3"}});
        QCOMPARE(SessionTestKit::toast(), "Removed 2 devices");
        QCOMPARE(done, 1);
        QVERIFY(!sheet->isVisible());
    }

    /// A detail wider than the sheet stays on its line, shortened with an
    /// ellipsis inside the list, and keeps its whole text.
    void longDetailIsShortenedInsideTheSheet()
    {
        ScopedFakeFamilyManagers fakes({OtherSystemKind::psm1000});
        const QString host =
            QStringLiteral("in-ear-transmitter-stage-left.rack-two.festival-main-stage.invalid");
        fakes[OtherSystemKind::psm1000].listed.insert(host, {host, host, "Wedge", "P10T", "", 2});
        QWidget window;
        window.resize(1000, 700);
        window.show();
        OtherDevicesRemoveSheet* sheet = OtherDevicesRemoveSheet::present(
            *OtherDeviceRemoval::build(OtherSystemKind::psm1000, {host}), &window, [] {});
        QVERIFY(sheet);
        // The detail beside the device's name, which is cut the same way.
        ElidedLabel* detail = nullptr;
        for (ElidedLabel* line : sheet->list()->widget()->findChildren<ElidedLabel*>())
            if (line->fullText().contains(host))
                detail = line;
        QVERIFY(detail);
        QTRY_VERIFY(detail->text().endsWith(QChar(0x2026)));
        const QRect shown(detail->mapTo(sheet->list()->viewport(), QPoint()), detail->size());
        QVERIFY(sheet->list()->viewport()->rect().contains(shown));
        sheet->reject();
    }

    /// The rows' texts take the sheet's own factor, as its title does, also
    /// once the sheet is fitted to a screen too small for it at the window's
    /// factor (which happens only after it is shown and its size is known).
    void rowTextsTakeTheSheetsFactor()
    {
        ScopedFakeFamilyManagers fakes({OtherSystemKind::psm1000});
        QString offline;
        const OtherDeviceRemoval request = mixedRequest(fakes[OtherSystemKind::psm1000], offline);
        auto& scale = UIScaleController::shared();
        scale.setFactor(1.5);
        QWidget window;
        scale.addRoot(&window);
        window.resize(900, 700);
        window.show();
        OtherDevicesRemoveSheet* sheet = OtherDevicesRemoveSheet::present(request, &window);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(sheet->titleLabel()->font().pointSizeF(), 15 * UIScale::factorFor(sheet));
        const QList<QLabel*> rows = sheet->list()->widget()->findChildren<QLabel*>();
        QCOMPARE(rows.size(), 4);
        for (const QLabel* row : rows)
            QCOMPARE(row->font().pointSizeF(), 13 * UIScale::factorFor(sheet));
    }

    void cancelAndEscapeRemoveNothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Escape") << true;
    }
    void cancelAndEscapeRemoveNothing()
    {
        QFETCH(bool, escape);
        ScopedFakeFamilyManagers fakes({OtherSystemKind::psm1000});
        QString offline;
        const OtherDeviceRemoval request = mixedRequest(fakes[OtherSystemKind::psm1000], offline);
        QWidget window;
        window.show();
        int done = 0;
        OtherDevicesRemoveSheet* sheet =
            OtherDevicesRemoveSheet::present(request, &window, [&done] { ++done; });
        if (escape)
            QTest::keyClick(sheet, Qt::Key_Escape);
        else
            sheet->cancelButton()->click();
        QCOMPARE(done, 1);
        QVERIFY(SessionManager::shared().plannedDevice(OtherSystemKind::psm1000, offline));
        QVERIFY(fakes[OtherSystemKind::psm1000].removed.isEmpty());
        QCOMPARE(SessionTestKit::toast(), QString());
    }
};

QTEST_MAIN(TestOtherDevicesRemoveSheet)
#include "tst_otherdevicesremovesheet.moc"
