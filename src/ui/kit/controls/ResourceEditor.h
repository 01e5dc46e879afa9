#pragma once

#include "foundation/params/ResourceEditorModel.h"

#include <QHash>
#include <QWidget>

class ActivitySpinner;
class FieldControl;
class QLabel;
class QPushButton;
class QVBoxLayout;

/// All fields of one station resource in titled boxes, edited locally:
/// each changed field gets a marker, a bar counts the changes, Discard drops
/// them and Save (Ctrl+Return) sends them with the identity keys in one
/// PUT. A refused save keeps every edit. The page passes the resource fresh
/// from the store's mirror on every update. GUI thread.
class ResourceEditor : public QWidget
{
    Q_OBJECT
public:
    /// writer is not owned (the station store, or a test's fake).
    explicit ResourceEditor(ResourceWriter* writer, QWidget* parent = nullptr);

    void setResource(const QString& path, const JSONValue::Object& json, const QSet<QString>& readOnly = {},
                     const QStringList& identityKeys = {}, QList<ResourceEditorModel::Group> groups = {},
                     const QSet<QString>& hideKeys = {});

    [[nodiscard]] ResourceEditorModel* model() const { return m_model; }
    [[nodiscard]] FieldControl* control(const QString& key) const { return m_controls.value(key); }
    [[nodiscard]] bool isMarked(const QString& key) const;
    [[nodiscard]] QStringList boxTitles() const;
    [[nodiscard]] QPushButton* saveButton() const { return m_save; }
    [[nodiscard]] QPushButton* discardButton() const { return m_discard; }
    [[nodiscard]] QLabel* countLabel() const { return m_count; }

private:
    void rebuild();
    void refresh();

    ResourceEditorModel* m_model = nullptr;
    QSet<QString> m_readOnly;
    QList<ResourceEditorModel::KeyGroup> m_shownGroups;
    QVBoxLayout* m_boxes = nullptr;
    QList<QWidget*> m_boxWidgets;
    QHash<QString, FieldControl*> m_controls;
    QHash<QString, QLabel*> m_markers;
    QLabel* m_count = nullptr;
    QPushButton* m_discard = nullptr;
    QPushButton* m_save = nullptr;
    ActivitySpinner* m_saveSpinner = nullptr;
};
