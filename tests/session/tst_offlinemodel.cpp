#include "session/planning/OfflineModel.h"

#include <QSet>
#include <QTest>

namespace {

QStringList labelsOf(const QList<OfflineModel>& models)
{
    QStringList out;
    for (const OfflineModel& model : models)
        out.append(model.label);
    return out;
}

QList<OtherSystemKind> kindsFrom(const QList<int>& raw)
{
    QList<OtherSystemKind> out;
    for (const int value : raw)
        out.append(OtherSystemKind(static_cast<OtherSystemKind::Value>(value)));
    return out;
}

} // namespace

class TestOfflineModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void catalogue_data()
    {
        QTest::addColumn<QList<int>>("kinds");
        QTest::addColumn<QStringList>("labels");
        const QStringList ewdx{"EW-DX EM 2", "EW-DX EM 2 Dante", "EW-DX EM 4 Dante"};
        const QStringList ulxd{"ULXD4", "ULXD4D", "ULXD4Q"};
        QTest::newRow("none") << QList<int>{} << QStringList{};
        QTest::newRow("families without models")
            << QList<int>{OtherSystemKind::l6000, OtherSystemKind::sbc, OtherSystemKind::dante}
            << QStringList{};
        QTest::newRow("Digital 6000 first")
            << QList<int>{OtherSystemKind::d6000, OtherSystemKind::ewdx} << QStringList{"EM 6000"} + ewdx;
        QTest::newRow("EW-DX first") << QList<int>{OtherSystemKind::ewdx, OtherSystemKind::d6000}
                                     << ewdx + QStringList{"EM 6000"};
        QTest::newRow("a family twice")
            << QList<int>{OtherSystemKind::ulxd, OtherSystemKind::ulxd} << ulxd + ulxd;
        QTest::newRow("Shure") << QList<int>{OtherSystemKind::psm1000, OtherSystemKind::axient}
                               << QStringList{"P10T", "AD4D", "AD4Q"};
    }
    void catalogue()
    {
        QFETCH(QList<int>, kinds);
        QFETCH(QStringList, labels);
        QCOMPARE(labelsOf(OfflineModel::catalog(kindsFrom(kinds))), labels);
    }

    void everyModelAsListed_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<int>("channels");
        QTest::newRow("EM 6000") << "d6000|EM 6000"
                                 << "EM 6000"
                                 << "EM 6000" << 2;
        QTest::newRow("P10T") << "psm1000|P10T"
                              << "P10T"
                              << "P10T" << 2;
        QTest::newRow("EM 2") << "ewdx|EWDX2CHS"
                              << "EW-DX EM 2"
                              << "EM 2" << 2;
        QTest::newRow("EM 2 Dante") << "ewdx|EWDX2CHDS"
                                    << "EW-DX EM 2 Dante"
                                    << "EM 2 Dante" << 2;
        QTest::newRow("EM 4 Dante") << "ewdx|EWDX4CHDS"
                                    << "EW-DX EM 4 Dante"
                                    << "EM 4" << 4;
        QTest::newRow("AD4D") << "axient|AD4D"
                              << "AD4D"
                              << "AD4D" << 2;
        QTest::newRow("AD4Q") << "axient|AD4Q"
                              << "AD4Q"
                              << "AD4Q" << 4;
        QTest::newRow("ULXD4") << "ulxd|ULXD4"
                               << "ULXD4"
                               << "ULXD4" << 1;
        QTest::newRow("ULXD4D") << "ulxd|ULXD4D"
                                << "ULXD4D"
                                << "ULXD4D" << 2;
        QTest::newRow("ULXD4Q") << "ulxd|ULXD4Q"
                                << "ULXD4Q"
                                << "ULXD4Q" << 4;
    }
    void everyModelAsListed()
    {
        QFETCH(QString, id);
        QFETCH(QString, label);
        QFETCH(QString, shortName);
        QFETCH(int, channels);
        const QList<OfflineModel> all = OfflineModel::catalog(OtherSystemKind::allCases());
        QCOMPARE(all.size(), 10);
        const auto it = std::ranges::find_if(all, [&](const OfflineModel& m) { return m.id() == id; });
        QVERIFY(it != all.end());
        QCOMPARE(it->label, label);
        QCOMPARE(it->shortName, shortName);
        QCOMPARE(it->product, id.section(u'|', 1));
        QCOMPARE(it->channels, channels);
        QSet<QString> ids;
        for (const OfflineModel& model : all)
            ids.insert(model.id());
        QCOMPARE(ids.size(), all.size());
    }

    void channelLabels_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QList<qint64>>("indexes");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("EW-DX counts from 0")
            << "EW-DX EM 4 Dante" << QList<qint64>{0, 1, 2, 3} << QStringList{"CH 1", "CH 2", "CH 3", "CH 4"};
        QTest::newRow("Digital 6000 writes Rx")
            << "EM 6000" << QList<qint64>{1, 2} << QStringList{"Rx 1", "Rx 2"};
        QTest::newRow("Axient") << "AD4Q" << QList<qint64>{1, 2, 3, 4}
                                << QStringList{"CH 1", "CH 2", "CH 3", "CH 4"};
        QTest::newRow("ULX-D") << "ULXD4" << QList<qint64>{1} << QStringList{"CH 1"};
        QTest::newRow("PSM 1000") << "P10T" << QList<qint64>{1, 2} << QStringList{"CH 1", "CH 2"};
    }
    void channelLabels()
    {
        QFETCH(QString, label);
        QFETCH(QList<qint64>, indexes);
        QFETCH(QStringList, labels);
        const QList<OfflineModel> all = OfflineModel::catalog(OtherSystemKind::allCases());
        const auto it = std::ranges::find(all, label, &OfflineModel::label);
        QVERIFY(it != all.end());
        QCOMPARE(it->channelIndexes(), indexes);
        QStringList shown;
        for (const qint64 index : indexes)
            shown.append(it->channelLabel(index));
        QCOMPARE(shown, labels);
    }
};

QTEST_MAIN(TestOfflineModel)
#include "tst_offlinemodel.moc"
