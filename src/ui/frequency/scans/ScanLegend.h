#pragma once

#include <QWidget>

class FrequencyScanModel;
class QHBoxLayout;
class QToolButton;

/// The scan page's legend row: "Show:", this station's chip, one chip per
/// other open station (a click hides or shows its RF channels) and, for a
/// live station, one per family whose carriers the chart can show (a
/// click switches them). Chips are drawn in the chart's colours, dimmed
/// while off. GUI thread.
class ScanLegend : public QWidget
{
    Q_OBJECT
public:
    explicit ScanLegend(FrequencyScanModel& model, QWidget* parent = nullptr);

    /// The chips in order after "Show:" (this station's first).
    [[nodiscard]] QList<QToolButton*> chips() const { return m_chips; }
    /// Builds the row again from the model.
    void rebuild();

private:
    QToolButton* chip(const QString& title, const QColor& colour, bool on, bool dashed, bool line);
    [[nodiscard]] QString signature() const;

    FrequencyScanModel& m_model;
    QHBoxLayout* m_row = nullptr;
    QList<QToolButton*> m_chips;
    QList<QWidget*> m_built;
    QString m_signature;
};
