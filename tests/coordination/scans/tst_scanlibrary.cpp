#include "coordination/scans/ScanLibrary.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppPaths.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/ScanPointMetaTypes.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTest>
#include <cmath>

using Points = QList<ScanPoint>;

namespace {

Points libraryPoints(std::initializer_list<std::pair<qint64, double>> list)
{
    Points out;
    for (const auto& [k, d] : list)
        out.append(ScanPoint{k, d});
    return out;
}

void writeLibraryFile(const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(ScanLibrary::folder());
    QFile f(ScanLibrary::folder() + u'/' + name);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray scanFileBytes(const QString& id, const char* date, const char* extra = "")
{
    return QStringLiteral(R"({"id":"%1","name":"Stage","source":"tinySA","date":"%2",)"
                          R"("points":[{"kHz":470000,"dBm":-90},{"kHz":470100,"dBm":-80}]%3})")
        .arg(id, QString::fromLatin1(date), QString::fromLatin1(extra))
        .toUtf8();
}

QStringList storedVisible()
{
    const auto stored = UserDefaults::standard().array(QString::fromLatin1(ScanLibrary::kVisibleKey));
    return stored ? QVariant(*stored).toStringList() : QStringList();
}

QStringList libraryFiles()
{
    return QDir(ScanLibrary::folder()).entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestScanLibrary : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<ScopedManualClock> m_clock;

    ScanLibrary& fresh()
    {
        SharedInstance<ScanLibrary>::reset();
        return ScanLibrary::shared();
    }

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        m_clock = std::make_unique<ScopedManualClock>();
        AppPaths::resetForTesting();
        setTestLanguage("en");
    }
    void cleanup()
    {
        SharedInstance<ScanLibrary>::reset();
        SharedInstance<ToastCenter>::reset();
        m_clock.reset();
        AppPaths::resetForTesting();
        m_profile.reset();
    }

    void addWritesOneCompactFileAndShowsTheScanFirst()
    {
        ScanLibrary& lib = fresh();
        const auto older = lib.add(QStringLiteral("Older"), QStringLiteral("tinySA"),
                                   libraryPoints({{470000, -90}, {470050, -80}}), QStringLiteral("hall"));
        QVERIFY(older);
        const auto scan =
            lib.add(QStringLiteral("Stage"), QStringLiteral("RF Explorer"),
                    libraryPoints({{470100, -70}, {470000, -90}, {470000, -85}, {470050, NAN}}));
        QVERIFY(scan);
        QCOMPARE(scan->points, libraryPoints({{470000, -85}, {470100, -70}}));
        QCOMPARE(lib.scans().size(), 2);
        QCOMPARE(lib.scans().first(), *scan);
        QVERIFY(lib.visible().contains(scan->id) && lib.visible().contains(older->id));
        QVERIFY(storedVisible().contains(scan->idText()));

        const QString idText = scan->id.toString(QUuid::WithoutBraces).toUpper();
        QFile file(ScanLibrary::folder() + u'/' + idText + QStringLiteral(".json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith(
            QByteArray("{\"id\":\"" + idText.toLatin1() + "\",\"name\":\"Stage\",\"source\":")));
        QVERIFY(!bytes.contains('\n') && !bytes.contains("note"));
        const JSONValue json = *JSONValue::parse(bytes);
        QCOMPARE(json["date"]->stringValue(), QStringLiteral("2026-01-01T12:00:00Z"));
        QCOMPARE(ScanPoint::listFromJson(*json["points"]), std::optional(scan->points));
        QVERIFY(StoredScan::decode(bytes) == *scan);

        // Fewer than two points after cleaning: nothing saved.
        QVERIFY(!lib.add(QStringLiteral("x"), QStringLiteral("y"),
                         libraryPoints({{1, -50}, {1, -40}, {2, NAN}})));
        QCOMPARE(libraryFiles().size(), 2);

        // A new library reads both back, newest first, notes kept.
        const QList<StoredScan> written = lib.scans(); // lib goes with the next instance
        ScanLibrary& again = fresh();
        QCOMPARE(again.scans().size(), 2);
        QCOMPARE(QSet<StoredScan>(again.scans().cbegin(), again.scans().cend()),
                 QSet<StoredScan>(written.cbegin(), written.cend()));
        QCOMPARE(again.scan(older->id)->note, std::optional(QStringLiteral("hall")));
    }

    void aLargeScanIsWrittenInPiecesThatReadBackWhole()
    {
        // Over a megabyte of points, so the file is written in several pieces.
        QList<ScanPoint> points;
        for (qint64 k = 0; k < 45000; ++k)
            points.append(ScanPoint{470000 + k, -90.5 + double(k % 7)});
        ScanLibrary& lib = fresh();
        const auto scan =
            lib.add(QStringLiteral("Long"), QStringLiteral("tinySA"), points, QStringLiteral("hall"));
        QVERIFY(scan);
        QFile file(ScanLibrary::folder() + u'/' + scan->idText() + QStringLiteral(".json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.size() > (1 << 20));
        QCOMPARE(StoredScan::decode(bytes), scan);
        // A level that cannot be written, after a piece went out: refused.
        StoredScan broken = *scan;
        broken.points[44000].dBm = INFINITY;
        QByteArray partial;
        QBuffer buffer(&partial);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(!broken.encode(buffer));
        QVERIFY(!partial.isEmpty());
    }

    void loadSkipsFilesThatAreNoScansWithoutAWord()
    {
        const QString a = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        const QString b = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        const QString gone = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        writeLibraryFile(a + QStringLiteral(".json"),
                         scanFileBytes(a, "2025-05-01T10:00:00Z", R"(,"extra":[1])"));
        writeLibraryFile(b + QStringLiteral(".JSON"),
                         scanFileBytes(b, "2025-06-01T10:00:00Z", R"(,"note":null)"));
        writeLibraryFile(
            QStringLiteral("no-source.json"),
            R"({"id":"00000000-0000-0000-0000-000000000001","name":"n","date":"2025-06-01T10:00:00Z","points":[]})");
        writeLibraryFile(QStringLiteral("numeric-date.json"),
                         scanFileBytes(QStringLiteral("00000000-0000-0000-0000-000000000002"), "x")
                             .replace("\"x\"", "1718000000"));
        writeLibraryFile(QStringLiteral("broken.json"), "{\"id\":");
        writeLibraryFile(QStringLiteral("other.txt"), scanFileBytes(gone, "2025-07-01T10:00:00Z"));
        UserDefaults::standard().set(QString::fromLatin1(ScanLibrary::kVisibleKey),
                                     QStringList{a, gone, "junk"});

        ScanLibrary& lib = fresh();
        QCOMPARE(lib.scans().size(), 2);
        QCOMPARE(lib.scans()[0].idText(), b);
        QCOMPARE(lib.scans()[1].idText(), a);
        QCOMPARE(lib.scans()[0].note, std::nullopt);
        QCOMPARE(lib.visible(), (QSet<QUuid>{QUuid::fromString(a)}));
        // The stored array keeps the missing id until the next change.
        QCOMPARE(storedVisible().size(), 3);
        QCOMPARE(ToastCenter::shared().message(), std::nullopt);
        lib.setVisible(QUuid::fromString(b), true);
        QStringList both{a, b};
        both.sort();
        QCOMPARE(storedVisible(), both);
    }

    void renameAndDeleteActOnTheFileTheScanCameFrom()
    {
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        writeLibraryFile(QStringLiteral("copied by hand.json"), scanFileBytes(id, "2025-05-01T10:00:00Z"));
        ScanLibrary& lib = fresh();
        const QUuid uuid = QUuid::fromString(id);

        lib.rename(uuid, QStringLiteral(" \n "));
        QCOMPARE(lib.scans().first().name, QStringLiteral("Stage"));
        lib.rename(QUuid::createUuid(), QStringLiteral("Other"));
        lib.rename(uuid, QStringLiteral("  Main stage\n"));
        QCOMPARE(lib.scans().first().name, QStringLiteral("Main stage"));
        QCOMPARE(libraryFiles(), QStringList{QStringLiteral("copied by hand.json")});
        QCOMPARE(fresh().scans().first().name, QStringLiteral("Main stage"));

        ScanLibrary& reloaded = ScanLibrary::shared();
        reloaded.setVisible(uuid, true);
        reloaded.remove(uuid);
        QVERIFY(reloaded.scans().isEmpty());
        QVERIFY(!reloaded.visible().contains(uuid));
        QVERIFY(libraryFiles().isEmpty());
        QVERIFY(fresh().scans().isEmpty());
    }

    void mergeMakesOneVisibleScanOfTwoOrMore_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("source");
        QTest::newRow("en") << "en"
                            << "Merged (2)";
        QTest::newRow("et") << "et"
                            << "Liidetud (2)";
    }
    void mergeMakesOneVisibleScanOfTwoOrMore()
    {
        QFETCH(QString, language);
        QFETCH(QString, source);
        ScanLibrary& lib = fresh();
        const auto a = lib.add("A", "tinySA", libraryPoints({{499900, -90}, {500000, -60}, {500100, -90}}));
        const auto b = lib.add("B", "tinySA", libraryPoints({{499900, -80}, {500100, -70}}));
        QVERIFY(a && b);
        setTestLanguage(language.toLatin1().constData());

        QCOMPARE(lib.merge({a->id, QUuid::createUuid()}, "one"), std::nullopt);
        QCOMPARE(libraryFiles().size(), 2);

        const auto m = lib.merge({b->id, a->id}, QStringLiteral(" Both "));
        QVERIFY(m);
        QCOMPARE(m->name, QStringLiteral(" Both "));
        QCOMPARE(m->source, source);
        QCOMPARE(m->note, std::nullopt);
        QCOMPARE(m->points, libraryPoints({{499900, -80}, {500000, -60}, {500100, -70}}));
        QCOMPARE(lib.scans().first(), *m);
        QVERIFY(lib.visible().contains(m->id));
        QCOMPARE(libraryFiles().size(), 3);
    }

    void aFailedWriteToastsAndChangesNothing()
    {
        ScanLibrary& lib = fresh();
        const auto kept = lib.add("kept", "tinySA", libraryPoints({{1000, -50}, {1010, -60}}));
        QVERIFY(kept);
        // The folder turns into a file: no scan can be written any more.
        QVERIFY(QDir(ScanLibrary::folder()).removeRecursively());
        QFile blocker(ScanLibrary::folder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        QCOMPARE(lib.add("new", "tinySA", libraryPoints({{1000, -50}, {1010, -60}})), std::nullopt);
        QVERIFY(ToastCenter::shared().message()->startsWith(QStringLiteral("Saving the scan failed: ")));
        lib.rename(kept->id, "renamed");
        QCOMPARE(lib.scans(), QList<StoredScan>{*kept});
        setTestLanguage("et");
        QCOMPARE(lib.merge({kept->id, kept->id}, "m"), std::nullopt);
        QVERIFY(lib.add("x", "y", kept->points) == std::nullopt);
        QVERIFY(ToastCenter::shared().message()->startsWith(
            QStringLiteral("Skaneeringu salvestamine ebaõnnestus: ")));
    }

    void rangeText_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<Points>("points");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no points") << "en" << Points{} << QStringLiteral("–");
        QTest::newRow("en") << "en" << libraryPoints({{470000, -1}, {698000, -1}})
                            << QStringLiteral("470.000–698.000 MHz");
        QTest::newRow("et") << "et" << libraryPoints({{470000, -1}, {698000, -1}})
                            << QStringLiteral("470,000–698,000 MHz");
        QTest::newRow("first and last, not min and max")
            << "en" << libraryPoints({{470125, -1}, {470000, -1}}) << QStringLiteral("470.125–470.000 MHz");
    }
    void rangeText()
    {
        QFETCH(QString, language);
        QFETCH(Points, points);
        QFETCH(QString, expected);
        setTestLanguage(language.toLatin1().constData());
        QCOMPARE((StoredScan{QUuid::createUuid(), "n", "s", {}, points, std::nullopt}.rangeText()), expected);
    }

    void pointListFunctions()
    {
        QCOMPARE(ScanLibrary::normalized(libraryPoints({{470000, -90}, {470000, -85}, {470000, NAN}})),
                 libraryPoints({{470000, -85}}));
        QCOMPARE(ScanLibrary::normalized(libraryPoints({{2, -1}, {1, INFINITY}, {1, -3}})),
                 libraryPoints({{1, -3}, {2, -1}}));
        QCOMPARE(ScanLibrary::medianStep(libraryPoints({{5, 0}})), 25);
        QCOMPARE(ScanLibrary::medianStep(libraryPoints({{0, 0}, {10, 0}, {20, 0}, {40, 0}})), 10);
        QCOMPARE(ScanLibrary::medianStep(libraryPoints({{7, 0}, {7, 0}, {7, 0}})), 1);
    }

    void merged_data()
    {
        QTest::addColumn<QList<Points>>("lists");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<qint64>("step");
        QTest::addColumn<Points>("expectedHead");

        QTest::newRow("nothing") << QList<Points>{} << qint64(0) << qint64(0) << Points{};
        QTest::newRow("one list alone, normalised")
            << QList<Points>{libraryPoints({{3, -1}, {1, -2}}), libraryPoints({{9, -1}})} << qint64(2)
            << qint64(2) << libraryPoints({{1, -2}, {3, -1}});
        QTest::newRow("higher level, interpolated")
            << QList<Points>{libraryPoints({{499900, -90}, {500000, -60}, {500100, -90}}),
                             libraryPoints({{499900, -80}, {500100, -70}})}
            << qint64(3) << qint64(100) << libraryPoints({{499900, -80}, {500000, -60}, {500100, -70}});
        QTest::newRow("no points in a gap")
            << QList<Points>{libraryPoints({{470000, -90}, {475000, -90}, {480000, -90}}),
                             libraryPoints({{490000, -80}, {495000, -80}, {500000, -80}})}
            << qint64(6) << qint64(5000)
            << libraryPoints({{470000, -90}, {475000, -90}, {480000, -90}, {490000, -80}});
        Points fine, coarse;
        for (qint64 k = 0; k <= 100; k += 2)
            fine.append({600000 + k, -70});
        for (qint64 k = 0; k <= 100; k += 10)
            coarse.append({600000 + k, -80});
        QTest::newRow("5 kHz grid") << QList<Points>{coarse, fine} << qint64(21) << qint64(5)
                                    << libraryPoints({{600000, -70}, {600005, -70}});
        QTest::newRow("2 GHz in at most 200000 points")
            << QList<Points>{libraryPoints({{0, -90}, {2, -90}, {4, -90}}),
                             libraryPoints({{0, -80}, {2, -80}, {2000000, -80}})}
            << qint64(200001) << qint64(10) << libraryPoints({{0, -80}, {10, -80}});
    }
    void merged()
    {
        QFETCH(QList<Points>, lists);
        QFETCH(qint64, count);
        QFETCH(qint64, step);
        QFETCH(Points, expectedHead);
        const Points out = ScanLibrary::merged(lists);
        QCOMPARE(out.size(), count);
        QCOMPARE(out.first(expectedHead.size()), expectedHead);
        if (step > 0 && out.size() > 1)
            QCOMPARE(out[1].kHz - out[0].kHz, step);
    }

    void colorsFollowTheListPosition()
    {
        ScanLibrary& lib = fresh();
        QList<QUuid> ids;
        for (int i = 0; i < 9; ++i)
            ids.prepend(lib.add(QString::number(i), "s", libraryPoints({{1000, -50}, {1010, -60}}))->id);
        QCOMPARE(lib.color(ids[0]), ScanLibrary::palette()[0]);
        QCOMPARE(lib.color(ids[1]), QColor::fromRgbF(0.0f, 0.65f, 0.85f));
        QCOMPARE(lib.color(ids[8]), ScanLibrary::palette()[0]);
        QCOMPARE(lib.color(QUuid::createUuid()), ScanLibrary::palette()[0]);
    }
};

QTEST_GUILESS_MAIN(TestScanLibrary)
#include "tst_scanlibrary.moc"
