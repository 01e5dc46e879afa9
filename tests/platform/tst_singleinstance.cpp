#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

/// A later start, as another process makes it: on a thread of its own, so
/// that this thread's event loop lets the running one take the files.
std::future<SingleInstance::Role> laterStart(const QString& key, const QStringList& files)
{
    return std::async(std::launch::async, [key, files] { return SingleInstance(key).start(files); });
}

SingleInstance::Role waitFor(std::future<SingleInstance::Role>& started)
{
    while (started.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    return started.get();
}

} // namespace

// One process per profile: a later start hands its files to the running one.
class TestSingleInstance : public QObject
{
    Q_OBJECT

    QTemporaryDir m_profile;
    QString key() const { return SingleInstance::keyFor(m_profile.path()); }

private Q_SLOTS:
    void laterStartHandsItsFilesOver()
    {
        SingleInstance running(key());
        QCOMPARE(running.start({}), SingleInstance::Role::primary);
        QSignalSpy received(&running, &SingleInstance::filesReceived);

        const QStringList files{QStringLiteral("/tmp/Show one.cvair"),
                                QStringLiteral("/tmp/ö/zwei.zadezavu")};
        std::future<SingleInstance::Role> second = laterStart(key(), files);
        QCOMPARE(waitFor(second), SingleInstance::Role::handedOver);
        QTRY_COMPARE(received.count(), 1);
        QCOMPARE(received.first().first().toStringList(), files);

        // Without files it asks for the window.
        std::future<SingleInstance::Role> third = laterStart(key(), {});
        QCOMPARE(waitFor(third), SingleInstance::Role::handedOver);
        QTRY_COMPARE(received.count(), 2);
        QCOMPARE(received.last().first().toStringList(), QStringList());
    }

    void profilesRunApart()
    {
        QTemporaryDir other;
        QVERIFY(SingleInstance::keyFor(other.path()) != key());
        SingleInstance first(key());
        SingleInstance second(SingleInstance::keyFor(other.path()));
        QCOMPARE(first.start({}), SingleInstance::Role::primary);
        QCOMPARE(second.start({}), SingleInstance::Role::primary);
    }

    void socketOfAnEndedProcessIsTakenOver()
    {
        // What a process that was killed leaves: a socket file nobody listens on.
        const QByteArray path = QDir::temp().filePath(key()).toLocal8Bit();
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        QVERIFY(size_t(path.size()) < sizeof address.sun_path);
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int left = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(::bind(left, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0);
        ::close(left);
        QVERIFY(QFile::exists(QString::fromLocal8Bit(path)));
        SingleInstance running(key());
        QCOMPARE(running.start({QStringLiteral("/tmp/x.cvair")}), SingleInstance::Role::primary);
    }

    void endedInstanceLetsTheNextOneRun()
    {
        {
            SingleInstance first(key());
            QCOMPARE(first.start({}), SingleInstance::Role::primary);
        }
        SingleInstance next(key());
        QCOMPARE(next.start({}), SingleInstance::Role::primary);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
