#include "platform/SafeSave.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

void writeAged(const QString& path, const QByteArray& bytes, const QDateTime& modified)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    QVERIFY(file.flush()); // a later flush would stamp the time again
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

} // namespace

class TestSafeSave : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writesWholeFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("work.cvair"));
        QVERIFY(SafeSave::write(path, QByteArray("first")));
        QVERIFY(SafeSave::write(path, QByteArray("second")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("second"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("work.cvair")});
    }

    void failureKeepsTheFileAndSaysWhy()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("missing/work.cvair"));
        const auto written = SafeSave::write(path, QByteArray("x"));
        QVERIFY(!written);
        QVERIFY(!written.error().isEmpty());
        QVERIFY(!QFile::exists(path));
    }

    // What an interrupted save left is removed by the next successful one;
    // anything that is not this file's temporary from before this run stays.
    void staleTemporaries_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("old");
        QTest::addColumn<bool>("removed");
        QTest::newRow("temporary of an earlier run") << "work [1].cvair.aB3xYz" << true << true;
        QTest::newRow("temporary written in this run") << "work [1].cvair.aB3xYz" << false << false;
        QTest::newRow("another file's temporary") << "other.cvair.aB3xYz" << true << false;
        QTest::newRow("five letters") << "work [1].cvair.aB3xY" << true << false;
        QTest::newRow("seven letters") << "work [1].cvair.aB3xYzz" << true << false;
        QTest::newRow("a point in the suffix") << "work [1].cvair.aB.xYz" << true << false;
        QTest::newRow("wildcard in the name") << "work x1].cvair.aB3xYz" << true << false;
    }
    void staleTemporaries()
    {
        QFETCH(QString, name);
        QFETCH(bool, old);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        const QDateTime modified =
            old ? SafeSave::processStart().addSecs(-60) : QDateTime::currentDateTimeUtc();
        writeAged(dir.filePath(name), QByteArray(64, 'x'), modified);
        QVERIFY(SafeSave::write(dir.filePath(QStringLiteral("work [1].cvair")), QByteArray("saved")));
        QCOMPARE(QFile::exists(dir.filePath(name)), !removed);
    }

    // A folder is read for them once, at its first save: the temporaries
    // every other file of it left go at that file's own save later.
    void staleTemporariesOfEachFileOfAFolder()
    {
        QTemporaryDir dir;
        const QDateTime old = SafeSave::processStart().addSecs(-60);
        const QStringList left{QStringLiteral("a.cvair.aB3xYz"), QStringLiteral("b.cvair.Qw12er"),
                               QStringLiteral("b.cvair.x0X0x0")};
        for (const QString& name : left)
            writeAged(dir.filePath(name), QByteArray(8, 'x'), old);
        QVERIFY(SafeSave::write(dir.filePath(QStringLiteral("a.cvair")), QByteArray("a")));
        QCOMPARE(QDir(dir.path()).entryList({QStringLiteral("*.cvair.*")}, QDir::Files), left.mid(1));
        QVERIFY(SafeSave::write(dir.filePath(QStringLiteral("b.cvair")), QByteArray("b")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{"a.cvair", "b.cvair"}));
    }
};

QTEST_GUILESS_MAIN(TestSafeSave)
#include "tst_safesave.moc"
