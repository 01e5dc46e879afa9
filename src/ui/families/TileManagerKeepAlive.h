#pragma once

#include "foundation/families/OtherSystemKind.h"

#include <QWidget>

/// An invisible child that counts one viewer of a device family while its
/// parent section is shown, so the family's loop runs while its tiles are on
/// screen (FamilyViewers). The count changes on the next event-loop turn
/// after showing and hiding, never inside the event itself; a keep-alive
/// deleted while counted gives its viewer back. Takes no space (it is not
/// put into a layout). GUI thread.
///
///     new TileManagerKeepAlive(kind, section);
class TileManagerKeepAlive : public QWidget
{
    Q_OBJECT
public:
    TileManagerKeepAlive(OtherSystemKind kind, QWidget* parent);
    ~TileManagerKeepAlive() override;

    [[nodiscard]] OtherSystemKind kind() const { return m_kind; }

    /// One viewer more or less for the family, at once.
    static void start(OtherSystemKind kind);
    static void stop(OtherSystemKind kind);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void count(bool on);

    OtherSystemKind m_kind;
    bool m_counted = false;
};
