#include "support/SystemServices.h"

#include "platform/AvahiDnsSdBrowser.h"
#include "platform/LibsecretStore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QUuid>

namespace SystemServices {

std::optional<QString> dnsSdMissing()
{
    if (QStandardPaths::findExecutable(QStringLiteral("avahi-publish")).isEmpty())
        return QStringLiteral("avahi-publish is not installed (avahi-utils)");
    AvahiDnsSdBrowser browser;
    if (!browser.isAvailable())
        return QStringLiteral("no DNS-SD daemon on the system bus (scripts/run-tests.sh starts one)");
    return std::nullopt;
}

std::optional<QString> keyringMissing()
{
    if (!LibsecretStore::serviceAvailable())
        return QStringLiteral("no Secret Service on the session bus (scripts/run-tests.sh starts one)");
    return std::nullopt;
}

QString uniqueName(const QString& base)
{
    return base + QStringLiteral(" ") + QString::number(QCoreApplication::applicationPid()) + u'-' +
           QUuid::createUuid().toString(QUuid::Id128).left(8);
}

bool unlockTestKeyring()
{
    const QString password = qEnvironmentVariable("CVAIR_TEST_KEYRING_PASSWORD");
    if (password.isEmpty()) {
        qWarning("the test keyring's password is unknown (CVAIR_TEST_KEYRING_PASSWORD)");
        return false;
    }
    // The daemon of this session takes the password on its control socket.
    QProcess unlock;
    unlock.start(QStringLiteral("gnome-keyring-daemon"),
                 {QStringLiteral("--unlock"), QStringLiteral("--components=secrets")});
    if (!unlock.waitForStarted(5000))
        return false;
    unlock.write(password.toUtf8());
    unlock.closeWriteChannel();
    return unlock.waitForFinished(5000) && unlock.exitCode() == 0;
}

} // namespace SystemServices

PublishedService::PublishedService(QString name, const QString& type, quint16 port, const QStringList& txt)
    : m_name(std::move(name))
{
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(QStringLiteral("avahi-publish"),
                    QStringList{QStringLiteral("-s"), m_name, type, QString::number(port)} + txt);
}

PublishedService::~PublishedService()
{
    withdraw();
}

bool PublishedService::waitEstablished(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!m_output.contains(u"Established under name")) {
        if (m_process.state() == QProcess::NotRunning || deadline.hasExpired())
            return false;
        m_process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        m_output += QString::fromUtf8(m_process.readAll());
    }
    return true;
}

void PublishedService::withdraw()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(3000))
        m_process.kill();
    m_process.waitForFinished(1000);
}
