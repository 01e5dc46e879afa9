#pragma once

#include "links/shure/psm1000/screen/PSMRequests.h"

#include <QDialog>

class GroupColorRow;
class GroupColorSwatch;
class LimitedNameField;
class QLabel;
class QPushButton;

/// Names and colours one of the application's PSM 1000 channel groups: a
/// new group of the request's channels ("Create group"), or an existing
/// group's name and colour ("Save", members untouched). Nothing reaches the
/// manager before the save; Return saves a name that is not blank, Esc
/// cancels. The rules are PSMGroupEditRequest's. GUI thread.
class PSMGroupEditorSheet : public QDialog
{
    Q_OBJECT
public:
    explicit PSMGroupEditorSheet(PSMGroupEditRequest request, QWidget* parent = nullptr);

    [[nodiscard]] const PSMGroupEditRequest& request() const { return m_request; }
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    /// The channel count line; null when editing a group.
    [[nodiscard]] QLabel* countLine() const { return m_count; }
    [[nodiscard]] LimitedNameField* nameField() const { return m_name; }
    [[nodiscard]] QList<GroupColorSwatch*> swatches() const { return m_swatches; }
    [[nodiscard]] QString colorName() const { return m_colorName; }
    [[nodiscard]] QPushButton* confirmButton() const { return m_confirm; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }

    /// Stores the group and closes; a blank name stores nothing and stays.
    void save();

private:
    void choose(const QString& colorName);
    void refreshConfirm();

    PSMGroupEditRequest m_request;
    QString m_colorName;
    QLabel* m_title = nullptr;
    QLabel* m_count = nullptr;
    LimitedNameField* m_name = nullptr;
    GroupColorRow* m_colors = nullptr;
    QList<GroupColorSwatch*> m_swatches;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_confirm = nullptr;
};
