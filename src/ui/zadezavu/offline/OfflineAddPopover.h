#pragma once

#include <QObject>
#include <QPointer>

class QFrame;
class QWidget;
class StationManager;
class StationRead;

/// The popup that adds batches of planned SEKs and SKMs to an offline base
/// station (OfflineAddForm): target station or a new one, type, name,
/// quantity, serial of a single device, the names it will create, Add. One
/// process-wide popup (SharedInstance<OfflineAddPopover>). GUI thread.
class OfflineAddPopover : public QObject
{
    Q_OBJECT
public:
    static OfflineAddPopover& shared();

    /// Closes the popup when it is open; else opens it below the anchor for
    /// the store, from a new form. Nothing without an anchor in a window.
    void toggle(QWidget* anchor, StationRead* store, StationManager* manager);
    /// The open popup, or nullptr.
    [[nodiscard]] QFrame* popover() const { return m_popover; }

private:
    QPointer<QFrame> m_popover;
};
