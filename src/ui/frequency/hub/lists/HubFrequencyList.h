#pragma once

#include "records/coordination/CoordChannel.h"
#include "ui/frequency/hub/lists/HubDisclosureList.h"

#include <QFrame>
#include <QHash>
#include <QPointer>
#include <QWidget>

class HubGridLayout;
class QLabel;
class QToolButton;

/// Every coordination channel of the spectrum page by frequency, with its
/// lock, colour, name, frequency and family, the replacement button of a
/// writable, unlocked channel and the replacement choice under it, or why
/// coordination cannot change it. Collapsible ("hub.showFreqList").
class HubFrequencyList : public HubDisclosureList
{
    Q_OBJECT
public:
    explicit HubFrequencyList(HubSpectrumModel& model, QWidget* parent = nullptr);

    /// The channel ids in listed order.
    [[nodiscard]] QStringList listedIds() const;
    [[nodiscard]] QToolButton* lockButton(const QString& id) const { return m_locks.value(id); }
    [[nodiscard]] QToolButton* replaceButton(const QString& id) const { return m_replace.value(id); }
    /// The texts of a channel's row, in order.
    [[nodiscard]] QStringList rowTexts(const QString& id) const;
    /// The open replacement choice, if any.
    [[nodiscard]] QFrame* popover() const { return m_popover; }

private:
    void sync();
    void rebuild(const QList<CoordChannel>& channels);
    void syncPopover();

    QLabel* m_empty;
    QWidget* m_cells;
    HubGridLayout* m_grid;
    QString m_built; ///< what the rows show, to rebuild only on a change
    QStringList m_ids;
    QHash<QString, QToolButton*> m_locks;
    QHash<QString, QToolButton*> m_replace;
    QHash<QString, QWidget*> m_rows;
    QPointer<QFrame> m_popover;
    QString m_popoverFor;
};

/// The replacement choice of one channel: its current frequency and the
/// suggestions as buttons that put one into the changes.
class HubReplacementPopover : public QFrame
{
    Q_OBJECT
public:
    HubReplacementPopover(HubSpectrumModel& model, const CoordChannel& channel, QWidget* parent);
    /// The suggestion buttons, roomiest first.
    [[nodiscard]] QList<class QPushButton*> choices() const;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    HubSpectrumModel& m_model;
    QString m_channelId;
};
