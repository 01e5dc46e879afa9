#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "links/sennheiser/screen/SennheiserPageModel.h"
#include "platform/OncePerTurn.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class AppModel;
class ChannelStripFrame;
class QAbstractButton;
class QDialog;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class RubberBandSelection;
class SennheiserPlanningBar;

/// The hub's Sennheiser page: the Digital 6000 and EW-DX receivers as
/// channel strips under one selection, the L 6000 chargers section, a family
/// filter, each switched-on family's access, the planning bar and an
/// inspector that fits the selection. The rules are SennheiserPageModel's;
/// the page shows them, updates strips in place and makes the sections anew
/// only when what they hold changes. One viewer of each strip family while
/// shown. GUI thread.
class SennheiserView final : public QWidget
{
    Q_OBJECT
public:
    /// app (may be null, not owned): where opening a family's page navigates.
    explicit SennheiserView(AppModel* app = nullptr, QWidget* parent = nullptr);
    ~SennheiserView() override;

    [[nodiscard]] SennheiserPageModel& model() { return m_model; }
    /// The strip of a channel; null when none is shown.
    [[nodiscard]] ChannelStripFrame* strip(const QString& id) const { return m_strips.value(id); }
    [[nodiscard]] QStringList stripIds() const { return m_stripIds; }
    [[nodiscard]] QList<QAbstractButton*> filterButtons() const { return m_filterButtons; }
    [[nodiscard]] QList<QAbstractButton*> sizeButtons() const { return m_sizeButtons; }
    [[nodiscard]] QToolButton* inspectorButton() const { return m_inspectorButton; }
    [[nodiscard]] QWidget* inspectorPane() const { return m_pane; }
    /// What the pane shows now (empty state, a family's inspector, the mixed one).
    [[nodiscard]] QWidget* inspectorContent() const { return m_inspector; }
    [[nodiscard]] SennheiserPlanningBar* planningBar() const { return m_bar; }
    /// The families whose access picker shows, in order.
    [[nodiscard]] QList<OtherSystemKind> pickerKinds() const { return m_pickerKinds; }
    /// The pickers stand in one row (else one per line).
    [[nodiscard]] bool pickersInOneRow() const;
    /// The note shown while every family is off; null otherwise.
    [[nodiscard]] QWidget* allOffNote() const { return m_allOff; }
    [[nodiscard]] QList<QPushButton*> turnOnButtons() const { return m_turnOn; }
    /// The families with a section, in order (chargers included).
    [[nodiscard]] QList<OtherSystemKind> sectionKinds() const { return m_sectionKinds; }
    /// A strip family's empty hint; null while it has strips or no section.
    [[nodiscard]] QLabel* emptyHint(OtherSystemKind kind) const { return m_hints.value(kind.rawValue()); }
    [[nodiscard]] QWidget* stripArea() const;
    [[nodiscard]] RubberBandSelection* band() const { return m_band; }
    [[nodiscard]] QDialog* removalSheet() const;
    /// How often the sections were made anew (tests, the benchmark).
    [[nodiscard]] int sectionBuilds() const { return m_builds; }

    /// The strip menu of a channel at a point.
    void showStripMenu(const QString& id, const QPoint& globalPos);
    /// Brings everything up to date now.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrangePickers();
    void buildHeader(QVBoxLayout* column);
    void refreshHeader();
    void rebuildSections();
    void refreshSelection();
    void refreshInspector();
    void presentRemoval();
    QWidget* stripSection(OtherSystemKind kind, QWidget* parent);
    QWidget* allOffPart(QWidget* parent);
    [[nodiscard]] QStringList layoutKey() const;

    /// Opens the family's own page.
    void openPage(OtherSystemKind kind);

    AppModel* m_app;
    SennheiserPageModel m_model;
    bool m_viewing = false;
    QList<OtherSystemKind> m_started;
    OncePerTurn m_refresh{this, [this] { refresh(); }};
    QStringList m_deviceKey;

    QList<QAbstractButton*> m_filterButtons;
    QList<QAbstractButton*> m_sizeButtons;
    QToolButton* m_inspectorButton = nullptr;
    QWidget* m_pickerRow = nullptr;
    QList<OtherSystemKind> m_pickerKinds;
    SennheiserPlanningBar* m_bar = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_sections = nullptr;
    QStringList m_layoutKey;
    int m_builds = 0;
    QHash<QString, ChannelStripFrame*> m_strips;
    QStringList m_stripIds;
    QHash<QString, QLabel*> m_hints;
    QHash<QString, QLabel*> m_counts;
    QList<OtherSystemKind> m_sectionKinds;
    QWidget* m_allOff = nullptr;
    QList<QPushButton*> m_turnOn;
    RubberBandSelection* m_band = nullptr;
    QWidget* m_divider = nullptr;
    QWidget* m_pane = nullptr;
    QVBoxLayout* m_paneLayout = nullptr;
    QWidget* m_inspector = nullptr;
    /// What m_inspector was made for: "" empty state, "mixed", or a family's raw value.
    QString m_inspectorFor;
    QSet<QString> m_inspectorIds;
    QPointer<QDialog> m_removalSheet;
};
