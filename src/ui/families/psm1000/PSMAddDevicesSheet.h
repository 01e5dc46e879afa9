#pragma once

#include "links/shure/psm1000/screen/PSMAddDevicesModel.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class QVBoxLayout;

/// The sheet that finds P10T transmitters and adds them: while shown it
/// keeps the family's network search running (started and stopped on the
/// next turn after it appears and goes), lists what the search finds with
/// its source, probe state and whether it is added, and adds one entry,
/// the ticked ones, all new ones, or a typed address. It never removes a
/// transmitter. The rules are PSMAddDevicesModel's. GUI thread.
class PSMAddDevicesSheet : public QDialog
{
    Q_OBJECT
public:
    explicit PSMAddDevicesSheet(QWidget* parent = nullptr);
    ~PSMAddDevicesSheet() override;

    [[nodiscard]] const PSMAddDevicesModel& model() const { return m_model; }
    [[nodiscard]] QLabel* status() const { return m_status; }
    [[nodiscard]] QLineEdit* addressField() const { return m_address; }
    [[nodiscard]] QPushButton* addAddressButton() const { return m_addAddress; }
    [[nodiscard]] QPushButton* addAllButton() const { return m_addAll; }
    [[nodiscard]] QPushButton* addSelectedButton() const { return m_addSelected; }
    [[nodiscard]] QPushButton* scanButton() const { return m_scan; }
    [[nodiscard]] QPushButton* stopButton() const { return m_stop; }
    /// The row of a found host; null when it is not listed.
    [[nodiscard]] QWidget* row(const QString& host) const;
    /// The typed address's Return or "Add IP".
    void addTyped();

Q_SIGNALS:
    /// A refused entry sounded the alert (tests).
    void beeped();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void refresh();
    /// One found transmitter's row with its mark or check box, texts and Add.
    [[nodiscard]] QWidget* foundRow(const PSMAddDevicesModel::Row& r, QWidget* host);
    void add(const QStringList& hosts);
    void beep();

    PSMAddDevicesModel m_model;
    bool m_searching = false;
    QLabel* m_status = nullptr;
    QWidget* m_spinner = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_stop = nullptr;
    QPushButton* m_scan = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QLabel* m_empty = nullptr;
    QLineEdit* m_address = nullptr;
    QPushButton* m_addAddress = nullptr;
    QPushButton* m_addAll = nullptr;
    QPushButton* m_addSelected = nullptr;
    QStringList m_rowsKey;
};
