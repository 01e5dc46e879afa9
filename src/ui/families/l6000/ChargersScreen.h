#pragma once

#include <QWidget>

class ChargersSection;
class QLabel;
class QScrollArea;

/// The L 6000 page: the family's title and access switch, a note while
/// nothing can be changed (switched off, offline or view only), and the
/// chargers section in a scroll area. A charger revealed elsewhere
/// (ChargerManager::reveal) is scrolled to the middle once it is listed,
/// and its focus ends 3.5 s later unless another charger took it. GUI thread.
class ChargersScreen : public QWidget
{
    Q_OBJECT
public:
    static constexpr qint64 kFocusClearMs = 3500;

    explicit ChargersScreen(QWidget* parent = nullptr);

    [[nodiscard]] ChargersSection* section() const { return m_section; }
    [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }
    /// The access note (hidden while online), its text and its symbol's name.
    [[nodiscard]] QWidget* note() const { return m_note; }
    [[nodiscard]] QLabel* noteText() const { return m_noteText; }
    [[nodiscard]] QString noteSymbol() const { return m_noteSymbolName; }

    /// Scrolls the focused charger's tile to the middle and clears the
    /// focus later; nothing while no listed charger is focused.
    void scrollToFocused();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refreshNote();

    ChargersSection* m_section = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_note = nullptr;
    QLabel* m_noteSymbol = nullptr;
    QLabel* m_noteText = nullptr;
    QString m_noteSymbolName;
    qsizetype m_listed = 0;
};
