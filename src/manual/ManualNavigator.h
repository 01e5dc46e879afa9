#pragma once

#include "foundation/families/AppSection.h"
#include "foundation/families/OtherSystemKind.h"
#include "manual/ManualRecords.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <optional>

/// The one model behind the built-in manual: the book, the section being
/// read, the chosen system filter (kept under "manualSystem"), the search
/// text and the page to return to. The viewer, the Help menu, the help
/// buttons and other pages go through it; it knows no widget and no window:
/// a caller that opens the manual hands over the page on screen and then
/// switches the window to the manual itself (ManualOpen in the views does
/// both).
///
///     auto& nav = ManualNavigator::shared();
///     nav.openManual(app.section(), QStringLiteral("mobile.pairing"));
///     app.setSection(AppSection::manual);
///
/// Nothing is cached: the chapters shown and the search are worked out anew
/// at each call. GUI thread.
class ManualNavigator : public QObject
{
    Q_OBJECT
public:
    /// The application's navigator over the built-in book (tests reset it through SharedInstance).
    static ManualNavigator& shared();

    /// Over the built-in book.
    explicit ManualNavigator(QObject* parent = nullptr);
    /// Over another book (tests); the filter is read from "manualSystem" as always.
    explicit ManualNavigator(ManualBook book, QObject* parent = nullptr);

    [[nodiscard]] const ManualBook& book() const { return m_book; }
    /// A section the viewer is asked to open; it takes and clears it.
    [[nodiscard]] std::optional<QString> requestedSectionId() const { return m_requested; }
    void setRequestedSectionId(std::optional<QString> id);
    /// The section being read: its chapter is shown and the section marked.
    [[nodiscard]] QString currentSectionId() const { return m_current; }
    /// The viewer's search text, stored as typed.
    [[nodiscard]] QString query() const { return m_query; }
    void setQuery(const QString& query);
    /// The page shown when the manual was opened; the viewer's way back clears it.
    [[nodiscard]] std::optional<AppSection> returnSection() const { return m_return; }
    void setReturnSection(std::optional<AppSection> section);
    [[nodiscard]] ManualSystem system() const { return m_system; }

    /// The chosen system's chapters in book order, then the common ones.
    [[nodiscard]] QList<ManualChapter> visibleChapters() const;
    /// Changes the filter (and stores it); from a section of a family's
    /// chapter it moves to the first visible section, in a common chapter it stays.
    void selectSystem(ManualSystem system);
    /// The first chapter of the whole book holding the section; nothing when none does.
    [[nodiscard]] const ManualChapter* chapter(const QString& sectionId) const;
    [[nodiscard]] const ManualSection* section(const QString& sectionId) const;
    /// Makes the section current, switching the filter to its family when it
    /// belongs to another one. An id no chapter holds is stored as it is.
    void show(const QString& sectionId);
    /// The chapter's 1-based place among the visible chapters; 1 when not shown.
    [[nodiscard]] int chapterNumber(const ManualChapter& chapter) const;

    /// Opening the manual from the page `current`: remembers that page to
    /// return to (unless it is the manual itself) and asks for the section
    /// when one is given. The caller then switches the window to the manual.
    void openManual(AppSection current, const std::optional<QString>& sectionId);
    /// The section that explains what is on screen: a frequency page, a
    /// family's page or else the station page. Nothing while the manual is shown.
    [[nodiscard]] static std::optional<QString>
    contextSection(AppSection section, std::optional<OtherSystemKind> otherSystem, bool frequencyPage);
    /// Station page raw value → the section that explains it.
    [[nodiscard]] static const QHash<QString, QString>& contextMap();

    /// Sections (of every chapter, whatever the filter) holding every word of
    /// the query in title or body, in any case and with or without accents;
    /// title hits first, each group in book order.
    [[nodiscard]] QList<ManualSearchHit> search(const QString& query) const;
    /// The excerpt under a hit: 50 characters before the first occurrence
    /// of the term up to 100 after it, else the first 150; "…" where cut.
    /// Characters as the user sees them (graphemes).
    [[nodiscard]] static QString snippet(const QString& text, const QString& term);

Q_SIGNALS:
    void requestedSectionChanged();
    void currentSectionChanged();
    void queryChanged();
    void returnSectionChanged();
    void systemChanged();

private:
    void setSystem(ManualSystem system);
    void setCurrent(const QString& id);
    [[nodiscard]] QString firstVisibleSection() const;

    ManualBook m_book;
    std::optional<QString> m_requested;
    QString m_current;
    QString m_query;
    std::optional<AppSection> m_return;
    ManualSystem m_system = ManualSystem::zadezavu;
};
