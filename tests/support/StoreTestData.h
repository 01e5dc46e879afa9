#pragma once

#include "foundation/data/JSONValue.h"
#include "support/TestStore.h"
#include "zadezavu/store/StationWrites.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTest>

class StationRead;

/// Small helpers the store tests share: one definition each, since the tests
/// of a folder compile together.
namespace StoreTestData {

inline const QString kPaired = QStringLiteral("/api/mts/paired/all/");
inline const QString kInputs = QStringLiteral("/api/audio/inputs/");
inline const QString kOutputs = QStringLiteral("/api/audio/outputs/");
inline const QString kLinks = QStringLiteral("/api/audio/links/");

/// A collection's item path: prefix + id.
inline QString path(const QString& prefix, qint64 id)
{
    return prefix + QString::number(id);
}

/// A JSON literal of the test; a typo in it stops the test at once.
inline JSONValue parsed(const QByteArray& text)
{
    const std::optional<JSONValue> value = JSONValue::parse(text);
    if (!value)
        qFatal("bad test JSON: %s", text.constData());
    return *value;
}

/// The store's devices' ids, in the store's order.
QList<qint64> deviceIds(const StationRead& store);

/// The store's devices' names, in the store's order.
QStringList deviceNames(const StationRead& store);

/// The station tells the device's name anew (any length, as a peer may),
/// every other member as it was.
void tellName(StationRead& store, qint64 id, const QString& name);

/// Fills the store's mirror with a fixture: an object from path to value.
inline bool loadFixture(StationRead& store, const QString& name)
{
    // Named from the tests folder: with ccache's base folder the compiler
    // sees relative source paths, and the file's own folder is not found.
    QFile file(QFINDTESTDATA(QStringLiteral("zadezavu/fixtures/") + name));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const std::optional<JSONValue> scene = JSONValue::parse(file.readAll());
    const std::optional<JSONValue::Object> paths = scene ? scene->objectValue() : std::nullopt;
    if (!paths)
        return false;
    for (auto it = paths->cbegin(); it != paths->cend(); ++it)
        TestStore::ingest(store, it.key(), it.value());
    return true;
}

} // namespace StoreTestData
