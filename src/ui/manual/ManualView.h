#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

class AppModel;
class ManualChapterView;
class ManualNavigator;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

/// The manual page of the main window: a sidebar with the search field, the
/// system filter, the table of contents or the search results and the
/// manual's version, beside the chapter being read. It keeps no manual state
/// of its own: everything it shows and changes is the navigator's, so the
/// Help menu, the help buttons and links inside the manual open sections by
/// changing the navigator and the page follows. GUI thread.
class ManualView : public QWidget
{
    Q_OBJECT
public:
    /// app: where a chapter's "Open view" and "Back" buttons take the window.
    explicit ManualView(AppModel& app, QWidget* parent = nullptr);
    ManualView(AppModel& app, ManualNavigator& nav, QWidget* parent = nullptr);

    /// The chapter shown; nothing while no chapter is visible.
    [[nodiscard]] ManualChapterView* chapterView() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildSidebar();
    void retranslate();
    void rebuildList();
    void rebuildOutline(QVBoxLayout* layout);
    void rebuildResults(QVBoxLayout* layout, const QString& query);
    void markCurrent();
    void showContent();
    void consumeRequest();
    void openFirstResult();
    void scrollOutline(bool toTop);
    void followQuery();

    AppModel& m_app;
    ManualNavigator& m_nav;
    QLineEdit* m_search = nullptr;
    QToolButton* m_clear = nullptr;
    QWidget* m_picker = nullptr;
    QButtonGroup* m_systems = nullptr;
    QScrollArea* m_list = nullptr;
    QStackedWidget* m_content = nullptr;
    QLabel* m_empty = nullptr;
    QLabel* m_version = nullptr;
    QPointer<ManualChapterView> m_chapter;
    bool m_showingResults = false;
    /// The rows of the list on screen by section id (outline rows and hits alike).
    QHash<QString, QAbstractButton*> m_rows;
};
