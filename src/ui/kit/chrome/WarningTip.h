#pragma once

#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <functional>

class ClockTimer;

/// The one floating warning bubble of the process. It never takes focus or
/// input, sits above every window, and vanishes on any mouse press, key
/// press or scroll anywhere in the application (the event still reaches
/// its target) and when the application goes to the background. Only the
/// owner that showed a tip can update or hide it. GUI thread.
class WarningTipPanel : public QWidget
{
    Q_OBJECT
public:
    /// The process's panel, made on first use and kept until reset().
    static WarningTipPanel& shared();
    /// The shared panel when it was made already, else nothing made.
    static WarningTipPanel* existing();
    /// Deletes the shared panel (tests); the next shared() makes a fresh one.
    static void reset();

    using QWidget::hide;
    using QWidget::show;
    using QWidget::update;

    /// Shows text as owner's tip near the pointer; an empty text does nothing.
    void show(const QString& text, const QUuid& owner);
    /// Changes the text of owner's visible tip (top-left corner kept); an
    /// empty text hides it.
    void update(const QString& text, const QUuid& owner);
    /// Hides the tip when owner shows it.
    void hide(const QUuid& owner);
    /// Hides whatever tip is shown.
    void hideNow();

    [[nodiscard]] std::optional<QUuid> owner() const { return m_owner; }
    [[nodiscard]] QString text() const { return m_text; }
    /// Width of the text column for a text (points, at most 340).
    [[nodiscard]] static double columnWidth(const QString& text);
    /// The bubble's size for a text: column + 20 pt by text height + 14 pt.
    [[nodiscard]] static QSize bubbleSize(const QString& text);

    WarningTipPanel();
    ~WarningTipPanel() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutFor(const QString& text);
    void setMonitor(bool on);

    std::optional<QUuid> m_owner;
    QString m_text;
    bool m_monitor = false;
};

/// Gives any widget a hover warning tip: shown 0.4 s after the pointer
/// enters (with the text as it was then), hidden when it leaves, when the
/// widget hides or goes away, or on a click. With an action the widget
/// shows the pointing-hand cursor and a click runs the action. Owned by the
/// widget.
class WarningTip : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kDelayMs = 400;

    /// Attaches a tip to element; an empty text makes the tip inert until set.
    static WarningTip* attach(QWidget* element, const QString& text, std::function<void()> action = {});
    ~WarningTip() override;

    void setText(const QString& text);
    [[nodiscard]] QString text() const { return m_text; }
    [[nodiscard]] QUuid token() const { return m_token; }
    /// Whether a delayed show is waiting.
    [[nodiscard]] bool pending() const { return m_pending != nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WarningTip(QWidget* element, const QString& text, std::function<void()> action);
    void begin();
    void end();

    QPointer<QWidget> m_element;
    QString m_text;
    std::function<void()> m_action;
    QUuid m_token = QUuid::createUuid();
    ClockTimer* m_pending = nullptr;
    bool m_cursorPushed = false;
    bool m_hadCursor = false;
    QCursor m_oldCursor;
};
