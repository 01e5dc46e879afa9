// Removal requests of the other families: rows per builder (found, not
// found, planned, repeated ids), the sheet's texts and the removal itself.

#include "fakes/FakeFamilyManager.h"
#include "session/OtherDeviceRemoval.h"
#include "session/SessionManager.h"
#include "support/SessionTestKit.h"
#include "support/TestLanguage.h"

#include <QTest>

Q_DECLARE_METATYPE(OtherRemovalItem)

namespace {

/// The seven families with one listed device each.
struct RemovalFamilies
{
    ScopedFakeFamilyManagers fakes{{OtherSystemKind::d6000, OtherSystemKind::psm1000, OtherSystemKind::ewdx,
                                    OtherSystemKind::l6000, OtherSystemKind::axient, OtherSystemKind::ulxd,
                                    OtherSystemKind::sbc}};

    RemovalFamilies()
    {
        fakes[OtherSystemKind::d6000].listed.insert("em1",
                                                    {"em1", "10.0.0.2", "", "EM 6000 Dante", "EM6000", 2});
        fakes[OtherSystemKind::psm1000].listed.insert("10.0.0.3",
                                                      {"10.0.0.3", "10.0.0.3", "  ", "P10T", "", 2});
        fakes[OtherSystemKind::ewdx].listed.insert(
            "10.0.0.4", {"10.0.0.4", "10.0.0.4", "", "EW-DX EM 4 Dante", "EWDX4CH", 0});
        fakes[OtherSystemKind::l6000].listed.insert("l1", {"l1", "10.0.0.5", "Charger A", "L 6000", "", 0});
        fakes[OtherSystemKind::axient].listed.insert("10.0.0.6",
                                                     {"10.0.0.6", "10.0.0.6", "AD Rack", "AD4Q", "", 4});
        fakes[OtherSystemKind::ulxd].listed.insert("10.0.0.7",
                                                   {"10.0.0.7", "10.0.0.7", "ULX", "ULXD4Q", "", 4});
        fakes[OtherSystemKind::sbc].listed.insert("sim-sbc-1", {"sim-sbc-1", "", "Bay 1", "SBC220", "", 0});
    }
};

} // namespace

class TestOtherDeviceRemoval : public QObject
{
    Q_OBJECT
    std::unique_ptr<SessionTestKit> m_kit;

private Q_SLOTS:
    void init() { m_kit = std::make_unique<SessionTestKit>(); }
    void cleanup() { m_kit.reset(); }

    void builderRows_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("language");
        QTest::addColumn<OtherRemovalItem>("item");
        const auto row = [](const char* name, OtherSystemKind kind, const char* id, const char* language,
                            const char* title, const char* detail) {
            QTest::newRow(name) << int(OtherSystemKind::Value(kind)) << QString::fromUtf8(id)
                                << QString::fromLatin1(language)
                                << OtherRemovalItem{QString::fromUtf8(id), QString::fromUtf8(title),
                                                    QString::fromUtf8(detail)};
        };
        row("d6000 empty name kept", OtherSystemKind::d6000, "em1", "en", "",
            "EM 6000 Dante · 10.0.0.2 · 2 channels (RX1, RX2)");
        row("d6000 planned", OtherSystemKind::d6000, "offline-d1", "et", "offline-d1",
            "EM 6000 · offline · 2 kanalit (RX1, RX2)");
        row("psm1000 blank name", OtherSystemKind::psm1000, "10.0.0.3", "en", "P10T 10.0.0.3",
            "P10T · 10.0.0.3 · 2 channels (CH1, CH2)");
        row("psm1000 planned", OtherSystemKind::psm1000, "offline-p1", "en", "offline-p1",
            "P10T · offline · 2 channels (CH1, CH2)");
        row("ewdx four channels", OtherSystemKind::ewdx, "10.0.0.4", "en", "10.0.0.4",
            "EW-DX EM 4 Dante · 10.0.0.4 · 4 channels");
        row("ewdx not found", OtherSystemKind::ewdx, "10.0.0.40", "et", "10.0.0.40",
            "EW-DX · 10.0.0.40 · 2 kanalit");
        row("l6000", OtherSystemKind::l6000, "l1", "en", "Charger A", "L 6000 · 10.0.0.5");
        row("axient", OtherSystemKind::axient, "10.0.0.6", "en", "AD Rack", "AD4Q · 10.0.0.6 · 4 channels");
        row("axient not found", OtherSystemKind::axient, "10.0.0.60", "en", "10.0.0.60",
            "AD4 · 10.0.0.60 · 4 channels");
        row("ulxd not found", OtherSystemKind::ulxd, "10.0.0.70", "en", "10.0.0.70",
            "ULXD4 · 10.0.0.70 · 4 channels");
        row("sbc simulated", OtherSystemKind::sbc, "sim-sbc-1", "et", "Bay 1", "SBC220 · simulaator");
        row("sbc not found", OtherSystemKind::sbc, "10.0.0.8", "en", "10.0.0.8", "Shure · 10.0.0.8");
    }
    void builderRows()
    {
        QFETCH(int, family);
        QFETCH(QString, id);
        QFETCH(QString, language);
        QFETCH(OtherRemovalItem, item);
        RemovalFamilies families;
        setTestLanguage(qPrintable(language));
        const OtherSystemKind kind{OtherSystemKind::Value(family)};
        // The same id twice is one row.
        const std::optional<OtherDeviceRemoval> request = OtherDeviceRemoval::build(kind, {id, id});
        QVERIFY(request);
        QCOMPARE(request->kind, kind);
        QCOMPARE(request->items, QList<OtherRemovalItem>{item});
        QVERIFY(!request->id.isNull());
    }

    void buildersWithoutRows()
    {
        RemovalFamilies families;
        // A charger the L 6000 manager does not hold gives no request, so no sheet.
        QVERIFY(!OtherDeviceRemoval::build(OtherSystemKind::l6000, {"l9"}));
        QVERIFY(!OtherDeviceRemoval::build(OtherSystemKind::dante, {"x"}));
        QVERIFY(!OtherDeviceRemoval::build(OtherSystemKind::ewdx, {}));
        // Every request is new.
        QVERIFY(OtherDeviceRemoval::build(OtherSystemKind::ewdx, {"a"})->id !=
                OtherDeviceRemoval::build(OtherSystemKind::ewdx, {"a"})->id);
    }

    void familyWithoutManagerListsWhatItsLinkHolds()
    {
        // Axient Digital has no manager of its own yet: its link's devices count.
        m_kit->link(OtherSystemKind::axient).held = {FamilyDevice{
            "10.0.0.9", "10.0.0.9", "Rack B", "AD4D", true, std::nullopt, std::nullopt, {{}, {}}}};
        const std::optional<OtherDeviceRemoval> request =
            OtherDeviceRemoval::build(OtherSystemKind::axient, {"10.0.0.9"});
        QVERIFY(request);
        QCOMPARE(request->items.first().name, "Rack B");
        QCOMPARE(request->items.first().detail, "AD4D · 10.0.0.9 · 2 channels");
    }

    void titlesAndExplanations()
    {
        SessionManager& sessions = SessionManager::shared();
        const OtherSystemKind kind = OtherSystemKind::psm1000;
        const QString offline = sessions.addOfflineDevice(kind, QStringLiteral("Wedge"), QString(), 2);
        const QString psmText = OtherDeviceRemoval::familyText(kind);
        const QString offlineText =
            QStringLiteral("An offline device is deleted from the session together with "
                           "its planned names and frequencies.");

        // Mixed: the family's paragraph, an empty line, the planned one.
        const OtherDeviceRemoval mixed =
            *OtherDeviceRemoval::build(OtherSystemKind::psm1000, {offline, QStringLiteral("10.0.0.3")});
        QVERIFY(mixed.hasOffline() && mixed.hasReal());
        QCOMPARE(mixed.title(), "Remove 2 devices?");
        QCOMPARE(mixed.explanation(), psmText + QStringLiteral("\n\n") + offlineText);
        QCOMPARE(mixed.doneText(), "Removed 2 devices");

        // Planned only: the planned paragraph alone.
        const OtherDeviceRemoval planned = *OtherDeviceRemoval::build(OtherSystemKind::ewdx, {offline});
        QVERIFY(!planned.hasReal());
        QCOMPARE(planned.explanation(), offlineText);
        QCOMPARE(planned.title(), "Remove 1 device?");

        // A real device the plan also lists.
        sessions.setPlanned(kind, QStringLiteral("10.0.0.3"), QStringLiteral("10.0.0.3"), QString(),
                            QStringLiteral("10.0.0.3/1"), 1, QStringLiteral("A"), std::nullopt, std::nullopt);
        const OtherDeviceRemoval real =
            *OtherDeviceRemoval::build(OtherSystemKind::psm1000, {QStringLiteral("10.0.0.3")});
        QCOMPARE(real.explanation(),
                 psmText + QStringLiteral("\n\nThe device’s planned values are removed from the session."));
        QCOMPARE(real.doneText(), "Removed: 10.0.0.3");

        setTestLanguage("et");
        QCOMPARE(mixed.title(), "Eemalda 2 seadet?");
        QCOMPARE(planned.title(), "Eemalda 1 seade?");
        QCOMPARE(mixed.doneText(), "Eemaldatud 2 seadet");
        QCOMPARE(real.doneText(), "Eemaldatud: 10.0.0.3");
        for (const OtherSystemKind k : OtherSystemKind::allCases())
            QCOMPARE(OtherDeviceRemoval::familyText(k).isEmpty(), k == OtherSystemKind::dante);
    }

    void danteRemovesNothingReal()
    {
        ScopedFakeFamilyManagers fakes({OtherSystemKind::dante});
        OtherDeviceRemoval::perform(OtherSystemKind::dante, {QStringLiteral("10.0.0.3")});
        QVERIFY(fakes[OtherSystemKind::dante].removed.isEmpty());
    }
};

QTEST_MAIN(TestOtherDeviceRemoval)
#include "tst_otherdeviceremoval.moc"
