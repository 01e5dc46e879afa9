#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "session/HubRules.h"
#include "ui/shell/ShellSlots.h"
#include "ui/shell/WorkCommands.h"

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QScrollArea>
#include <functional>

class AppModel;
class QHBoxLayout;
class QLabel;
class QPushButton;
class ShellSymbol;

/// One start action of the home page: a large button with its symbol, title
/// and text, filled with the accent colour when prominent.
class HomeAction : public QAbstractButton
{
    Q_OBJECT
public:
    HomeAction(const QString& icon, const QString& title, const QString& text, bool prominent,
               std::function<void()> action, QWidget* parent = nullptr);

    [[nodiscard]] bool isProminent() const { return m_prominent; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return false; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_prominent;
};

/// The frame every system card shares: symbol, title and access capsule,
/// the status dot and text, then the buttons; drawn at 75 % while the
/// system is not enabled.
class SystemCardFrame : public QWidget
{
    Q_OBJECT
public:
    SystemCardFrame(const QString& icon, const QString& title, QWidget* parent = nullptr);

    void setCard(const HubRules::Card& card);
    /// The row the card's buttons go into (before its stretch).
    void addButton(QPushButton* button);
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QString accessText() const;
    [[nodiscard]] bool isDimmed() const;
    [[nodiscard]] SystemCountColor statusColor() const { return m_card.color; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_icon;
    HubRules::Card m_card;
    ShellSymbol* m_symbol = nullptr;
    QLabel* m_access = nullptr;
    QWidget* m_dot = nullptr;
    QLabel* m_status = nullptr;
    QHBoxLayout* m_buttons = nullptr;
    QWidget* m_veil = nullptr;
};

/// The start page: the product header with the work session's box, the
/// four start actions and the recent files, and one card per system — the
/// base stations first, then every registered family in the family order
/// (a family registered later gets its card at once). Follows the tabs,
/// the families, their switches and the session in one pass per turn.
/// GUI thread.
class HomeView : public QScrollArea
{
    Q_OBJECT
public:
    /// Its New, Open and Save give `commands`, bound where it is made.
    HomeView(const ShellContext& context, WorkCommands commands, QWidget* parent = nullptr);

    /// The cards in order: the base stations' first.
    [[nodiscard]] QList<SystemCardFrame*> cards() const;
    [[nodiscard]] SystemCardFrame* card(OtherSystemKind kind) const;
    [[nodiscard]] SystemCardFrame* zadezavuCard() const { return m_zadezavu; }
    [[nodiscard]] QList<HomeAction*> actions() const { return m_actions; }
    /// How often the page refreshed (tests).
    [[nodiscard]] int refreshes() const { return m_refreshes; }

    void refresh();

private:
    QWidget* header(QWidget* parent);
    QWidget* startSection(QWidget* parent);
    QWidget* systemsSection(QWidget* parent);
    void refreshZadezavu();
    void refreshFamily(OtherSystemKind kind);

    /// Its tabs and application model are read.
    ShellContext m_context;
    WorkCommands m_commands;
    QLabel* m_sessionTitle = nullptr;
    QList<HomeAction*> m_actions;
    SystemCardFrame* m_zadezavu = nullptr;
    QPushButton* m_openStation = nullptr;
    struct FamilyCard
    {
        OtherSystemKind kind;
        SystemCardFrame* frame = nullptr;
        QPushButton* open = nullptr;
        QPushButton* turnOn = nullptr;
    };
    QList<FamilyCard> m_families;
    int m_refreshes = 0;
};
