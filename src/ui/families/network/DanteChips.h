#pragma once

#include <QWidget>

class AdaptiveGridLayout;
class AppModel;

/// The Dante devices on the hub's all-devices page, one chip per device in
/// the family's order: its name, then maker and model; the address and the
/// way to the Dante page as hover text, which a double click opens. Follows
/// the family's devices. GUI thread.
class DanteChips : public QWidget
{
    Q_OBJECT
public:
    /// app (may be null, not owned): where the double click navigates.
    explicit DanteChips(AppModel* app, QWidget* parent = nullptr);

    /// A chip's second line: maker and model, leaving out the empty ones.
    [[nodiscard]] static QString detailLine(const QString& manufacturer, const QString& model);
    /// A chip's hover text: its first address (none: nothing) and the double-click hint.
    [[nodiscard]] static QString tip(const QStringList& ips);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    AppModel* m_app;
    AdaptiveGridLayout* m_grid = nullptr;
};
