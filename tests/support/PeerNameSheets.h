#pragma once

#include "session/OtherDeviceRemoval.h"
#include "support/PeerNameChecks.h"
#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/session/OtherDevicesRemoveSheet.h"

#include <QScrollArea>

/// The name rule (PeerNameChecks) on the sheets that list a family's
/// devices by name.
namespace PeerNameChecks {

/// Every fault of the removal sheet the family builds for `ids`, whose
/// device tells the name `kept`: faults() of the sheet shown, and each
/// row's name on one line (never broken, one line high), taking the
/// row's width before the detail does: cut only once it is as wide as a
/// name may be.
inline QStringList removalSheetFaults(OtherSystemKind kind, const QStringList& ids, const QString& kept)
{
    const std::optional<OtherDeviceRemoval> request = OtherDeviceRemoval::build(kind, ids);
    if (!request)
        return {QStringLiteral("no removal sheet for ") + ids.join(QStringLiteral(", "))};
    OtherDevicesRemoveSheet sheet(*request);
    QStringList out = shownFaults(sheet, kept);
    const QString probe = probeOf(kept);
    const int widest = UIScale::px(&sheet, PeerName::kWidestPt);
    int rows = 0;
    for (const QLabel* label : sheet.list()->findChildren<QLabel*>()) {
        if (!label->isVisible() || !label->text().contains(probe))
            continue;
        ++rows;
        const QString at = detail::where(label);
        if (label->wordWrap() || label->text().contains(u'\n') ||
            label->height() >= 2 * label->fontMetrics().lineSpacing())
            out << at + QStringLiteral(": the name is not on one line (%1 px high)").arg(label->height());
        const auto* cut = qobject_cast<const ElidedLabel*>(label);
        if (cut && cut->isElided() && label->width() < widest - 1)
            out << at + QStringLiteral(": the name is cut at %1 px while it may take %2")
                            .arg(label->width())
                            .arg(widest);
    }
    if (rows == 0)
        out << QStringLiteral("no row of the sheet shows the name's start \"%1\"").arg(probe);
    sheet.reject();
    return out;
}

} // namespace PeerNameChecks
