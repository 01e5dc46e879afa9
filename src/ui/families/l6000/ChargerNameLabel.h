#pragma once

#include "links/sennheiser/l6000/ChargerRecords.h"

#include <QWidget>

class LimitedNameField;
class QLabel;

/// A charger's shown name (ChargerManager::displayName) that opens an
/// inline name field while editing: Return or a click outside saves it
/// through ChargerManager::rename, Esc cancels, and either ends the editing.
/// A double click on the label itself is left to the surrounding view unless
/// it handles double clicks. GUI thread.
class ChargerNameLabel : public QWidget
{
    Q_OBJECT
public:
    /// fieldWidth: the edit field's width in points.
    ChargerNameLabel(const ChargerInfo& info, const QFont& font, int fieldWidth, QWidget* parent = nullptr);

    void setInfo(const ChargerInfo& info);
    void setHandlesDoubleClick(bool handles) { m_handlesDoubleClick = handles; }
    [[nodiscard]] bool isEditing() const { return m_field != nullptr; }
    void setEditing(bool editing);
    [[nodiscard]] QString text() const;
    [[nodiscard]] LimitedNameField* field() const { return m_field; }
    [[nodiscard]] QLabel* label() const { return m_label; }

Q_SIGNALS:
    void editingChanged(bool editing);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    ChargerInfo m_info;
    QLabel* m_label = nullptr;
    LimitedNameField* m_field = nullptr;
    int m_fieldWidth = 130;
    bool m_handlesDoubleClick = false;
};
