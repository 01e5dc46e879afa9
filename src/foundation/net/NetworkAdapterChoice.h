#pragma once

#include "foundation/net/NetworkAdapter.h"

#include <QList>
#include <QString>
#include <optional>

/// What the network adapter section of the settings shows for a list of
/// adapters and the stored choice ("" = automatic). Pure functions; the
/// texts are built in the current language.
namespace NetworkAdapterChoice {

/// The adapters in their order, plus a placeholder (down, no address) for a
/// stored choice that is not among them.
[[nodiscard]] QList<NetworkAdapterInfo> rows(const QList<NetworkAdapterInfo>& adapters,
                                             const QString& chosen);
/// The stored choice when no adapter with that id is up with an address.
[[nodiscard]] std::optional<QString> selectedMissing(const QList<NetworkAdapterInfo>& adapters,
                                                     const QString& chosen);
[[nodiscard]] QString rowText(const NetworkAdapterInfo& info);
/// The adapter in use: display name, id and address; "no adapter" for none.
[[nodiscard]] QString inUseText(const std::optional<NetworkAdapterInfo>& adapter);
[[nodiscard]] QString pickerTip(const QString& chosen);
[[nodiscard]] QString missingText(const QString& chosen);

[[nodiscard]] QString sectionTitle();
[[nodiscard]] QString pickerLabel();
[[nodiscard]] QString automaticLabel();
[[nodiscard]] QString inUseLabel();
[[nodiscard]] QString inUseTip();

} // namespace NetworkAdapterChoice
