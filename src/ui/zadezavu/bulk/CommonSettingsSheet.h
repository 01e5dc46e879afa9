#pragma once

#include <QColor>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QUuid>
#include <optional>

class BulkEditView;
class QLabel;
class ZadezavuStore;

/// A request to edit the settings several devices share.
struct CommonSettingsRequest
{
    QUuid id; ///< fresh per request
    QList<qint64> ids;
    QString title; ///< the sheet's subject ("3 selected devices")
    QColor groupColor;
    std::optional<QString> scopeNote;
};

/// The sheet that edits the settings of the request's devices together:
/// its subject, the scope note, the bulk editor and Close (Escape).
/// Window-modal. GUI thread.
class CommonSettingsSheet : public QDialog
{
    Q_OBJECT
public:
    /// store: not owned.
    CommonSettingsSheet(ZadezavuStore* store, CommonSettingsRequest request, QWidget* parent = nullptr);
    [[nodiscard]] const CommonSettingsRequest& request() const { return m_request; }
    [[nodiscard]] BulkEditView* editor() const { return m_editor; }
    [[nodiscard]] QString title() const;

private:
    CommonSettingsRequest m_request;
    QLabel* m_title = nullptr;
    BulkEditView* m_editor = nullptr;
};
