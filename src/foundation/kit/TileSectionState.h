#pragma once

#include <QObject>
#include <QString>

/// The folded state of the collapsible tile sections, one Boolean per
/// section id in the standard user defaults ("tileSection.collapsed." + id,
/// false = open while the key holds nothing), and the fold-all request that
/// every section on screen follows.
///
///     TileSectionState::setAll(true);   // each shown section folds, under its own key
///
/// GUI thread only.
class TileSectionState : public QObject
{
    Q_OBJECT
public:
    explicit TileSectionState(QObject* parent = nullptr);

    /// The process-wide instance the sections listen to.
    static TileSectionState& shared();

    /// Asks every section on screen to fold (true) or open (false); sections
    /// not shown keep their stored state. Emits tileSectionsSetAll.
    static void setAll(bool collapsed);

    [[nodiscard]] static QString collapsedKey(const QString& sectionId);
    [[nodiscard]] static bool isCollapsed(const QString& sectionId);
    static void setCollapsed(const QString& sectionId, bool collapsed);

Q_SIGNALS:
    /// Fold (true) or open (false) everything shown. Other views may follow
    /// it too (the tile page folds its device groups with it).
    void tileSectionsSetAll(bool collapsed);
};
