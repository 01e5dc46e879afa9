#pragma once

#include "zadezavu/records/RFChannel.h"
#include "zadezavu/store/StationFaces.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>

class FrequencyCommitField;
class QLabel;
class QPushButton;
class QToolButton;
class RFChangeFlow;
class ScanRFDrafts;
class StationTabs;
class WarningTip;
class StationRead;
class StationWrites;

/// The RF channel draft editor under the scan page's chart: one row per RF
/// channel of the station with the frequency field, the steps to the
/// previous and next TV-channel centre, "Centre" when off it, and while a
/// draft exists "now" and the current frequency, the check result (with
/// every problem in its warning tip), "Apply…" and "Cancel". Drafts live in
/// the page's ScanRFDrafts and never reach the station until "Apply…" and
/// the frequency question (RFFrequencyConfirmation) send one; a refused
/// send keeps the draft. The rows are disabled while the store is
/// read-only. GUI thread.
class ScanRFChannelEditor : public QWidget
{
    Q_OBJECT
public:
    /// One row's widgets (tests and pictures).
    struct Row
    {
        QWidget* widget = nullptr;
        QLabel* name = nullptr;
        FrequencyCommitField* field = nullptr;
        QToolButton* down = nullptr;
        QToolButton* up = nullptr;
        QPushButton* centre = nullptr;
        QLabel* now = nullptr;
        QToolButton* check = nullptr; ///< the check result: symbol and text
        WarningTip* checkTip = nullptr;
        QPushButton* apply = nullptr;
        QPushButton* cancel = nullptr;
    };

    /// store and tabs outlive the editor; tabs may be none.
    ScanRFChannelEditor(StationWrites* writes, StationTabs* tabs, ScanRFDrafts& drafts,
                        QWidget* parent = nullptr);
    ~ScanRFChannelEditor() override;

    /// Called with the draft in MHz whenever a row sets one.
    void setOnReveal(std::function<void(double mhz)> onReveal) { m_onReveal = std::move(onReveal); }
    /// Called after the station took a sent frequency.
    void setOnApplied(std::function<void(qint64 channelId, double kHz)> onApplied)
    {
        m_onApplied = std::move(onApplied);
    }
    /// The one way a row changes a draft: removed within 1 kHz of the
    /// current frequency, else stored; onReveal either way.
    void setDraft(const RFChannel& channel, double kHz);
    /// "Apply…": the question, then, on its answer, the send; the draft goes when the station took it.
    void apply(qint64 channelId);
    /// See ScanRFDrafts::problems.
    [[nodiscard]] static QStringList problems(const StationRead& store, const StationTabs* tabs,
                                              const RFChannel& channel, double kHz);

    [[nodiscard]] const Row* row(qint64 channelId) const;
    /// Shows the store and drafts as they are now.
    void sync();

private:
    [[nodiscard]] std::optional<RFChannel> channel(qint64 id) const;
    void buildRow(const RFChannel& channel);
    void fillRow(Row& row, const RFChannel& channel);
    QCoro::Task<> send(qint64 channelId, double kHz);

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    StationTabs* m_tabs;
    ScanRFDrafts& m_drafts;
    RFChangeFlow* m_flow = nullptr;
    std::function<void(double)> m_onReveal;
    std::function<void(qint64, double)> m_onApplied;
    QList<qint64> m_ids;
    QHash<qint64, Row> m_rows;
    bool m_asking = false;
};
