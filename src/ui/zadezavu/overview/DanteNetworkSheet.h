#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class ActivitySpinner;
class DanteNetworkForm;
class QAbstractButton;
class QButtonGroup;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class StationRead;
class StationWrites;

/// The sheet that sets the IPv4 settings of the station's Dante Primary or
/// Secondary port (Auto, or a fixed address, netmask and gateway), checked
/// live, confirmed as a destructive change and written through the store;
/// the Control network is only read. Stays open after a write with its
/// outcome; remembers its size. Store not owned. GUI thread.
class DanteNetworkSheet : public QDialog
{
    Q_OBJECT
public:
    explicit DanteNetworkSheet(StationWrites* writes, QWidget* parent = nullptr);
    ~DanteNetworkSheet() override;

    [[nodiscard]] StationRead* store() const;
    [[nodiscard]] DanteNetworkForm* form() const { return m_form; }

    [[nodiscard]] QAbstractButton* portButton(bool primary) const;
    [[nodiscard]] QRadioButton* methodButton(bool fixed) const { return fixed ? m_fixed : m_auto; }
    [[nodiscard]] QLineEdit* addressField() const { return m_address; }
    [[nodiscard]] QLineEdit* netmaskField() const { return m_netmask; }
    [[nodiscard]] QLineEdit* gatewayField() const { return m_gateway; }
    /// The texts of the red lines under a field (0 address, 1 netmask, 2 gateway).
    [[nodiscard]] QStringList errorTexts(int field) const;
    [[nodiscard]] QStringList warningTexts() const;
    [[nodiscard]] QLabel* currentLabel() const { return m_current; }
    [[nodiscard]] QLabel* resultLabel() const { return m_result; }
    [[nodiscard]] QPushButton* dismissButton() const { return m_dismiss; }
    [[nodiscard]] QPushButton* applyButton() const { return m_apply; }

    /// Apply…: asks, and on an explicit yes starts the write.
    void confirmApply();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct FieldRow
    {
        QLabel* label = nullptr;
        QLineEdit* edit = nullptr;
        QWidget* errors = nullptr;
        QVBoxLayout* errorLines = nullptr;
        QList<QLabel*> errorLabels;
    };
    void buildForm(QWidget* panel);
    FieldRow addFieldRow(QGridLayout* grid, int row, QLineEdit*& edit);
    void syncErrors(FieldRow& row, const QStringList& errors);
    void syncLines(QVBoxLayout* box, QList<QLabel*>& labels, const QStringList& texts, const QString& symbol,
                   const QColor& color);
    void sync();
    void applyMetrics();

    DanteNetworkForm* m_form = nullptr;
    bool m_shown = false;
    bool m_measured = false;
    QLabel* m_headerSymbol = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_station = nullptr;
    QLabel* m_noteSymbol = nullptr;
    QLabel* m_note = nullptr;
    QButtonGroup* m_ports = nullptr;
    QWidget* m_formPanel = nullptr;
    QLabel* m_modeLabel = nullptr;
    QRadioButton* m_auto = nullptr;
    QRadioButton* m_fixed = nullptr;
    QLineEdit* m_address = nullptr;
    QLineEdit* m_netmask = nullptr;
    QLineEdit* m_gateway = nullptr;
    QList<FieldRow> m_rows;
    QLabel* m_current = nullptr;
    QVBoxLayout* m_warningLines = nullptr;
    QList<QLabel*> m_warningLabels;
    QLabel* m_caption = nullptr;
    QWidget* m_resultRow = nullptr;
    QLabel* m_resultSymbol = nullptr;
    QLabel* m_result = nullptr;
    QWidget* m_lockRow = nullptr;
    QLabel* m_lockSymbol = nullptr;
    QLabel* m_lock = nullptr;
    ActivitySpinner* m_spinner = nullptr;
    QPushButton* m_dismiss = nullptr;
    QPushButton* m_apply = nullptr;
};
