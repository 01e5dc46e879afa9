#pragma once

#include "ui/zadezavu/bulk/CommonSettingsWords.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QUuid>
#include <optional>

class CommonSettingsPanel;
class QPushButton;
class StationWrites;

/// A request to edit the settings several devices share: a new id for every
/// request, so each one opens with a fresh panel.
struct CommonSettingsRequest
{
    QUuid id; ///< fresh per request
    QList<qint64> ids;
    CommonSettingsWords title; ///< the selection's name, empty for none
    QColor groupColor;         ///< offered as the first LED colour when valid
    std::optional<CommonSettingsWords> scopeNote;
};

/// The window-modal sheet that shows the common-settings panel of a request
/// in a scrolling area, with Close (Escape). Every change is sent as it is
/// made, so closing neither saves nor discards anything. Sized to fit the
/// screen. Open across a scale or language change, it sizes and words itself
/// anew. GUI thread.
class CommonSettingsSheet : public QDialog
{
    Q_OBJECT
public:
    /// writes: not owned.
    CommonSettingsSheet(StationWrites* writes, CommonSettingsRequest request, QWidget* parent = nullptr);
    [[nodiscard]] const CommonSettingsRequest& request() const { return m_request; }
    [[nodiscard]] CommonSettingsPanel* panel() const { return m_panel; }
    [[nodiscard]] QPushButton* closeButton() const { return m_close; }
    [[nodiscard]] QString title() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyTexts();

    CommonSettingsRequest m_request;
    CommonSettingsPanel* m_panel = nullptr;
    QPushButton* m_close = nullptr;
    /// The factor the sheet last took its ideal size at.
    std::optional<double> m_sizedAt;
};
