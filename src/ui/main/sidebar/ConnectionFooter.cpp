#include "ui/main/sidebar/ConnectionFooter.h"

#include "ui/kit/controls/LinkButton.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSymbol.h"
#include "zadezavu/shell/status/StatusPillText.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/StoreDiagnostics.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
LinkButton* linkButton(const QString& text, QWidget* parent)
{
    auto* b = new LinkButton(text, parent);
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return b;
}

/// The offline station's own colour by its colour name (purple otherwise).
QColor offlineColor(const StationRead& store)
{
    const QString name = StationIdentity::offlineColorName(store);
    if (name == QLatin1String("green"))
        return KitColors::green();
    if (name == QLatin1String("orange"))
        return KitColors::orange();
    if (name == QLatin1String("pink"))
        return QColor(255, 45, 85);
    return QColor(175, 82, 222);
}
} // namespace

ConnectionFooter::ConnectionFooter(WriteTab tab, QWidget* parent)
    : QWidget(parent)
    , m_tab(std::move(tab))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_offline = new QWidget(this);
    auto* offlineRow = new QHBoxLayout(m_offline);
    offlineRow->setContentsMargins(0, 0, 0, 0);
    m_offlineGlyph = new ShellSymbol(QStringLiteral("icloud.slash"), Qt::gray, 12, m_offline);
    m_offlineTitle = new QLabel(StatusPillText::offlineTitle(), m_offline);
    offlineRow->addWidget(m_offlineGlyph);
    offlineRow->addWidget(m_offlineTitle, 1);
    layout->addWidget(m_offline);
    m_offlineNote = new QLabel(StatusPillText::offlineNote(), this);
    m_offlineNote->setWordWrap(true);
    layout->addWidget(m_offlineNote);
    m_host = new QLabel(this);
    m_host->setTextFormat(Qt::PlainText);
    layout->addWidget(m_host);
    m_disconnect = linkButton(StatusPillText::disconnectLabel(), this);
    connect(m_disconnect, &LinkButton::clicked, this, [this] { m_tab.connection->disconnect(); });
    layout->addWidget(m_disconnect, 0, Qt::AlignLeft);
    m_save = linkButton(StatusPillText::saveDiagnosticsLabel(), this);
    KitLook::setTip(m_save, StatusPillText::footerSaveDiagnosticsTip());
    connect(m_save, &LinkButton::clicked, this, &ConnectionFooter::saveDiagnostics);
    layout->addWidget(m_save, 0, Qt::AlignLeft);
    layout->addStretch(1);

    UIScale::track(this, [this, layout] {
        layout->setSpacing(UIScale::px(this, 6));
        m_offlineTitle->setFont(UIScale::textFont(this, 10.0 / 13.0, QFont::Bold));
        m_offlineNote->setFont(UIScale::textFont(this, 9.0 / 13.0));
        m_host->setFont(KitText::steadyDigits(UIScale::textFont(this, 10.0 / 13.0)));
        m_disconnect->setFont(UIScale::textFont(this, 10.0 / 13.0));
        m_save->setFont(UIScale::textFont(this, 10.0 / 13.0));
    });
    StationChanges::hear(*m_tab.read, {}, {StationFact::Offline, StationFact::Host}, this,
                         [this] { refresh(); });
    refresh();
}

void ConnectionFooter::refresh()
{
    const bool offline = StationIdentity::isOffline(*m_tab.read);
    m_offline->setVisible(offline);
    m_offlineNote->setVisible(offline);
    m_host->setVisible(!offline);
    m_disconnect->setVisible(!offline);
    if (offline) {
        const QColor c = offlineColor(*m_tab.read);
        m_offlineGlyph->setSymbol(QStringLiteral("icloud.slash"), c);
        KitLook::setSignalColor(m_offlineTitle, c);
        KitLook::followInk(m_offlineNote, KitColors::secondary);
    } else {
        m_host->setText(StationIdentity::host(*m_tab.read));
        KitLook::setTip(m_disconnect, StatusPillText::disconnectTip(StationIdentity::host(*m_tab.read)));
    }
}

void ConnectionFooter::saveDiagnostics()
{
    if (StoreDiagnostics::write(*m_tab.connection, m_diagnosticsWriter)) {
        // Set again even when the same text stands: a closed banner shows anew.
        m_tab.writes->path().setLastError(std::nullopt);
        m_tab.writes->path().setLastError(StatusPillText::diagnosticsSavedText());
    }
}
