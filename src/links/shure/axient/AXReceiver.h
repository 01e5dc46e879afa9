#pragma once

#include "links/shure/axient/AXRecords.h"
#include "links/shure/common/ShureLineUnit.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <optional>

/// One Axient Digital receiver of the Axient manager: its record (what the
/// views read once it is published), its line, poll routine and meter
/// stream (ShureLineDevice), and when each channel last reported its
/// frequency (the read-back of a deployment waits for a newer report). A
/// planned receiver ("offline-…") is one too; it never connects. Owned by
/// the manager; GUI thread.
class AXReceiver final : public ShureLineDevice<AXDevice>
{
public:
    /// The receiver at the record's host, holding the record.
    explicit AXReceiver(AXDevice device);

    [[nodiscard]] const QString& host() const { return target().host; }

    /// When the channel last reported FREQUENCY.
    [[nodiscard]] std::optional<QDateTime> frequencyReportedAt(const QString& channelId) const;
    void noteFrequencyReport(const QString& channelId, const QDateTime& at);

private:
    QHash<QString, QDateTime> m_frequencyReportAt;
};
