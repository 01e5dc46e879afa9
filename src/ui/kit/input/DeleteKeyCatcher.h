#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QWidget;

/// Lets a page start a removal with the Delete key (or Backspace): an
/// application event filter that hands the key to `action` only while the
/// page is shown in the active window, no sheet or other modal window is open,
/// neither Ctrl, Alt nor Meta is held (Shift is fine) and the focus is not
/// in an editable text. A key the action handles (it returns true) is
/// consumed; any other passes on unchanged. Owned by the page; the filter
/// goes with it. GUI thread.
///
///     new DeleteKeyCatcher(page, [page] { return page->removeSelection(); });
class DeleteKeyCatcher final : public QObject
{
    Q_OBJECT
public:
    using Action = std::function<bool()>;

    DeleteKeyCatcher(QWidget* view, Action action);
    ~DeleteKeyCatcher() override;

    void setAction(Action action) { m_action = std::move(action); }
    /// Whether a key press that reached `target` is the page's to handle
    /// (everything but the action's own answer).
    [[nodiscard]] bool accepts(const QKeyEvent& event, const QWidget* target) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_view;
    Action m_action;
    /// The press last decided and where: a key its target ignores travels
    /// up to the parents and must not run the action twice.
    const QEvent* m_lastEvent = nullptr;
    QPointer<QWidget> m_lastTarget;
};
