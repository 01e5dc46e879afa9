#pragma once

#include <QSet>
#include <QString>
#include <QWidget>

/// The Digital 6000 inspector of the selected channels; an empty pane so far.
class D6000Inspector : public QWidget
{
    Q_OBJECT
public:
    explicit D6000Inspector(const QSet<QString>& channelIds, QWidget* parent = nullptr);
    void setChannelIds(const QSet<QString>& channelIds) { m_channelIds = channelIds; }
    [[nodiscard]] const QSet<QString>& channelIds() const { return m_channelIds; }

private:
    QSet<QString> m_channelIds;
};
