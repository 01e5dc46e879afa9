#pragma once

#include <QObject>
#include <QPointer>

class QFrame;
class QWidget;
class StationManager;
class ZadezavuStore;

/// The form that adds planned SEKs and SKMs to an offline station, shown as
/// a popover on its anchor: type, name and serial, then Add. After an added
/// device the station's device table flashes it (OfflineDevicesAdded). One
/// process-wide popover (SharedInstance<OfflineAddPopover>). GUI thread.
class OfflineAddPopover : public QObject
{
    Q_OBJECT
public:
    static OfflineAddPopover& shared();

    /// Closes the popover when it is open; else opens it on the anchor for
    /// the store. Nothing without an anchor in a window.
    void toggle(QWidget* anchor, ZadezavuStore* store, StationManager* manager);
    /// The open popover, or nullptr.
    [[nodiscard]] QFrame* popover() const { return m_popover; }

private:
    QPointer<QFrame> m_popover;
};
