#include "support/SystemServices.h"

#include "platform/AvahiDnsSdBrowser.h"
#include "platform/LibsecretStore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QUuid>

#include <gio/gio.h>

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

std::optional<QString> keyringUnwritable()
{
    if (std::optional<QString> missing = keyringMissing())
        return missing;
    LibsecretStore store;
    const QString service =
        QStringLiteral("CorvanethAir.test.probe.") + QUuid::createUuid().toString(QUuid::Id128);
    const QString account = QStringLiteral("probe");
    if (store.store(service, account, "probe")) {
        store.remove(service, account);
        return std::nullopt;
    }
    if (store.locked())
        return QStringLiteral("the session's login keyring is locked and this run cannot unlock it "
                              "(scripts/test-services.sh makes one of its own in a scratch home)");
    return QStringLiteral("the Secret Service refused to store: ") +
           store.unavailable().value_or(QStringLiteral("no reason given"));
}

QString uniqueName(const QString& base)
{
    return base + QStringLiteral(" ") + QString::number(QCoreApplication::applicationPid()) + u'-' +
           QUuid::createUuid().toString(QUuid::Id128).left(8);
}

bool unlockTestKeyring()
{
    const QByteArray password = qgetenv("CVAIR_TEST_KEYRING_PASSWORD");
    if (password.isEmpty()) {
        qWarning("the test keyring's password is unknown (CVAIR_TEST_KEYRING_PASSWORD)");
        return false;
    }
    // gnome-keyring's own call for unlocking with the password, without a
    // prompt; the secret travels in a plain session over the private bus.
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    const auto call = [bus, &error](const char* interface, const char* method, GVariant* args,
                                    const char* type) -> GVariant* {
        if (error)
            return nullptr;
        return g_dbus_connection_call_sync(bus, "org.freedesktop.secrets", "/org/freedesktop/secrets",
                                           interface, method, args, G_VARIANT_TYPE(type),
                                           G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error);
    };
    constexpr auto kService = "org.freedesktop.Secret.Service";
    GVariant* session =
        call(kService, "OpenSession", g_variant_new("(sv)", "plain", g_variant_new_string("")), "(vo)");
    GVariant* alias = call(kService, "ReadAlias", g_variant_new("(s)", "default"), "(o)");
    bool unlocked = false;
    if (session && alias) {
        const gchar* sessionPath = nullptr;
        const gchar* collection = nullptr;
        GVariant* output = nullptr;
        g_variant_get(session, "(v&o)", &output, &sessionPath);
        g_variant_unref(output);
        g_variant_get(alias, "(&o)", &collection);
        GVariant* secret =
            g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, password.constData(), gsize(password.size()), 1);
        GVariant* none = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, nullptr, 0, 1);
        GVariant* reply =
            call("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface", "UnlockWithMasterPassword",
                 g_variant_new("(o(o@ay@ays))", collection, sessionPath, none, secret, "text/plain"), "()");
        unlocked = reply != nullptr;
        if (reply)
            g_variant_unref(reply);
    }
    if (session)
        g_variant_unref(session);
    if (alias)
        g_variant_unref(alias);
    if (error) {
        qWarning("the test keyring did not unlock: %s", error->message);
        g_error_free(error);
    }
    if (bus)
        g_object_unref(bus);
    return unlocked;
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
