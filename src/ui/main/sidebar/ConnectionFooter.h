#pragma once

#include "zadezavu/store/StoreDiagnostics.h"
#include "zadezavu/store/WriteTab.h"

#include <QWidget>
#include <memory>

class QLabel;
class QAbstractButton;
class ShellSymbol;
class StationRead;
class StationWrites;

/// The foot of the station sidebar: the offline note, or the station's
/// address with "Disconnect"; and "Save diagnostics", which reports a
/// saved file through the store's error banner.
class ConnectionFooter : public QWidget
{
    Q_OBJECT
public:
    explicit ConnectionFooter(WriteTab tab, QWidget* parent = nullptr);
    void refresh();
    /// The "Save diagnostics" link.
    void saveDiagnostics();
    [[nodiscard]] QAbstractButton* disconnectButton() const { return m_disconnect; }
    [[nodiscard]] QAbstractButton* saveDiagnosticsButton() const { return m_save; }

    /// Replaces how "Save diagnostics" writes the file (tests); empty for
    /// the store's own writer.
    void setDiagnosticsWriter(StoreDiagnostics::Writer writer) { m_diagnosticsWriter = std::move(writer); }

private:
    WriteTab m_tab;
    StoreDiagnostics::Writer m_diagnosticsWriter;
    QWidget* m_offline = nullptr;
    ShellSymbol* m_offlineGlyph = nullptr;
    QLabel* m_offlineTitle = nullptr;
    QLabel* m_offlineNote = nullptr;
    QLabel* m_host = nullptr;
    QAbstractButton* m_disconnect = nullptr;
    QAbstractButton* m_save = nullptr;
};
