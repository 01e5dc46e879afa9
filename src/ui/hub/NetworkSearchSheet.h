#pragma once

#include "foundation/families/OtherSystemKind.h"

#include <QDialog>
#include <QHash>
#include <QPointer>

class NetworkSearch;
class QLineEdit;
class QVBoxLayout;
class StationDiscovery;
class StationTabs;
struct ShellContext;

/// The sheet "Find devices on the network": while it is open the
/// base-station search runs once and every switched-on family searches
/// (NetworkSearch); it lists what was found group by group — base stations
/// with Open or Connect…, then each registered family with its found rows,
/// the offline text or the turn-on row — and closes by Done, Open,
/// Connect… or the window, every way stopping what it started.
///
/// EW-DX-style passwords typed into a row live only in this sheet, keyed by
/// the found record's id, and leave it only with that row's Add; they are
/// dropped with the sheet and never logged. GUI thread.
class NetworkSearchSheet : public QDialog
{
    Q_OBJECT
public:
    /// What the context names and stations: not owned; they outlive the sheet.
    NetworkSearchSheet(const ShellContext& context, StationDiscovery& stations, QWidget* parent = nullptr);
    ~NetworkSearchSheet() override;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] NetworkSearch& search() const { return *m_search; }
    /// The group of the family or, for none, of the base stations.
    [[nodiscard]] QWidget* group(std::optional<OtherSystemKind> kind) const;
    /// The password field of a found row; null when it has none.
    [[nodiscard]] QLineEdit* passwordField(OtherSystemKind kind, const QString& rowId) const;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void rebuild();
    QWidget* stationsGroup(QWidget* parent);
    QWidget* familyGroup(OtherSystemKind kind, QWidget* parent);

    StationTabs& m_tabs;
    NetworkSearch* m_search = nullptr;
    QVBoxLayout* m_groups = nullptr;
    QWidget* m_content = nullptr;
    QHash<QString, QWidget*> m_groupWidgets;
    /// Typed passwords by found row id; kept across the rebuilds of the rows.
    QHash<QString, QString> m_passwords;
    QHash<QString, QPointer<QLineEdit>> m_passwordFields;
};
