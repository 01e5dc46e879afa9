#include "zadezavu/shell/offline/NewOfflineStationForm.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"

QString NewOfflineStationForm::stationName() const
{
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() ? defaultName() : trimmed;
}

std::shared_ptr<ZadezavuStore> NewOfflineStationForm::create(StationManager& manager) const
{
    return manager.addOffline(OfflineStation::create(stationName(), colorName, madi1, madi2), std::nullopt);
}

QString NewOfflineStationForm::defaultName()
{
    return L("Offline baasjaam", "Offline base station");
}

NewOfflineStationForm::Texts NewOfflineStationForm::texts()
{
    Texts texts;
    texts.title = L("Uus offline baasjaam", "New offline base station");
    texts.subtitle = L("Valmista etendus ette ilma võrguta ja sünkroniseeri hiljem päris baasjaamale.",
                       "Prepare a show without a network and sync it to a real base station later.");
    texts.name = {
        L("Nimi", "Name"),
        L("nt Teater – suur saal", "e.g. Theatre – main hall"),
        L("Offline baasjaama nimi, mis näidatakse sakil; tühjaks jättes „Offline baasjaam“",
          "Name shown on the offline base station’s tab; left empty it becomes “Offline base station”"),
    };
    texts.madi1 = {
        L("MADI 1 kaart olemas", "MADI 1 card present"),
        L("Lülita sisse, kui sihtbaasjaamas on MADI 1 kaart – siis saab kasutada MADI 1 sisendeid ja kella",
          "Turn on if the target base station has a MADI 1 card – enables MADI 1 inputs and clock"),
    };
    texts.madi2 = {
        L("MADI 2 kaart olemas", "MADI 2 card present"),
        L("Lülita sisse, kui sihtbaasjaamas on MADI 2 kaart – siis saab kasutada MADI 2 sisendeid ja kella",
          "Turn on if the target base station has a MADI 2 card – enables MADI 2 inputs and clock"),
    };
    texts.color = {
        L("Saki värv", "Tab color"),
        L("Offline-saki värv, et baasjaamu eristada – klõps avab valikud",
          "Color of the offline tab, to tell stations apart – click to choose"),
    };
    texts.cancel =
        FormTexts::cancel(L("Sulgeb akna midagi loomata (Esc)", "Closes without creating anything (Esc)"));
    texts.create = {
        L("Loo", "Create"),
        L("Loob offline baasjaama ja avab selle uue sakina (Enter)",
          "Creates the offline base station and opens it as a new tab (Return)"),
    };
    return texts;
}
