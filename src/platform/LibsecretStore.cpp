#include "platform/LibsecretStore.h"

#include <QLoggingCategory>

#include <string_view>

#include <libsecret/secret.h>

Q_LOGGING_CATEGORY(lcSecrets, "cvair.platform.secrets")

namespace {

const SecretSchema* schema()
{
    static const SecretSchema s = {
        "ee.corvaneth.air.GenericPassword",
        SECRET_SCHEMA_NONE,
        {
            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
    };
    return &s;
}

void freeItems(GList* items)
{
    g_list_free_full(items, g_object_unref);
}

constexpr auto kSecrets = "org.freedesktop.secrets";
constexpr int kCallTimeoutMs = 5000;

/// The object path of the collection stores go to (the "default" alias);
/// empty when there is none. Nothing, with the error set, when the service
/// cannot be asked.
std::optional<QByteArray> defaultCollectionPath(GDBusConnection* bus, GError** error)
{
    GVariant* reply = g_dbus_connection_call_sync(bus, kSecrets, "/org/freedesktop/secrets",
                                                  "org.freedesktop.Secret.Service", "ReadAlias",
                                                  g_variant_new("(s)", "default"), G_VARIANT_TYPE("(o)"),
                                                  G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, error);
    if (!reply)
        return std::nullopt;
    const gchar* path = nullptr;
    g_variant_get(reply, "(&o)", &path);
    QByteArray result = std::string_view(path) == "/" ? QByteArray() : QByteArray(path);
    g_variant_unref(reply);
    return result;
}

/// Whether the default collection is locked, asked of the service itself
/// (libsecret's proxies keep properties that only a running GLib loop
/// updates). False when there is no default collection.
std::optional<bool> defaultCollectionLocked(GError** error)
{
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, error);
    if (!bus)
        return std::nullopt;
    std::optional<bool> locked;
    if (const std::optional<QByteArray> path = defaultCollectionPath(bus, error)) {
        if (path->isEmpty()) {
            locked = false;
        } else if (GVariant* reply = g_dbus_connection_call_sync(
                       bus, kSecrets, path->constData(), "org.freedesktop.DBus.Properties", "Get",
                       g_variant_new("(ss)", "org.freedesktop.Secret.Collection", "Locked"),
                       G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, nullptr, error)) {
            GVariant* value = nullptr;
            g_variant_get(reply, "(v)", &value);
            locked = g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN) && g_variant_get_boolean(value);
            g_variant_unref(value);
            g_variant_unref(reply);
        }
    }
    g_object_unref(bus);
    return locked;
}

} // namespace

bool LibsecretStore::failed(GError* error, const char* what, const QString& account)
{
    QMutexLocker lock(&m_mutex);
    if (!error) {
        m_unavailable.reset();
        return false;
    }
    // The keychain logs an unreachable service once; only a change of
    // reason is worth a line here, never one per call.
    const QString reason = QString::fromUtf8(error->message);
    if (m_unavailable != reason)
        qCDebug(lcSecrets) << what << account << "failed:" << reason;
    m_unavailable = reason;
    m_failedAt.start();
    g_error_free(error);
    return true;
}

bool LibsecretStore::skip()
{
    QMutexLocker lock(&m_mutex);
    return m_unavailable && m_failedAt.isValid() && m_failedAt.elapsed() < kRetryMs;
}

std::optional<QString> LibsecretStore::unavailable()
{
    QMutexLocker lock(&m_mutex);
    return m_unavailable;
}

bool LibsecretStore::locked()
{
    QMutexLocker lock(&m_mutex);
    return m_locked;
}

bool LibsecretStore::checkLocked()
{
    GError* error = nullptr;
    const std::optional<bool> locked = defaultCollectionLocked(&error);
    if (failed(error, "lock check", QString()))
        return false;
    QMutexLocker lock(&m_mutex);
    m_locked = locked.value_or(false);
    return m_locked;
}

bool LibsecretStore::unlock()
{
    GError* error = nullptr;
    if (SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error)) {
        if (SecretCollection* collection = secret_collection_for_alias_sync(
                service, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error)) {
            GList* objects = g_list_append(nullptr, collection);
            // The daemon's prompt: blocks until the user answers it.
            secret_service_unlock_sync(service, objects, nullptr, nullptr, &error);
            g_list_free(objects);
            g_object_unref(collection);
        }
        g_object_unref(service);
    }
    // A dismissed or failed prompt is told by the state it leaves (locked),
    // not as an unreachable keyring: the lock check says which.
    if (error) {
        qCDebug(lcSecrets) << "unlock failed:" << error->message;
        g_error_free(error);
    }
    return !checkLocked() && !unavailable();
}

bool LibsecretStore::store(const QString& service, const QString& account, const QByteArray& secret)
{
    // A store into a locked collection would wait for the unlock prompt.
    if (checkLocked())
        return false;
    const QByteArray s = service.toUtf8();
    const QByteArray a = account.toUtf8();
    const QByteArray label = (service + u": " + account).toUtf8();
    SecretValue* value = secret_value_new(secret.constData(), secret.size(), "text/plain");
    GError* error = nullptr;
    // Stores under the same attributes replace the existing item, so there is
    // no moment without a password and a refused store keeps the old one.
    const gboolean ok = secret_password_store_binary_sync(
        schema(), SECRET_COLLECTION_DEFAULT, label.constData(), value, nullptr, &error, "service",
        s.constData(), "account", a.constData(), nullptr);
    secret_value_unref(value);
    return !failed(error, "store", account) && ok;
}

std::optional<QByteArray> LibsecretStore::lookup(const QString& service, const QString& account)
{
    if (skip())
        return std::nullopt;
    const QByteArray s = service.toUtf8();
    const QByteArray a = account.toUtf8();
    GError* error = nullptr;
    SecretValue* value = secret_password_lookup_binary_sync(schema(), nullptr, &error, "service",
                                                            s.constData(), "account", a.constData(), nullptr);
    if (failed(error, "lookup", account))
        return std::nullopt;
    if (!value) {
        checkLocked(); // nothing there, or nothing readable
        return std::nullopt;
    }
    {
        QMutexLocker lock(&m_mutex);
        m_locked = false; // it was read
    }
    gsize length = 0;
    const gchar* bytes = secret_value_get(value, &length);
    QByteArray result(bytes, static_cast<qsizetype>(length));
    secret_value_unref(value);
    return result;
}

bool LibsecretStore::contains(const QString& service, const QString& account)
{
    if (skip())
        return false;
    const QByteArray s = service.toUtf8();
    const QByteArray a = account.toUtf8();
    GError* error = nullptr;
    GList* items = secret_password_search_sync(schema(), SECRET_SEARCH_NONE, nullptr, &error, "service",
                                               s.constData(), "account", a.constData(), nullptr);
    const bool found = items != nullptr;
    freeItems(items);
    if (failed(error, "search", account))
        return false;
    if (!found)
        checkLocked();
    return found;
}

bool LibsecretStore::remove(const QString& service, const QString& account)
{
    if (checkLocked())
        return false;
    const QByteArray s = service.toUtf8();
    const QByteArray a = account.toUtf8();
    GError* error = nullptr;
    // FALSE without an error only means there was nothing to delete.
    secret_password_clear_sync(schema(), nullptr, &error, "service", s.constData(), "account", a.constData(),
                               nullptr);
    return !failed(error, "delete", account);
}

QStringList LibsecretStore::accounts(const QString& service)
{
    // A locked keyring's items are found but not read: an empty list then
    // says nothing, and the caller is told it is locked instead.
    if (skip() || checkLocked())
        return {};
    const QByteArray s = service.toUtf8();
    GError* error = nullptr;
    GList* items = secret_password_search_sync(schema(), SECRET_SEARCH_ALL, nullptr, &error, "service",
                                               s.constData(), nullptr);
    QStringList result;
    if (failed(error, "list", service))
        return result;
    for (GList* it = items; it; it = it->next) {
        GHashTable* attributes = secret_retrievable_get_attributes(SECRET_RETRIEVABLE(it->data));
        if (!attributes)
            continue;
        if (const auto* account = static_cast<const char*>(g_hash_table_lookup(attributes, "account")))
            result.append(QString::fromUtf8(account));
        g_hash_table_unref(attributes);
    }
    freeItems(items);
    return result;
}

bool LibsecretStore::serviceAvailable()
{
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        if (error)
            g_error_free(error);
        return false;
    }
    const auto ask = [bus](const char* method, const char* type) -> GVariant* {
        GVariant* args = std::string_view(method) == "NameHasOwner"
                             ? g_variant_new("(s)", "org.freedesktop.secrets")
                             : nullptr;
        return g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                           "org.freedesktop.DBus", method, args, G_VARIANT_TYPE(type),
                                           G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, nullptr);
    };
    bool available = false;
    if (GVariant* reply = ask("NameHasOwner", "(b)")) {
        gboolean owned = FALSE;
        g_variant_get(reply, "(b)", &owned);
        available = owned;
        g_variant_unref(reply);
    }
    if (!available) {
        if (GVariant* reply = ask("ListActivatableNames", "(as)")) {
            GVariantIter* names = nullptr;
            g_variant_get(reply, "(as)", &names);
            const gchar* name = nullptr;
            while (g_variant_iter_loop(names, "&s", &name)) {
                if (std::string_view(name) == "org.freedesktop.secrets")
                    available = true;
            }
            g_variant_iter_free(names);
            g_variant_unref(reply);
        }
    }
    g_object_unref(bus);
    return available;
}
