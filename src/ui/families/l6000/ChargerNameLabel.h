#pragma once

#include "links/sennheiser/l6000/ChargerRecords.h"
#include "ui/kit/chrome/ElidedLabel.h"

#include <QWidget>

class ActivitySpinner;
class LimitedNameField;
class QLabel;

/// A charger's shown name (ChargerManager::displayName): italic with a tag
/// mark when it is kept only in this program, a spinner while a new name is
/// being written. While editing it is an inline name field: Return or a
/// click outside saves it through ChargerManager::rename, Esc cancels, and
/// either ends the editing. With double clicks handled, a double click
/// starts renaming (beginEdit) and the name carries its tip; otherwise the
/// owner starts editing with setEditing. Follows the manager's names and
/// renames itself. GUI thread.
class ChargerNameLabel : public QWidget
{
    Q_OBJECT
public:
    /// fieldWidth: the edit field's width in points.
    ChargerNameLabel(const ChargerInfo& info, const QFont& font, int fieldWidth, QWidget* parent = nullptr);

    void setInfo(const ChargerInfo& info);
    /// The name's font (italic is added for a local name).
    void setNameFont(const QFont& font);
    void setHandlesDoubleClick(bool handles);
    [[nodiscard]] bool isEditing() const { return m_field != nullptr; }
    /// Opens or closes the field; opened, it starts from the shown name.
    void setEditing(bool editing);
    /// Starts renaming, or beeps and toasts why the name is locked.
    void beginEdit();
    [[nodiscard]] QString text() const;
    /// The name's hover text: the local-name note, then why renaming is
    /// locked or how to rename.
    [[nodiscard]] QString tipText() const;
    /// The field's hover text, with the charger's name limit.
    [[nodiscard]] QString fieldTip() const;
    [[nodiscard]] LimitedNameField* field() const { return m_field; }
    [[nodiscard]] QLabel* label() const { return m_label; }
    [[nodiscard]] QLabel* tagMark() const { return m_tag; }
    [[nodiscard]] ActivitySpinner* spinner() const { return m_spinner; }

Q_SIGNALS:
    void editingChanged(bool editing);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void refresh();

    ChargerInfo m_info;
    QFont m_font;
    ElidedLabel* m_label = nullptr;
    QLabel* m_tag = nullptr;
    ActivitySpinner* m_spinner = nullptr;
    LimitedNameField* m_field = nullptr;
    int m_fieldWidth = 130;
    bool m_handlesDoubleClick = false;
};
