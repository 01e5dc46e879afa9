#include "ui/main/banners/VersionBanner.h"

#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "zadezavu/shell/status/ControlBannerText.h"
#include "zadezavu/store/StationFaces.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>

VersionBanner::VersionBanner(std::shared_ptr<StationRead> station, QWidget* parent)
    : ShellBanner(QStringLiteral("exclamationmark.triangle"), QColor(160, 120, 0), KitColors::yellow(), 0.18,
                  8, parent)
    , m_station(std::move(station))
{
    m_text = new QLabel(this);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    row()->addWidget(m_text, 1);
    refresh();
}

void VersionBanner::refresh()
{
    m_text->setText(text());
    KitLook::setTip(this, ControlBannerText::versionTip());
}

QString VersionBanner::text() const
{
    return ControlBannerText::versionMessage(*m_station);
}
