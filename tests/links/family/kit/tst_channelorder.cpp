#include "links/family/kit/ChannelOrder.h"
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"

#include <QTest>
#include <memory>

Q_DECLARE_METATYPE(ChannelOrder::Repeats)

namespace {

const QString kKitOrderKey = QStringLiteral("kit.order");

QStringList orderIds(const QString& text)
{
    return text.split(u' ', Qt::SkipEmptyParts);
}

/// Stores an order as the families do: a list of texts.
void storeOrderText(const QString& text)
{
    const QStringList ids = orderIds(text);
    UserDefaults::standard().set(kKitOrderKey, QVariant(QVariantList(ids.cbegin(), ids.cend())));
}

} // namespace

/// The kit's channel order: how it arranges a family's strips, the moves
/// over the shown ids, and what it keeps under the family's key.
class TestChannelOrder : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init() { m_profile = std::make_unique<TestProfile>(); }
    void cleanup() { m_profile.reset(); }

    void arranged_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<ChannelOrder::Repeats>("repeats");
        QTest::addColumn<QString>("shown"); // in the family's own order
        QTest::addColumn<QString>("expected");
        const auto last = ChannelOrder::Repeats::atLast;
        const auto first = ChannelOrder::Repeats::atFirst;
        QTest::newRow("nothing stored: the family's order") << "" << last << "a b c"
                                                            << "a b c";
        QTest::newRow("stored ones first, the others after in their order") << "c a" << last << "a b c d"
                                                                            << "c a b d";
        QTest::newRow("ids that went keep no place") << "x c y a" << last << "a b c"
                                                     << "c a b";
        QTest::newRow("nothing shown") << "a b" << last << ""
                                       << "";
        QTest::newRow("a repeated id at its last place") << "a b a" << last << "a b c"
                                                         << "b a c";
        QTest::newRow("a repeated id at its first place") << "a b a" << first << "a b c"
                                                          << "a b c";
        QTest::newRow("shown twice: both, in their order") << "b" << last << "a b a"
                                                           << "b a a";
    }
    void arranged()
    {
        QFETCH(QString, stored);
        QFETCH(ChannelOrder::Repeats, repeats);
        QFETCH(QString, shown);
        QFETCH(QString, expected);
        storeOrderText(stored);
        const ChannelOrder order(kKitOrderKey, repeats);
        QCOMPARE(order.ids(), orderIds(stored));
        QCOMPARE(order.arrangedIds(orderIds(shown)), orderIds(expected));

        // The items follow their ids, each item kept whole.
        struct Strip
        {
            QString id;
            int place;
        };
        QList<Strip> strips;
        for (const QString& id : orderIds(shown))
            strips.append({id, int(strips.size())});
        QStringList arranged;
        QList<int> places;
        for (const Strip& strip : order.arranged(strips, &Strip::id)) {
            arranged.append(strip.id);
            places.append(strip.place);
        }
        QCOMPARE(arranged, orderIds(expected));
        QCOMPARE(QSet<int>(places.cbegin(), places.cend()).size(), strips.size());
    }

    void moves_data()
    {
        QTest::addColumn<QString>("move");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("expected"); // "-": nothing moves
        QTest::newRow("dropped down: below it") << "drop"
                                                << "a b c d"
                                                << "a"
                                                << "c"
                                                << "b c a d";
        QTest::newRow("dropped up: above it") << "drop"
                                              << "a b c d"
                                              << "d"
                                              << "b"
                                              << "a d b c";
        QTest::newRow("dropped onto the next") << "drop"
                                               << "a b c"
                                               << "a"
                                               << "b"
                                               << "b a c";
        QTest::newRow("dropped onto the last") << "drop"
                                               << "a b c"
                                               << "a"
                                               << "c"
                                               << "b c a";
        QTest::newRow("dropped onto itself") << "drop"
                                             << "a b c"
                                             << "b"
                                             << "b"
                                             << "-";
        QTest::newRow("dropped, not shown") << "drop"
                                            << "a b c"
                                            << "x"
                                            << "b"
                                            << "-";
        QTest::newRow("dropped onto one not shown") << "drop"
                                                    << "a b c"
                                                    << "a"
                                                    << "x"
                                                    << "-";
        QTest::newRow("before one above") << "before"
                                          << "a b c d"
                                          << "d"
                                          << "b"
                                          << "a d b c";
        QTest::newRow("before one below") << "before"
                                          << "a b c d"
                                          << "a"
                                          << "c"
                                          << "b a c d";
        QTest::newRow("before itself: as it is") << "before"
                                                 << "a b c"
                                                 << "b"
                                                 << "b"
                                                 << "a b c";
        QTest::newRow("before, not shown") << "before"
                                           << "a b c"
                                           << "x"
                                           << "a"
                                           << "-";
        QTest::newRow("before one not shown") << "before"
                                              << "a b c"
                                              << "a"
                                              << "x"
                                              << "-";
        QTest::newRow("last") << "last"
                              << "a b c"
                              << "a"
                              << ""
                              << "b c a";
        QTest::newRow("last, already") << "last"
                                       << "a b c"
                                       << "c"
                                       << ""
                                       << "a b c";
        QTest::newRow("last, not shown") << "last"
                                         << "a b c"
                                         << "x"
                                         << ""
                                         << "-";
    }
    void moves()
    {
        QFETCH(QString, move);
        QFETCH(QString, shown);
        QFETCH(QString, id);
        QFETCH(QString, other);
        QFETCH(QString, expected);
        std::optional<QStringList> order;
        if (move == u"drop")
            order = ChannelOrder::dropped(orderIds(shown), id, other);
        else if (move == u"before")
            order = ChannelOrder::placedBefore(orderIds(shown), id, other);
        else
            order = ChannelOrder::placedLast(orderIds(shown), id);
        QCOMPARE(order.has_value(), expected != u"-");
        if (order)
            QCOMPARE(*order, orderIds(expected));
    }

    void leading_data()
    {
        QTest::addColumn<QString>("ids");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("expected");
        QTest::newRow("the others follow") << "c a"
                                           << "a b c d"
                                           << "c a b d";
        QTest::newRow("given ones not shown stay") << "x b"
                                                   << "a b c"
                                                   << "x b a c";
        QTest::newRow("none given") << ""
                                    << "a b"
                                    << "a b";
        QTest::newRow("all given") << "b a"
                                   << "a b"
                                   << "b a";
    }
    void leading()
    {
        QFETCH(QString, ids);
        QFETCH(QString, shown);
        QFETCH(QString, expected);
        QCOMPARE(ChannelOrder::leading(orderIds(ids), orderIds(shown)), orderIds(expected));
    }

    void keepsTheOrderUnderTheKey()
    {
        ChannelOrder order(kKitOrderKey);
        QVERIFY(order.ids().isEmpty());

        QVERIFY(order.store(orderIds("b a")));
        QCOMPARE(UserDefaults::standard().texts(kKitOrderKey), orderIds("b a"));
        QVERIFY(!order.store(orderIds("b a"))); // the same order: no change to tell

        QVERIFY(order.remember(orderIds("a c b d")));
        QCOMPARE(order.ids(), orderIds("b a c d"));
        QCOMPARE(UserDefaults::standard().texts(kKitOrderKey), orderIds("b a c d"));
        QVERIFY(!order.remember(orderIds("d a")));

        order.forget([](const QString& id) { return id == u"a" || id == u"d"; });
        QCOMPARE(order.ids(), orderIds("b c"));
        QCOMPARE(UserDefaults::standard().texts(kKitOrderKey), orderIds("b c"));

        // Another order under the key reads what this one kept.
        QCOMPARE(ChannelOrder(kKitOrderKey).ids(), orderIds("b c"));
    }

    void loadTellsAChange()
    {
        storeOrderText("a b");
        ChannelOrder order(kKitOrderKey);
        QVERIFY(!order.load());
        storeOrderText("b a");
        QVERIFY(order.load());
        QCOMPARE(order.ids(), orderIds("b a"));
        UserDefaults::standard().remove(kKitOrderKey);
        QVERIFY(order.load());
        QVERIFY(order.ids().isEmpty());
    }
};

QTEST_MAIN(TestChannelOrder)
#include "tst_channelorder.moc"
