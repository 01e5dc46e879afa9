#pragma once

#include <QList>
#include <QString>
#include <optional>

/// Dotted-quad IPv4 parsing and subnet arithmetic on texts, shared by the
/// adapter choice, the subnet scans of the discoveries and the address
/// fields of the Dante network sheet. Pure functions; any thread.
///
/// The parser is stricter than inet_aton: exactly four decimal fields of one
/// to three digits, each 0…255 (leading zeros allowed and read as decimal, so
/// "192.168.001.010" is 192.168.1.10), spaces and tabs trimmed at both ends.
namespace IPv4Check {

/// The text without leading and trailing spaces and tabs (line breaks stay).
[[nodiscard]] QString trimmed(const QString& text);
/// The four octets; nothing when the text is not a dotted quad.
[[nodiscard]] std::optional<QList<int>> octets(const QString& text);
/// The four octets packed most significant first.
[[nodiscard]] std::optional<quint32> value(const QString& text);
/// Both addresses lie in the same subnet under the mask; false when any of
/// the three texts does not parse. The mask need not be a valid mask.
[[nodiscard]] bool sameSubnet(const QString& a, const QString& b, const QString& mask);
/// A mask of 1 to 30 contiguous leading one bits.
[[nodiscard]] bool isValidMask(const QString& mask);
/// The address is the network or the broadcast address of its subnet under
/// the mask; false when either text does not parse.
[[nodiscard]] bool isNetworkOrBroadcast(const QString& address, const QString& mask);
/// The order of addresses in lists: the text split at "." (empty pieces
/// dropped), its decimal pieces taken (the others dropped), and with exactly
/// four of them first·2^24 + second·2^16 + third·2^8 + fourth, so dotted
/// IPv4 addresses sort by value ("10.0.0.9" before "10.0.0.10"); any other
/// text gives the largest key and sorts after them. Looser than octets().
[[nodiscard]] quint64 sortKey(const QString& text);
/// The address lies in 10/8, 172.16/12 or 192.168/16, the private networks
/// a subnet scan may probe; false when the text does not parse.
[[nodiscard]] bool isPrivateScannable(const QString& address);

} // namespace IPv4Check
