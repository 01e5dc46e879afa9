#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class BigDisclosureHeader;
class QLabel;
class QVBoxLayout;

/// One section of a tile page: a BigDisclosureHeader over the caller's
/// content. Its folded state lives in the standard user defaults under
/// "tileSection.collapsed." + id (open while the key holds nothing), so
/// every view of the same id shows the same state and it survives restarts.
/// While folded the content is not built at all and the header shows the
/// summary tinted by the alert level (0 normal, 1 orange, 2+ red).
///
/// Alt-click on the header folds (on an open section) or opens (on a folded
/// one) every section on screen through TileSectionState::setAll.
///
///     auto* s = new CollapsibleTileSection(QStringLiteral("temperatures"), title,
///                                          [] { return new TemperatureStrip; });
///     s->setSummary(TileSummary::temperatures(reading, antennas));
class CollapsibleTileSection : public QWidget
{
    Q_OBJECT
public:
    /// Builds the content each time the section opens; it is deleted on folding.
    using ContentFactory = std::function<QWidget*()>;

    CollapsibleTileSection(QString id, QString title, ContentFactory content, QWidget* parent = nullptr);

    [[nodiscard]] QString id() const { return m_id; }
    void setTitle(const QString& title);
    /// A symbol name shown before the title; nothing for none.
    void setIcon(std::optional<QString> symbol);
    void setSummary(const QString& summary, int alertLevel);
    /// Any summary value with a text and an alert level (the tile pages' TileSummary).
    template<class Summary> void setSummary(const Summary& summary)
    {
        setSummary(summary.text, summary.alertLevel);
    }
    /// A status dot shown first in the header.
    void setDot(std::optional<QColor> color);

    [[nodiscard]] bool isCollapsed() const;
    /// Stores the state (and so shows it in every view of this id).
    void setCollapsed(bool collapsed);

    [[nodiscard]] BigDisclosureHeader* header() const { return m_header; }
    /// The built content; null while folded.
    [[nodiscard]] QWidget* content() const { return m_content; }
    /// The header's help text (also when tooltips are off, for checks).
    [[nodiscard]] QString headerTip() const;
    /// The shown summary line ("· " + summary) and whether the triangle shows.
    [[nodiscard]] QString shownSummary() const;
    [[nodiscard]] bool showsWarningSymbol() const;
    /// The fill behind a folded header; transparent while open.
    [[nodiscard]] QColor rowBackground() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyState();
    void refreshLabel();

    QString m_id;
    QString m_title;
    std::optional<QString> m_icon;
    QString m_summary;
    int m_alertLevel = 0;
    std::optional<QColor> m_dot;
    ContentFactory m_factory;
    bool m_collapsed = false;

    QVBoxLayout* m_layout = nullptr;
    BigDisclosureHeader* m_header = nullptr;
    QWidget* m_dotView = nullptr;
    QWidget* m_iconView = nullptr;
    QLabel* m_titleLabel = nullptr;
    QWidget* m_warnView = nullptr;
    QWidget* m_summaryView = nullptr;
    QPointer<QWidget> m_content;
};
