/*
 * Checks which desktop services can be used, and drives the real ones over D-Bus and through an
 * avahi-publish process. The keyring functions chain synchronous calls that share one GError, so
 * the first failure turns the later calls into no-ops and is the one logged. The prompt watch
 * counts on GDBus's worker thread through atomics, and the test's thread reads them after a ping
 * has come round as a marker. A published service lives as long as its child process, whose output
 * tells when it is announced.
 */
#include "support/SystemServices.h"

#include "platform/AvahiDnsSdBrowser.h"
#include "platform/LibsecretStore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

#include <gio/gio.h>
#include <string_view>

namespace {

/// A method of the Secret Service's own object; nothing once an earlier
/// call of the same run failed (the error says why).
GVariant* callSecrets(GDBusConnection* bus, GError** error, const char* interface, const char* method,
                      GVariant* args, const char* type)
{
    // The caller has already built the arguments, and the skipped call would have consumed their
    // floating reference. Sinking and dropping it here frees them.
    if (*error) {
        if (args)
            g_variant_unref(g_variant_ref_sink(args));
        return nullptr;
    }
    // A reply of another type than the one given is an error too, so callers may unpack a non-null
    // reply without checking its signature.
    return g_dbus_connection_call_sync(bus, "org.freedesktop.secrets", "/org/freedesktop/secrets", interface,
                                       method, args, G_VARIANT_TYPE(type), G_DBUS_CALL_FLAGS_NONE, 5000,
                                       nullptr, error);
}

constexpr auto kSecretService = "org.freedesktop.Secret.Service";

} // namespace

namespace SystemServices {

// The tool is looked for before the daemon, so where both are absent the message names the tool.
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
    // Only a real store shows that the keyring takes writes. The random service name keeps the
    // probe from overwriting an entry, and the probe is removed again on success.
    LibsecretStore store;
    const QString service =
        QStringLiteral("CorvanethAir.test.probe.") + QUuid::createUuid().toString(QUuid::Id128);
    const QString account = QStringLiteral("probe");
    if (store.store(service, account, "probe")) {
        store.remove(service, account);
        return std::nullopt;
    }
    // Asked after the failed store, to tell a locked keyring from other refusals.
    if (store.locked())
        return QStringLiteral("the session's login keyring is locked and this run cannot unlock it "
                              "(scripts/test-services.sh makes one of its own in a scratch home)");
    return QStringLiteral("the Secret Service refused to store: ") +
           store.unavailable().value_or(QStringLiteral("no reason given"));
}

QString uniqueName(const QString& base)
{
    // For example, "Stage" in process 4711 becomes "Stage 4711-" and 8 hex digits. The process id
    // separates programs running side by side, the random part separates calls within one.
    return base + QStringLiteral(" ") + QString::number(QCoreApplication::applicationPid()) + u'-' +
           QUuid::createUuid().toString(QUuid::Id128).left(8);
}

bool unlockTestKeyring()
{
    // An unset variable and an empty one both end here as unknown.
    const QByteArray password = qgetenv("CVAIR_TEST_KEYRING_PASSWORD");
    if (password.isEmpty()) {
        qWarning("the test keyring's password is unknown (CVAIR_TEST_KEYRING_PASSWORD)");
        return false;
    }
    // gnome-keyring's own call for unlocking with the password, without a
    // prompt; the secret travels in a plain session over the private bus.
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    // If the bus could not be reached, error is already set and no call is made on the null
    // connection.
    const auto call = [bus, &error](const char* interface, const char* method, GVariant* args,
                                    const char* type) {
        return callSecrets(bus, &error, interface, method, args, type);
    };
    GVariant* session =
        call(kSecretService, "OpenSession", g_variant_new("(sv)", "plain", g_variant_new_string("")), "(vo)");
    GVariant* alias = call(kSecretService, "ReadAlias", g_variant_new("(s)", "default"), "(o)");
    bool unlocked = false;
    if (session && alias) {
        const gchar* sessionPath = nullptr;
        const gchar* collection = nullptr;
        GVariant* output = nullptr;
        // The "v" hands over a reference of its own, released at once. The "&o" only points into
        // the session variant, which therefore has to stay alive until the unlock call is made.
        g_variant_get(session, "(v&o)", &output, &sessionPath);
        g_variant_unref(output);
        g_variant_get(alias, "(&o)", &collection);
        GVariant* secret =
            g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, password.constData(), gsize(password.size()), 1);
        // A plain session encrypts nothing, so the secret's parameters are an empty byte array.
        GVariant* none = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, nullptr, 0, 1);
        GVariant* reply =
            call("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface", "UnlockWithMasterPassword",
                 g_variant_new("(o(o@ay@ays))", collection, sessionPath, none, secret, "text/plain"), "()");
        // The reply carries no values; getting one at all is the success.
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

bool lockKeyring()
{
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    const auto call = [bus, &error](const char* method, GVariant* args, const char* type) {
        return callSecrets(bus, &error, kSecretService, method, args, type);
    };
    bool locked = false;
    if (GVariant* alias = call("ReadAlias", g_variant_new("(s)", "default"), "(o)")) {
        const gchar* collection = nullptr;
        g_variant_get(alias, "(&o)", &collection);
        const gchar* objects[] = {collection, nullptr};
        if (GVariant* reply = call("Lock", g_variant_new("(^ao)", objects), "(aoo)")) {
            GVariant* done = g_variant_get_child_value(reply, 0);
            // Lock answers with the objects it locked and a prompt path. One object was asked for,
            // so a list of 1 means done, while an empty list gives false.
            locked = g_variant_n_children(done) == 1;
            g_variant_unref(done);
            g_variant_unref(reply);
        }
        g_variant_unref(alias);
    }
    if (error) {
        qWarning("the keyring did not lock: %s", error->message);
        g_error_free(error);
    }
    if (bus)
        g_object_unref(bus);
    return locked;
}

} // namespace SystemServices

namespace {

/// The monitor's filter, on GDBus's worker thread: counts the calls it
/// watches for and drops every call, since a monitor may answer nothing.
GDBusMessage* countPrompts(GDBusConnection*, GDBusMessage* message, gboolean incoming, gpointer data)
{
    // Outgoing messages and replies pass through untouched; otherwise the BecomeMonitor call or
    // its answer would be lost on this very connection.
    if (!incoming || g_dbus_message_get_message_type(message) != G_DBUS_MESSAGE_TYPE_METHOD_CALL)
        return message;
    auto* counts = static_cast<SecretPromptWatch::Counts*>(data);
    const gchar* interface = g_dbus_message_get_interface(message);
    if (interface && std::string_view(interface) == "org.freedesktop.Secret.Prompt")
        ++counts->prompts;
    else if (interface && std::string_view(interface) == "org.freedesktop.DBus.Peer")
        ++counts->marks;
    // The filter owns the message it is given, so dropping it means releasing it and returning
    // null.
    g_object_unref(message);
    return nullptr;
}

} // namespace

SecretPromptWatch::SecretPromptWatch()
{
    GError* error = nullptr;
    GDBusConnection* shared = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    gchar* address = shared ? g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, &error) : nullptr;
    if (address) {
        m_connection = g_dbus_connection_new_for_address_sync(
            address,
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                 G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        g_free(address);
    }
    if (m_connection) {
        // Added before the connection becomes a monitor, so that no watched call arrives
        // uncounted. The filter keeps the address of m_counts, which must stay valid until the
        // connection is closed.
        g_dbus_connection_add_filter(m_connection, countPrompts, &m_counts, nullptr);
        // The marks are this process's own pings of the bus, sent on the
        // connection the keyring's calls go out on, so they arrive behind them.
        const QByteArray mark = QByteArrayLiteral("type='method_call',interface='org.freedesktop.DBus.Peer',"
                                                  "member='Ping',sender='") +
                                g_dbus_connection_get_unique_name(shared) + '\'';
        // The sender in the mark's rule keeps pings from other processes on the bus out of the
        // count.
        const gchar* rules[] = {
            "type='method_call',interface='org.freedesktop.Secret.Prompt',member='Prompt'", mark.constData(),
            nullptr};
        GVariant* reply = g_dbus_connection_call_sync(
            m_connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus.Monitoring",
            "BecomeMonitor", g_variant_new("(^asu)", rules, 0U), nullptr, G_DBUS_CALL_FLAGS_NONE, 5000,
            nullptr, &error);
        if (reply) {
            g_variant_unref(reply);
        } else {
            // A connection that could not become a monitor is given up, so that watching() reports
            // false and error() says why.
            g_dbus_connection_close_sync(m_connection, nullptr, nullptr);
            g_object_unref(m_connection);
            m_connection = nullptr;
        }
    }
    if (error) {
        m_error = QString::fromUtf8(error->message);
        g_error_free(error);
    }
    if (shared)
        g_object_unref(shared);
}

SecretPromptWatch::~SecretPromptWatch()
{
    if (!m_connection)
        return;
    // Closed first: the filter runs no more once the connection reads nothing.
    g_dbus_connection_close_sync(m_connection, nullptr, nullptr);
    g_object_unref(m_connection);
}

int SecretPromptWatch::count()
{
    if (!m_connection)
        return m_counts.prompts;
    // Read before the ping: with 2 marks so far, the wait below ends when the worker thread has
    // counted a 3rd, and by then the prompts called for ahead of it are counted as well.
    const int marks = m_counts.marks;
    GDBusConnection* shared = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (GVariant* reply =
            shared ? g_dbus_connection_call_sync(shared, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                 "org.freedesktop.DBus.Peer", "Ping", nullptr, nullptr,
                                                 G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, nullptr)
                   : nullptr)
        g_variant_unref(reply);
    if (shared)
        g_object_unref(shared);
    const QDeadlineTimer deadline(5000);
    // Sleeping is enough, since the counter is raised on another thread and needs no event loop
    // here.
    while (m_counts.marks == marks && !deadline.hasExpired())
        QThread::msleep(2);
    if (m_counts.marks == marks)
        qWarning("the prompt watch did not see its mark: the count may be short");
    return m_counts.prompts;
}

PublishedService::PublishedService(QString name, const QString& type, quint16 port, const QStringList& txt)
    : m_name(std::move(name))
{
    // Merged, so that error messages land in the same output that is searched for the announcement
    // and returned by error().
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
    // The output is kept and searched as a whole, so a line arriving in pieces is still found, and
    // a later call after success returns at once.
    while (!m_output.contains(u"Established under name")) {
        if (m_process.state() == QProcess::NotRunning || deadline.hasExpired())
            return false;
        // The remaining time may have dropped to 0 since the check above; the wait is at least 1
        // ms.
        m_process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        m_output += QString::fromUtf8(m_process.readAll());
    }
    return true;
}

void PublishedService::withdraw()
{
    // Makes a second call harmless, such as the destructor's after an explicit withdraw.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    // The process gets 3 seconds to end by itself before it is killed; the last wait then collects
    // the killed process.
    if (!m_process.waitForFinished(3000))
        m_process.kill();
    m_process.waitForFinished(1000);
}
