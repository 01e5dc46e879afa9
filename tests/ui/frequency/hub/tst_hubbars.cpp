#include "coordination/external/ExternalDevices.h"
#include "coordination/hub/HubSpectrumModel.h"
#include "coordination/scans/ScanLibrary.h"
#include "coordination/stores/BackupFrequencies.h"
#include "coordination/stores/CoordLocks.h"
#include "coordination/stores/ManualExclusions.h"
#include "fakes/FakeFamily.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/settings/AppPaths.h"
#include "links/sennheiser/d6000/D6KScanResult.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "ui/frequency/hub/HubAnalysisBar.h"
#include "ui/frequency/hub/HubCoordBar.h"
#include "ui/frequency/hub/lists/HubAnalysisList.h"
#include "ui/frequency/hub/lists/HubBackupList.h"
#include "ui/frequency/hub/lists/HubChangesList.h"
#include "ui/frequency/hub/lists/HubExclusionList.h"
#include "ui/frequency/hub/lists/HubFrequencyList.h"
#include "ui/frequency/hub/lists/HubRowParts.h"
#include "ui/frequency/scans/ScanChart.h"
#include "ui/kit/chrome/BigDisclosureHeader.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/UIScale.h"
#include "zadezavu/stations/StationManager.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

/// The spectrum page's bars and lists offscreen over a model with a fake
/// PSM 1000 link: what each shows and what its controls change.
class TestHubBars : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<StationManager> m_manager;
    std::shared_ptr<FakeFamily> m_link;
    QList<ScanPoint> m_scan;
    std::unique_ptr<HubSpectrumModel> m_model;
    std::vector<std::unique_ptr<QWidget>> m_hosts;

    HubSpectrumModel* makeModel()
    {
        HubSpectrumModel::Sources s;
        s.tinyResult = [this] {
            ScanResult r;
            if (m_scan.isEmpty())
                return r;
            r.startMHz = double(m_scan.first().kHz) / 1000.0;
            r.incMHz = m_scan.size() > 1 ? double(m_scan[1].kHz - m_scan[0].kHz) / 1000.0 : 0.01;
            for (const ScanPoint& p : m_scan)
                r.peak.append(p.dBm);
            return r;
        };
        s.rfeResult = [] { return ScanResult{}; };
        s.tinyModelKnown = [] { return false; };
        s.rfeModelKnown = [] { return false; };
        s.d6kScans = [] { return QList<D6KScanResult>{}; };
        s.familyCarriers = [](OtherSystemKind) { return QList<ForeignCarrier>{}; };
        s.saveUnsavedSweeps = [] {};
        m_model = std::make_unique<HubSpectrumModel>(*m_manager, m_manager->app(), s, [](CoordInput input) {
            return FrequencyCoordinator::runAsync(std::move(input), 5);
        });
        return m_model.get();
    }
    static CoordChannel barsChannel(const QString& id, std::optional<qint64> current)
    {
        CoordChannel c;
        c.id = id;
        c.system = OtherSystemKind::psm1000;
        c.name = id.section('/', 1);
        c.currentKHz = current;
        c.tuningMinKHz = 470000;
        c.tuningMaxKHz = 698000;
        return c;
    }
    // In a shown window, as on the page, so a part that hides itself stays hidden.
    template<class W> W* shown(std::unique_ptr<W> w)
    {
        auto host = std::make_unique<QWidget>();
        host->resize(1000, 400);
        W* part = w.release();
        part->setParent(host.get());
        part->resize(1000, 400);
        host->show();
        m_hosts.push_back(std::move(host));
        return part;
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        AppPaths::resetForTesting();
        setTestLanguage("en");
        m_manager = std::make_unique<StationManager>();
        m_link = std::make_shared<FakeFamily>();
        const std::shared_ptr<FakeFamily> held = m_link;
        FamilyRegistry::shared().setProvider(OtherSystemKind::psm1000, [held]() -> Family& { return *held; });
        m_scan.clear();
    }
    void cleanup()
    {
        m_hosts.clear();
        UIScaleController::shared().setFactor(1.0);
        m_model.reset();
        FamilyRegistry::shared().restoreProvider(OtherSystemKind::psm1000);
        SharedInstance<ScanLibrary>::reset();
        SharedInstance<CoordLocks>::reset();
        SharedInstance<ExternalDevices>::reset();
        SharedInstance<ManualExclusions>::reset();
        SharedInstance<BackupFrequencies>::reset();
        SharedInstance<OtherSystems>::reset();
        m_manager.reset();
        QTest::qWait(1);
        m_link.reset();
        AppPaths::resetForTesting();
        m_env.reset();
    }

    // ---- coordination bar --------------------------------------------------------------------

    void barFollowsTheChannels_data()
    {
        QTest::addColumn<int>("access"); // -1: no channels
        QTest::addColumn<bool>("calculate");
        QTest::addColumn<bool>("viewOnly");
        QTest::newRow("no channels") << -1 << false << false;
        QTest::newRow("only View only") << int(SystemAccess::viewOnly) << true << true;
        QTest::newRow("online") << int(SystemAccess::online) << true << false;
    }
    void barFollowsTheChannels()
    {
        QFETCH(int, access);
        QFETCH(bool, calculate);
        QFETCH(bool, viewOnly);
        if (access >= 0) {
            OtherSystems::shared().setEnabled(true, OtherSystemKind::psm1000);
            CoordChannel c = barsChannel("psm1000/a", 600000);
            c.writable = access == int(SystemAccess::online);
            m_link->channels = {c};
        }
        auto model = makeModel();
        auto bar = shown(std::make_unique<HubCoordBar>(*model));
        QCOMPARE(bar->calculateButton()->isEnabled(), calculate);
        QCOMPARE(bar->backupsButton()->isEnabled(), calculate);
        QCOMPARE(bar->viewOnlyLabel()->isVisible(), viewOnly);
        QCOMPARE(bar->conflictLabel()->text(), "no conflicts");
        QVERIFY(!bar->discardButton()->isVisible());
        QVERIFY(!bar->sendButton()->isVisible());
        QVERIFY(!bar->changesLabel()->isVisible());
    }

    void conflictsChangesAndDiscard()
    {
        OtherSystems::shared().setEnabled(true, OtherSystemKind::psm1000);
        m_link->channels = {barsChannel("psm1000/a", 600000), barsChannel("psm1000/b", 600100)};
        auto model = makeModel();
        auto bar = shown(std::make_unique<HubCoordBar>(*model));
        auto changes = shown(std::make_unique<HubChangesList>(*model));
        QCOMPARE(bar->conflictLabel()->text(), "2 in conflict");
        QVERIFY(bar->conflictLabel()->toolTip().startsWith("a: "));
        QVERIFY(!changes->isVisible());

        QTest::mouseClick(bar->calculateButton(), Qt::LeftButton);
        QTRY_VERIFY(!model->computing());
        QCOMPARE(bar->conflictLabel()->text(), "no conflicts");
        QVERIFY(bar->sendButton()->isVisible());
        const qsizetype n = model->state().changes.size();
        QVERIFY(n > 0);
        QCOMPARE(bar->changesLabel()->text(), QString::number(n) + " changes");
        QCOMPARE(changes->rowTexts().size(), n);

        // Each change with its result once sent; a channel without a frequency shows "–".
        model->deploy(model->state().changes);
        QTRY_VERIFY(!model->deploying());
        for (const QString& row : changes->rowTexts())
            QVERIFY2(row.endsWith(" MHz ✓"), qPrintable(row));

        QTest::mouseClick(bar->discardButton(), Qt::LeftButton);
        QVERIFY(!model->outcome());
        QVERIFY(!bar->sendButton()->isVisible());
        QVERIFY(!changes->isVisible());
    }

    // One row with the changes at its end while it fits; in less room its
    // controls go on in a second line and the changes below them, each
    // whole inside the bar, which asks for no more than its widest control.
    void aNarrowCoordinationBarWraps()
    {
        OtherSystems::shared().setEnabled(true, OtherSystemKind::psm1000);
        m_link->channels = {barsChannel("psm1000/a", 600000), barsChannel("psm1000/b", 600100)};
        auto model = makeModel();
        auto bar = shown(std::make_unique<HubCoordBar>(*model));
        QTest::mouseClick(bar->calculateButton(), Qt::LeftButton);
        QTRY_VERIFY(!model->computing());
        QVERIFY(bar->sendButton()->isVisible());
        const auto within = [&bar](const QWidget* w) {
            return bar->rect().contains(QRect(w->mapTo(bar, QPoint()), w->size()));
        };
        const QList<QWidget*> controls{bar->calculateButton(), bar->conflictLabel(), bar->backupsButton(),
                                       bar->sendButton()};
        bar->resize(bar->sizeHint().width() + 20, bar->heightForWidth(bar->sizeHint().width() + 20));
        QTRY_VERIFY(std::all_of(controls.cbegin(), controls.cend(), within));
        const auto middle = [&bar](const QWidget* w) { return w->mapTo(bar, w->rect().center()).y(); };
        QVERIFY(std::abs(middle(bar->sendButton()) - middle(bar->calculateButton())) <= 2);

        // As narrow as the changes with their two buttons, the widest part.
        const int narrow = bar->sendButton()->parentWidget()->sizeHint().width() + 4;
        QVERIFY(bar->minimumSizeHint().width() <= narrow);
        bar->resize(narrow, bar->heightForWidth(narrow));
        QTRY_VERIFY(std::all_of(controls.cbegin(), controls.cend(), within));
        QVERIFY(middle(bar->sendButton()) > middle(bar->backupsButton()) + 2);
    }

    void steppersStopAtTheirEnds_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("down");
        QTest::addColumn<bool>("up");
        QTest::newRow("backups 0") << 0 << false << true;
        QTest::newRow("backups 8") << 8 << true << false;
        QTest::newRow("threshold -120") << -120 << false << true;
        QTest::newRow("threshold -20") << -20 << true << false;
    }
    void steppersStopAtTheirEnds()
    {
        QFETCH(int, start);
        QFETCH(bool, down);
        QFETCH(bool, up);
        auto model = makeModel();
        HubStepper* stepper = nullptr;
        const bool threshold = start < 0;
        if (threshold) {
            model->setThresholdDBm(start);
            stepper = shown(std::make_unique<HubAnalysisBar>(*model))->threshold();
        } else {
            BackupFrequencies::shared().setCountPerSystem(start);
            stepper = shown(std::make_unique<HubCoordBar>(*model))->backupCount();
        }
        QCOMPARE(stepper->downButton()->isEnabled(), down);
        QCOMPARE(stepper->upButton()->isEnabled(), up);
        QToolButton* enabled = down ? stepper->downButton() : stepper->upButton();
        QTest::mouseClick(enabled, Qt::LeftButton);
        const int expected = start + (down ? -1 : 1);
        if (threshold) {
            QCOMPARE(model->settings().thresholdDBm, double(expected));
            QCOMPARE(CoordinatorSettings::load().thresholdDBm, double(expected));
        } else {
            QCOMPARE(BackupFrequencies::shared().countPerSystem(), qint64(expected));
            QCOMPARE(UserDefaults::standard().integer(BackupFrequencies::kCountKey), qint64(expected));
        }
        QCOMPARE(stepper->value(), expected);
    }

    void backupListShowsWhetherEachStillFits()
    {
        OtherSystems::shared().setEnabled(true, OtherSystemKind::psm1000);
        m_link->channels = {barsChannel("psm1000/a", 600000)};
        BackupFrequencies::shared().set({600000, 620000}, "psm1000");
        auto model = makeModel();
        auto list = shown(std::make_unique<HubBackupList>(*model));
        QCOMPARE(list->rowTexts(),
                 (QStringList{"⚠ Shure PSM 1000 600.000 MHz", "✓ Shure PSM 1000 620.000 MHz"}));
        BackupFrequencies::shared().set({}, "psm1000");
        QTRY_VERIFY(!list->isVisible());
    }

    // ---- frequency list ----------------------------------------------------------------------

    void frequencyListOrderLocksAndReplacement()
    {
        OtherSystems::shared().setEnabled(true, OtherSystemKind::psm1000);
        CoordChannel unnamed = barsChannel("psm1000/x", std::nullopt);
        unnamed.name.clear();
        m_link->channels = {barsChannel("psm1000/high", 606500), barsChannel("psm1000/low", 520000), unnamed};
        auto model = makeModel();
        auto list = shown(std::make_unique<HubFrequencyList>(*model));
        QCOMPARE(list->listedIds(), (QStringList{"psm1000/low", "psm1000/high", "psm1000/x"}));
        QCOMPARE(list->headerText(), "Frequencies (3) · 0 locked");
        QCOMPARE(list->rowTexts("psm1000/x"), (QStringList{"–", "– MHz", "Shure PSM 1000"}));
        QVERIFY(list->replaceButton("psm1000/low"));

        QTest::mouseClick(list->lockButton("psm1000/low"), Qt::LeftButton);
        QTRY_COMPARE(list->headerText(), "Frequencies (3) · 1 locked");
        QVERIFY(!list->replaceButton("psm1000/low"));
        int writes = 0;
        const auto counting =
            connect(&UserDefaults::standard(), &UserDefaults::changed, this,
                    [&writes](const QString& key) { writes += key == CoordLocks::kKey ? 1 : 0; });
        CoordLocks::shared().set("psm1000/low", true); // already locked: nothing written
        QCOMPARE(writes, 0);
        disconnect(counting);
        QTest::mouseClick(list->lockButton("psm1000/low"), Qt::LeftButton);
        QTRY_VERIFY(list->replaceButton("psm1000/low"));
        QCOMPARE(list->headerText(), "Frequencies (3) · 0 locked");

        // The replacement choice opens under its row; a second channel's
        // replaces it; dismissing it clears the model's choice.
        list->replaceButton("psm1000/low")->click();
        QTRY_VERIFY(list->popover() && list->popover()->isVisible());
        QCOMPARE(model->replaceFor(), std::optional<QString>("psm1000/low"));
        list->replaceButton("psm1000/high")->click();
        QCOMPARE(model->replaceFor(), std::optional<QString>("psm1000/high"));
        QTRY_VERIFY(list->popover() && list->popover()->isVisible());
        auto* popover = qobject_cast<HubReplacementPopover*>(list->popover());
        QVERIFY(popover);
        QVERIFY(!popover->choices().isEmpty());
        const qint64 chosen = popover->choices().first()->property("kHz").toLongLong();
        popover->choices().first()->click();
        QVERIFY(!model->replaceFor());
        QCOMPARE(model->state().changes.size(), 1);
        QCOMPARE(model->state().changes.first().toKHz, chosen);

        model->findReplacement(model->shownChannels().first());
        QTRY_VERIFY(list->popover() && list->popover()->isVisible());
        list->popover()->close();
        QVERIFY(!model->replaceFor());
    }

    void externalAndReadOnlyChannels_data()
    {
        QTest::addColumn<bool>("external");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("note");
        QTest::newRow("external, writable") << true << true << "External"
                                            << "";
        QTest::newRow("external, fixed") << true << false << "External"
                                         << "external";
        QTest::newRow("View only") << false << false << "Shure PSM 1000"
                                   << "View only";
    }
    void externalAndReadOnlyChannels()
    {
        QFETCH(bool, external);
        QFETCH(bool, writable);
        QFETCH(QString, family);
        QFETCH(QString, note);
        OtherSystems::shared().setEnabled(true, OtherSystemKind::psm1000);
        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::psm1000);
        CoordChannel c = barsChannel("psm1000/a", 520125);
        c.writable = writable;
        if (external)
            c.externalGroup = QStringLiteral("g");
        m_link->channels = {c};
        auto model = makeModel();
        auto list = shown(std::make_unique<HubFrequencyList>(*model));
        QStringList expected{"a", "520.125 MHz", family};
        if (!note.isEmpty())
            expected.append(note);
        QCOMPARE(list->rowTexts("psm1000/a"), expected);
        QCOMPARE(list->replaceButton("psm1000/a") != nullptr, !external && writable);
    }

    void frequencyListInEstonianAndEmpty()
    {
        setTestLanguage("et");
        auto model = makeModel();
        auto list = shown(std::make_unique<HubFrequencyList>(*model));
        QCOMPARE(list->headerText(), "Sagedused (0) · 0 lukus");
        OtherSystems::shared().setEnabled(true, OtherSystemKind::psm1000);
        m_link->channels = {barsChannel("psm1000/a", 520125)};
        model->refresh();
        QCOMPARE(list->rowTexts("psm1000/a").value(1), "520,125 MHz");
        // Closing the list is remembered.
        list->header()->setExpanded(true);
        Q_EMIT list->header()->expandedChanged(false);
        QVERIFY(!model->isShown(HubSpectrumModel::Switch::freqList));
    }

    // ---- analysis ----------------------------------------------------------------------------

    void analysisBarAndList()
    {
        auto model = makeModel();
        auto bar = shown(std::make_unique<HubAnalysisBar>(*model));
        auto list = shown(std::make_unique<HubAnalysisList>(*model));
        QVERIFY(bar->noScanLabel()->isVisible());
        QVERIFY(!bar->noiseLabel()->isVisible());
        QVERIFY(!bar->suggestButton()->isVisible());
        QVERIFY(!list->isVisible());

        // A flat noise floor at −100 dBm with twelve unknown peaks above the threshold.
        for (int i = 0; i < 600; ++i)
            m_scan.append({500000 + i * 20, (i % 50 == 25) ? -60.0 - i / 50 : -100.0});
        model->refresh();
        QVERIFY(!bar->noScanLabel()->isVisible());
        QCOMPARE(bar->noiseLabel()->text(), "noise ≈ -100 dBm");
        QCOMPARE(bar->suggestButton()->text(), "Threshold -90 dBm");
        QCOMPARE(bar->ownLabel()->text(), "");
        QCOMPARE(bar->exclusionsLabel()->text(), "12 exclusions → coordination avoids them");
        QVERIFY(list->isVisible());
        QCOMPARE(list->rowTexts().size(), 10);
        QCOMPARE(list->moreButton()->text(), "+2 more unknown");
        QTest::mouseClick(list->moreButton(), Qt::LeftButton);
        QCOMPARE(list->rowTexts().size(), 12);
        QCOMPARE(list->moreButton()->text(), "Show less");

        QTest::mouseClick(bar->suggestButton(), Qt::LeftButton);
        QCOMPARE(model->settings().thresholdDBm, -90.0);
        QCOMPARE(CoordinatorSettings::load().thresholdDBm, -90.0);
        QVERIFY(!bar->suggestButton()->isVisible());

        QTest::mouseClick(bar->exclusionsSwitch(), Qt::LeftButton);
        QVERIFY(!model->isShown(HubSpectrumModel::Switch::exclusions));
    }

    // With a scan and its exclusions the bar goes on in a second row instead
    // of widening a narrow page: every part whole inside the bar.
    void analysisBarWrapsOnANarrowPage_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        QTest::newRow("100 %") << 1.0 << "en" << 600;
        QTest::newRow("150 %, Estonian") << 1.5 << "et" << 600;
    }
    void analysisBarWrapsOnANarrowPage()
    {
        QFETCH(double, factor);
        QFETCH(QString, language);
        QFETCH(int, width);
        setTestLanguage(qPrintable(language));
        UIScaleController::shared().setFactor(factor);
        auto model = makeModel();
        for (int i = 0; i < 600; ++i)
            m_scan.append({500000 + i * 20, (i % 50 == 25) ? -60.0 - i / 50 : -100.0});
        model->refresh();
        QWidget host;
        UIScaleController::shared().addRoot(&host);
        auto* column = new QVBoxLayout(&host);
        auto* bar = new HubAnalysisBar(*model, &host);
        column->addWidget(bar);
        column->addStretch(1);
        host.resize(width, 300);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(bar->exclusionsLabel()->isVisible());
        QVERIFY2(host.minimumSizeHint().width() <= width,
                 qPrintable(QString::number(host.minimumSizeHint().width())));
        for (QWidget* part : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!part->isVisible())
                continue;
            QVERIFY2(bar->rect().contains(part->geometry()), qPrintable(part->metaObject()->className()));
            QVERIFY(part->width() >= part->sizeHint().width());
        }
    }

    // ---- chart -------------------------------------------------------------------------------

    void productTicksReachTheUpperEndOfADensePlan()
    {
        ScanChart chart;
        chart.resize(600, 300);
        HubChartInput in;
        in.minMHz = 470;
        in.maxMHz = 700;
        for (int i = 0; i < 6000; ++i)
            in.imdProducts.append({470000 + i * 38, i % 2 ? 5 : 3, QString()});
        chart.setInput(in);
        const QImage image = chart.grab().toImage();
        const QRectF plot = chart.plot();
        const auto pinkAt = [&](double mhz) {
            const QColor c = image.pixelColor(int(chart.xOf(mhz)), int(plot.bottom()) - 3);
            return c.red() > 200 && c.green() < 180;
        };
        QVERIFY(pinkAt(480));
        QVERIFY(pinkAt(695)); // past the 4000th product
    }

    // ---- symbols -----------------------------------------------------------------------------

    void rowSymbolsAreDrawn_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* name :
             {"lock.fill", "lock.open", "nosign", "arrow.triangle.2.circlepath", "questionmark.circle.fill",
              "wifi.exclamationmark", "wand.and.stars", "lifepreserver", "paperplane"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void rowSymbolsAreDrawn()
    {
        QFETCH(QString, name);
        QVERIFY(SymbolGlyph::knows(name));
        QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        SymbolGlyph::paint(p, name, QRectF(0, 0, 32, 32), Qt::black);
        p.end();
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                inked += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
        }
        QVERIFY2(inked > 40, qPrintable(QString::number(inked)));
    }

    // ---- manual exclusions -------------------------------------------------------------------

    void exclusionListEditsAndRemoves()
    {
        auto list = shown(std::make_unique<HubExclusionList>());
        QVERIFY(!list->isVisible());
        ManualExclusions::shared().add(605.1, 604.9);
        ManualExclusions::shared().add(600.0, 601.0);
        QVERIFY(list->isVisible());
        QCOMPARE(list->headerText(), "Manual exclusions (2)");
        const QList<QUuid> ids = list->listedIds();
        QCOMPARE(ids.size(), 2);
        QCOMPARE(list->rangeText(ids[1]), "604.900–605.100 MHz");

        QLineEdit* field = list->reasonField(ids[1]);
        field->setFocus();
        QTest::keyClicks(field, "TV");
        QCOMPARE(ManualExclusions::shared().items()[1].reason, "TV");
        QCOMPARE(list->reasonField(ids[1]), field); // typing keeps its field
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(ManualExclusions::shared().items()[1].reason, "");
        QCOMPARE(ManualExclusions::shared().coordExclusions()[1].label, "Manually excluded");

        QTest::mouseClick(list->removeButton(ids[0]), Qt::LeftButton);
        QCOMPARE(list->listedIds(), (QList<QUuid>{ids[1]}));
        const std::optional<QList<ManualExclusion>> stored = ManualExclusions::decode(
            UserDefaults::standard().data(ManualExclusions::kKey).value_or(QByteArray()));
        QVERIFY(stored);
        QCOMPARE(stored->size(), 1);
        QTest::mouseClick(list->removeButton(ids[1]), Qt::LeftButton);
        QVERIFY(!list->isVisible());

        setTestLanguage("et");
        ManualExclusions::shared().add(604.9, 605.1);
        QCOMPARE(list->rangeText(list->listedIds().first()), "604,900–605,100 MHz");
    }
};

QTEST_MAIN(TestHubBars)
#include "tst_hubbars.moc"
