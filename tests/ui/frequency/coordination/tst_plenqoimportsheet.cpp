// The Plenqo import sheet over a real session: the file chosen, pickers
// that never offer a channel twice, the create button, Apply's toast and
// what reaches the plan.

#include "foundation/kit/ToastCenter.h"
#include "session/SessionManager.h"
#include "support/PanelChoice.h"
#include "support/PeerNameChecks.h"
#include "support/SessionTestKit.h"
#include "support/TestLanguage.h"
#include "ui/frequency/coordination/PlenqoImportSheet.h"
#include "ui/kit/scale/UIScale.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>

namespace {

QString plenqoSheetFile(const QString& path, const QByteArray& lines)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("Unit;Zone;Channel;Manufacturer;Series;Frequency MHz\n" + lines);
    return path;
}

QStringList plenqoPickerEntries(const QComboBox* picker)
{
    QStringList out;
    for (int i = 0; i < picker->count(); ++i)
        out << picker->itemText(i);
    return out;
}

} // namespace

class TestPlenqoImportSheet : public QObject
{
    Q_OBJECT
    std::unique_ptr<SessionTestKit> m_kit;

    /// The row's picker in the newest list (the old one goes from the event loop).
    static QComboBox* picker(PlenqoImportSheet& sheet, int row)
    {
        const QList<QWidget*> lines =
            sheet.findChildren<QWidget*>(QStringLiteral("row-") + QString::number(row));
        return lines.isEmpty() ? nullptr : lines.last()->findChild<QComboBox*>("picker");
    }
    /// Chooses the picker's entry as a user does and lets the sheet rebuild.
    static void pick(PlenqoImportSheet& sheet, int row, int entry)
    {
        QComboBox* box = picker(sheet, row);
        box->setCurrentIndex(entry);
        Q_EMIT box->activated(entry);
        settle();
    }
    static void settle()
    {
        QTest::qWait(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<SessionTestKit>();
        SessionManager::shared().setPlannedDevices(
            {{OtherSystemKind(OtherSystemKind::psm1000).rawValue(),
              {SessionDevice{"offline-p",
                             "offline-p",
                             "IEM",
                             "P10T",
                             {{"offline-p/1", 1, "", {}}, {"offline-p/2", 2, "Vox", {}}}}}}});
    }
    void cleanup() { m_kit.reset(); }

    // A sheet of a fixed size takes a smaller scale on a screen that cannot hold it at the interface's:
    // at 150 % its 760 × 620 points ran past the foot of any screen under 1 000 px high.
    void aLargeScaleIsFittedToTheScreen()
    {
        auto& scale = UIScaleController::shared();
        const auto back = qScopeGuard([&scale] { scale.setFactor(1.0); });
        PlenqoImportSheet plain(OtherSystemKind::psm1000);
        plain.show();
        settle();
        const QSize atOne = plain.size();
        scale.setFactor(1.5);
        // Opened from the main window, whose scale it takes.
        QWidget window;
        scale.addRoot(&window);
        window.show();
        PlenqoImportSheet sheet(OtherSystemKind::psm1000, &window);
        sheet.show();
        const QSize room = sheet.screen()->availableGeometry().size();
        QVERIFY2(room.height() < atOne.height() * 3 / 2, "the test screen holds the sheet at 150 %");
        // Never below its size at 100 %: the fitting stops there.
        QTRY_COMPARE(sheet.size(), atOne);
    }

    void choosingAssigningAndApplying()
    {
        PlenqoImportSheet sheet(OtherSystemKind::psm1000);
        sheet.show();
        QCOMPARE(sheet.findChild<QLabel*>("emptyText")->text(), QStringLiteral("Choose a Plenqo CSV file."));
        auto* apply = sheet.findChild<QPushButton*>("apply");
        auto* create = sheet.findChild<QPushButton*>("createOffline");
        QVERIFY(!apply->isEnabled());

        PanelChoice panel; // cancelled
        sheet.chooseFile();
        QVERIFY(!sheet.model().hasFile());
        QCOMPARE(panel.asked.size(), 1);
        QCOMPARE(panel.asked.first().kind, FilePanel::Kind::open);

        const QString path = plenqoSheetFile(m_kit->path("plan.csv"), "Band;Main;Gtr;Shure;PSM 1000;556.1\n"
                                                                      "Band;Main;Vox;Shure;PSM 1000;556.2\n"
                                                                      "Band;Main;Keys;Shure;PSM 1000;556.3\n"
                                                                      "Band;Main;Mic;Shure;ULX-D;556.4\n");
        panel.choose({path});
        sheet.chooseFile();
        QCOMPARE(sheet.findChild<QLabel*>("fileCount")->text(), QStringLiteral("plan.csv: 3 rows (4 total)"));
        QTRY_VERIFY(picker(sheet, 2));
        // The name match takes CH 2; CH 1 goes to the first row; the third row is left out.
        QCOMPARE(picker(sheet, 1)->currentText(), QStringLiteral("◆ IEM · CH 2 (Vox)"));
        QCOMPARE(picker(sheet, 0)->currentText(), QStringLiteral("◆ IEM · CH 1"));
        QCOMPARE(plenqoPickerEntries(picker(sheet, 2)), QStringList{"(do not import)"});
        QVERIFY(create->isVisible());
        QCOMPARE(create->text(), QStringLiteral("Create offline devices for 1 rows"));
        QCOMPARE(apply->text(), QStringLiteral("Apply (2)"));

        // Freeing a channel offers it to the other rows again.
        pick(sheet, 0, 0);
        QCOMPARE(plenqoPickerEntries(picker(sheet, 2)), (QStringList{"(do not import)", "◆ IEM · CH 1"}));
        QCOMPARE(plenqoPickerEntries(picker(sheet, 1)),
                 (QStringList{"(do not import)", "◆ IEM · CH 1", "◆ IEM · CH 2 (Vox)"}));
        QCOMPARE(apply->text(), QStringLiteral("Apply (1)"));
        pick(sheet, 2, 1);
        QCOMPARE(picker(sheet, 2)->currentText(), QStringLiteral("◆ IEM · CH 1"));
        QCOMPARE(plenqoPickerEntries(picker(sheet, 0)), QStringList{"(do not import)"});

        create->click();
        settle();
        QVERIFY(create->isHidden()); // every row has a channel
        QCOMPARE(picker(sheet, 0)->currentText(), QStringLiteral("◆ Band P10T · CH 1"));
        QCOMPARE(apply->text(), QStringLiteral("Apply (3)"));
        pick(sheet, 0, 0);
        QVERIFY(!create->isHidden());

        // Auto-assign starts over: the name match first, the rest in list order.
        pick(sheet, 1, 0);
        sheet.findChild<QPushButton*>("autoAssign")->click();
        settle();
        QCOMPARE(picker(sheet, 0)->currentText(), QStringLiteral("◆ Band P10T · CH 1"));
        QCOMPARE(picker(sheet, 1)->currentText(), QStringLiteral("◆ IEM · CH 2 (Vox)"));
        QCOMPARE(picker(sheet, 2)->currentText(), QStringLiteral("◆ Band P10T · CH 2"));
        pick(sheet, 0, 0);
        QCOMPARE(apply->text(), QStringLiteral("Apply (2)"));

        QSignalSpy closed(&sheet, &QDialog::accepted);
        apply->click();
        QCOMPARE(closed.size(), 1);
        QCOMPARE(
            ToastCenter::shared().message(),
            QStringLiteral("Imported 2 frequencies. Differences on online devices are in the sync window."));
        const SessionDevice iem =
            *SessionManager::shared().plannedDevice(OtherSystemKind::psm1000, "offline-p");
        QCOMPARE(iem.channels,
                 (QList<SessionChannel>{{"offline-p/1", 1, "", {}}, {"offline-p/2", 2, "Vox", 556200}}));
        const SessionDevice band = SessionManager::shared().planned().value("psm1000").last();
        QCOMPARE(band.name, QStringLiteral("Band P10T"));
        QCOMPARE(band.channels.last().name, QStringLiteral("Keys"));
        QCOMPARE(band.channels.last().frequencyKHz, 556300);
        QVERIFY(m_kit->link(OtherSystemKind::psm1000).writes.isEmpty());
    }

    // The real open panel: the sheet does not wait in it. A sheet that goes
    // while it is up takes it along and reads nothing; the sheet a switch
    // of the language makes anew reads the file chosen.
    void theOpenPanelAnswersOnlyToASheetThatStands_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::newRow("sheet gone") << true;
        QTest::newRow("language switched") << false;
    }
    void theOpenPanelAnswersOnlyToASheetThatStands()
    {
        QFETCH(bool, leave);
        const QString path = plenqoSheetFile(m_kit->path("plan.csv"), "Band;Main;Vox;Shure;PSM 1000;556.2\n");
        QWidget window;
        window.resize(1000, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPointer<PlenqoImportSheet> sheet = new PlenqoImportSheet(OtherSystemKind::psm1000, &window);
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->open();
        sheet->findChild<QPushButton*>("chooseFile")->click();
        const QPointer<QFileDialog> panel = shownFilePanel();
        QVERIFY(panel);
        QCOMPARE(panel->windowTitle(), QStringLiteral("Choose the plenqo frequency CSV file"));
        if (leave) {
            delete sheet;
            QTRY_VERIFY(!panel || !panel->isVisible());
            return;
        }
        setTestLanguage("et");
        QEvent languageChange(QEvent::LanguageChange);
        QCoreApplication::sendEvent(sheet, &languageChange);
        settle();
        QVERIFY(!sheet);
        PlenqoImportSheet* next = window.findChild<PlenqoImportSheet*>();
        QVERIFY(next && next->isVisible());
        // The sheet is a window of its own: the panel went over to the new one.
        QVERIFY(panel && panel->isVisible());
        QCOMPARE(panel->parentWidget(), next);
        QCOMPARE(panel->windowTitle(), QStringLiteral("Vali plenqoi sageduste CSV-fail"));
        panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        QVERIFY(QMetaObject::invokeMethod(panel, "accept"));
        QCOMPARE(next->findChild<QLabel*>("fileCount")->text(), QStringLiteral("plan.csv: 1 rida (1 kokku)"));
    }

    // A planned transmitter named at length: the row's picker shows the
    // start of its entry and "…" inside the box.
    void aLongDeviceNameIsCutInsideThePicker()
    {
        const QString name = QStringLiteral("Stage Right Rack – in-ear transmitter for the guest choir 2");
        SessionManager::shared().setPlannedDevices(
            {{OtherSystemKind(OtherSystemKind::psm1000).rawValue(),
              {SessionDevice{"offline-p", "offline-p", name, "P10T", {{"offline-p/1", 1, "", {}}}}}}});
        PlenqoImportSheet sheet(OtherSystemKind::psm1000);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        const QString path = plenqoSheetFile(m_kit->path("long.csv"), "Band;Main;Gtr;Shure;PSM 1000;556.1\n");
        const PanelChoice panel({path});
        sheet.chooseFile();
        QTRY_VERIFY(picker(sheet, 0));
        settle();
        QVERIFY(picker(sheet, 0)->currentText().contains(name));
        const QStringList faults = PeerNameChecks::comboFaults(&sheet, name);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void aRowOutOfRangeIsMarkedAndNeverWritten()
    {
        PlenqoImportSheet sheet(OtherSystemKind::psm1000);
        sheet.show();
        const QString path = plenqoSheetFile(m_kit->path("low.csv"), "Band;;Low;Shure;PSM 1000;20\n"
                                                                     "Band;;Vox;Shure;PSM 1000;556.2\n");
        const PanelChoice panel({path});
        sheet.chooseFile();
        QVERIFY(picker(sheet, 1));
        QVERIFY(!picker(sheet, 0)->isEnabled());
        QCOMPARE(picker(sheet, 0)->currentText(), QStringLiteral("(do not import)"));
        QCOMPARE(sheet.findChild<QWidget*>("row-0")->findChild<QLabel*>("frequency")->text(),
                 QStringLiteral("20.000 MHz · outside 25–6000 MHz"));
        QVERIFY(sheet.findChild<QPushButton*>("createOffline")->isHidden());
        sheet.model().choose(0, QStringLiteral("offline-p/1"));
        sheet.findChild<QPushButton*>("apply")->click();
        QCOMPARE(
            ToastCenter::shared().message(),
            QStringLiteral("Imported 1 frequencies. Differences on online devices are in the sync window."));
        const SessionDevice iem =
            *SessionManager::shared().plannedDevice(OtherSystemKind::psm1000, "offline-p");
        QCOMPARE(iem.channels.first().frequencyKHz, std::nullopt);
    }
};

QTEST_MAIN(TestPlenqoImportSheet)
#include "tst_plenqoimportsheet.moc"
