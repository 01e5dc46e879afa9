#pragma once

#include "ui/frequency/hub/lists/HubDisclosureList.h"

class QAbstractButton;
class QVBoxLayout;

/// The findings of the scan analysis, collapsible ("hub.showAnalysis"):
/// own carriers missing or weak in the scan, own and foreign-on-own
/// signals by frequency, then unknown signals strongest first (ten until
/// all are asked for). Hidden without a scan or without findings.
class HubAnalysisList : public HubDisclosureList
{
    Q_OBJECT
public:
    explicit HubAnalysisList(HubSpectrumModel& model, QWidget* parent = nullptr);

    /// Each row's frequency, level and description.
    [[nodiscard]] QStringList rowTexts() const;
    [[nodiscard]] QAbstractButton* moreButton() const { return m_more; }

private:
    void sync();

    QVBoxLayout* m_rows;
    QAbstractButton* m_more;
    QString m_built;
};
