#include "ui/metering/MeteringHideAbsentToggle.h"

#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "ui/kit/scale/KitLook.h"

#include <QEvent>

MeteringHideAbsentToggle::MeteringHideAbsentToggle(AppSettings& settings, QWidget* parent)
    : QCheckBox(parent)
    , m_settings(settings)
{
    connect(this, &QCheckBox::toggled, this, [this](bool on) {
        if (on != m_settings.meteringHideAbsent())
            m_settings.setMeteringHideAbsent(on);
    });
    connect(&settings, &AppSettings::changed, this, [this](const QString& key) {
        if (key == u"set.meteringHideAbsent" || key == u"set.tooltips")
            sync();
    });
    sync();
}

void MeteringHideAbsentToggle::sync()
{
    setText(L("Peida puuduvad kaardid (nt MADI 2)", "Hide absent cards (e.g. MADI 2)"));
    const bool on = m_settings.meteringHideAbsent();
    setChecked(on);
    KitLook::setTip(this, on ? L("Sees: Audio Meteringus ei näidata liideseid, mille kaart pole baasjaama "
                                 "paigaldatud",
                                 "On: Audio Metering hides interfaces whose card is not installed in the "
                                 "base station")
                             : L("Väljas: puuduva kaardi mõõturid on hallid sildiga „kaarti pole“",
                                 "Off: meters of an absent card are greyed out and labelled “no card”"));
}

void MeteringHideAbsentToggle::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        sync();
    QCheckBox::changeEvent(event);
}
