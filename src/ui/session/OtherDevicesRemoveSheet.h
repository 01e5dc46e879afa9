#pragma once

#include "session/OtherDeviceRemoval.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QScrollArea;

/// The one confirmation before devices of another family leave the
/// application: the devices with model and host, what removal means for
/// real and for planned ones, then Cancel and Remove. Remove (Return)
/// performs the request, toasts what was removed and closes; Cancel (or
/// Escape) closes removing nothing. done() is emitted once when either
/// button ends the sheet, before it closes. Window-modal. GUI thread.
class OtherDevicesRemoveSheet : public QDialog
{
    Q_OBJECT
public:
    OtherDevicesRemoveSheet(OtherDeviceRemoval request, QWidget* parent = nullptr);
    ~OtherDevicesRemoveSheet() override;

    /// Shows the request as a sheet over the host's window; `onDone` runs
    /// when a button ends it (after a removal, or on Cancel). A switch of
    /// the language shows it again in the new words, `onDone` with it.
    static OtherDevicesRemoveSheet* present(const OtherDeviceRemoval& request, QWidget* host,
                                            std::function<void()> onDone = {});

    [[nodiscard]] const OtherDeviceRemoval& request() const { return m_request; }
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QLabel* explanationLabel() const { return m_explanation; }
    [[nodiscard]] QScrollArea* list() const { return m_list; }
    [[nodiscard]] QPushButton* removeButton() const { return m_remove; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }

Q_SIGNALS:
    void done();

public Q_SLOTS:
    /// Cancel: removes nothing.
    void reject() override;

private:
    /// The request with its rows worded in the language in force.
    [[nodiscard]] OtherDeviceRemoval renewedRequest() const;
    void remove();
    void finish();

    OtherDeviceRemoval m_request;
    QLabel* m_title = nullptr;
    QLabel* m_explanation = nullptr;
    QScrollArea* m_list = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_remove = nullptr;
    bool m_done = false;
};
