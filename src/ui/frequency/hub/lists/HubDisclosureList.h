#pragma once

#include "coordination/hub/HubSpectrumModel.h"

#include <QWidget>

class BigDisclosureHeader;
class QLabel;
class QVBoxLayout;

/// A collapsible list of the spectrum page: its title in a disclosure
/// header that opens and closes one of the model's switches, and the body
/// under it, shown while the switch is on, 4 points below the header. A
/// list fills body() and calls showHeader() at each sync.
class HubDisclosureList : public QWidget
{
    Q_OBJECT
public:
    HubDisclosureList(HubSpectrumModel& model, HubSpectrumModel::Switch which, QWidget* parent);

    [[nodiscard]] BigDisclosureHeader* header() const { return m_header; }
    [[nodiscard]] QString headerText() const;

protected:
    /// The title and its hover help; opens or closes the body as the switch says.
    void showHeader(const QString& title, const QString& tip);
    [[nodiscard]] QWidget* bodyWidget() const { return m_body; }
    [[nodiscard]] QVBoxLayout* body() const { return m_bodyColumn; }

    HubSpectrumModel& m_model;

private:
    HubSpectrumModel::Switch m_switch;
    BigDisclosureHeader* m_header;
    QLabel* m_headerLabel;
    QWidget* m_body;
    QVBoxLayout* m_bodyColumn;
};
