#pragma once

#include "links/sennheiser/d6000/D6KRecords.h"
#include "links/sennheiser/d6000/D6KWalkTest.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;
class SpanLineChart;

/// The walk test of one channel: Start behind a question, Stop with the
/// elapsed time while it runs, Clear after; the RF and link quality charts
/// over the thinned samples with the dropouts shaded, and the summary. The
/// session lives in the shared walk test, so a test runs on while another
/// channel is shown. Redrawn whenever the walk test or the manager
/// publishes. GUI thread.
class D6KWalkTestPanel : public QWidget
{
    Q_OBJECT
public:
    explicit D6KWalkTestPanel(const D6KChannel& channel, QWidget* parent = nullptr);
    /// The channel's newer values (the start takes its first sample from them).
    void setChannel(const D6KChannel& channel);
    void refresh();
    /// Start walk test…: asks, then starts.
    void askStart();

    [[nodiscard]] QPushButton* startButton() const { return m_start; }
    [[nodiscard]] QPushButton* stopButton() const { return m_stop; }
    [[nodiscard]] QPushButton* clearButton() const { return m_clear; }
    [[nodiscard]] QLabel* elapsedLabel() const { return m_elapsed; }
    [[nodiscard]] QLabel* explanation() const { return m_explain; }
    [[nodiscard]] SpanLineChart* rfChart() const { return m_rf; }
    [[nodiscard]] SpanLineChart* lqiChart() const { return m_lqi; }
    /// The summary's value label of a row ("Duration", "Min RF", …, "Dropouts"; "title").
    [[nodiscard]] QLabel* summaryValue(const QString& key) const;

private:
    void fill(const D6KWalkSession& session);

    D6KChannel m_channel;
    QPushButton* m_start = nullptr;
    QPushButton* m_stop = nullptr;
    QPushButton* m_clear = nullptr;
    QLabel* m_recording = nullptr;
    QLabel* m_elapsed = nullptr;
    QLabel* m_explain = nullptr;
    QWidget* m_result = nullptr;
    SpanLineChart* m_rf = nullptr;
    SpanLineChart* m_lqi = nullptr;
    QLabel* m_title = nullptr;
    QWidget* m_device = nullptr;
    QLabel* m_deviceCaption = nullptr;
    QLabel* m_deviceNote = nullptr;
    QLabel* m_message = nullptr;
};
