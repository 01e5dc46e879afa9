// Every seed and reproducer of the fuzz targets (fuzz/corpus/<target>/,
// fuzz/reproducers/<target>/) through the target's entry function, in the
// sanitized test build: a fault a fuzzer once found fails here when it comes
// back, and CI replays them without clang. The 100 000 nested binary arrays
// that overflowed the property-list library's stack do not compress into a
// small file: tst_propertylist builds them.

#include "FuzzEntries.h"
#include "support/TestProfile.h"
#include "zadezavu/offline/OfflineStation.h"

#include <QDir>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

Q_DECLARE_METATYPE(FuzzEntries::Entry)

class TestFuzzReplay : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

    static QDir folder(const char* kind, const QString& target)
    {
        return QDir(QStringLiteral(CVAIR_FUZZ_DIR "/") + QLatin1String(kind) + u'/' + target);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_profile = std::make_unique<TestProfile>();
        // Hostile input makes the parsers warn on nearly every file.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.warning=false"));
    }
    void cleanupTestCase()
    {
        OfflineStation::testNoSave = false;
        m_profile.reset();
    }

    void everyTargetHasSeeds()
    {
        for (const FuzzEntries::Target& target : FuzzEntries::all())
            QVERIFY2(!folder("corpus", target.name).entryList(QDir::Files).isEmpty(),
                     qPrintable(target.name));
    }

    // A target missing from the fuzzer build's list still replays here, but
    // the fuzzer never runs it.
    void everyTargetIsBuiltForTheFuzzer()
    {
        QFile list(QStringLiteral(CVAIR_FUZZ_DIR "/CMakeLists.txt"));
        QVERIFY(list.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(list.readAll());
        const qsizetype from = text.indexOf(QStringLiteral("set(fuzz_targets"));
        const qsizetype to = text.indexOf(u')', from);
        QVERIFY(from >= 0 && to > from);
        QSet<QString> built;
        static const QRegularExpression pair(QStringLiteral("(\\w+):\\w+"));
        for (auto it = pair.globalMatch(text.mid(from, to - from)); it.hasNext();)
            built.insert(it.next().captured(1));
        QSet<QString> entries;
        for (const FuzzEntries::Target& target : FuzzEntries::all())
            entries.insert(target.name);
        QCOMPARE(built, entries);
    }

    void replay_data()
    {
        QTest::addColumn<FuzzEntries::Entry>("entry");
        QTest::addColumn<QString>("path");
        for (const FuzzEntries::Target& target : FuzzEntries::all()) {
            for (const char* kind : {"corpus", "reproducers"}) {
                const QDir dir = folder(kind, target.name);
                for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
                    QTest::addRow("%s/%s/%s", qPrintable(target.name), kind, qPrintable(name))
                        << target.entry << dir.filePath(name);
                }
            }
        }
    }
    void replay()
    {
        QFETCH(FuzzEntries::Entry, entry);
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Large reproducers are kept compressed (qCompress: a 4-byte size and
        // a zlib stream) under a name ending in ".qz".
        const QByteArray bytes = path.endsWith(u".qz") ? qUncompress(file.readAll()) : file.readAll();
        QVERIFY(!bytes.isEmpty());
        QCOMPARE(entry(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())), 0);
    }
};

QTEST_GUILESS_MAIN(TestFuzzReplay)
#include "tst_fuzzreplay.moc"
