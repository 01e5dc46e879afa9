#include "zadezavu/shell/tiles/TileLayout.h"

#include "foundation/settings/AppSettings.h"

#include <algorithm>

int TileLayout::micParamRows() const
{
    return int(m_s->tileMicGain()) + int(m_s->tileMicLowCut()) + int(m_s->tileMicInput()) +
           int(m_s->tileMicOut()) + int(m_s->tileMicLink());
}

int TileLayout::iemParamRows() const
{
    return int(m_s->tileIemIn()) + int(m_s->tileIemBalance()) + int(m_s->tileIemMode()) +
           int(m_s->tileIemPhones());
}

bool TileLayout::hasParams() const
{
    return micParamRows() > 0 || iemParamRows() > 0 || m_s->tileCapsule();
}

double TileLayout::paramHeight() const
{
    const int mic = micParamRows();
    const int iem = iemParamRows();
    const double micPart = mic > 0 ? mic * paramRowHeight() + paramHeaderHeight() : 0;
    const double iemPart = iem > 0 ? paramHeaderHeight() + 4 + iem * paramRowHeight() : 0;
    const double capsulePart = m_s->tileCapsule() ? paramRowHeight() * 3 + 4 : 0;
    // A bodypack shows IEM rows and no capsule, a handheld the reverse.
    return micPart + std::max(iemPart, capsulePart);
}

double TileLayout::width() const
{
    return kBase[m_index] + (hasParams() ? kParamExtra[m_index] : 0);
}

double TileLayout::contentHeight() const
{
    double sum = m_s->tileBigName() ? kNameBig[m_index] : kNameSmall[m_index];
    int blocks = 1;
    const auto add = [&](double h) {
        if (h > 0) {
            sum += h;
            ++blocks;
        }
    };
    add(m_s->tileTypeBadge() || m_s->tileRF() || m_s->tileAntennas() ? 18 : 0);

    const double meters = m_s->tileMicMeter() || m_s->tileIemMeter() ? kMeter[m_index] + 12 : 0;
    double battery = m_s->tileBattery() ? kBatteryLine[m_index] : 0;
    if (m_s->tilePhonesFader())
        battery += m_s->tileBattery() ? 28 : 22;
    add(std::max({meters, battery, hasParams() ? paramHeight() : 0.0}));

    const double r = kSignal[m_index];
    const bool bars =
        m_s->tileRSSIBars() || m_s->tileRSSIdBm() || m_s->tileDominant() || m_s->tileInterference();
    const bool lqi = m_s->tileMicLQI() || m_s->tileIemLQI();
    add((bars ? 7 + r : 0) + (lqi ? r + 5 : 0) + (bars && lqi ? 4 : 0));

    return sum + 7 * (blocks - 1);
}

double TileLayout::height() const
{
    return std::max(kBase[m_index], contentHeight() + 22);
}
