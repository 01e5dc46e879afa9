#include "ui/kit/controls/DeviceNameField.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

DeviceNameField::DeviceNameField(double widthPoints, QWidget* parent)
    : LimitedNameField(Mode::form, parent)
{
    setAllowsAllCharacters(false);
    UIScale::track(this, "width", [this, widthPoints] { setFixedWidth(UIScale::px(this, widthPoints)); });
    KitLook::setTip(this, tipText());
}

QString DeviceNameField::tipText()
{
    return L(
        "Seadme nimi, max 16 märki. Lubatud: A–Z, a–z, 0–9, tühik ja - + = * / ; < > # | , . (Õ, Ä, Ö, Ü jm "
        "erimärgid pole lubatud)",
        "Device name, max 16 characters. Allowed: A–Z, a–z, 0–9, space and - + = * / ; < > # | , . (special "
        "characters like Õ, Ä, Ö, Ü are not allowed)");
}
