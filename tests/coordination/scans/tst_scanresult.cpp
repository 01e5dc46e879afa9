#include "coordination/scans/ScanResult.h"

#include <QTest>

using Levels = QList<double>;
using ResultPoints = std::optional<QList<ScanPoint>>;

Q_DECLARE_METATYPE(ScanResult)
Q_DECLARE_METATYPE(std::optional<ScanResult>)
Q_DECLARE_METATYPE(ResultPoints)

namespace {

ScanResult resultOf(QString state, double startMHz, double incMHz, Levels rms, Levels peak,
                    qint64 sequence = 0)
{
    return ScanResult{std::move(state), startMHz, incMHz, std::move(rms), std::move(peak), sequence};
}

} // namespace

class TestScanResult : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fromJson_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<std::optional<ScanResult>>("expected");
        const auto row = [](const char* tag, const char* json, std::optional<ScanResult> r) {
            QTest::newRow(tag) << QByteArray(json) << r;
        };
        const QString na = QStringLiteral("NotAvailable");
        row("array", "[1]", std::nullopt);
        row("text", "\"x\"", std::nullopt);
        row("null", "null", std::nullopt);
        row("empty object", "{}", resultOf(na, 0, 0, {}, {}));
        row("kHz", R"({"start":470000,"inc":25,"state":"Valid","sequenceNumber":41.5})",
            resultOf("Valid", 470, 0.025, {}, {}, 42));
        row("Hz", R"({"start":470000000,"inc":25000,"sequenceNumber":"7"})",
            resultOf(na, 470, 0.025, {}, {}, 7));
        row("10 000 000 is still kHz", R"({"start":10000000,"state":12,"sequenceNumber":true})",
            resultOf(na, 10000, 0, {}, {}));
        row("start as text", R"({"start":"470000","state":""})", resultOf("", 470, 0, {}, {}));
        row("plain levels", R"({"results":[-95.5,"-96"]})", resultOf(na, 0, 0, {-95.5, -96}, {}));
        row("objects", R"({"results":[{"rms":-90,"peak":-80},{"value":-91},{}]})",
            resultOf(na, 0, 0, {-90, -91, -140}, {-80, -140, -140}));
        row("rms stands in for peak", R"({"results":[{"rms":-90,"peak":"loud"}]})",
            resultOf(na, 0, 0, {-90}, {-90}));
        row("other elements", R"({"results":[null,"x",true]})",
            resultOf(na, 0, 0, {-140, -140, -140}, {-140, -140, -140}));
        row("tenths of a dB", R"({"results":[-950,-960]})", resultOf(na, 0, 0, {-95, -96}, {}));
        row("300 is not tenths", R"({"results":[-300,-290]})", resultOf(na, 0, 0, {-300, -290}, {}));
        row("one value decides for both lists", R"({"results":{"rms":[-90],"peak":[-301]}})",
            resultOf(na, 0, 0, {-9}, {-30.1}));
        row("lists in an object", R"({"results":{"rms":[-90,"x",-91],"peak":[-85]}})",
            resultOf(na, 0, 0, {-90, -91}, {-85}));
        row("only peak", R"({"results":{"peak":[-85],"rms":5}})", resultOf(na, 0, 0, {}, {-85}));
    }
    void fromJson()
    {
        QFETCH(QByteArray, json);
        QFETCH(std::optional<ScanResult>, expected);
        QCOMPARE(ScanResult::fromJson(*JSONValue::parse(json)), expected);
    }

    void points_data()
    {
        QTest::addColumn<ScanResult>("result");
        QTest::addColumn<ResultPoints>("expected");
        QTest::newRow("peak, halves away from zero")
            << resultOf("Valid", 470.0, 0.0125, {-99, -99, -99}, {-50, -60, -70})
            << ResultPoints(QList<ScanPoint>{{470000, -50}, {470013, -60}, {470025, -70}});
        QTest::newRow("rms without peak") << resultOf("Valid", 500.0, 0.1, {-80, -81}, {})
                                          << ResultPoints(QList<ScanPoint>{{500000, -80}, {500100, -81}});
        QTest::newRow("step 0") << resultOf("Valid", 470.0, 0, {-80, -81}, {}) << ResultPoints();
        QTest::newRow("negative step") << resultOf("Valid", 470.0, -0.1, {-80}, {}) << ResultPoints();
        QTest::newRow("no levels") << resultOf("Valid", 470.0, 0.1, {}, {}) << ResultPoints();
        QTest::newRow("too far") << resultOf("Valid", 1e300, 0.1, {-80}, {}) << ResultPoints();
    }
    void points()
    {
        QFETCH(ScanResult, result);
        QFETCH(ResultPoints, expected);
        QCOMPARE(result.points(), expected);
    }
};

QTEST_GUILESS_MAIN(TestScanResult)
#include "tst_scanresult.moc"
