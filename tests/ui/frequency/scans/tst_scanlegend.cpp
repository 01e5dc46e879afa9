// The scan page's legend row: this station's chip, the other stations'
// chips that hide and show their bands (the key stored, the others keeping
// their colours) and no family switches for an offline station.

#include "coordination/scans/FrequencyScanModel.h"
#include "platform/UserDefaults.h"
#include "support/ListStationTabs.h"
#include "support/OfflineStoreKit.h"
#include "support/PeerNameChecks.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "ui/frequency/scans/ScanLegend.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteTab.h"

#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

QStringList chipTexts(const ScanLegend& legend)
{
    QStringList out;
    for (const QToolButton* c : legend.chips())
        out << c->text();
    return out;
}

} // namespace

class TestScanLegend : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        setTestLanguage("en");
    }
    void cleanup() { m_env.reset(); }

    void stationChipsHideAndShowTheirBands()
    {
        OfflineStoreKit kit;
        TestStore::writes(kit.store).renameOffline("Home");
        std::shared_ptr<ZadezavuStore> own = TestStore::borrow(kit.store);
        ListStationTabs tabs;
        tabs.add(own);
        tabs.add(ListStationTabs::named("Stage B", {558.4}));
        tabs.add(ListStationTabs::named("Stage C", {600}));
        FrequencyScanModel model(WriteTab::of(own), &tabs);
        ScanLegend legend(model);
        // Offline: the stations only, no family switches.
        QCOMPARE(chipTexts(legend), (QStringList{"Home", "Stage B", "Stage C"}));
        QCOMPARE(legend.chips()[0]->toolTip(), "This base station – its RF Channels are always shown");
        QCOMPARE(legend.chips()[1]->toolTip(),
                 "Stage B: 1 RF Channels on the chart (offline – dashed) – click to hide");
        QCOMPARE(model.overlayBands().size(), 2);
        const QColor third = model.overlayBands()[1].color;

        legend.chips()[1]->click();
        QCOMPARE(UserDefaults::standard().string(FrequencyScanModel::kHiddenStationsKey), "name:Stage B");
        QCOMPARE(model.overlayBands().size(), 1);
        QCOMPARE(model.overlayBands()[0].color, third);
        QCOMPARE(legend.chips()[1]->toolTip(), "Stage B is hidden – click to show its RF Channels");
        legend.chips()[1]->click();
        QCOMPARE(UserDefaults::standard().string(FrequencyScanModel::kHiddenStationsKey), "");
        QCOMPARE(model.overlayBands().size(), 2);
    }

    // Another station's chip shows its name as sent, "&" included, on one
    // line cut with "…" past the width of any name.
    void chipsShowNamesAsSent_data() { PeerNameChecks::addRows(); }
    void chipsShowNamesAsSent()
    {
        QFETCH(QString, kept);
        OfflineStoreKit kit;
        std::shared_ptr<ZadezavuStore> own = TestStore::borrow(kit.store);
        ListStationTabs tabs;
        tabs.add(own);
        tabs.add(ListStationTabs::named(kept, {558.4}));
        FrequencyScanModel model(WriteTab::of(own), &tabs);
        ScanLegend legend(model);
        const QStringList faults = PeerNameChecks::shownFaults(legend, kept, {1200, 60});
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QTEST_MAIN(TestScanLegend)
#include "tst_scanlegend.moc"
