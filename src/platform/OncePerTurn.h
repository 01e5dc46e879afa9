#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

/// Runs an action once on the next turn of the event loop however often it
/// is asked for before then, and never after its owner is gone: a view that
/// hears several changes of one publication redraws once. The owner's
/// thread.
///
///     OncePerTurn m_redraw{this, [this] { refresh(); }};
///     connect(model, &Model::changed, this, [this] { m_redraw.request(); });
class OncePerTurn
{
public:
    OncePerTurn(QObject* owner, std::function<void()> action)
        : m_owner(owner)
        , m_action(std::move(action))
    {
    }

    void request()
    {
        if (!m_owner) {
            // A request pending when the owner went never runs.
            m_pending = false;
            return;
        }
        if (m_pending)
            return;
        m_pending = true;
        QTimer::singleShot(0, m_owner, [this] {
            m_pending = false;
            m_action();
        });
    }
    [[nodiscard]] bool pending() const { return m_pending && m_owner; }

private:
    QPointer<QObject> m_owner;
    std::function<void()> m_action;
    bool m_pending = false;
};
