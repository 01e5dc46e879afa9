#pragma once

#include "manual/ManualRecords.h"

#include <QHash>
#include <QPointer>
#include <QScrollArea>
#include <functional>
#include <optional>

class AppModel;
class ManualNavigator;
class ManualSectionView;
class QBoxLayout;
class QPropertyAnimation;

/// One chapter of the manual page: the way back to the page the manual was
/// opened from, the numbered title, every section and the chapter's outside
/// sources. It keeps the navigator's current section in view: at once when
/// it comes on screen, animated when the current section moves within the
/// chapter (another chapter gets a new view). A long chapter puts its first
/// sections up at once and the rest on the next turns of the event loop, so
/// opening it never holds the window; a scroll waits until all are there.
/// GUI thread.
class ManualChapterView : public QScrollArea
{
    Q_OBJECT
public:
    /// openApp: opens a page of the window by its raw value.
    ManualChapterView(ManualNavigator& nav, AppModel& app, const ManualChapter& chapter, int number,
                      std::function<void(const QString&)> openApp, QWidget* parent = nullptr);

    [[nodiscard]] const QString& chapterId() const { return m_chapterId; }
    /// Brings the current section's top (the chapter's top for its first
    /// section) to the top, on the next turn of the event loop; nothing
    /// when the current section is not in this chapter.
    void scroll(bool animated);
    /// Where the last scroll went ("manual.top" or a section id), and whether it was animated.
    [[nodiscard]] QString lastScrollTarget() const { return m_lastTarget; }
    [[nodiscard]] bool lastScrollAnimated() const { return m_lastAnimated; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* header(const ManualChapter& chapter, int number, QWidget* parent);
    QWidget* sources(const QStringList& entries, QWidget* parent);
    void markCurrent();
    /// Adds the next waiting sections, at least one and about `characters`
    /// of text; true while more wait.
    bool addSections(qsizetype characters);
    void addRemainingSections();

    ManualNavigator& m_nav;
    AppModel& m_app;
    QString m_chapterId;
    QString m_firstSection;
    QWidget* m_top = nullptr;
    QHash<QString, ManualSectionView*> m_sections;
    /// The sections not yet added, in order, and what they need.
    QList<ManualSection> m_waiting;
    std::function<void(const QString&)> m_openApp;
    QBoxLayout* m_column = nullptr;
    int m_nextIndex = 0;                   ///< where in the column the next section goes
    std::optional<bool> m_scrollWhenAdded; ///< a scroll asked for while sections waited (animated?)
    QPointer<QPropertyAnimation> m_animation;
    bool m_shownOnce = false;
    QString m_lastTarget;
    bool m_lastAnimated = false;
};
