#pragma once

#include <QWidget>

class HubGridLayout;
class HubSpectrumModel;

/// The list of new frequencies under the spectrum chart: each change with
/// its old and new frequency and its send result. Hidden without changes.
class HubChangesList : public QWidget
{
    Q_OBJECT
public:
    explicit HubChangesList(HubSpectrumModel& model, QWidget* parent = nullptr);
    /// The rows' texts, one line per change (tests, the gallery).
    [[nodiscard]] QStringList rowTexts() const;

private:
    void sync();

    HubSpectrumModel& m_model;
    HubGridLayout* m_grid;
};
