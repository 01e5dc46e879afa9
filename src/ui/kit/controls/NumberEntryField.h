#pragma once

#include "foundation/params/NumberEntryLogic.h"

#include <QLineEdit>
#include <functional>
#include <optional>

class OutsideClickFilter;

/// The in-place number field of a number entry. It takes the focus and
/// selects its text when shown; ↑/↓ step the text (Shift: 10 steps) without
/// committing. The entry finishes once: Return, Tab, Shift-Tab, a click
/// outside (swallowed in the same window, passed on in another) and the loss
/// of focus commit; Esc cancels. GUI thread.
class NumberEntryField : public QLineEdit
{
    Q_OBJECT
public:
    /// onFinish gets the final text (nothing when cancelled) and whether Alt
    /// was held; it is called at most once.
    using FinishHandler = std::function<void(std::optional<QString> text, bool option)>;

    NumberEntryField(const QString& initialText, NumberEntryLogic logic, FinishHandler onFinish,
                     QWidget* parent = nullptr);
    ~NumberEntryField() override;

    void setLogic(NumberEntryLogic logic) { m_logic = std::move(logic); }
    [[nodiscard]] bool isFinished() const { return m_finished; }

    /// Replaces the text by its stepped form and selects it.
    void stepBy(int steps);
    void finish(bool commit, std::optional<bool> option = std::nullopt);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    NumberEntryLogic m_logic;
    FinishHandler m_onFinish;
    OutsideClickFilter* m_filter = nullptr;
    bool m_finished = false;
};
