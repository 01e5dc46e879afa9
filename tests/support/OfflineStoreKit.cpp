#include "support/OfflineStoreKit.h"
#include "support/TestStore.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"

#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/records/LogEntry.h"
#include "zadezavu/store/StationNotices.h"

#include <QCoroTask>

OfflineStoreKit::OfflineStoreKit(bool madi1)
    : station(OfflineStation::create(QStringLiteral("Test"), QStringLiteral("purple"), madi1, false))
{
    TestStore::connection(store).attachOffline(station);
}

OfflineStoreKit::~OfflineStoreKit() = default;

JSONValue OfflineStoreKit::request(const QString& method, const QString& path, const JSONValue& body)
{
    const std::optional<JSONValue> sent = body.isNull() ? std::nullopt : std::optional<JSONValue>(body);
    const std::optional<APIResponse> answer =
        QCoro::waitFor(TestStore::writes(store).path().send(method, path, sent));
    if (!answer || !answer->ok())
        qFatal("OfflineStoreKit: %s %s refused: %s", qPrintable(method), qPrintable(path),
               qPrintable(StationNotices::lastError(store).value_or(QString())));
    return JSONValue::parse(answer->data).value_or(JSONValue());
}

qint64 OfflineStoreKit::addDevice(const QString& type, const QString& name, qint64 rfChannelId)
{
    const JSONValue device = request(QStringLiteral("POST"), QStringLiteral("/api/mts/paired/all"),
                                     JSONValue::object({{"type", type}, {"name", name}}));
    const qint64 id = device["mtUid"]->intValue().value_or(-1);
    if (rfChannelId != 0)
        put(QStringLiteral("/api/mts/paired/all/") + QString::number(id), QStringLiteral("rfChannelId"),
            rfChannelId);
    return id;
}

qint64 OfflineStoreKit::addLink(qint64 modeId, qint64 rfChannelId)
{
    const JSONValue link = request(QStringLiteral("POST"), QStringLiteral("/api/audio/links"),
                                   JSONValue::object({{"modeId", modeId}, {"rfChannelId", rfChannelId}}));
    return link["audiolinkId"]->intValue().value_or(-1);
}

void OfflineStoreKit::put(const QString& path, const QString& key, const JSONValue& value)
{
    request(QStringLiteral("PUT"), path, JSONValue(JSONValue::Object{{key, value}}));
}

void OfflineStoreKit::tamper(const QList<Edit>& edits)
{
    JSONValue::Object record = *station->toJSON().objectValue();
    JSONValue::Object collections = *record.value(QStringLiteral("collections")).objectValue();
    for (const Edit& edit : edits) {
        const QString idKey = OfflineStation::collectionIdKeys().value(edit.collection);
        JSONValue::Array items = *collections.value(edit.collection).arrayValue();
        for (JSONValue& item : items) {
            JSONValue::Object o = *item.objectValue();
            if (o.value(idKey).intValue() == edit.id) {
                o.insert(edit.key, edit.value);
                item = JSONValue(o);
            }
        }
        collections.insert(edit.collection, JSONValue(items));
    }
    record.insert(QStringLiteral("collections"), JSONValue(collections));
    station = OfflineStation::from(JSONValue(record));
    TestStore::connection(store).attachOffline(station);
}

void OfflineStoreKit::mark()
{
    m_mark = StationNotices::log(store).size();
}

QStringList OfflineStoreKit::writes() const
{
    QStringList lines;
    const QList<LogEntry>& log = StationNotices::log(store);
    for (qsizetype i = log.size() - m_mark - 1; i >= 0; --i)
        lines << log.at(i).method + u' ' + log.at(i).path;
    return lines;
}

QList<JSONValue> OfflineStoreKit::bodies() const
{
    QList<JSONValue> list;
    const QList<LogEntry>& log = StationNotices::log(store);
    for (qsizetype i = log.size() - m_mark - 1; i >= 0; --i) {
        // The note of a write is "[user] body".
        const QString& note = log.at(i).note;
        const qsizetype start = note.indexOf(QStringLiteral("] "));
        list << (start < 0 ? JSONValue() : JSONValue::parse(note.mid(start + 2)).value_or(JSONValue()));
    }
    return list;
}

JSONValue OfflineStoreKit::member(const QString& path, const QString& key) const
{
    const std::optional<JSONValue> item = store.resource(path);
    const std::optional<JSONValue> value = item ? (*item)[key] : std::nullopt;
    return value.value_or(JSONValue());
}
