#pragma once

#include "foundation/params/ResourceWriter.h"

#include <QPointer>

class StationWrites;

/// The editors' write path through a station store: each request is one
/// StationWrites::send, so the view-only lock, other users' control marks,
/// the request log, lastError and the mirror update after a 2xx answer all
/// apply as to any other write. Offline and live stores alike.
///
///     auto* grid = new LiveParamGrid(ZadezavuResourceWriter::of(store), page);
///
/// GUI thread. A writer whose store is gone sends nothing.
class ZadezavuResourceWriter final : public ResourceWriter
{
    Q_OBJECT
public:
    /// Becomes a child of store, so it lives exactly as long as the store.
    explicit ZadezavuResourceWriter(StationWrites* store);
    ~ZadezavuResourceWriter() override;

    /// The one writer of store (made on first use, owned by the store).
    [[nodiscard]] static ZadezavuResourceWriter* of(StationWrites* store);

    [[nodiscard]] StationWrites* store() const;

    QCoro::Task<std::optional<int>> send(QString method, QString path,
                                         std::optional<JSONValue> body) override;

private:
    QPointer<StationWrites> m_store;
};
