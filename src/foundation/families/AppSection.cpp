#include "foundation/families/AppSection.h"

#include "foundation/settings/AppLanguage.h"
#include "platform/UserDefaults.h"

#include <QKeySequence>
#include <array>

namespace {

template<class E, size_t N> std::optional<E> findRaw(QStringView raw, const std::array<const char*, N>& names)
{
    for (size_t i = 0; i < N; ++i) {
        if (raw == QLatin1String(names[i]))
            return E(typename E::Value(i));
    }
    return std::nullopt;
}

constexpr std::array<const char*, 13> kSectionNames{
    "overview", "deviceView", "devices",  "pairing",  "audioIO",  "metering", "rf",
    "scan",     "links",      "firmware", "chargers", "explorer", "manual"};
constexpr std::array<const char*, 2> kFreqNames{"spectrum", "coordination"};
constexpr std::array<const char*, 3> kHubNames{"home", "allDevices", "sennheiser"};

} // namespace

QString AppSection::rawValue() const
{
    return QString::fromLatin1(kSectionNames[m_value]);
}

std::optional<AppSection> AppSection::fromRaw(QStringView raw)
{
    return findRaw<AppSection>(raw, kSectionNames);
}

QList<AppSection> AppSection::allCases()
{
    QList<AppSection> all;
    for (size_t i = 0; i < kSectionNames.size(); ++i)
        all.append(AppSection(Value(i)));
    return all;
}

QList<AppSection> AppSection::sidebar()
{
    QList<AppSection> list{overview, deviceView, devices, audioIO, metering, rf, scan, firmware};
    if (UserDefaults::standard().boolValue(QStringLiteral("set.showTechnical")))
        list << links << explorer;
    list << manual;
    return list;
}

QString FreqPage::rawValue() const
{
    return QString::fromLatin1(kFreqNames[m_value]);
}

std::optional<FreqPage> FreqPage::fromRaw(QStringView raw)
{
    return findRaw<FreqPage>(raw, kFreqNames);
}

QString HubPage::rawValue() const
{
    return QString::fromLatin1(kHubNames[m_value]);
}

std::optional<HubPage> HubPage::fromRaw(QStringView raw)
{
    return findRaw<HubPage>(raw, kHubNames);
}

QString AppSection::title() const
{
    switch (m_value) {
    case overview: return L("Ülevaade", "Overview");
    case deviceView: return L("Seadmete vaade", "Device View");
    case devices: return L("Mobiilseadmed", "Mobile Devices");
    case pairing: return L("Sidumine", "Pairing");
    case audioIO: return L("Heli IN/OUT", "Audio I/O");
    case metering: return L("Mõõdikud", "Metering");
    case rf: return L("RF seadistus", "RF Configuration");
    case scan: return L("Sageduse skaneerimine", "Frequency Scan");
    case links: return L("Audiolingid", "Audio Links");
    case firmware: return L("Püsivara", "Firmware");
    case chargers: return L("Laadijad", "Chargers");
    case explorer: return L("API konsool", "API console");
    case manual: return L("Juhend", "Manual");
    }
    return {};
}

QString AppSection::hint() const
{
    switch (m_value) {
    case overview:
        return L("Baasjaam, RF-kanalid, audioliidesed ja kõik seadmed ühel lehel",
                 "Base station, RF channels, audio interfaces and all devices on one page");
    case deviceView:
        return L("Kõik seadmed kastidena: tasemed, aku, levi ja antennid",
                 "All devices as tiles: levels, battery, signal and antennas");
    case devices:
        return L("Seadmete tabel: seaded, lisamine ja eemaldamine",
                 "Device table: settings, adding and removing");
    case pairing: return L("Uute seadmete sidumine", "Pair new devices");
    case audioIO:
        return L("Audio marsruutimise maatriks (MIC väljundid, IEM sisendid)",
                 "Audio routing matrix (MIC outputs, IEM inputs)");
    case metering:
        return L("Audiotasemed ja seadmete jälgimise graafik", "Audio levels and device monitoring chart");
    case rf: return L("RF-kanalid, antennid ja skaneerimine", "RF channels, antennas and scanning");
    case scan: return L("Sagedusala skaneerimine ja TV-kanalid", "Frequency scan and TV channels");
    case links: return L("Kõik Audio Linkid ja nende režiimid", "All audio links and their modes");
    case firmware: return L("Baasjaama ja seadmete püsivara", "Base station and device firmware");
    case chargers: return L("L 6000 laadijad ja akud", "L 6000 chargers and batteries");
    case explorer: return L("API päringud käsitsi (edasijõudnutele)", "Manual API requests (advanced)");
    case manual: {
        const QString key = QKeySequence(Qt::CTRL | Qt::Key_Question).toString(QKeySequence::NativeText);
        return L("Zadezavu ja selle programmi juhend (%1)", "Manual for Zadezavu and this app (%1)").arg(key);
    }
    }
    return {};
}

QString AppSection::icon() const
{
    static constexpr std::array<const char*, 13> kIcons{"square.grid.2x2",
                                                        "rectangle.grid.3x2",
                                                        "wave.3.right",
                                                        "link.badge.plus",
                                                        "square.grid.3x3.topleft.filled",
                                                        "chart.bar.fill",
                                                        "antenna.radiowaves.left.and.right",
                                                        "waveform.path",
                                                        "point.3.connected.trianglepath.dotted",
                                                        "arrow.down.circle",
                                                        "battery.100percent.bolt",
                                                        "terminal",
                                                        "book"};
    return QString::fromLatin1(kIcons[m_value]);
}

QString FreqPage::title() const
{
    return m_value == spectrum ? L("Spekter ja koordineerimine", "Spectrum & coordination")
                               : L("Koordineerimise viisard", "Coordination wizard");
}

QString FreqPage::hint() const
{
    if (m_value == spectrum)
        return L(
            "Töölaud: skaneeri (tinySA, RF Explorer, teek), analüüsi, lukusta, arvuta ja saada sagedused – "
            "kõik süsteemid ühel graafikul",
            "Workbench: scan (tinySA, RF Explorer, library), analyse, lock, calculate and send frequencies – "
            "all systems on one chart");
    return L(
        "Sama koordineerimine samm-sammult (skaneeringud → ülevaade → arvutus ja tabel → saatmine) koos "
        "seadete "
        "ja CSV ekspordiga",
        "The same coordination step by step (scans → review → calculation and table → deploy) with settings "
        "and CSV export");
}

QString HubPage::title() const
{
    switch (m_value) {
    case home: return L("Avaleht", "Home");
    case allDevices: return L("Kõik seadmed", "All devices");
    case sennheiser: return QStringLiteral("Sennheiser");
    }
    return {};
}

QString HubPage::hint() const
{
    switch (m_value) {
    case home:
        return L("Alusta siit: otsi seadmeid, ühenda süsteeme või ava salvestatud töö",
                 "Start here: find devices, connect systems or open saved work");
    case allDevices:
        return L("Kõigi süsteemide seadmed ühel lehel kastidena",
                 "Devices of all systems on one page as tiles");
    case sennheiser:
        return L("Digital 6000, EW-DX ja L 6000 ühel lehel (nagu WSM-is); Zadezavu on eraldi",
                 "Digital 6000, EW-DX and L 6000 on one page (like WSM); Zadezavu is separate");
    }
    return {};
}
