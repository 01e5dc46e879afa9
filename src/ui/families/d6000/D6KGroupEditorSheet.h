#pragma once

#include "ui/families/d6000/D6000PageModel.h"

#include <QDialog>

class GroupColorRow;
class GroupColorSwatch;
class QLabel;
class QLineEdit;
class QPushButton;

/// Names and colours one of the page's own channel groups (kept in this
/// application only): a new one for the request's channels ("Create
/// group"), or an existing one ("Save", name and colour only). Return saves
/// a non-blank name, Esc cancels. GUI thread.
class D6KGroupEditorSheet : public QDialog
{
    Q_OBJECT
public:
    explicit D6KGroupEditorSheet(D6KGroupEditRequest request, QWidget* parent = nullptr);

    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    /// "3 channels will be added to the group."; hidden for an existing group.
    [[nodiscard]] QLabel* noteLabel() const { return m_note; }
    [[nodiscard]] QLineEdit* nameField() const { return m_name; }
    [[nodiscard]] QList<GroupColorSwatch*> swatches() const { return m_swatches; }
    [[nodiscard]] QString colorName() const { return m_colorName; }
    [[nodiscard]] QPushButton* confirmButton() const { return m_confirm; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }

    /// Stores a non-blank name (trimmed) with the colour and closes; a blank
    /// one stores nothing and the sheet stays.
    void save();

private:
    void choose(const QString& colorName);

    D6KGroupEditRequest m_request;
    QString m_colorName;
    QLabel* m_title = nullptr;
    QLabel* m_note = nullptr;
    QLineEdit* m_name = nullptr;
    GroupColorRow* m_colors = nullptr;
    QList<GroupColorSwatch*> m_swatches;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_confirm = nullptr;
};
