#pragma once

#include "links/shure/common/ShureLineUnit.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <optional>
#include <utility>

/// One Shure receiver of a family's manager (ULX-D, and any receiver family
/// whose record is keyed by its host): its record, its line, poll routine
/// and meter stream (ShureLineDevice), and when each channel last reported
/// its frequency (a deployment's read-back waits for a newer report). A
/// planned receiver ("offline-…") is one too; it never connects. Owned by
/// the manager; GUI thread.
///
///     ULXReceiver rx(ULXDevice(u"10.0.0.5"_s, 4));
///     rx.noteFrequencyReport(u"10.0.0.5/1"_s, now);
template<class Record> class ShureReceiverUnit : public ShureLineDevice<Record>
{
public:
    /// The receiver at the record's host (`id`), holding the record.
    explicit ShureReceiverUnit(Record device)
        : ShureLineDevice<Record>(DeviceTarget{device.id, device.id, 0, std::nullopt, device.id, true})
    {
        this->record() = std::move(device);
    }

    [[nodiscard]] const QString& host() const { return this->target().host; }

    /// When the channel last reported its frequency.
    [[nodiscard]] std::optional<QDateTime> frequencyReportedAt(const QString& channelId) const
    {
        const auto it = m_frequencyReportAt.constFind(channelId);
        return it == m_frequencyReportAt.cend() ? std::nullopt : std::optional(*it);
    }
    void noteFrequencyReport(const QString& channelId, const QDateTime& at)
    {
        m_frequencyReportAt.insert(channelId, at);
    }

private:
    QHash<QString, QDateTime> m_frequencyReportAt;
};
