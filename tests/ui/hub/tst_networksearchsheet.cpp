// The network search sheet: showing it starts the search, each way of
// closing stops it; the groups of families off, offline and searching; the
// Added and Add rows, and a typed password reaching only its own row's Add.

#include "fakes/FakeFamilyManager.h"
#include "fakes/FakeServiceBrowser.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "session/FamilyViewers.h"
#include "session/NetworkSearch.h"
#include "support/SessionTestKit.h"
#include "support/TestLanguage.h"
#include "support/WidgetsQuiet.h"
#include "ui/hub/NetworkSearchSheet.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/stations/StationDiscovery.h"
#include "zadezavu/stations/StationManager.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

namespace {

// Labels are found by object name at any depth below the group. An empty list means there is no
// such label, while a list holding one empty string means a label that shows nothing;
// turnOnFromTheSheet() relies on that difference.
QStringList texts(const QWidget* group, const char* name)
{
    QStringList out;
    for (const QLabel* label : group->findChildren<QLabel*>(QString::fromLatin1(name)))
        out.append(label->text());
    return out;
}

} // namespace

class TestNetworkSearchSheet : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<SessionTestKit>(false);
        // The checks compare English words such as "turned off" and "Added", so the language is
        // fixed before a sheet is made.
        setTestLanguage("en");
    }
    // Frees the kit before the next init(), whose assignment builds the new kit first and would
    // otherwise have two alive at once.
    void cleanup() { m_kit.reset(); }

    void groupsRowsAndPasswords()
    {
        ScopedFakeFamilyManagers fakes(OtherSystemKind::allCases());
        // Everything is switched off first, so that just ewdx and psm1000 are on below and axient
        // can stand for a family that is off.
        for (const OtherSystemKind kind : OtherSystemKind::allCases())
            OtherSystems::shared().setEnabled(false, kind);
        OtherSystems::shared().setEnabled(true, OtherSystemKind::ewdx);
        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::ewdx);
        OtherSystems::shared().setEnabled(true, OtherSystemKind::psm1000);
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::psm1000);
        FakeFamilyManager& ewdx = fakes[OtherSystemKind::ewdx];
        // The rows differ in what they know: "a" has a model and an address, "b" lacks the
        // address, "c" lacks the model and is already added.
        ewdx.rows = {
            FamilySearchRow{"a", "EM A", {"EW-DX EM 2", "10.0.0.7"}, FamilySearchRow::Trailing::add, true},
            FamilySearchRow{"b", "EM B", {"EW-DX EM 4 Dante", ""}, FamilySearchRow::Trailing::add, true},
            FamilySearchRow{"c", "EM C", {"", "10.0.0.9"}, FamilySearchRow::Trailing::added, false}};
        FakeServiceBrowser browser;
        StationDiscovery stations(&browser);
        stations.setTargetSource([] { return QStringList(); });
        StationManager manager;
        // Made on the heap because the test deletes the sheet itself at the end, to look at the
        // counts after its destructor has run.
        auto* sheet = new NetworkSearchSheet(ShellContext{manager, nullptr}, stations);
        sheet->show();
        QVERIFY(stations.running());
        QCOMPARE(ewdx.searchStarts, 1);
        QCOMPARE(FamilyViewers::count(OtherSystemKind::ewdx), 1);
        QCOMPARE(FamilyViewers::count(OtherSystemKind::psm1000), 1); // offline, still counted

        const QWidget* zadezavu = sheet->group(std::nullopt);
        // contains() compares whole strings, so one note must read exactly "0"; a text such as
        // "10" would not pass.
        QVERIFY(texts(zadezavu, "groupNote").contains(QStringLiteral("0")));
        const QWidget* off = sheet->group(OtherSystemKind::axient);
        QCOMPARE(texts(off, "groupNote"), QStringList{QStringLiteral("turned off")});
        QVERIFY(off->findChild<QPushButton*>("turnOn"));
        const QWidget* offline = sheet->group(OtherSystemKind::psm1000);
        QVERIFY(!offline->findChild<QWidget*>("foundRow"));

        const QWidget* found = sheet->group(OtherSystemKind::ewdx);
        QCOMPARE(texts(found, "rowTitle"), (QStringList{"EM A", "EM B", "EM C"}));
        // The separator stands between two known parts only: "b" and "c" show their single part
        // without a dangling dot.
        QCOMPARE(texts(found, "rowSubtitle"),
                 (QStringList{"EW-DX EM 2 · 10.0.0.7", "EW-DX EM 4 Dante", "10.0.0.9"}));
        QCOMPARE(texts(found, "markText"), QStringList{QStringLiteral("Added")});

        QLineEdit* password = sheet->passwordField(OtherSystemKind::ewdx, "a");
        QVERIFY(password);
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QTest::keyClicks(password, "s3cret");
        // The list is made anew when the family publishes; the typed text stays with its row.
        ewdx.publish();
        QVERIFY(WidgetsQuiet::settle());
        // The field is looked up again because the publish may have replaced the one typed into;
        // the old pointer must not be used after it.
        password = sheet->passwordField(OtherSystemKind::ewdx, "a");
        QCOMPARE(password->text(), QStringLiteral("s3cret"));
        const QList<QPushButton*> adds =
            sheet->group(OtherSystemKind::ewdx)->findChildren<QPushButton*>("add");
        // Rows "a" and "b" offer Add; "c" has the mark in its place.
        QCOMPARE(adds.size(), 2);
        // The second row goes first, while the first row's field still holds "s3cret". "b" must
        // therefore arrive with an empty password, and "a" afterwards with its own.
        adds[1]->click();
        adds[0]->click();
        QCOMPARE(ewdx.addedRows, (QList<std::pair<QString, QString>>{{"b", ""}, {"a", "s3cret"}}));

        sheet->findChild<QPushButton*>("done")->click();
        QVERIFY(!stations.running());
        QCOMPARE(ewdx.searchStops, 1);
        QCOMPARE(FamilyViewers::count(OtherSystemKind::ewdx), 0);
        // The offline family was counted on showing, so closing has to take it off again too, or
        // its count would stay at 1.
        QCOMPARE(FamilyViewers::count(OtherSystemKind::psm1000), 0);
        // The search has already been stopped by closing; destroying the closed sheet must not
        // stop it a second time.
        delete sheet;
        QCOMPARE(ewdx.searchStops, 1);
    }

    void turnOnFromTheSheet()
    {
        ScopedFakeFamilyManagers fakes({OtherSystemKind::sbc});
        OtherSystems::shared().setEnabled(false, OtherSystemKind::sbc);
        FakeServiceBrowser browser;
        StationDiscovery stations(&browser);
        stations.setTargetSource([] { return QStringList(); });
        StationManager manager;
        // Declared last, the sheet is destroyed before the stations and the manager it was given.
        NetworkSearchSheet sheet(ShellContext{manager, nullptr}, stations);
        sheet.show();
        sheet.group(OtherSystemKind::sbc)->findChild<QPushButton*>("turnOn")->click();
        QCOMPARE(fakes[OtherSystemKind::sbc].searchStarts, 1);
        // Polled, since the note may change after the click has returned. The group is fetched
        // anew on each try, so a rebuilt group is no problem. One empty string is expected: the
        // label stays, without text.
        QTRY_COMPARE(texts(sheet.group(OtherSystemKind::sbc), "groupNote"), QStringList{QString()});
        // Closes by the dialog's own reject() where the test above uses the Done button; both must
        // stop the search once.
        sheet.reject();
        QCOMPARE(fakes[OtherSystemKind::sbc].searchStops, 1);
        QCOMPARE(FamilyViewers::count(OtherSystemKind::sbc), 0);
    }

    // 640 × 620 in a window with room for it; in one too short for it the list gives up height, and the
    // Done button stays inside the window.
    void doneStaysInsideAWindowTooShortForTheSheet()
    {
        ScopedFakeFamilyManagers fakes(OtherSystemKind::allCases());
        FakeServiceBrowser browser;
        StationDiscovery stations(&browser);
        stations.setTargetSource([] { return QStringList(); });
        StationManager manager;
        QMainWindow window;
        window.setCentralWidget(new QWidget);
        window.resize(900, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* sheet = new NetworkSearchSheet(ShellContext{manager, nullptr}, stations);
        SheetOverlay::present(sheet, &window);
        QTRY_COMPARE(sheet->size(), QSize(640, 620));
        // 500 is less than the sheet's 620, so the sheet can no longer keep its full height.
        window.resize(900, 500);
        const QPushButton* done = sheet->findChild<QPushButton*>("done");
        const QWidget* host = window.centralWidget();
        // The button's corner is mapped into the central widget's coordinates, and its whole
        // rectangle must lie inside, not just the corner.
        QTRY_VERIFY(host->rect().contains(QRect(done->mapTo(host, QPoint(0, 0)), done->size())));
        QCOMPARE(sheet->width(), 640);
        QVERIFY(sheet->height() < 620);
        sheet->reject();
    }
};

QTEST_MAIN(TestNetworkSearchSheet)
#include "tst_networksearchsheet.moc"
