// The battery summary capsule and its hover list: counters, caption,
// tooltip, the list's rows and a click that opens the device.

#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestFonts.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/tiles/BatterySummary.h"
#include "zadezavu/stations/StationManager.h"

#include <QFontInfo>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// Checks a BatterySummary fed with hand-made devices. setDevices settles the counts, caption and
// tooltip; setListShown opens the separate list window, whose buttons carry the device id in the
// property mtUid. The list's limit and the tooltips follow the shared AppSettings, which is why
// init makes a new environment and resets that instance before each test. A click in the list
// leaves the id under openDevice in UserDefaults and moves the StationManager to its devices
// section.
MobileDevice summaryDevice(qint64 id, const char* name, const char* state, std::optional<double> battery)
{
    JSONValue::Object o{{QStringLiteral("name"), JSONValue(QString::fromLatin1(name))},
                        {QStringLiteral("state"), JSONValue(QString::fromLatin1(state))}};
    // A device without a level lacks the member altogether, which is not the same as a level of 0.
    if (battery)
        o.insert(QStringLiteral("batteryFillLevel"), JSONValue(*battery));
    return {id, JSONValue(o)};
}

QStringList listTexts(const QWidget* list)
{
    QStringList texts;
    // findChildren goes through the whole tree in child order, so comparing with a fixed list also
    // checks the order in which the labels were added.
    for (const QLabel* l : list->findChildren<QLabel*>())
        texts.append(l->text());
    return texts;
}

} // namespace

class TestBatterySummary : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        // The reset follows the new environment, so the next shared() is built inside it.
        SharedInstance<AppSettings>::reset();
    }
    void cleanup()
    {
        QTest::qWait(1);
        m_env.reset();
    }

    void noConnectedDevice()
    {
        BatterySummary summary(AppSettings::shared());
        // At 5 % this device would count as low; it is left out because it is offline.
        summary.setDevices({summaryDevice(1, "Planned", "Offline", 5)});
        QCOMPARE(summary.counts(), (QList<int>{0, 0, 0}));
        QCOMPARE(summary.captionText(), QString());
        QCOMPARE(summary.toolTip(), "No connected devices – battery state unknown");
        summary.setListShown(true);
        QVERIFY(summary.isListShown());
        QCOMPARE(listTexts(summary.listWindow()),
                 (QStringList{"Batteries below 20 %", "All batteries above 20 %"}));
        QVERIFY(summary.listButtons().isEmpty());
    }

    void countsListAndOpen()
    {
        // The summary holds a pointer to the manager's app, so the manager is declared first and
        // destroyed last.
        StationManager manager;
        AppSettings& s = AppSettings::shared();
        BatterySummary summary(s, &manager.app());
        summary.setDevices({summaryDevice(1, "Vox", "Connected", 19), summaryDevice(2, "Ear", "Syncing", 20),
                            summaryDevice(3, "Low", "Connected", 7),
                            summaryDevice(4, "Good", "Updating", 90)});
        // 7 falls in one outer group, 19 and 20 share the middle one and 90 falls in the other.
        // Syncing and Updating count as connected too.
        QCOMPARE(summary.counts(), (QList<int>{1, 2, 1}));
        QCOMPARE(summary.captionText(), "· lowest 7 %");
        // The counts and the percentage change as batteries drain: their digits keep one width.
        for (const QLabel* label : summary.findChildren<QLabel*>())
            if (label->text().contains(QRegularExpression(QStringLiteral("\\d"))))
                QVERIFY2(TestFonts::setInOneWidth(label), qPrintable(label->text()));
        QVERIFY(summary.toolTip().endsWith(" – replace the low batteries. Hover to list the lowest."));

        summary.setListShown(true);
        QWidget* list = summary.listWindow();
        QVERIFY(list->windowFlags().testFlag(Qt::Tool));
        QVERIFY(list->windowFlags().testFlag(Qt::FramelessWindowHint));
        QList<QPushButton*> rows = summary.listButtons();
        // The limit is strict: 7 and 19 lie below 20, while 20 itself does not. The rows run from
        // the lowest level up, so id 3 stands before id 1.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0]->property("mtUid").toLongLong(), 3LL);
        QCOMPARE(rows[1]->property("mtUid").toLongLong(), 1LL);
        QCOMPARE(rows[1]->toolTip(), "Opens Vox in Mobile Devices");

        // A lower list threshold redraws the open list.
        s.setBatteryListBelow(10);
        // Of 7 and 19 only 7 is below 10. The buttons are fetched anew, as the redraw may have
        // replaced those in rows.
        QCOMPARE(summary.listButtons().size(), 1);

        summary.listButtons()[0]->click();
        QCOMPARE(UserDefaults::standard().integer(QStringLiteral("openDevice")), qint64(3));
        QVERIFY(manager.section() == AppSection::devices);
        // Choosing a device also closes the list.
        QVERIFY(!summary.isListShown());
    }

    /// A live change of the interface scale resizes the capsule where it
    /// stands: spacings, margins and texts as in one built at the new scale.
    void followsALiveScaleChange()
    {
        const QList<MobileDevice> devices{summaryDevice(1, "Vox", "Connected", 19),
                                          summaryDevice(2, "Low", "Connected", 7)};
        QWidget live;
        // This capsule is built before the scale changes and the other one after it; both get the
        // same devices, so any difference comes from the live change.
        auto* switched = new BatterySummary(AppSettings::shared(), nullptr, &live);
        switched->setDevices(devices);
        const QSize atFirst = switched->sizeHint();
        UIScale::setRootFactor(&live, 1.5);
        QWidget fresh;
        UIScale::setRootFactor(&fresh, 1.5);
        auto* built = new BatterySummary(AppSettings::shared(), nullptr, &fresh);
        built->setDevices(devices);
        // Without this check the test would pass even if the factor had no effect, since two
        // unscaled capsules are equal as well.
        QVERIFY(built->sizeHint().width() > atFirst.width());
        QCOMPARE(switched->sizeHint(), built->sizeHint());
        QCOMPARE(switched->layout()->spacing(), built->layout()->spacing());
        QCOMPARE(switched->layout()->contentsMargins(), built->layout()->contentsMargins());
        // Both capsules hold their labels in the same child order, so the two lists can be
        // compared place by place.
        const auto textSizes = [](const QWidget* summary) {
            QList<double> points;
            for (const QLabel* label : summary->findChildren<QLabel*>())
                points.append(label->font().pointSizeF());
            return points;
        };
        QCOMPARE(textSizes(switched), textSizes(built));
    }

    void tooltipsOff()
    {
        AppSettings::shared().setTooltips(false);
        BatterySummary summary(AppSettings::shared());
        // A connected device at 5 % would otherwise have a tooltip both on the capsule and on its
        // row.
        summary.setDevices({summaryDevice(1, "Vox", "Connected", 5)});
        QCOMPARE(summary.toolTip(), QString());
        summary.setListShown(true);
        QCOMPARE(summary.listButtons()[0]->toolTip(), QString());
    }
};

QTEST_MAIN(TestBatterySummary)
#include "tst_batterysummary.moc"
