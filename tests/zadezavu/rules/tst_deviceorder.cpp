/*
 * Checks the rules that order devices: moves over plain id lists, the reading of a dropped id, the
 * comparison of names, and the sort keys applied to device records. Most tests come in pairs:
 * QTest runs the slot ending in _data first, then calls its partner once for each row, with init()
 * and cleanup() around every call. The list operations take an order and return a new one, so
 * their rows share no state. The label checks do depend on shared state, the language in
 * UserDefaults, which has to be set before a label is read.
 */
#include "platform/UserDefaults.h"
#include "support/OptionalMetaTypes.h"
#include "support/TestProfile.h"
#include "zadezavu/rules/DeviceOrder.h"

#include <QTest>

using Ids = QList<qint64>;
// Lets addColumn and QFETCH carry this type inside a QVariant. The macro has to stand outside any
// namespace, so it comes before the anonymous one.
Q_DECLARE_METATYPE(std::optional<Ids>)

namespace {

// Builds a record with the fields that sorting may read. The serial is derived from the id, so id
// 3 gives 100000003 and no two ids share one.
JSONValue device(qint64 id, const QString& name, const QString& type = QStringLiteral("SKM"),
                 std::optional<qint64> rf = std::nullopt, JSONValue::Object extra = {})
{
    JSONValue::Object o = std::move(extra);
    o.insert(QStringLiteral("mtUid"), JSONValue(id));
    o.insert(QStringLiteral("serial"), JSONValue(QStringLiteral("10000000%1").arg(id)));
    o.insert(QStringLiteral("name"), JSONValue(name));
    o.insert(QStringLiteral("type"), JSONValue(type));
    // Without a channel the key is left out instead of being written as null. The row "rf: none
    // counts as 99" relies on this for device 3.
    if (rf)
        o.insert(QStringLiteral("rfChannelId"), JSONValue(*rf));
    return JSONValue(o);
}

} // namespace

class TestDeviceOrder : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    // QTest finds init() and cleanup() by name and runs them around each data row, so a row starts
    // with a new profile even after a failed one.
    void init() { m_profile = std::make_unique<TestProfile>(); }
    void cleanup() { m_profile.reset(); }

    // ---- pure operations over id lists --------------------------------------------

    void moveOnto_data()
    {
        QTest::addColumn<Ids>("order");
        QTest::addColumn<qint64>("dragged");
        QTest::addColumn<qint64>("target");
        QTest::addColumn<std::optional<Ids>>("expected");
        // The dragged id takes the index the target had. Taking out 1 leaves {2, 3}, and index 2
        // is now the end, hence {2, 3, 1}.
        QTest::newRow("down lands after the target")
            << Ids{1, 2, 3} << qint64(1) << qint64(3) << std::optional<Ids>(Ids{2, 3, 1});
        // The same rule upwards: 3 goes to index 0 and pushes 1 and 2 down.
        QTest::newRow("up lands before the target")
            << Ids{1, 2, 3} << qint64(3) << qint64(1) << std::optional<Ids>(Ids{3, 1, 2});
        // Where nothing can move, the result is an empty optional and not the old order, so a
        // caller can tell "no change" from a new list.
        QTest::newRow("onto itself") << Ids{1, 2, 3} << qint64(2) << qint64(2) << std::optional<Ids>();
        QTest::newRow("unknown dragged") << Ids{1, 2, 3} << qint64(9) << qint64(2) << std::optional<Ids>();
        QTest::newRow("unknown target") << Ids{1, 2, 3} << qint64(1) << qint64(9) << std::optional<Ids>();
    }
    void moveOnto()
    {
        // QFETCH looks up the column by the variable's name, so name and type must match the
        // addColumn call exactly.
        QFETCH(Ids, order);
        QFETCH(qint64, dragged);
        QFETCH(qint64, target);
        QFETCH(std::optional<Ids>, expected);
        QCOMPARE(DeviceOrder::moveOnto(order, dragged, target), expected);
    }

    void place_data()
    {
        QTest::addColumn<Ids>("order");
        QTest::addColumn<Ids>("selection");
        QTest::addColumn<qint64>("anchor");
        QTest::addColumn<bool>("after");
        QTest::addColumn<std::optional<Ids>>("expected");
        const Ids five{1, 2, 3, 4, 5};
        // The block keeps the order of the list, not of the selection: {3, 1} is taken out as 1,
        // 3, the rest is {2, 4, 5}, and the block goes in before 4.
        QTest::newRow("before, in list order")
            << five << Ids{3, 1} << qint64(4) << false << std::optional<Ids>(Ids{2, 1, 3, 4, 5});
        QTest::newRow("after") << five << Ids{3, 1} << qint64(4) << true
                               << std::optional<Ids>(Ids{2, 4, 1, 3, 5});
        // An anchor that is itself selected leaves the list together with the block, so there is
        // no position left to insert at.
        QTest::newRow("anchor selected") << five << Ids{3, 4} << qint64(4) << false << std::optional<Ids>();
        QTest::newRow("only unknown ids") << five << Ids{8, 9} << qint64(4) << false << std::optional<Ids>();
        QTest::newRow("unknown anchor") << five << Ids{1} << qint64(9) << false << std::optional<Ids>();
        // 3 already stands right before 4, so the computed order equals the old one and is
        // reported as no change.
        QTest::newRow("unchanged") << five << Ids{3} << qint64(4) << false << std::optional<Ids>();
        QTest::newRow("unknown ids ignored")
            << five << Ids{5, 77} << qint64(1) << false << std::optional<Ids>(Ids{5, 1, 2, 3, 4});
    }
    void place()
    {
        QFETCH(Ids, order);
        QFETCH(Ids, selection);
        QFETCH(qint64, anchor);
        QFETCH(bool, after);
        QFETCH(std::optional<Ids>, expected);
        QCOMPARE(DeviceOrder::place(order, selection, anchor, after), expected);
    }

    void step_data()
    {
        QTest::addColumn<Ids>("order");
        QTest::addColumn<Ids>("selection");
        QTest::addColumn<int>("step");
        QTest::addColumn<Ids>("expected");
        // Each selected id passes one unselected neighbour: 2 passes 1, then 3 passes 1, and the
        // block stays together.
        QTest::newRow("block up") << Ids{1, 2, 3, 4} << Ids{2, 3} << -1 << Ids{2, 3, 1, 4};
        QTest::newRow("block down") << Ids{1, 2, 3, 4} << Ids{2, 3} << 1 << Ids{1, 4, 2, 3};
        // Only the sign of the step counts: negative is up, everything else, zero included, is
        // down.
        QTest::newRow("zero moves down") << Ids{1, 2, 3, 4} << Ids{2, 3} << 0 << Ids{1, 4, 2, 3};
        QTest::newRow("big step moves one place") << Ids{1, 2, 3, 4} << Ids{2, 3} << -5 << Ids{2, 3, 1, 4};
        // 1 is at the top and stays, while 3 still passes 2. One blocked id does not stop the
        // others.
        QTest::newRow("top stays, other passes") << Ids{1, 2, 3} << Ids{1, 3} << -1 << Ids{1, 3, 2};
        // Unlike moveOnto() and place(), step() returns a plain list, so a step without effect
        // gives back the same order.
        QTest::newRow("bottom stays") << Ids{1, 2, 3} << Ids{3} << 1 << Ids{1, 2, 3};
    }
    void step()
    {
        QFETCH(Ids, order);
        QFETCH(Ids, selection);
        QFETCH(int, step);
        QFETCH(Ids, expected);
        QCOMPARE(DeviceOrder::step(order, selection, step), expected);
    }

    void toEdge()
    {
        // True gathers the selection at the top, false at the bottom, both times in list order.
        // The unknown 9 is ignored. The extra parentheses keep the commas inside the braces from
        // splitting the macro's arguments.
        QCOMPARE(DeviceOrder::toEdge({1, 2, 3, 4}, {4, 2}, true), (Ids{2, 4, 1, 3}));
        QCOMPARE(DeviceOrder::toEdge({1, 2, 3, 4}, {4, 2, 9}, false), (Ids{1, 3, 2, 4}));
    }

    void droppedId_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<qint64>>("id");
        QTest::newRow("leading space") << " 42" << std::optional<qint64>(42);
        QTest::newRow("tabs and sign") << "\t+7 " << std::optional<qint64>(7);
        QTest::newRow("negative") << "-3" << std::optional<qint64>(-3);
        // The magnitude here is one more than the largest positive value, so the sign must be
        // taken into account before the range is judged. The same digits without a minus are
        // rejected below.
        QTest::newRow("lowest") << "-9223372036854775808"
                                << std::optional<qint64>(std::numeric_limits<qint64>::min());
        QTest::newRow("letter first") << "a42" << std::optional<qint64>();
        QTest::newRow("letter last") << "42a" << std::optional<qint64>();
        QTest::newRow("inner space") << "4 2" << std::optional<qint64>();
        QTest::newRow("sign alone") << "+" << std::optional<qint64>();
        QTest::newRow("two signs") << "+-1" << std::optional<qint64>();
        QTest::newRow("empty") << "" << std::optional<qint64>();
        // Only spaces and tabs are cut off. QString::trimmed() would also remove the line break
        // and let this text through.
        QTest::newRow("newline is no blank") << "42\n" << std::optional<qint64>();
        QTest::newRow("beyond 64 bits") << "9223372036854775808" << std::optional<qint64>();
        // These are full-width digits, which QChar::isDigit() accepts. Only the ASCII digits may
        // count.
        QTest::newRow("other digits") << QString::fromUtf8("４２") << std::optional<qint64>();
    }
    void droppedId()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<qint64>, id);
        QCOMPARE(DeviceOrder::droppedId(text), id);
    }

    void naturalCompare_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("sign");
        // Runs of digits compare as numbers: 2 is below 10, although the character 2 sorts after
        // 1.
        QTest::newRow("digits by value") << "Mic 2"
                                         << "Mic 10" << -1;
        QTest::newRow("case-insensitive") << "alpha"
                                          << "Beta" << -1;
        QTest::newRow("same but case") << "MIC"
                                       << "mic" << 0;
        QTest::newRow("leading zeros") << "Mic 007"
                                       << "Mic 7" << 0;
        // Neither number fits in 64 bits, so the comparison cannot rest on converting them to
        // integers. 20 digits against 21 decide it.
        QTest::newRow("long numbers") << "x 99999999999999999999"
                                      << "x 100000000000000000000" << -1;
        QTest::newRow("prefix first") << "Mic"
                                      << "Mic 1" << -1;
    }
    void naturalCompare()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, sign);
        QCOMPARE(DeviceOrder::naturalCompare(a, b), sign);
        // Swapping the arguments must flip the sign. A sort needs this, as contradictory answers
        // would break its ordering.
        QCOMPARE(DeviceOrder::naturalCompare(b, a), -sign);
    }

    void deviceSortCases()
    {
        UserDefaults::standard().set("language", "en");
        QStringList raws;
        QStringList labels;
        for (const DeviceSort key : DeviceSort::allCases()) {
            raws << key.rawValue();
            labels << key.label();
            // Each raw value must lead back to the key it came from. The lookup is case-sensitive,
            // as "Name" finds nothing below.
            QCOMPARE(DeviceSort::fromRaw(key.rawValue()), std::optional<DeviceSort>(key));
        }
        QCOMPARE(raws, (QStringList{"name", "type", "rf", "output"}));
        QCOMPARE(labels, (QStringList{"Name", "Type (SEK/SKM)", "RF channel", "Output number"}));
        QVERIFY(!DeviceSort::fromRaw(u"Name"));
        // The label follows the language at the time of the call, so a label cached at first use
        // would fail here.
        UserDefaults::standard().set("language", "et");
        QCOMPARE(DeviceSort(DeviceSort::rf).label(), "RF-kanal");
    }

    // ---- sorting device records ----------------------------------------------------

    void sortByKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Ids>("expected");
        // 1 "Mic 10" SKM rf 1, 2 "mic 2" SKM rf 0, 3 "Beta" SEK rf –, 4 "alpha" SEK rf 100,
        // 5 "Mic 10" SKM rf 1 (equal to 1 in every key but the id)
        QTest::newRow("name: natural, case-insensitive, stable")
            << int(DeviceSort::name) << Ids{4, 3, 2, 1, 5};
        // This key compares the lower-cased names as plain text, not naturally: "mic 10" comes
        // before "mic 2", so 1 and 5 precede 2, the reverse of the name key.
        QTest::newRow("type, then lower-cased name") << int(DeviceSort::type) << Ids{4, 3, 1, 5, 2};
        // Device 3 has no channel and sorts as 99, which puts it after channel 1 but before device
        // 4 on channel 100. Having none does not simply mean last.
        QTest::newRow("rf: none counts as 99") << int(DeviceSort::rf) << Ids{2, 1, 5, 3, 4};
    }
    void sortByKey()
    {
        QFETCH(int, key);
        QFETCH(Ids, expected);
        const QList<MobileDevice> devices{{1, device(1, "Mic 10", "SKM", 1)},
                                          {2, device(2, "mic 2", "SKM", 0)},
                                          {3, device(3, "Beta", "SEK")},
                                          {4, device(4, "alpha", "SEK", 100)},
                                          {5, device(5, "Mic 10", "SKM", 1)}};
        QCOMPARE(DeviceOrder::sorted(devices, DeviceSort::Value(key), {}), expected);
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc include below is required because
// a Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestDeviceOrder)
#include "tst_deviceorder.moc"
