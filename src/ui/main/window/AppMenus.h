#pragma once

#include <QAction>
#include <QObject>
#include <QPointer>

class QMenu;
class QMenuBar;
class QWidget;
class StationManager;

/// The application's menus in the menu bar: File (the work session,
/// settings, quit), Edit (undo and redo of the window's undo stack), "Base
/// Station" (station actions, switching and the tabs themselves), View
/// (sidebar, Ctrl+digit pages, zoom, technical views, appearance) and
/// "Language". Every entry is rebuilt, titles included, whenever the
/// manager's tabs or navigation or any setting changes, so a language
/// change retitles everything at once. Shortcut texts come from Qt's
/// native key names. GUI thread.
class AppMenus : public QObject
{
    Q_OBJECT
public:
    /// window: receives the shortcuts; bar: filled and kept up to date.
    AppMenus(QMenuBar& bar, StationManager& manager, QWidget& window);

    /// Rebuilds every entry now (normally on change signals).
    void rebuild();
    /// Rebuilds once control is back in the event loop (an action may be
    /// the one that triggered the change).
    void scheduleRebuild();
    /// Updates the disabled states that follow the active station's state.
    void updateEnabled();
    [[nodiscard]] QMenu* stationMenu() const { return m_station; }
    [[nodiscard]] QMenu* viewMenu() const { return m_view; }
    [[nodiscard]] QMenu* languageMenu() const { return m_language; }
    [[nodiscard]] QMenu* helpMenu() const { return m_help; }
    [[nodiscard]] QMenu* fileMenu() const { return m_file; }
    [[nodiscard]] QMenu* editMenu() const { return m_edit; }

Q_SIGNALS:
    void settingsRequested();
    /// The Help menu's feedback entries: the form, and the list of sent messages.
    void feedbackRequested();
    void myFeedbackRequested();

private:
    void buildFile();
    void buildEdit();
    void buildStation();
    void buildView();
    void buildLanguage();
    void buildHelp();
    void watchActive();

    QMenuBar& m_bar;
    StationManager& m_manager;
    QWidget& m_window;
    QMenu* m_file = nullptr;
    QMenu* m_edit = nullptr;
    QMenu* m_station = nullptr;
    QMenu* m_view = nullptr;
    QMenu* m_language = nullptr;
    QMenu* m_help = nullptr;
    QPointer<QAction> m_next;
    QPointer<QAction> m_previous;
    QPointer<QAction> m_reset;
    QPointer<QAction> m_backups;
    QPointer<QAction> m_factory;
    QList<QMetaObject::Connection> m_activeState;
    bool m_rebuildQueued = false;
};
