#pragma once

#include <QObject>
#include <QString>
#include <optional>

/// The one short passing message drawn over the bottom of the main window.
///
/// There is one toast at a time and no queue: a newer text replaces the older
/// one at once and the 2.5 s it stays start again. The model lives on the GUI
/// thread; show() and post() may be called from any thread (from another
/// thread the text is queued to the GUI thread). Callers build the text in
/// the user's language; it is shown unchanged.
class ToastCenter : public QObject
{
    Q_OBJECT
public:
    /// How long a toast stays after the newest show().
    static constexpr qint64 kVisibleMs = 2500;

    explicit ToastCenter(QObject* parent = nullptr);

    /// The process-wide instance (created on first use on the GUI thread).
    static ToastCenter& shared();

    /// Shows the text now (on the GUI thread; queued there from other threads).
    void show(const QString& text);
    /// Shows the text on the shared instance once the GUI thread gets to it;
    /// returns at once. Safe from any thread.
    static void post(const QString& text);

    /// The text on screen; nothing when no toast is shown.
    [[nodiscard]] std::optional<QString> message() const { return m_message; }

Q_SIGNALS:
    /// The message appeared, changed or went.
    void changed();

private:
    void showOnOwnThread(const QString& text);

    std::optional<QString> m_message;
    qint64 m_token = 0;
};
