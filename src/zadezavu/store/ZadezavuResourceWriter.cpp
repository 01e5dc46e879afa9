#include "zadezavu/store/ZadezavuResourceWriter.h"

#include "foundation/net/APIResponse.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"

ZadezavuResourceWriter::ZadezavuResourceWriter(StationWrites* store)
    : ResourceWriter(store)
    , m_store(store)
{
}

ZadezavuResourceWriter::~ZadezavuResourceWriter() = default;

StationWrites* ZadezavuResourceWriter::store() const
{
    return m_store.data();
}

ZadezavuResourceWriter* ZadezavuResourceWriter::of(StationWrites* store)
{
    if (!store)
        return nullptr;
    if (auto* writer = store->findChild<ZadezavuResourceWriter*>(QString(), Qt::FindDirectChildrenOnly))
        return writer;
    return new ZadezavuResourceWriter(store);
}

QCoro::Task<std::optional<int>> ZadezavuResourceWriter::send(QString method, QString path,
                                                             std::optional<JSONValue> body)
{
    StationWrites* store = m_store.data();
    if (!store)
        co_return std::nullopt;
    // The store outlives its child writer, and send() copes with the store
    // going away while it waits; only the status is needed here.
    const std::optional<APIResponse> answer = co_await store->path().send(method, path, body);
    if (!answer)
        co_return std::nullopt;
    co_return answer->status;
}
