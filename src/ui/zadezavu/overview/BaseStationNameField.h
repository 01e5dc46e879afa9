#pragma once
#include "ui/kit/chrome/ElidedLabel.h"
#include "zadezavu/store/StationFaces.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedLayout;
class StationRead;
class StationWrites;

/// The station's own name ("deviceName" of its site), renamed in place: a
/// double click opens an editor that keeps only the allowed name characters
/// and the first 32 of them as the user types or pastes; Return or Save hands
/// the name to the store's rename (which trims it, refuses a blank one and
/// reports in lastError), Esc closes the editor without a request. The
/// editor opens on a read-only station too: the store's write path then
/// says why. GUI thread; the store is not owned.
class BaseStationNameField : public QWidget
{
    Q_OBJECT
public:
    explicit BaseStationNameField(StationWrites* writes, QWidget* parent = nullptr);

    [[nodiscard]] bool isEditing() const;
    /// The shown name, "–" for none.
    [[nodiscard]] QLabel* nameLabel() const { return m_name; }
    [[nodiscard]] QLineEdit* editor() const { return m_edit; }
    [[nodiscard]] QPushButton* saveButton() const { return m_save; }
    /// What a double click does: the editor with the station's current name.
    void startEditing();
    /// Esc: back to the name, the typed text kept until the next double click.
    void cancelEditing();
    /// Return or Save.
    void save();

public Q_SLOTS:
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void clean(const QString& text);

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    QStackedLayout* m_stack = nullptr;
    ElidedLabel* m_name = nullptr;
    QWidget* m_editorRow = nullptr;
    QLineEdit* m_edit = nullptr;
    QPushButton* m_save = nullptr;
};
