#pragma once

#include "foundation/data/JSONValue.h"
#include "foundation/params/ParamKind.h"
#include "foundation/params/ParamSpec.h"
#include "records/zadezavu/MobileDevice.h"
#include "ui/zadezavu/bulk/CommonSettingsWords.h"
#include "zadezavu/shell/bulk/CommonSettingsLogic.h"
#include "zadezavu/store/StationFaces.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class ActivitySpinner;
class ClockTimer;
class Fader;
class LinkModePicker;
class NumberEntryText;
class QGridLayout;
class QLabel;
class QToolButton;
class StationRead;
class StationWrites;

/// The settings of several devices of one station edited at once: for each
/// parameter the value they share ("—" when they differ), a control that
/// sends a chosen value to every device it applies to and the count of
/// those, the RF channel and the MIC and IEM link modes (through a
/// confirmation), one result line. Fader changes are sent 0.3 s after the
/// last one, per parameter. The shared values are worked out once per store
/// change. Open across a language change, it words itself anew. GUI thread.
class CommonSettingsPanel : public QWidget
{
    Q_OBJECT
public:
    /// The parameter rows, in order.
    [[nodiscard]] static const QStringList& keys();

    /// writes: not owned. groupColor: offered as the first LED colour when valid.
    CommonSettingsPanel(StationWrites* writes, QList<qint64> ids, CommonSettingsWords title,
                        QColor groupColor, std::optional<CommonSettingsWords> scopeNote,
                        QWidget* parent = nullptr);
    ~CommonSettingsPanel() override;

    [[nodiscard]] QString heading() const;
    [[nodiscard]] QString summaryText() const;
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] std::optional<QString> result() const { return m_result; }
    /// The captions of the rows shown, in order.
    [[nodiscard]] QStringList rowCaptions() const;
    /// A row's control cell, by key ("rfChannelId", "micLink", "iemLink" for the special rows).
    [[nodiscard]] QWidget* control(const QString& key) const;
    [[nodiscard]] QString countOf(const QString& key) const;
    [[nodiscard]] Fader* fader(const QString& key) const;
    [[nodiscard]] NumberEntryText* entry(const QString& key) const;
    [[nodiscard]] QLabel* lockLabel() const { return m_lock; }
    [[nodiscard]] QLabel* emptyLabel() const { return m_empty; }
    [[nodiscard]] std::optional<double> draft(const QString& key) const;

    /// What the controls do (the widgets call them).
    void faderChanged(const QString& key, double value);
    void typed(const QString& key, double value, bool relative);
    void stepAll(const QString& key, double delta);
    void choose(const QString& key, const JSONValue& value);
    void chooseRF(qint64 channel);
    void chooseLinkMode(bool iem, qint64 modeId);

    /// Builds the rows again from the store (a store change does it).
    void refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Row
    {
        QString key;
        QWidget* control = nullptr;
        QLabel* count = nullptr;
    };
    [[nodiscard]] QList<MobileDevice> devices() const;
    [[nodiscard]] QStringList shapeOf(const QList<MobileDevice>& list) const;
    [[nodiscard]] std::optional<QString> readOnly() const;
    /// The texts set once per language (the rows' are set as they are built).
    void applyTexts();
    void rebuild(const QList<MobileDevice>& list);
    /// A plain-text label of the grid in the secondary colour at the relative size.
    QLabel* gridText(QWidget* parent, double relative);
    struct GridLabel
    {
        QLabel* label = nullptr;
        double relative = 1.0;
    };
    /// A grid label's font at the relative size, and its palette: the
    /// secondary colour for its text.
    [[nodiscard]] QFont gridFont(double relative) const;
    [[nodiscard]] const QPalette& gridPalette() const;
    void fitGridLabels() const;
    void colourGridLabels() const;
    void addRow(const QString& key, const QString& caption, QWidget* control, const QString& count,
                const QString& countTip);
    void addParamRow(const QString& key, const QList<MobileDevice>& list);
    QWidget* sliderControl(const QString& key);
    QWidget* choiceControl(const QString& key);
    QWidget* toggleControl(const QString& key);
    QWidget* colorControl(const QString& key);
    QWidget* textControl(const QString& key);
    /// The key's members and spec as the store holds them now.
    [[nodiscard]] std::optional<ParamSpec> specOf(const QString& key,
                                                  const QList<MobileDevice>& members) const;
    /// The devices of list the key applies to, and its spec for them.
    struct KeyFacts
    {
        QList<MobileDevice> members;
        std::optional<ParamSpec> spec;
        /// The value the members share.
        std::optional<JSONValue> common;
    };
    /// Kept while a refresh runs, when list is the refresh's own.
    [[nodiscard]] KeyFacts factsOf(const QString& key, const QList<MobileDevice>& list) const;
    /// The devices with an RF channel, and the distinct MIC or IEM links, kept alike.
    [[nodiscard]] QList<MobileDevice> rfMembersOf(const QList<MobileDevice>& list) const;
    [[nodiscard]] QList<qint64> linksOf(bool iem, const QList<MobileDevice>& list) const;
    [[nodiscard]] CommonSettingsLogic::LinkUse linkUseOf(bool iem, const QList<MobileDevice>& list) const;
    [[nodiscard]] std::optional<LinkMode> commonLinkModeOf(const QList<qint64>& links) const;
    void addRFRow(const QList<MobileDevice>& list);
    void addLinkRow(bool iem, const QList<MobileDevice>& list);
    void run(std::function<QCoro::Task<QString>()> change);
    void show(const CommonConfirmResult& confirm);
    void setResult(const QString& text);
    void sendDraft(const QString& key);

    WeakStationRead m_store;
    /// Of the same tab as m_store, alive as long as it is.
    QPointer<StationWrites> m_writes;
    QList<qint64> m_ids;
    CommonSettingsWords m_title;
    std::optional<QColor> m_groupColor;
    std::optional<CommonSettingsWords> m_scopeNote;
    bool m_busy = false;
    std::optional<QString> m_result;
    QHash<QString, double> m_draft;
    QHash<QString, int> m_token;
    QHash<QString, QList<qint64>> m_draftIds;
    QHash<QString, ClockTimer*> m_timers;
    QHash<QString, SliderRange> m_ranges;
    QHash<QString, Fader*> m_faders;
    QHash<QString, NumberEntryText*> m_entries;
    QList<Row> m_rows;
    /// The grid's labels of the rows built now; emptied when they are built again.
    QList<GridLabel> m_gridLabels;
    /// Their fonts at this scale and their palette in this look, made once.
    struct GridFont
    {
        double relative = 1.0;
        double factor = 1.0;
        QFont font;
    };
    mutable QList<GridFont> m_gridFonts;
    mutable std::optional<QPalette> m_gridPalette;
    QList<std::function<void(const QList<MobileDevice>&)>> m_refreshers;
    mutable QHash<QString, KeyFacts> m_facts;
    struct KeptLists
    {
        std::optional<QList<MobileDevice>> rfMembers;
        std::optional<CommonSettingsLogic::LinkUse> micLinks;
        std::optional<CommonSettingsLogic::LinkUse> iemLinks;
        std::optional<CommonSettingsLogic::LinkModeIds> linkModes;
    };
    mutable KeptLists m_kept;
    bool m_factsKept = false;
    QStringList m_shape;
    QLabel* m_heading = nullptr;
    QLabel* m_summary = nullptr;
    QLabel* m_scope = nullptr;
    QWidget* m_lockRow = nullptr;
    QLabel* m_lock = nullptr;
    QLabel* m_note = nullptr;
    QLabel* m_empty = nullptr;
    QWidget* m_gridHost = nullptr;
    QGridLayout* m_grid = nullptr;
    ActivitySpinner* m_spinner = nullptr;
    QLabel* m_resultLabel = nullptr;
};
