/*
 * Drives the add-devices wizard's plan without its windows: models are added, devices named,
 * ticked, reordered and filled in, and finish() hands the result to the shared session. Plans
 * mostly come from makePlan, whose counted ids make device and field ids predictable. The naming
 * tests plan devices in the session first, because the numbers a plan gives out depend on them.
 * What the user typed stays text in the plan; finish() is where it turns into trimmed channel
 * names and kHz values.
 */
#include "foundation/families/OtherSystems.h"
#include "platform/UserDefaults.h"
#include "session/SessionManager.h"
#include "session/SessionSync.h"
#include "session/planning/AddDevicesPlan.h"
#include "support/ScopedEstonianLocale.h"
#include "support/SessionTestKit.h"

#include <QSignalSpy>
#include <QTest>

namespace {

/// Device ids 00000001-…, 00000002-…, in turn.
AddDevicesPlan::UuidSource countingUuids()
{
    // The counter lives in the returned function, so each source starts again at 1. The number is
    // padded to eight digits: the second call gives 00000002-0000-4000-8000-000000000000.
    return [n = 0]() mutable {
        return QUuid::fromString(
            QStringLiteral("%1-0000-4000-8000-000000000000").arg(++n, 8, 10, QLatin1Char('0')));
    };
}

// Searches the catalog of all families for the exact label and takes the first match. A mistyped
// label ends the whole run at once instead of letting a test go on with the wrong model.
OfflineModel catalogModel(const QString& label)
{
    for (const OfflineModel& model : OfflineModel::catalog(OtherSystemKind::allCases())) {
        if (model.label == label)
            return model;
    }
    qFatal("no such model");
}

QStringList deviceNames(const AddDevicesPlan& plan)
{
    QStringList out;
    for (const AddDevicesPlan::Device& device : plan.devices())
        out.append(device.name);
    return out;
}

// Turns the plain numbers of a data column back into kinds.
QList<OtherSystemKind> planKinds(const QList<int>& raw)
{
    QList<OtherSystemKind> out;
    for (const int value : raw)
        out.append(OtherSystemKind(static_cast<OtherSystemKind::Value>(value)));
    return out;
}

/// Fills the channels of the plan's devices, in order, with the texts.
void typeFrequencies(AddDevicesPlan& plan, const QStringList& texts)
{
    // Counts on across devices: once the channels of the first device are used up, the next text
    // goes to the first channel of the second.
    qsizetype next = 0;
    for (const AddDevicesPlan::Device& device : plan.devices()) {
        for (const AddDevicesPlan::Channel& channel : device.channels) {
            // Channels beyond the last text stay empty, and texts beyond the last channel are
            // dropped.
            if (next < texts.size())
                plan.setChannelFrequency(device.id, channel.index, texts.at(next++));
        }
    }
}

} // namespace

class TestAddDevicesPlan : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;

    // The id source is set before a device is added, so the first device always has the id
    // starting 00000001 and the second 00000002.
    std::unique_ptr<AddDevicesPlan> makePlan(const QList<OtherSystemKind>& kinds)
    {
        auto plan = std::make_unique<AddDevicesPlan>(kinds);
        plan->setUuidSource(countingUuids());
        return plan;
    }

private Q_SLOTS:
    // Runs before each data row. The numbers expected in naming() hold only if no planned device
    // is left over from an earlier row.
    void init() { m_kit = std::make_unique<SessionTestKit>(); }
    void cleanup() { m_kit.reset(); }

    void naming_data()
    {
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<QStringList>("planned"); ///< "<raw family>:<name>"
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("adds"); ///< "<count>×<model label>"
        QTest::addColumn<QStringList>("names");
        const QList<int> d6000{OtherSystemKind::d6000};
        const QList<int> all{OtherSystemKind::d6000, OtherSystemKind::psm1000, OtherSystemKind::ewdx,
                             OtherSystemKind::axient, OtherSystemKind::ulxd};
        // A base that ends in a digit is numbered with a # sign, since "EM 6000 1" would read as
        // part of the model name. The second adding continues the first: three devices take #1 to
        // #3, two more take #4 and #5.
        QTest::newRow("base ending in a digit, continued")
            << d6000 << QStringList{} << "" << QStringList{"3×EM 6000", "2×EM 6000"}
            << QStringList{"EM 6000 #1", "EM 6000 #2", "EM 6000 #3", "EM 6000 #4", "EM 6000 #5"};
        // Without a prefix the base is the model's short name, which is not always the label less
        // its family: "EW-DX EM 4 Dante" gives "EM 4", while "EW-DX EM 2 Dante" keeps "EM 2
        // Dante". Each base has its own count, and its last character decides between the two ways
        // of numbering.
        QTest::newRow("short names") << all << QStringList{} << ""
                                     << QStringList{"2×P10T", "1×EW-DX EM 4 Dante", "1×EW-DX EM 2 Dante",
                                                    "1×ULXD4", "1×ULXD4D"}
                                     << QStringList{"P10T 1",       "P10T 2",   "EM 4 #1",
                                                    "EM 2 Dante 1", "ULXD4 #1", "ULXD4D 1"};
        // With a prefix, the prefix is the base, so two separate addings share one count.
        QTest::newRow("prefix continued") << all << QStringList{} << "Vox" << QStringList{"2×AD4D", "2×AD4D"}
                                          << QStringList{"Vox 1", "Vox 2", "Vox 3", "Vox 4"};
        QTest::newRow("prefix ending in a digit")
            << all << QStringList{} << "Stage 2" << QStringList{"2×AD4D"}
            << QStringList{"Stage 2 #1", "Stage 2 #2"};
        QTest::newRow("prefix trimmed")
            << all << QStringList{} << "  Vox  " << QStringList{"1×AD4D"} << QStringList{"Vox 1"};
        // A prefix of nothing but spaces and tabs counts as none, and the short name is used.
        QTest::newRow("blank prefix")
            << all << QStringList{} << " \t " << QStringList{"1×AD4D"} << QStringList{"AD4D 1"};
        // Only a base followed by a whole number counts. "P10T 7b" and "P10T x" are passed over,
        // the highest is 7, and the new device becomes 8.
        QTest::newRow("after the planned, skipping unnumbered")
            << QList<int>{OtherSystemKind::psm1000}
            << QStringList{"psm1000:P10T 7", "psm1000:P10T 7b", "psm1000:P10T x"} << ""
            << QStringList{"1×P10T"} << QStringList{"P10T 8"};
        // The next number is the highest plus one: 2 and 9 lead to 10, though 1 and 3 are free.
        QTest::newRow("gaps are not filled")
            << QList<int>{OtherSystemKind::psm1000} << QStringList{"psm1000:P10T 2", "psm1000:P10T 9"} << ""
            << QStringList{"1×P10T"} << QStringList{"P10T 10"};
        // The count spans the wizard's families: the highest is 4, from ewdx, so the d6000 device
        // gets 5 and the ewdx device 6.
        QTest::newRow("both families of one wizard count")
            << QList<int>{OtherSystemKind::d6000, OtherSystemKind::ewdx}
            << QStringList{"ewdx:Vox 4", "d6000:Vox 2"} << "Vox" << QStringList{"1×EM 6000", "1×EW-DX EM 2"}
            << QStringList{"Vox 5", "Vox 6"};
        // The planned "P10T 9" belongs to ulxd, which this wizard does not cover, so numbering
        // starts at 1.
        QTest::newRow("families outside the wizard do not")
            << QList<int>{OtherSystemKind::psm1000} << QStringList{"ulxd:P10T 9"} << ""
            << QStringList{"1×P10T"} << QStringList{"P10T 1"};
    }
    void naming()
    {
        QFETCH(QList<int>, kinds);
        QFETCH(QStringList, planned);
        QFETCH(QString, prefix);
        QFETCH(QStringList, adds);
        QFETCH(QStringList, names);
        for (const QString& entry : std::as_const(planned)) {
            // The family is the part before the first colon; the name is all that follows it, so a
            // name may hold colons itself.
            const std::optional<OtherSystemKind> kind = OtherSystemKind::fromRaw(entry.section(u':', 0, 0));
            QVERIFY(kind);
            // The devices are in the session before the plan is made, so the plan can count on
            // from their names.
            SessionManager::shared().addOfflineDevice(*kind, entry.section(u':', 1), QString(), 1);
        }
        const auto plan = makePlan(planKinds(kinds));
        plan->setPrefix(prefix);
        for (const QString& add : std::as_const(adds))
            plan->addModel(catalogModel(add.section(u'×', 1)), add.section(u'×', 0, 0).toInt());
        QCOMPARE(deviceNames(*plan), names);
        // Trimming applies to the names given out; the prefix itself stays as typed, so the text
        // in the field does not change under the user.
        QCOMPARE(plan->prefix(), prefix);
    }

    void stepsAndChoosing()
    {
        const auto plan = makePlan({OtherSystemKind::d6000, OtherSystemKind::ewdx});
        // With nothing selected yet, the first model of the wizard's families is the current one.
        QCOMPARE(plan->model()->label, QStringLiteral("EM 6000"));
        QCOMPARE(plan->summary(), QStringLiteral("0 devices · 0 channels"));
        // Without devices neither later step can be reached, and the refused calls leave the step
        // at 0.
        plan->setStep(1);
        plan->setStep(2);
        QCOMPARE(plan->step(), 0);
        QVERIFY(!plan->canChoose(1));

        // The count is held between 1 and 64: 0 becomes 1, and 65 becomes 64.
        plan->setCount(0);
        QCOMPARE(plan->count(), 1);
        plan->setCount(65);
        QCOMPARE(plan->count(), 64);
        // addModel does not raise its count the way setCount does: 0 adds nothing.
        plan->addModel(*plan->model(), 0);
        QVERIFY(plan->devices().isEmpty());

        // A model is selected by its family's raw value and its product, joined by a bar.
        plan->setModelSelection(QStringLiteral("ewdx|EWDX4CHDS"));
        plan->addModel(*plan->model(), 2);
        // A selection that matches no model falls back to the first one, so model() still has a
        // value to add.
        plan->setModelSelection(QStringLiteral("no|such"));
        QCOMPARE(plan->model()->label, QStringLiteral("EM 6000"));
        plan->addModel(*plan->model(), 1);
        // Two devices of four channels and one of two: 2 × 4 + 2 = 10.
        QCOMPARE(plan->summary(), QStringLiteral("3 devices · 10 channels"));
        // With devices in the plan the last step can be reached straight from the first.
        plan->setStep(2);
        QCOMPARE(plan->step(), 2);
        QVERIFY(plan->isLastStep());
        QCOMPARE(plan->addText(), QStringLiteral("Add 3 devices"));

        // Removing takes the ticks of the removed devices with it.
        const QUuid first = plan->devices().at(0).id;
        const QUuid second = plan->devices().at(1).id;
        plan->setTicked(first, true);
        plan->setTicked(second, true);
        // Both devices are ticked but one is selected in the list, and that one alone is removed:
        // the list selection and the ticks are separate sets.
        plan->setListSelection({first});
        plan->removeChosen();
        // The remaining device keeps its number; names are not counted afresh after a removal.
        QCOMPARE(deviceNames(*plan), (QStringList{"EM 4 #2", "EM 6000 #1"}));
        QCOMPARE(plan->ticks(), QSet<QUuid>{second});
        QVERIFY(plan->listSelection().isEmpty());

        plan->moveDevice(1, 0);
        QCOMPARE(deviceNames(*plan), (QStringList{"EM 6000 #1", "EM 4 #2"}));
        // The order of the name fields follows the devices as they now stand, so moving a device
        // moves its field too.
        QCOMPARE(plan->nameOrder(), (QStringList{AddDevicesPlan::deviceFieldId(plan->devices().at(0).id),
                                                 AddDevicesPlan::deviceFieldId(second)}));
        QVERIFY(
            AddDevicesPlan::deviceFieldId(second).startsWith(QStringLiteral("dn-00000002-0000-4000-8000-")));
    }

    void frequencies_data()
    {
        QTest::addColumn<bool>("estonian");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("invalid");
        QTest::addColumn<QStringList>("duplicates");
        // Each row runs in the default locale and again in the Estonian one, where the comma is
        // the decimal sign. The results must be the same, as reading a frequency may not depend on
        // the user's locale.
        for (const bool estonian : {false, true}) {
            const char* tag = estonian ? " (et_EE)" : "";
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::newRow(QByteArray(QByteArray(name) + tag).constData());
            };
            row("all empty") << estonian << QStringList{} << false << QStringList{};
            // Comma and point both work as the decimal sign and outer blanks are ignored, so these
            // three are one frequency, reported once.
            row("comma, blanks and point alike") << estonian << QStringList{"556,125", " 556.125 ", "556.125"}
                                                 << false << QStringList{"556.125"};
            // Values are compared, not texts, and channels of the same device count against each
            // other. The report always shows three decimals.
            row("trailing zeros on one device")
                << estonian << QStringList{"600", "600.000"} << false << QStringList{"600.000"};
            // 606.5 is there three times and 556.125 twice, yet each is reported once, the lower
            // first. 700 occurs once and is left out.
            row("ascending, each once")
                << estonian << QStringList{"606.5", "556.125", "606.5", "556.125", "606,5", "700"} << false
                << QStringList{"556.125", "606.500"};
            // Blanks count as no frequency here, so they are neither invalid nor duplicates of
            // each other.
            row("blanks only block nothing")
                << estonian << QStringList{"   ", "   "} << false << QStringList{};
            row("group and decimal separators")
                << estonian << QStringList{"1.234,5"} << true << QStringList{};
            // A text that cannot be read is left out of the duplicate search, so the two equal
            // texts are not reported, nor is 556 matched with them.
            row("a unit") << estonian << QStringList{"556 MHz", "556 MHz", "556"} << true << QStringList{};
            // 50 is invalid although it is a plain number, and it does not keep the pair of 600
            // from being reported.
            row("duplicates besides an invalid")
                << estonian << QStringList{"600", "600", "50"} << true << QStringList{"600.000"};
        }
    }
    void frequencies()
    {
        QFETCH(bool, estonian);
        QFETCH(QStringList, texts);
        QFETCH(bool, invalid);
        QFETCH(QStringList, duplicates);
        // Stays in force to the end of the test, so filling in, checking and listing all run under
        // the row's locale.
        const ScopedEstonianLocale locale(estonian);
        const auto plan = makePlan({OtherSystemKind::axient});
        plan->addModel(catalogModel(QStringLiteral("AD4Q")), 2);
        typeFrequencies(*plan, texts);
        QCOMPARE(plan->hasInvalidFrequency(), invalid);
        // An invalid text is what blocks adding; duplicates are reported but do not block.
        QCOMPARE(plan->canAdd(), !invalid);
        QCOMPARE(plan->duplicateFrequencies(), duplicates);
    }

    void outline_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("outlined");
        QTest::newRow("empty") << "" << false;
        // Blanks are outlined although they do not block adding, so the outline is not the same
        // check as hasInvalidFrequency.
        QTest::newRow("blanks only") << "  " << true;
        QTest::newRow("valid") << "556,125" << false;
        QTest::newRow("invalid") << "556 MHz" << true;
    }
    void outline()
    {
        QFETCH(QString, text);
        QFETCH(bool, outlined);
        QCOMPARE(AddDevicesPlan::isOutlined(text), outlined);
    }

    // Device a has two channels, b and c have four, so pasting runs both from narrow to wide and
    // from wide to narrow.
    void copyAndPaste()
    {
        const auto plan = makePlan({OtherSystemKind::ewdx});
        plan->addModel(catalogModel(QStringLiteral("EW-DX EM 2")), 1);
        plan->addModel(catalogModel(QStringLiteral("EW-DX EM 4 Dante")), 2);
        const QUuid a = plan->devices().at(0).id;
        const QUuid b = plan->devices().at(1).id;
        const QUuid c = plan->devices().at(2).id;
        plan->setChannelName(a, 0, QStringLiteral("Vox"));
        plan->setChannelFrequency(a, 0, QStringLiteral("556.125"));
        plan->setChannelName(a, 1, QStringLiteral("Gtr"));
        // Lies beyond the two channels copied from a, to show that pasting leaves such a channel
        // alone.
        plan->setChannelName(b, 3, QStringLiteral("Keep"));

        // Copying needs exactly one ticked device: it is refused with none and with two.
        QVERIFY(!plan->canCopy());
        plan->setTicked(a, true);
        plan->setTicked(b, true);
        QVERIFY(!plan->canCopy());
        plan->setTicked(b, false);
        QVERIFY(plan->canCopy());
        QVERIFY(!plan->canPaste());
        plan->copyProps();
        QCOMPARE(SessionTestKit::toast(),
                 QStringLiteral("Copied: EM 2 #1 – select other devices and press Paste"));
        // The copied device is still ticked but is not a target of its own clipboard, so there is
        // nothing to paste to yet.
        QCOMPARE(plan->pasteTargets().size(), 0);
        QVERIFY(!plan->canPaste());
        plan->setTicked(b, true);
        plan->setTicked(c, true);
        QCOMPARE(plan->pasteTargets().size(), 2);

        // Edits after the copy do not reach the clipboard.
        plan->setChannelName(a, 0, QStringLiteral("Changed"));
        plan->pasteProps();
        // Channels 0 and 1 come from the clipboard as it was when copied, with "Vox" and not
        // "Changed". Channels 2 and 3 keep what b had.
        const QList<AddDevicesPlan::Channel> expected{
            {0, "Vox", "556.125"}, {1, "Gtr", ""}, {2, "", ""}, {3, "Keep", ""}};
        QCOMPARE(plan->device(b)->channels, expected);
        QCOMPARE(plan->device(a)->channels.at(0).name, QStringLiteral("Changed"));

        // A wider clipboard onto a narrower device: its first channels only.
        plan->copyFrom(b);
        QCOMPARE(plan->ticks(), QSet<QUuid>{b});
        plan->setChannelName(b, 2, QStringLiteral("Third"));
        // Copied again because the clipboard is a snapshot: without this the name "Third" would
        // not be in it.
        plan->copyFrom(b);
        plan->pasteTo(a);
        QCOMPARE(plan->ticks(), QSet<QUuid>{a});
        // The paste replaces "Changed" with "Vox" and adds no channels: a still has two.
        QCOMPARE(plan->device(a)->channels,
                 (QList<AddDevicesPlan::Channel>{{0, "Vox", "556.125"}, {1, "Gtr", ""}}));

        // The menu of the copied device's own card pastes nothing.
        plan->pasteTo(b);
        QCOMPARE(plan->ticks(), QSet<QUuid>{b});
        QCOMPARE(plan->device(b)->channels.at(2).name, QStringLiteral("Third"));
    }

    void tabOrderRunsDownTheNamesThenTheFrequencies()
    {
        const auto plan = makePlan({OtherSystemKind::ulxd});
        plan->addModel(catalogModel(QStringLiteral("ULXD4D")), 1);
        plan->addModel(catalogModel(QStringLiteral("ULXD4")), 1);
        const QUuid a = plan->devices().at(0).id;
        const QUuid b = plan->devices().at(1).id;
        // All names come first, across both devices, then all frequencies, so Tab runs down one
        // column before the next. The channels of this family count from 1.
        QCOMPARE(
            plan->propertyOrder(),
            (QStringList{AddDevicesPlan::nameFieldId(a, 1), AddDevicesPlan::nameFieldId(a, 2),
                         AddDevicesPlan::nameFieldId(b, 1), AddDevicesPlan::frequencyFieldId(a, 1),
                         AddDevicesPlan::frequencyFieldId(a, 2), AddDevicesPlan::frequencyFieldId(b, 1)}));
        // A field id is made of the kind of field, the device id and the channel's own index,
        // which keeps it the same when devices are reordered.
        QCOMPARE(AddDevicesPlan::frequencyFieldId(b, 1),
                 QStringLiteral("f-00000002-0000-4000-8000-000000000000-1"));
    }

    void finishWritesTheSession()
    {
        OtherSystems& others = OtherSystems::shared();
        others.setEnabled(true, OtherSystemKind::d6000);
        others.setEnabled(false, OtherSystemKind::ewdx);
        // The spy starts after the two calls above, so it counts just what finish() sets off.
        QSignalSpy announced(&others, &OtherSystems::accessChanged);
        const auto plan = makePlan({OtherSystemKind::d6000, OtherSystemKind::ewdx});
        plan->addModel(catalogModel(QStringLiteral("EW-DX EM 2")), 1);
        plan->addModel(catalogModel(QStringLiteral("EM 6000")), 1);
        const QUuid ew = plan->devices().at(0).id;
        const QUuid em = plan->devices().at(1).id;
        // A blank name and a name with outer blanks are handled differently on finishing: the
        // first is replaced, the second is kept as typed.
        plan->setDeviceName(ew, QStringLiteral("   "));
        plan->setDeviceName(em, QStringLiteral(" Band "));
        plan->setChannelName(ew, 0, QStringLiteral("  Lead "));
        plan->setChannelFrequency(ew, 0, QStringLiteral("556,125"));
        // In this family the index 2 means the second channel, which is at position 1 in the
        // written list; in ewdx the first channel has index 0.
        plan->setChannelFrequency(em, 2, QStringLiteral("606.5"));
        plan->setChannelFrequency(em, 1, QStringLiteral("   "));
        plan->finish();

        // finish() turns on the families it adds to. d6000 was on already, so ewdx is the one
        // change announced.
        QCOMPARE(announced.size(), 1);
        QCOMPARE(announced.at(0).at(0).toString(), QStringLiteral("ewdx"));
        QVERIFY(others.isEnabled(OtherSystemKind::ewdx));
        QVERIFY(UserDefaults::standard().boolValue(QStringLiteral("other.enabled.ewdx")));
        QCOMPARE(SessionTestKit::toast(), QStringLiteral("Added 2 offline devices"));

        const SessionDeviceMap& planned = SessionManager::shared().planned();
        QCOMPARE(planned.value(QStringLiteral("ewdx")).size(), 1);
        const SessionDevice ewDevice = planned.value(QStringLiteral("ewdx")).first();
        // The blank name became the short name without a number.
        QCOMPARE(ewDevice.name, QStringLiteral("EM 2"));
        QCOMPARE(ewDevice.product, QStringLiteral("EWDX2CHS"));
        const SessionChannel lead = ewDevice.channels.at(0);
        // The key is built from the id of the written device and the channel index, so it can be
        // worked out again from the session alone.
        QCOMPARE(lead.key, SessionSync::channelKey(OtherSystemKind::ewdx, ewDevice.id, 0));
        QCOMPARE(lead.name, QStringLiteral("Lead"));
        QCOMPARE(lead.frequencyKHz, std::optional<qint64>(556125));
        QCOMPARE(ewDevice.channels.at(1).name, QString());
        QCOMPARE(ewDevice.channels.at(1).frequencyKHz, std::nullopt);

        const SessionDevice emDevice = planned.value(QStringLiteral("d6000")).first();
        // Device names keep their outer blanks, while the channel name "  Lead " above was
        // trimmed.
        QCOMPARE(emDevice.name, QStringLiteral(" Band "));
        QCOMPARE(emDevice.channels.size(), 2);
        // Blanks typed as a frequency are written as no value, the same as an empty field.
        QCOMPARE(emDevice.channels.at(0).frequencyKHz, std::nullopt);
        QCOMPARE(emDevice.channels.at(1).name, QString());
        QCOMPARE(emDevice.channels.at(1).frequencyKHz, std::optional<qint64>(606500));
    }

    void theSelfChecksStart()
    {
        const auto plan = makePlan({OtherSystemKind::d6000, OtherSystemKind::ewdx});
        // Seeding adds one device of each model, goes to the given step, ticks the first device
        // and fills in its first channel, so a check can start in the middle of the wizard.
        plan->seed({catalogModel(QStringLiteral("EM 6000")), catalogModel(QStringLiteral("EW-DX EM 2"))}, 2);
        QCOMPARE(plan->step(), 2);
        QCOMPARE(plan->ticks(), QSet<QUuid>{plan->devices().at(0).id});
        QCOMPARE(plan->devices().at(0).channels.at(0), (AddDevicesPlan::Channel{1, "Vox 1", "556.125"}));
        QCOMPARE(plan->addText(), QStringLiteral("Add 2 devices"));
    }
};

QTEST_MAIN(TestAddDevicesPlan)
#include "tst_adddevicesplan.moc"
