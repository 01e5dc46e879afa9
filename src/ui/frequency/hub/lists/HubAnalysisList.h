#pragma once

#include <QWidget>

class BigDisclosureHeader;
class HubSpectrumModel;
class QLabel;
class QAbstractButton;
class QVBoxLayout;

/// The findings of the scan analysis, collapsible ("hub.showAnalysis"):
/// own carriers missing or weak in the scan, own and foreign-on-own
/// signals by frequency, then unknown signals strongest first (ten until
/// all are asked for). Hidden without a scan or without findings.
class HubAnalysisList : public QWidget
{
    Q_OBJECT
public:
    explicit HubAnalysisList(HubSpectrumModel& model, QWidget* parent = nullptr);

    [[nodiscard]] BigDisclosureHeader* header() const { return m_header; }
    [[nodiscard]] QString headerText() const;
    /// Each row's frequency, level and description.
    [[nodiscard]] QStringList rowTexts() const;
    [[nodiscard]] QAbstractButton* moreButton() const { return m_more; }

private:
    void sync();

    HubSpectrumModel& m_model;
    BigDisclosureHeader* m_header;
    QLabel* m_headerLabel;
    QWidget* m_body;
    QVBoxLayout* m_rows;
    QAbstractButton* m_more;
    QString m_built;
};
