#pragma once

#include "ui/shell/ShellSlots.h"
#include "zadezavu/shell/window/ShellNavigation.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;
class QHBoxLayout;
class QVBoxLayout;
class StationManager;
class StationRead;
class ZadezavuStore;

/// The right column of the main window: the page the navigation state
/// chooses (hub, frequency tools, another family, the connected station's
/// section, the manual, or the connect form), each in its zoom container
/// where it has one, with the toolbar above it and, on a station's page,
/// the banners and bars around it. Pages not built yet show their title and
/// "Not available yet". GUI thread.
class DetailColumn : public QWidget
{
    Q_OBJECT
public:
    DetailColumn(StationManager& manager, std::shared_ptr<ZadezavuStore> store, QWidget* parent = nullptr);

    /// What is shown ("hub.home", "freq.spectrum", "other.ewdx", "station.rf", "manual", "connect").
    [[nodiscard]] QString pageKey() const { return m_pageKey; }
    [[nodiscard]] QString navigationTitle() const;
    /// The page widget inside its zoom container (the bare page).
    [[nodiscard]] QWidget* page() const { return m_page; }
    /// Builds the column anew when what it shows changed.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] QString computeKey() const;
    void rebuild();
    QWidget* buildToolbar(bool stationPage);
    QWidget* zoomed(QWidget* page, const QString& zoomKey, QWidget* parent);
    QWidget* makePage(ShellNavigation::Detail detail, QWidget* parent);
    QWidget* stationPage(QWidget* parent);
    QWidget* slotOrNothing(const std::function<QWidget*(const ShellContext&, QWidget*)>& factory,
                           QWidget* parent);

    StationManager& m_manager;
    std::shared_ptr<ZadezavuStore> m_store;
    QString m_pageKey;
    QPointer<QWidget> m_body;
    QPointer<QWidget> m_page;
    QPointer<QWidget> m_border;
    QLabel* m_title = nullptr;
    QVBoxLayout* m_layout = nullptr;
};
