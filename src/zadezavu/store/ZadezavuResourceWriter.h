#pragma once

#include "foundation/params/ResourceWriter.h"

#include <QPointer>

class StationWrites;

/// The editors' write path through a tab's write face: each request is one
/// send on its write path (StationWritePath::send), so the view-only lock,
/// other users' control marks, the request log, lastError and the mirror
/// update after a 2xx answer all apply as to any other write. Offline and
/// live stations alike.
///
///     auto* grid = new LiveParamGrid(ZadezavuResourceWriter::of(writes), page);
///
/// GUI thread. A writer whose write face is gone sends nothing.
class ZadezavuResourceWriter final : public ResourceWriter
{
    Q_OBJECT
public:
    /// Becomes a child of the write face, so it lives exactly as long as it.
    explicit ZadezavuResourceWriter(StationWrites* writes);
    ~ZadezavuResourceWriter() override;

    /// The one writer of the write face (made on first use, owned by it).
    [[nodiscard]] static ZadezavuResourceWriter* of(StationWrites* writes);

    [[nodiscard]] StationWrites* writes() const;

    QCoro::Task<std::optional<int>> send(QString method, QString path,
                                         std::optional<JSONValue> body) override;

private:
    QPointer<StationWrites> m_writes;
};
