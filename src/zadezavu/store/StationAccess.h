#pragma once

#include "foundation/data/JSONValue.h"
#include "zadezavu/store/StoreOutcome.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>
#include <utility>

/// Whether the store an operation runs over still exists: taken before a
/// wait and asked after it. It answers that and nothing else: no object of
/// the store is reached through it.
class StoreAlive
{
public:
    explicit StoreAlive(const QObject* guard)
        : m_guard(guard)
    {
    }
    [[nodiscard]] explicit operator bool() const { return !m_guard.isNull(); }

private:
    QPointer<const QObject> m_guard;
};

/// What an operation sees of the store that runs it: the write path and the
/// mirror, nothing else. Operations keep no state of their own: they read
/// the mirror, send through write() and report their outcome to their
/// caller, so each lives in its own unit and compiles without the store.
class StationAccess
{
public:
    /// A request whose failure is also shown in lastError; the answer or
    /// that request's own failure.
    virtual QCoro::Task<StoreReply> write(QString method, QString path,
                                          std::optional<JSONValue> body = std::nullopt) = 0;
    /// Re-reads one path into the mirror; failures are silent.
    virtual QCoro::Task<> refresh(QString path) = 0;
    /// Takes a value into the mirror; null removes the path.
    virtual void ingest(const QString& path, const JSONValue& value) = 0;
    [[nodiscard]] virtual std::optional<JSONValue> resource(const QString& path) const = 0;
    /// The items of a collection, ascending by numeric id.
    [[nodiscard]] virtual QList<std::pair<qint64, JSONValue>> items(const QString& collectionPath) const = 0;
    /// Whether the station's events keep the mirror current (else a write's
    /// effects are read back by the operation).
    [[nodiscard]] virtual bool liveUpdates() const = 0;
    /// The text the user reads about the last failure; nothing clears it.
    virtual void setLastError(const std::optional<QString>& text) = 0;
    /// False once the store is destroyed: an operation checks it after
    /// every wait before touching the store again.
    [[nodiscard]] virtual StoreAlive lifetime() = 0;

    /// Shows a failure's text in lastError (unless empty) and hands it back.
    std::unexpected<StoreFailure> fail(StoreFailure failure)
    {
        if (!failure.text.isEmpty())
            setLastError(failure.text);
        return std::unexpected(std::move(failure));
    }
    std::unexpected<StoreFailure> fail(const QString& text) { return fail(StoreFailure{text, std::nullopt}); }

protected:
    ~StationAccess() = default;
};
