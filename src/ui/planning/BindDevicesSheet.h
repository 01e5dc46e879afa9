#pragma once

#include "session/planning/DeviceBindingModel.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class QWidget;

/// The sheet that binds a family's planned offline devices to real ones:
/// one row per planned device with a picker of the real devices (online,
/// found, disconnected) and the planned channels beside the chosen device's
/// current ones, "Suggest in order", the direction after binding and "Bind
/// selected". Without planned devices it lists the found devices to add as
/// plain ones. It shows the widget-free DeviceBindingModel and hands every
/// pick to it; the list is laid out again only when what it shows changed,
/// so a password being typed keeps its focus. Window-modal, 820 × 640
/// points or the screen's room where that is less; everything chosen or
/// typed goes with it.
///
///     presentBindDevicesSheet(kind, {}, window); // through the shell slot
class BindDevicesSheet final : public QDialog
{
    Q_OBJECT
public:
    BindDevicesSheet(OtherSystemKind kind, QStringList only, QWidget* parent = nullptr);
    ~BindDevicesSheet() override;

    [[nodiscard]] DeviceBindingModel& model() { return m_model; }
    /// Binds the listed choices, tells the outcome in a toast and closes.
    void bindAll();
    /// Shows the session's and the family's state now (normally queued).
    void refresh();
    void done(int result) override;

    // What tests and the gallery reach; list widgets also by object name
    // ("picker:<planned id>", "password:<real id>", "add:<real id>").
    [[nodiscard]] QPushButton* suggestButton() const { return m_suggest; }
    [[nodiscard]] QPushButton* bindButton() const { return m_bind; }
    [[nodiscard]] QCheckBox* showAllBox() const { return m_showAll; }
    [[nodiscard]] QRadioButton* sendButton() const { return m_send; }
    [[nodiscard]] QRadioButton* adoptButton() const { return m_adopt; }
    [[nodiscard]] QWidget* warning() const { return m_warning; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    /// Shows a model already chosen in (the successor made when the language changes).
    BindDevicesSheet(DeviceBindingModel model, QWidget* parent);

    QWidget* buildHeader();
    QWidget* buildFooter();
    void fitScreen();
    void refreshSoon();
    void rebuildList(const QList<DeviceBindingModel::Waiting>& options);
    QWidget* row(const SessionDevice& device, const QList<DeviceBindingModel::Waiting>& options);
    QWidget* grid(const SessionDevice& device, const std::optional<DeviceBindingModel::Waiting>& chosen);
    QWidget* waitingOnly(const QList<DeviceBindingModel::Waiting>& options);
    QLineEdit* passwordField(const QString& realId, QWidget* parent);
    /// What the list shows, as text: the same text needs no new layout.
    [[nodiscard]] QString listKey(const QList<DeviceBindingModel::Waiting>& options) const;

    DeviceBindingModel m_model;
    bool m_shown = false;
    bool m_refreshQueued = false;
    QString m_listKey;
    QVBoxLayout* m_body = nullptr;
    QPointer<QWidget> m_list;
    QPushButton* m_suggest = nullptr;
    QCheckBox* m_showAll = nullptr;
    QPushButton* m_bind = nullptr;
    QRadioButton* m_send = nullptr;
    QRadioButton* m_adopt = nullptr;
    QWidget* m_warning = nullptr;
    QLabel* m_warningText = nullptr;
};
