/*
 * Checks how DanteMatrixModel::build() turns devices and their routing into transmitter columns,
 * receiver rows and a sparse list of marked cells, and what its look-ups, hover texts and tips
 * make of the result. Helpers flatten a model into short strings, so a data row can state a whole
 * expected matrix. Most tests build from the network in matrixNetwork(), others from small
 * networks made for one naming problem. Cell numbers are positions in the columns and rows of the
 * model at hand, so filtering or collapsing shifts them.
 */
#include "links/dante/network/DanteMatrixModel.h"
#include "support/DanteTestData.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>
#include <algorithm>

namespace {

// Sets just the id and the channels known from announcements; channels that were read come through
// the routing instead.
DanteDevice matrixDevice(const QString& name, const QMap<int, QString>& announced = {})
{
    DanteDevice device;
    device.id = name;
    device.txChannels = announced;
    return device;
}

/// Desk transmits three read channels (the third labelled "Vox") and hears
/// itself; Stage announces two it never had read and hears Desk by label,
/// by name (a failing one), not at all and from a device not on the network;
/// Amp only receives; Quiet only announces.
struct MatrixNetwork
{
    // The order here is the order of the groups in the matrix; it is not sorted by name.
    QList<DanteDevice> devices;
    // Keyed by device id. A device without an entry, like Quiet, has not been read.
    QMap<QString, DanteRouting> routing;
};

MatrixNetwork matrixNetwork()
{
    MatrixNetwork net;
    // Stage's channels are given as 2 and then 1; the map sorts by number, so A still comes before
    // B.
    net.devices = {matrixDevice("Desk"), matrixDevice("Stage", {{2, "B"}, {1, "A"}}), matrixDevice("Amp"),
                   matrixDevice("Quiet", {{1, "Q"}})};
    DanteRouting desk;
    // Number, name and an optional label. Channel 3 is heard by its label "Vox", not by its name.
    desk.tx = {{1, "Out 1", std::nullopt}, {2, "Out 2", std::nullopt}, {3, "Ch 3", QString("Vox")}};
    // The device name "." stands for the receiving device itself, so Talk hears Desk's own Out 2.
    desk.rx = {danteRx(1, "Talk", "Out 2", ".", 4)};
    net.routing.insert("Desk", desk);
    DanteRouting stage;
    // The last argument is the status. In the expected cells 9 and 4 come out as ok, 3 as error
    // and 2 as progress.
    stage.rx = {danteRx(1, "Mic 1", "Vox", "Desk", 9), danteRx(2, "Mic 2", "Out 1", "Desk", 3),
                danteRx(3, "Mic 3"), danteRx(4, "Mic 4", "X", "Ghost", 9)};
    net.routing.insert("Stage", stage);
    DanteRouting amp;
    amp.rx = {danteRx(1, "In 1", "Out 1", "Desk", 2)};
    net.routing.insert("Amp", amp);
    return net;
}

// Has no default branch, so a compiler can warn when a new state lacks a case. Such a state would
// give an empty text and fail the comparison.
QString stateLetter(DanteRxChannel::State state)
{
    switch (state) {
    case DanteRxChannel::State::none: return "none";
    case DanteRxChannel::State::ok: return "ok";
    case DanteRxChannel::State::progress: return "progress";
    case DanteRxChannel::State::error: return "error";
    }
    return {};
}

/// "id:group" per column, "id:group" per row ("!" after a collapsed header).
QString matrixColumns(const DanteMatrixModel& model)
{
    QStringList parts;
    // An id is "Desk|2" for a channel and "Desk|*" for a collapsed device.
    for (const auto& c : model.columns)
        parts.append(c.id() + ':' + QString::number(c.group));
    return parts.join(' ');
}

QString matrixRows(const DanteMatrixModel& model)
{
    QStringList parts;
    // A receiver's header row is "Stage|*" whether open or collapsed, so the "!" is what tells the
    // two apart.
    for (const auto& r : model.rows)
        parts.append(r.id() + ':' + QString::number(r.group) + (r.collapsed ? "!" : ""));
    return parts.join(' ');
}

// Writes each mark as "row/column=state", both counted from 0.
QString matrixCells(const DanteMatrixModel& model)
{
    QStringList parts;
    for (const DanteMatrixCell& cell : model.cells)
        parts.append(QString("%1/%2=%3").arg(cell.row).arg(cell.col).arg(stateLetter(cell.state)));
    // Sorted as text to make the comparison independent of the model's order, which build() checks
    // on its own. Text order would put "10/0" before "2/0", which matters when writing expected
    // strings for larger matrices.
    std::sort(parts.begin(), parts.end());
    return parts.join(' ');
}

// "Deskx3:0" reads as device Desk, three columns, group 0.
QString matrixGroups(const DanteMatrixModel& model)
{
    QStringList parts;
    for (const auto& g : model.txGroups)
        parts.append(g.device + 'x' + QString::number(g.count) + ':' + QString::number(g.index));
    return parts.join(' ');
}

} // namespace

// Everything is built from plain values: no clock, browser or manager takes part.
class TestDanteMatrixModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        // The hover texts and tips are compared word for word; setting the language here also
        // undoes the switch made in hoverWithoutIndices().
        setTestLanguage("en");
    }
    void cleanup() { m_profile.reset(); }

    // Five inputs followed by four expected strings. Each row runs build() once, and each expected
    // string describes the whole model, so a side effect in another part shows up too.
    void build_data()
    {
        QTest::addColumn<QStringList>("collapsedTx");
        QTest::addColumn<QStringList>("collapsedRx");
        QTest::addColumn<QString>("txFilter");
        QTest::addColumn<QString>("rxFilter");
        QTest::addColumn<bool>("onlySubscribed");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("groups");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("cells");

        // Groups count the devices that have columns. Amp transmits nothing and takes no number,
        // so Quiet is group 2.
        const QString allColumns = "Desk|1:0 Desk|2:0 Desk|3:0 Stage|1:1 Stage|2:1 Quiet|1:2";
        const QString allGroups = "Deskx3:0 Stagex2:1 Quietx1:2";
        // Each receiver has a header row before its channels, so the cell rows below include
        // headers: Mic 1 is row 3 and Amp's In 1 is row 8.
        const QString allRows =
            "Desk|*:0 Desk|1:0 Stage|*:1 Stage|1:1 Stage|2:1 Stage|3:1 Stage|4:1 Amp|*:2 Amp|1:2";
        // A self subscription ("."), one by label, a failing one, a progress one;
        // Mic 3 (none) and Mic 4 (a device not on the network) stay empty.
        const QString allCells = "1/1=ok 3/2=ok 4/0=error 8/0=progress";
        QTest::newRow("everything") << QStringList() << QStringList() << ""
                                    << "" << false << allColumns << allGroups << allRows << allCells;
        QTest::newRow("blank filters filter nothing")
            << QStringList() << QStringList() << " \t "
            << "   " << false << allColumns << allGroups << allRows << allCells;
        // The rows stay although the columns shrink to Stage's two. Nobody hears Stage, so no mark
        // is left, and its group number starts again at 0.
        QTest::newRow("transmitter filter trimmed, case ignored, names only")
            << QStringList() << QStringList() << " sTA "
            << "" << false << "Stage|1:0 Stage|2:0"
            << "Stagex2:0" << allRows << "";
        // Amp's channel moves from row 8 to row 1 and takes its mark with it.
        QTest::newRow("receiver filter") << QStringList() << QStringList() << ""
                                         << "AMP" << false << allColumns << allGroups << "Amp|*:0 Amp|1:0"
                                         << "1/0=progress";
        // Desk's three columns become column 0, and the four subscriptions to Desk keep their
        // rows. Desk hearing itself counts as well.
        QTest::newRow("collapsed transmitter takes every subscription to it")
            << QStringList{"Desk"} << QStringList() << ""
            << "" << false << "Desk|*:0 Stage|1:1 Stage|2:1 Quiet|1:2"
            << "Deskx1:0 Stagex2:1 Quietx1:2" << allRows << "1/0=ok 3/0=ok 4/0=error 8/0=progress";
        // Stage's header is row 2 and takes over the marks of Mic 1 and Mic 2. They hear different
        // channels, so they stay two cells, and Amp's channel moves up to row 4.
        QTest::newRow("collapsed receiver: header carries the marks")
            << QStringList() << QStringList{"Stage"} << ""
            << "" << false << allColumns << allGroups << "Desk|*:0 Desk|1:0 Stage|*:1! Amp|*:2 Amp|1:2"
            << "1/1=ok 2/0=error 2/2=ok 4/0=progress";
        // Mic 1 (ok) and Mic 2 (error) now meet in cell 2/0, and the error wins over the ok.
        QTest::newRow("both collapsed: the worst state of one column")
            << QStringList{"Desk"} << QStringList{"Stage"} << ""
            << "" << false << "Desk|*:0 Stage|1:1 Stage|2:1 Quiet|1:2"
            << "Deskx1:0 Stagex2:1 Quietx1:2"
            << "Desk|*:0 Desk|1:0 Stage|*:1! Amp|*:2 Amp|1:2"
            << "1/0=ok 2/0=error 4/0=progress";
        // Mic 3 disappears because it has no subscription. Mic 4 keeps its row although its device
        // is not on the network, but gets no mark. Amp's channel therefore ends up in row 7
        // instead of 8.
        QTest::newRow("subscribed only: unheard devices and channels go, a label keeps its channel")
            << QStringList() << QStringList() << ""
            << "" << true << "Desk|1:0 Desk|2:0 Desk|3:0"
            << "Deskx3:0"
            << "Desk|*:0 Desk|1:0 Stage|*:1 Stage|1:1 Stage|2:1 Stage|4:1 Amp|*:2 Amp|1:2"
            << "1/1=ok 3/2=ok 4/0=error 7/0=progress";
        // The filter matches inside a name: "a" finds Stage and Amp but not Desk. Stage becomes
        // group 0, and the mark of Mic 1 moves from row 3 to row 1.
        QTest::newRow("filtered receivers give up their ordinal")
            << QStringList() << QStringList() << ""
            << "a" << false << allColumns << allGroups
            << "Stage|*:0 Stage|1:0 Stage|2:0 Stage|3:0 Stage|4:0 Amp|*:1 Amp|1:1"
            << "1/2=ok 2/0=error 6/0=progress";
        // A collapsed name that is not on the network, here Ghost, adds no column.
        QTest::newRow("collapsed but filtered out stays collapsed")
            << QStringList{"Desk", "Ghost"} << QStringList() << "desk"
            << "" << false << "Desk|*:0"
            << "Deskx1:0" << allRows << "1/0=ok 3/0=ok 4/0=error 8/0=progress";
    }
    void build()
    {
        QFETCH(QStringList, collapsedTx);
        QFETCH(QStringList, collapsedRx);
        QFETCH(QString, txFilter);
        QFETCH(QString, rxFilter);
        QFETCH(bool, onlySubscribed);
        const MatrixNetwork net = matrixNetwork();
        // The collapsed names go in as sets, so their order and repeats do not matter.
        const auto model = DanteMatrixModel::build(
            net.devices, net.routing, QSet<QString>(collapsedTx.cbegin(), collapsedTx.cend()),
            QSet<QString>(collapsedRx.cbegin(), collapsedRx.cend()), txFilter, rxFilter, onlySubscribed);
        // QTEST compares with the data column of the given name, so these names must match those
        // in build_data().
        QTEST(matrixColumns(model), "columns");
        QTEST(matrixGroups(model), "groups");
        QTEST(matrixRows(model), "rows");
        QTEST(matrixCells(model), "cells");
        // Each cell once, in row and then column order, which the look-ups by row rely on.
        for (qsizetype i = 1; i < model.cells.size(); ++i) {
            const DanteMatrixCell& before = model.cells.at(i - 1);
            const DanteMatrixCell& after = model.cells.at(i);
            QVERIFY(before.row < after.row || (before.row == after.row && before.col < after.col));
        }
        for (const DanteMatrixCell& cell : model.cells) {
            QCOMPARE(model.state(cell.row, cell.col), std::optional(cell.state));
            // Both bounds are inclusive: passing one row twice asks for just that row. As the
            // cells are sorted, checking the first and the last of the range covers those between.
            const auto inRow = model.cellsInRows(cell.row, cell.row);
            QVERIFY(!inRow.empty() && inRow.front().row == cell.row && inRow.back().row == cell.row);
        }
        // Collapse all reaches every device with channels, shown or not.
        QCOMPARE(model.allTx, (QStringList{"Desk", "Stage", "Quiet"}));
        // Amp has no transmitter and Quiet no receiver, so each appears in one of the two lists.
        QCOMPARE(model.allRx, (QStringList{"Desk", "Stage", "Amp"}));
    }

    void buildWithoutRouting()
    {
        const MatrixNetwork net = matrixNetwork();
        // Routing alone creates nothing: the model starts from the device list, and entries for
        // unlisted devices are ignored.
        const auto none = DanteMatrixModel::build({}, net.routing, {}, {}, {}, {}, false);
        QVERIFY(none.columns.isEmpty() && none.rows.isEmpty() && none.txGroups.isEmpty());
        QVERIFY(none.allTx.isEmpty() && none.allRx.isEmpty() && none.cells.isEmpty());
        // Announced channels still make columns; without a read nothing receives.
        const auto unread = DanteMatrixModel::build(net.devices, {}, {}, {}, {}, {}, false);
        // Desk and Amp announced no channels and drop out without their routing, so Stage becomes
        // group 0 and Quiet group 1.
        QCOMPARE(matrixColumns(unread), QString("Stage|1:0 Stage|2:0 Quiet|1:1"));
        // Channel 1 leads, although the test network names channel 2 first.
        QCOMPARE(unread.columns.at(0).channel->name, QString("A"));
        QCOMPARE(unread.allTx, (QStringList{"Stage", "Quiet"}));
        QVERIFY(unread.rows.isEmpty() && unread.allRx.isEmpty() && unread.cells.isEmpty());
    }

    // Two channels of one name: a subscription to it lands on the later one.
    void duplicateNamesLandOnTheLater()
    {
        DanteRouting desk;
        desk.tx = {{1, "Out", std::nullopt}, {2, "Out", std::nullopt}};
        desk.rx = {danteRx(1, "In", "Out", "", 9)};
        const auto model =
            DanteMatrixModel::build({matrixDevice("Desk")}, {{"Desk", desk}}, {}, {}, {}, {}, false);
        // Both channels keep a column; the shared name decides just where the mark goes.
        QCOMPARE(model.columns.size(), 2);
        QCOMPARE(matrixCells(model), QString("1/1=ok"));
    }

    // A device name may hold the "|" the ids join with: a subscription still
    // lands on the channel of the device it names, not on another device's
    // channel whose joined name reads the same.
    void aSeparatorInANameTakesNoOtherDevicesSubscription()
    {
        // "A" with "B|C" and "A|B" with "C" both join to "A|B|C". A look-up by joined text could
        // not tell these channels apart.
        DanteRouting plain;
        plain.tx = {{1, "B|C", std::nullopt}};
        DanteRouting piped;
        piped.tx = {{1, "C", std::nullopt}};
        piped.rx = {danteRx(1, "In", "B|C", "A", 9)};
        const auto model = DanteMatrixModel::build({matrixDevice("A"), matrixDevice("A|B")},
                                                   {{"A", plain}, {"A|B", piped}}, {}, {}, {}, {}, false);
        QCOMPARE(model.columns.size(), 2);
        // Column 0 is the channel of A, the device the subscription names. The row is 1 because A
        // has no receivers and row 0 is the header of "A|B".
        QCOMPARE(matrixCells(model), QString("1/0=ok"));
    }

    // A channel named or labelled "*", or a name holding the "|" the ids join
    // with, is only a name: it is neither a collapsed device's column nor
    // another device's channel, for "subscribed only" as for the marks.
    void aSubscriptionKeysOnItsDeviceAndChannel_data()
    {
        QTest::addColumn<QStringList>("collapsedTx");
        QTest::addColumn<bool>("onlySubscribed");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("cells");
        // The first channel of "A|B" must be absent here. A joined key would wrongly count the
        // subscription to "B|C" on A for it as well.
        QTest::newRow("subscribed only") << QStringList() << true << "Desk|1:0 A|1:1 A|B|2:2"
                                         << "1/0=ok 2/1=ok 3/2=ok";
        // With Desk and A open, the columns are Desk 0 to 2, A 3 and 4, "A|B" 5 and 6, Other 7.
        // "B|C" on A is therefore column 3, and E on "A|B" column 6.
        QTest::newRow("another transmitter collapsed")
            << QStringList{"Other"} << false
            << "Desk|1:0 Desk|2:0 Desk|3:0 A|1:1 A|2:1 A|B|1:2 A|B|2:2 Other|*:3"
            << "1/0=ok 2/3=ok 3/6=ok";
    }
    void aSubscriptionKeysOnItsDeviceAndChannel()
    {
        QFETCH(QStringList, collapsedTx);
        QFETCH(bool, onlySubscribed);
        DanteRouting desk;
        // Column ids use the channel number, so these two become "Desk|2" and "Desk|3" and cannot
        // clash with "Desk|*", the id of the collapsed device.
        desk.tx = {{1, "Left", std::nullopt}, {2, "*", std::nullopt}, {3, "Three", QString("*")}};
        DanteRouting plain;
        plain.tx = {{1, "B|C", std::nullopt}, {2, "D", std::nullopt}};
        DanteRouting piped;
        piped.tx = {{1, "C", std::nullopt}, {2, "E", std::nullopt}};
        DanteRouting stage;
        // Each subscription names a device and a channel separately. D on A and C on "A|B" are
        // heard by nobody, so they show whether unheard channels are dropped.
        stage.rx = {danteRx(1, "Mic", "Left", "Desk", 9), danteRx(2, "Two", "B|C", "A", 9),
                    danteRx(3, "Three", "E", "A|B", 9)};
        const auto model = DanteMatrixModel::build(
            {matrixDevice("Desk"), matrixDevice("A"), matrixDevice("A|B"), matrixDevice("Other", {{1, "O"}}),
             matrixDevice("Stage")},
            {{"Desk", desk}, {"A", plain}, {"A|B", piped}, {"Stage", stage}},
            QSet<QString>(collapsedTx.cbegin(), collapsedTx.cend()), {}, {}, {}, onlySubscribed);
        QTEST(matrixColumns(model), "columns");
        QTEST(matrixCells(model), "cells");
    }

    // An empty cell and a position outside the matrix give the same answer, no state, so callers
    // need no range check of their own.
    void stateOutsideTheModel()
    {
        const MatrixNetwork net = matrixNetwork();
        const auto model = DanteMatrixModel::build(net.devices, net.routing, {}, {}, {}, {}, false);
        QCOMPARE(model.state(4, 0), std::optional(DanteRxChannel::State::error));
        // Row 5 is Mic 3, which exists but hears nothing.
        QVERIFY(!model.state(5, 0));
        QVERIFY(!model.state(-1, 0));
        QVERIFY(!model.state(4, 99));
    }

    void hoverText_data()
    {
        QTest::addColumn<QStringList>("collapsedTx");
        // The indices are written as qint64 in each row because Qt Test requires the data, the
        // column and the QFETCH to have the same type.
        QTest::addColumn<qint64>("row");
        QTest::addColumn<qint64>("col");
        QTest::addColumn<QString>("text");
        const QString hint = "View only – change subscriptions in Dante Controller.";
        // Mic 1 is row 3 and Vox is column 2; the transmitter appears under its label, not as "Ch
        // 3".
        QTest::newRow("subscribed by label") << QStringList() << qint64(3) << qint64(2)
                                             << "RX Mic 1@Stage  ←  TX Vox@Desk  ·  Subscribed (unicast)";
        QTest::newRow("empty cell has no status")
            << QStringList() << qint64(5) << qint64(0) << "RX Mic 3@Stage  ←  TX Out 1@Desk";
        // A header row stands for the device, so the text names Stage without a channel.
        QTest::newRow("header row") << QStringList() << qint64(2) << qint64(0)
                                    << "RX Stage  ←  TX Out 1@Desk";
        // The transmitter side shrinks to the device name, but the status is still Mic 1's own,
        // not the worst one of the column.
        QTest::newRow("collapsed column, the channel's own status")
            << QStringList{"Desk"} << qint64(3) << qint64(0)
            << "RX Mic 1@Stage  ←  TX Desk  ·  Subscribed (unicast)";
        // The matrix has rows 0 to 8 and columns 0 to 5, so 9 here and 6 below are the first
        // positions past the end.
        QTest::newRow("row out of range") << QStringList() << qint64(9) << qint64(0) << hint;
        QTest::newRow("column out of range") << QStringList() << qint64(0) << qint64(6) << hint;
        QTest::newRow("negative") << QStringList() << qint64(-1) << qint64(0) << hint;
    }
    void hoverText()
    {
        QFETCH(QStringList, collapsedTx);
        QFETCH(qint64, row);
        QFETCH(qint64, col);
        const MatrixNetwork net = matrixNetwork();
        const auto model = DanteMatrixModel::build(net.devices, net.routing,
                                                   QSet<QString>(collapsedTx.cbegin(), collapsedTx.cend()),
                                                   {}, {}, {}, false);
        QTEST(model.hoverText(row, col), "text");
    }

    void hoverWithoutIndices()
    {
        setTestLanguage("et");
        const MatrixNetwork net = matrixNetwork();
        const auto model = DanteMatrixModel::build(net.devices, net.routing, {}, {}, {}, {}, false);
        // The pointer may be over no row or no column. One missing index is enough to get the
        // general hint, here in Estonian.
        QCOMPARE(model.hoverText(std::nullopt, 0),
                 QString("Ainult vaatamiseks – tellimusi muuda Dante Controlleris."));
        QCOMPARE(model.hoverText(0, std::nullopt), model.hoverText(std::nullopt, std::nullopt));
    }

    void tips()
    {
        const MatrixNetwork net = matrixNetwork();
        const auto model = DanteMatrixModel::build(net.devices, net.routing, {}, {}, {}, {}, false);
        // With a label, the tip shows the label first and adds the default name in brackets.
        QCOMPARE(DanteMatrixModel::columnTip(model.columns.at(2)),
                 QString("3: Vox@Desk (default name Ch 3)"));
        QCOMPARE(DanteMatrixModel::columnTip(model.columns.at(0)), QString("1: Out 1@Desk"));
        // Works on a copy, so the model's own column keeps its missing label.
        DanteMatrixColumn same = model.columns.at(0);
        QVERIFY(same.channel);
        // A label equal to the name says nothing new, so the bracketed part is left out as if
        // there were no label.
        same.channel->label = "Out 1";
        QCOMPARE(DanteMatrixModel::columnTip(same), QString("1: Out 1@Desk"));
        // A column without a channel is a collapsed device; its title is the device name alone.
        QCOMPARE(DanteMatrixModel::columnTitle(DanteMatrixColumn{"Desk", std::nullopt, 0}), QString("Desk"));
        // Row 1 is Talk, whose source device is stored as ".". The tip replaces it with the device
        // name passed in, hence "Out 2@Desk".
        QCOMPARE(DanteMatrixModel::rowTip(*model.rows.at(1).channel, "Desk"),
                 QString("1: Talk@Desk\n← Out 2@Desk\nSubscribed (self)"));
        // Row 5 is Mic 3: without a subscription the line with the arrow is missing, not empty.
        QCOMPARE(DanteMatrixModel::rowTip(*model.rows.at(5).channel, "Stage"),
                 QString("3: Mic 3@Stage\nNot subscribed"));
        // The flag says whether the device is collapsed now, and the text offers the opposite.
        QCOMPARE(DanteMatrixModel::headerTip("Stage", true), QString("Stage – click to expand"));
        QCOMPARE(DanteMatrixModel::headerTip("Stage", false), QString("Stage – click to collapse"));
    }
};

// Starts with a QCoreApplication and no GUI, which is enough for a model of plain values. A test
// added here that needs windows or fonts would need another main macro.
QTEST_GUILESS_MAIN(TestDanteMatrixModel)
#include "tst_dantematrixmodel.moc"
