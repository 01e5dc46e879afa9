#pragma once

#include <QWidget>

class HubGridLayout;
class HubSpectrumModel;

/// The stored backup frequencies of the families on the page, each marked
/// whether it still fits the plan. Hidden while there are none.
class HubBackupList : public QWidget
{
    Q_OBJECT
public:
    explicit HubBackupList(HubSpectrumModel& model, QWidget* parent = nullptr);
    /// The cells' texts, "✓"/"⚠", family and frequency (tests, the gallery).
    [[nodiscard]] QStringList rowTexts() const;

private:
    void sync();

    HubSpectrumModel& m_model;
    QWidget* m_heading;
    HubGridLayout* m_grid;
};
