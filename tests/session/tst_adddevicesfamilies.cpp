// The add-devices wizard over the application's own family objects: what
// it was given is what the work session writes.
#include "foundation/families/OtherSystems.h"
#include "session/SessionManager.h"
#include "session/planning/AddDevicesPlan.h"
#include "support/SessionTestKit.h"

#include <QSet>
#include <QTest>
#include <algorithm>

// Each family with offline models becomes one data row, which runs the wizard from catalog to
// finish and then looks up the result in the session by device name.
class TestAddDevicesFamilies : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;

private Q_SLOTS:
    // Qt Test calls this before each data row, so every family starts with its own kit.
    void init() { m_kit = std::make_unique<SessionTestKit>(false); }
    void cleanup() { m_kit.reset(); }

    void everyPlannedDeviceIsWrittenAsItWasGiven_data()
    {
        QTest::addColumn<int>("family");
        for (const OtherSystemKind kind : OtherSystemKind::allCases()) {
            // A family without models would have nothing to plan, so it gets no row.
            if (!OfflineModel::catalog({kind}).isEmpty())
                QTest::newRow(qPrintable(kind.rawValue())) << int(kind);
        }
    }
    // Two of each model, the first given a channel name and frequency.
    void everyPlannedDeviceIsWrittenAsItWasGiven()
    {
        QFETCH(int, family);
        const OtherSystemKind kind{OtherSystemKind::Value(family)};
        // Planned without hardware: nothing of the family goes on the network.
        OtherSystems::shared().setAccess(SystemAccess::offline, kind);
        AddDevicesPlan plan({kind});
        for (const OfflineModel& model : plan.catalog())
            plan.addModel(model, 2);
        QSet<QString> named;
        // Devices follow the order of adding, two to a model: 0 and 1 are the first model, 2 and 3
        // the second. Steps of two therefore land on the first of each pair.
        for (qsizetype i = 0; i < plan.devices().size(); i += 2) {
            const AddDevicesPlan::Device& first = plan.devices().at(i);
            QVERIFY(!first.channels.isEmpty());
            // The index is read from the channel because families do not all count from the same
            // number.
            plan.setChannelName(first.id, first.channels.first().index, QStringLiteral("Vox"));
            plan.setChannelFrequency(first.id, first.channels.first().index, QStringLiteral("556.125"));
            named.insert(first.name);
        }
        plan.finish();

        const QList<SessionDevice> written = SessionManager::shared().mergedDevices().value(kind.rawValue());
        QCOMPARE(written.size(), plan.devices().size());
        for (const AddDevicesPlan::Device& given : plan.devices()) {
            // Matched by name rather than position, which needs the names within the plan to be
            // distinct.
            const auto device = std::ranges::find(written, given.name, &SessionDevice::name);
            QVERIFY2(device != written.cend(), qPrintable(given.name));
            QCOMPARE(device->product, given.model.product);
            QCOMPARE(device->channels.size(), given.channels.size());
            const bool wasNamed = named.contains(given.name);
            // The untouched twin of each pair must stay empty, which shows that a value does not
            // spill over to the neighbouring device.
            QCOMPARE(device->channels.first().name, wasNamed ? QStringLiteral("Vox") : QString());
            // The text is in MHz and the session holds whole kHz: 556.125 becomes 556125. No text
            // becomes no value, not zero.
            QCOMPARE(device->channels.first().frequencyKHz,
                     wasNamed ? std::optional<qint64>(556125) : std::nullopt);
        }
    }
};

QTEST_GUILESS_MAIN(TestAddDevicesFamilies)
#include "tst_adddevicesfamilies.moc"
