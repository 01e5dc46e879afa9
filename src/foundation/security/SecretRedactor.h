#pragma once

#include <QString>

/// Masks secrets in texts before they are shown, logged, copied or written.
///
/// Clients register what they hold (a device password, the complete
/// "Basic …" authorization value); redact() replaces every registered secret
/// with "••••", longest first, and then masks any HTTP Basic credential it
/// finds, registered or not:
///
///     SecretRedactor::registerSecret("s3cret");
///     SecretRedactor::redact("pw=s3cret");                 // "pw=••••"
///     SecretRedactor::redact("Authorization: basic dXNlcjpwYXNz");
///                                    // "Authorization: Basic ••••"
///
/// Process-wide; every function may be called from any thread.
namespace SecretRedactor {

/// The mask that stands in for a secret: four bullets (U+2022).
inline constexpr char16_t kMask[] = u"\u2022\u2022\u2022\u2022";

/// Adds a secret for the life of the process; a "Basic …" value also adds
/// its bare token. Texts of two characters or fewer are not kept (they would
/// mask half of every text). Secrets are
/// never removed, so an old password stays masked after a new one is added.
void registerSecret(const QString& secret);

/// The text with every registered secret and every Basic credential masked.
[[nodiscard]] QString redact(const QString& text);

/// Forgets every registered secret. For tests only.
void resetForTesting();

} // namespace SecretRedactor
