#pragma once

#include "links/sennheiser/d6000/D6KRecords.h"
#include "links/sennheiser/d6000/screen/D6KSectionRules.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QPushButton;

/// The control and Dante network of one receiver. Nothing is sent while
/// typing: each network has its Apply… behind a question that states the
/// change and the risk (a wrong address cuts the receiver off). Loads the
/// receiver's settings once, when made; the receiver section makes it anew
/// each time its group opens. GUI thread.
class D6KNetworkEditor : public QWidget
{
    Q_OBJECT
public:
    explicit D6KNetworkEditor(const D6KReceiver& receiver, QWidget* parent = nullptr);
    /// The receiver's newer report: the buttons follow its block reason; the typed values stay.
    void setReceiver(const D6KReceiver& receiver);
    /// The receiver's settings into the form.
    void load();
    [[nodiscard]] const D6KNetworkRules::Form& form() const { return m_form; }

    [[nodiscard]] QButtonGroup* modes() const { return m_modes; }
    [[nodiscard]] QLineEdit* field(const QString& name) const;
    [[nodiscard]] QCheckBox* danteAutoBox() const { return m_danteAuto; }
    [[nodiscard]] QPushButton* applyButton() const { return m_apply; }
    [[nodiscard]] QPushButton* applyDanteButton() const { return m_applyDante; }
    [[nodiscard]] QWidget* danteBlock() const { return m_dante; }

private:
    void sync();
    void confirm();
    void confirmDante();

    D6KReceiver m_receiver;
    D6KNetworkRules::Form m_form;
    QButtonGroup* m_modes = nullptr;
    QWidget* m_fields = nullptr;
    QLineEdit* m_ip = nullptr;
    QLineEdit* m_mask = nullptr;
    QLineEdit* m_gateway = nullptr;
    QPushButton* m_apply = nullptr;
    QWidget* m_dante = nullptr;
    QCheckBox* m_danteAuto = nullptr;
    QWidget* m_danteFields = nullptr;
    QLineEdit* m_dIP = nullptr;
    QLineEdit* m_dMask = nullptr;
    QLineEdit* m_dGateway = nullptr;
    QPushButton* m_applyDante = nullptr;
};
