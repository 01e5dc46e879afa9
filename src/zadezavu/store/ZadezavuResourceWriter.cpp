#include "zadezavu/store/ZadezavuResourceWriter.h"

#include "foundation/net/APIResponse.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"

ZadezavuResourceWriter::ZadezavuResourceWriter(StationWrites* writes)
    : ResourceWriter(writes)
    , m_writes(writes)
{
}

ZadezavuResourceWriter::~ZadezavuResourceWriter() = default;

StationWrites* ZadezavuResourceWriter::writes() const
{
    return m_writes.data();
}

ZadezavuResourceWriter* ZadezavuResourceWriter::of(StationWrites* writes)
{
    if (!writes)
        return nullptr;
    if (auto* writer = writes->findChild<ZadezavuResourceWriter*>(QString(), Qt::FindDirectChildrenOnly))
        return writer;
    return new ZadezavuResourceWriter(writes);
}

QCoro::Task<std::optional<int>> ZadezavuResourceWriter::send(QString method, QString path,
                                                             std::optional<JSONValue> body)
{
    StationWrites* writes = m_writes.data();
    if (!writes)
        co_return std::nullopt;
    // The write face outlives its child writer, and send() copes with the
    // tab going away while it waits; only the status is needed here.
    const std::optional<APIResponse> answer = co_await writes->path().send(method, path, body);
    if (!answer)
        co_return std::nullopt;
    co_return answer->status;
}
