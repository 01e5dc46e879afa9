#include "platform/LibsecretStore.h"
#include "platform/LateLibrary.h"

#include <QLoggingCategory>

#include <string_view>

#include <libsecret/secret.h>

Q_LOGGING_CATEGORY(lcSecrets, "cvair.platform.secrets")

namespace {

/// libsecret with GIO and GObject below it is loaded at the first use of the
/// keyring, not at start: eight libraries whose relocations cost a start
/// several milliseconds before the first window, for a store most starts
/// never open. GLib itself is loaded with Qt and called directly.
struct Secrets
{
    decltype(&g_object_unref) objectUnref;
    decltype(&g_bus_get_sync) busGet;
    decltype(&g_dbus_connection_call_sync) busCall;
    decltype(&secret_service_get_sync) serviceGet;
    decltype(&secret_collection_for_alias_sync) collectionForAlias;
    decltype(&secret_service_unlock_sync) serviceUnlock;
    decltype(&secret_value_new) valueNew;
    decltype(&secret_value_get) valueGet;
    decltype(&secret_value_unref) valueUnref;
    decltype(&secret_password_store_binary_sync) store;
    decltype(&secret_password_lookup_binary_sync) lookup;
    decltype(&secret_password_search_sync) search;
    decltype(&secret_password_clear_sync) clear;
    decltype(&secret_retrievable_get_attributes) attributes;
    decltype(&secret_item_get_locked) itemLocked;
    decltype(&secret_item_get_secret) itemSecret;
    QString failure;
};

/// The loaded functions, or null with `why` saying why they could not be.
const Secrets* secrets(QString* why = nullptr)
{
    static const Secrets s = [] {
        LateLibrary library("libsecret-1.so.0");
        Secrets f{};
        library.bind(f.objectUnref, "g_object_unref");
        library.bind(f.busGet, "g_bus_get_sync");
        library.bind(f.busCall, "g_dbus_connection_call_sync");
        library.bind(f.serviceGet, "secret_service_get_sync");
        library.bind(f.collectionForAlias, "secret_collection_for_alias_sync");
        library.bind(f.serviceUnlock, "secret_service_unlock_sync");
        library.bind(f.valueNew, "secret_value_new");
        library.bind(f.valueGet, "secret_value_get");
        library.bind(f.valueUnref, "secret_value_unref");
        library.bind(f.store, "secret_password_store_binary_sync");
        library.bind(f.lookup, "secret_password_lookup_binary_sync");
        library.bind(f.search, "secret_password_search_sync");
        library.bind(f.clear, "secret_password_clear_sync");
        library.bind(f.attributes, "secret_retrievable_get_attributes");
        library.bind(f.itemLocked, "secret_item_get_locked");
        library.bind(f.itemSecret, "secret_item_get_secret");
        f.failure = library.failure();
        return f;
    }();
    if (s.failure.isEmpty())
        return &s;
    if (why)
        *why = s.failure;
    return nullptr;
}

/// The functions, or null with the error saying why there are none, so the
/// outcome is recorded like any failed call.
const Secrets* secretsOr(GError** error)
{
    QString why;
    const Secrets* api = secrets(&why);
    if (!api)
        g_set_error_literal(error, g_quark_from_static_string("cvair-libsecret"), 0,
                            why.toUtf8().constData());
    return api;
}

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

void freeItems(const Secrets& api, GList* items)
{
    g_list_free_full(items, api.objectUnref);
}

/// Every item a search gives is a SecretItem.
SecretItem* item(GList* it)
{
    return static_cast<SecretItem*>(it->data);
}

constexpr auto kSecrets = "org.freedesktop.secrets";
constexpr int kCallTimeoutMs = 5000;

/// The object path of the collection stores go to (the "default" alias);
/// empty when there is none. Nothing, with the error set, when the service
/// cannot be asked.
std::optional<QByteArray> defaultCollectionPath(const Secrets& api, GDBusConnection* bus, GError** error)
{
    GVariant* reply = api.busCall(bus, kSecrets, "/org/freedesktop/secrets", "org.freedesktop.Secret.Service",
                                  "ReadAlias", g_variant_new("(s)", "default"), G_VARIANT_TYPE("(o)"),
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
std::optional<bool> defaultCollectionLocked(const Secrets& api, GError** error)
{
    GDBusConnection* bus = api.busGet(G_BUS_TYPE_SESSION, nullptr, error);
    if (!bus)
        return std::nullopt;
    std::optional<bool> locked;
    if (const std::optional<QByteArray> path = defaultCollectionPath(api, bus, error)) {
        if (path->isEmpty()) {
            locked = false;
        } else if (GVariant* reply = api.busCall(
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
    api.objectUnref(bus);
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
    std::optional<bool> locked;
    if (const Secrets* api = secretsOr(&error))
        locked = defaultCollectionLocked(*api, &error);
    if (failed(error, "lock check", QString()))
        return false;
    QMutexLocker lock(&m_mutex);
    m_locked = locked.value_or(false);
    return m_locked;
}

bool LibsecretStore::unlock()
{
    GError* error = nullptr;
    const Secrets* api = secretsOr(&error);
    if (SecretService* service = api ? api->serviceGet(SECRET_SERVICE_NONE, nullptr, &error) : nullptr) {
        if (SecretCollection* collection = api->collectionForAlias(service, SECRET_COLLECTION_DEFAULT,
                                                                   SECRET_COLLECTION_NONE, nullptr, &error)) {
            GList* objects = g_list_append(nullptr, collection);
            // The daemon's prompt: blocks until the user answers it.
            api->serviceUnlock(service, objects, nullptr, nullptr, &error);
            g_list_free(objects);
            api->objectUnref(collection);
        }
        api->objectUnref(service);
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
    GError* error = nullptr;
    const Secrets* api = secretsOr(&error);
    if (!api) {
        failed(error, "store", account);
        return false;
    }
    const QByteArray s = service.toUtf8();
    const QByteArray a = account.toUtf8();
    const QByteArray label = (service + u": " + account).toUtf8();
    SecretValue* value = api->valueNew(secret.constData(), secret.size(), "text/plain");
    // Stores under the same attributes replace the existing item, so there is
    // no moment without a password and a refused store keeps the old one.
    const gboolean ok = api->store(schema(), SECRET_COLLECTION_DEFAULT, label.constData(), value, nullptr,
                                   &error, "service", s.constData(), "account", a.constData(), nullptr);
    api->valueUnref(value);
    return !failed(error, "store", account) && ok;
}

std::optional<QByteArray> LibsecretStore::lookup(const QString& service, const QString& account)
{
    if (skip())
        return std::nullopt;
    GError* error = nullptr;
    const Secrets* api = secretsOr(&error);
    const QByteArray s = service.toUtf8();
    const QByteArray a = account.toUtf8();
    // A search that loads the secrets of unlocked items alone: libsecret's
    // lookup unlocks a locked item it finds, which is the daemon's prompt.
    GList* items = api ? api->search(schema(), SECRET_SEARCH_LOAD_SECRETS, nullptr, &error, "service",
                                     s.constData(), "account", a.constData(), nullptr)
                       : nullptr;
    std::optional<QByteArray> result;
    for (GList* it = items; it && !result; it = it->next) {
        if (SecretValue* value = api->itemSecret(item(it))) {
            gsize length = 0;
            const gchar* bytes = api->valueGet(value, &length);
            result = QByteArray(bytes, static_cast<qsizetype>(length));
            api->valueUnref(value);
        }
    }
    if (api)
        freeItems(*api, items);
    if (failed(error, "lookup", account))
        return std::nullopt;
    if (!result) {
        checkLocked(); // nothing there, or nothing readable
        return std::nullopt;
    }
    QMutexLocker lock(&m_mutex);
    m_locked = false; // it was read
    return result;
}

bool LibsecretStore::contains(const QString& service, const QString& account)
{
    if (skip())
        return false;
    GError* error = nullptr;
    const Secrets* api = secretsOr(&error);
    if (!api) {
        failed(error, "search", account);
        return false;
    }
    const QByteArray s = service.toUtf8();
    const QByteArray a = account.toUtf8();
    // The first item is an unlocked one where there is any.
    GList* items = api->search(schema(), SECRET_SEARCH_NONE, nullptr, &error, "service", s.constData(),
                               "account", a.constData(), nullptr);
    const bool found = items != nullptr;
    const bool readable = found && !api->itemLocked(item(items));
    freeItems(*api, items);
    if (failed(error, "search", account))
        return false;
    if (readable) {
        QMutexLocker lock(&m_mutex);
        m_locked = false;
    } else {
        checkLocked();
    }
    return found;
}

bool LibsecretStore::remove(const QString& service, const QString& account)
{
    if (checkLocked())
        return false;
    GError* error = nullptr;
    if (const Secrets* api = secretsOr(&error)) {
        const QByteArray s = service.toUtf8();
        const QByteArray a = account.toUtf8();
        // FALSE without an error only means there was nothing to delete.
        api->clear(schema(), nullptr, &error, "service", s.constData(), "account", a.constData(), nullptr);
    }
    return !failed(error, "delete", account);
}

QStringList LibsecretStore::accounts(const QString& service)
{
    // A locked keyring's items are found but not read: an empty list then
    // says nothing, and the caller is told it is locked instead.
    if (skip() || checkLocked())
        return {};
    GError* error = nullptr;
    const Secrets* api = secretsOr(&error);
    QStringList result;
    if (!api) {
        failed(error, "list", service);
        return result;
    }
    const QByteArray s = service.toUtf8();
    GList* items =
        api->search(schema(), SECRET_SEARCH_ALL, nullptr, &error, "service", s.constData(), nullptr);
    if (failed(error, "list", service))
        return result;
    for (GList* it = items; it; it = it->next) {
        // Another collection may be locked while the default one is not.
        if (api->itemLocked(item(it)))
            continue;
        GHashTable* attributes = api->attributes(static_cast<SecretRetrievable*>(it->data));
        if (!attributes)
            continue;
        if (const auto* account = static_cast<const char*>(g_hash_table_lookup(attributes, "account")))
            result.append(QString::fromUtf8(account));
        g_hash_table_unref(attributes);
    }
    freeItems(*api, items);
    return result;
}

bool LibsecretStore::serviceAvailable()
{
    const Secrets* api = secrets();
    if (!api)
        return false;
    GError* error = nullptr;
    GDBusConnection* bus = api->busGet(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        if (error)
            g_error_free(error);
        return false;
    }
    const auto ask = [api, bus](const char* method, const char* type) -> GVariant* {
        GVariant* args = std::string_view(method) == "NameHasOwner"
                             ? g_variant_new("(s)", "org.freedesktop.secrets")
                             : nullptr;
        return api->busCall(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                            method, args, G_VARIANT_TYPE(type), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr,
                            nullptr);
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
    api->objectUnref(bus);
    return available;
}
