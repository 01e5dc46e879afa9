#pragma once

#include "zadezavu/shell/status/DisplayStatus.h"
#include "zadezavu/store/WriteTab.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <memory>

class QFrame;
class QLabel;
class QToolButton;
class ShellSymbol;
class StatusDetails;
class StationRead;

/// The compact connection status in the toolbar: a coloured dot and the
/// status line in a tinted capsule (a click opens StatusDetails in a
/// popover below it), then the lock button of the user's view-only lock.
class StatusPill : public QWidget
{
    Q_OBJECT
public:
    explicit StatusPill(WriteTab tab, QWidget* parent = nullptr);
    void refresh();

    /// Green, yellow, orange, red or grey by kind.
    [[nodiscard]] static QColor kindColor(DisplayStatus::Kind kind);
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QString reasonText() const;
    [[nodiscard]] QToolButton* lockButton() const { return m_lock; }
    [[nodiscard]] QWidget* capsule() const { return m_capsule; }
    /// Opens or closes the details popover.
    void toggleDetails();
    [[nodiscard]] bool detailsShown() const;
    [[nodiscard]] StatusDetails* details() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WriteTab m_tab;
    QWidget* m_capsule = nullptr;
    ShellSymbol* m_dot = nullptr;
    QLabel* m_text = nullptr;
    QLabel* m_reason = nullptr;
    QToolButton* m_lock = nullptr;
    QColor m_color;
    QPointer<QFrame> m_popover;
    QPointer<StatusDetails> m_details;
};
