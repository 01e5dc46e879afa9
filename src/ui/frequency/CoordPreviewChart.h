#pragma once

#include <QWidget>

class CoordinationView;

/// A plain drawing of what the coordination chart will show: the preview
/// trace over the step's range, the threshold, the exclusions, the usable
/// bands and, from the review step on, the planned carriers and products.
class CoordPreviewChart : public QWidget
{
    Q_OBJECT
public:
    explicit CoordPreviewChart(CoordinationView& model, QWidget* parent = nullptr);

    /// 320 in the scan and review steps, 240 later (scaled).
    [[nodiscard]] int wantedHeight() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CoordinationView& m_model;
};
