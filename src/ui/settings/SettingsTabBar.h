#pragma once

#include <QStringList>
#include <QTabBar>
#include <QTabWidget>

/// The Settings window's tabs as a settings window shows them: the symbol
/// above the title, and a title wider than a tab is meant to be on two
/// lines, so that every tab fits the window's width side by side. It never
/// scrolls: its minimum width is that of all its tabs.
class SettingsTabBar final : public QTabBar
{
    Q_OBJECT
public:
    explicit SettingsTabBar(QWidget* parent = nullptr);

    /// The lines a tab's title is drawn on.
    [[nodiscard]] QStringList titleLines(int index) const;

protected:
    [[nodiscard]] QSize tabSizeHint(int index) const override;
    [[nodiscard]] QSize minimumTabSizeHint(int index) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] int iconSide() const;
};

/// A tab widget that shows its tabs on a SettingsTabBar.
class SettingsTabWidget final : public QTabWidget
{
    Q_OBJECT
public:
    explicit SettingsTabWidget(QWidget* parent = nullptr);
};
