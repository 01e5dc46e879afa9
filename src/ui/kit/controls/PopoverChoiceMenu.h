#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>
#include <optional>

/// One entry of a PopoverChoiceMenu: the id reported when chosen.
struct PopoverChoiceItem
{
    int id = 0;
    QString title;
    bool checked = false;

    friend bool operator==(const PopoverChoiceItem&, const PopoverChoiceItem&) = default;
};

/// A caller's label (any widget) drawn as a plain button; a click opens a
/// list below it with an optional bold heading, one row per item (check
/// mark on checked items, the row under the pointer highlighted), at least
/// 150 points wide. Choosing a row closes the list and reports its id 0.15 s
/// later (also for the row already checked); a click outside reports
/// nothing. The menu knows nothing of what the ids mean. GUI thread.
class PopoverChoiceMenu : public QWidget
{
    Q_OBJECT
public:
    /// label: taken as the menu's child and laid out at its natural size.
    explicit PopoverChoiceMenu(QWidget* label, QWidget* parent = nullptr);
    ~PopoverChoiceMenu() override;

    [[nodiscard]] QWidget* label() const { return m_label; }
    void setTitle(std::optional<QString> title) { m_title = std::move(title); }
    [[nodiscard]] std::optional<QString> title() const { return m_title; }
    void setItems(QList<PopoverChoiceItem> items) { m_items = std::move(items); }
    [[nodiscard]] const QList<PopoverChoiceItem>& items() const { return m_items; }

    /// Opens the list (a click on the label does it).
    void open();
    /// The open list, nothing while closed.
    [[nodiscard]] QFrame* popover() const { return m_popover.data(); }
    /// What a click on a row does: closes the list, reports id 0.15 s later.
    void choose(int id);
    /// The row id under the pointer, nothing for none.
    [[nodiscard]] std::optional<int> hovered() const { return m_hovered; }

Q_SIGNALS:
    /// A row was chosen (0.15 s after the click).
    void selected(int id);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class PopoverChoiceRow;
    void setHovered(std::optional<int> id);

    QWidget* m_label = nullptr;
    std::optional<QString> m_title;
    QList<PopoverChoiceItem> m_items;
    QPointer<QFrame> m_popover;
    std::optional<int> m_hovered;
};
