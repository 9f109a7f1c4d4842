#pragma once
// The default backup password as the settings table keeps it: never in the
// clear, but sealed with libsodium's secretbox under a key of this user's
// own, kept in the key file "backup.key" (owner-only) of the user's
// configuration folder (QStandardPaths::AppConfigLocation). The data folder
// never holds the key, so a copied data folder does not carry the password.
//
// The stored text starts with kStoredPasswordMarker. A value without the
// marker is a password an older version stored in the clear.

#include <QString>

#include <optional>

namespace corvane::jobfiles {

inline const QString kStoredPasswordMarker = QStringLiteral("sbx1:");

// Where the key lives.
QString backupKeyFile();

// The protected form of password; creates the key file on first use.
// Throws corvane::Error when the key file cannot be read or written.
QString ProtectPassword(const QString &password);

// The password a stored value holds: the protected form opened with the key,
// a value without the marker as it stands (written in the clear by an older
// version); nullopt when a protected value cannot be opened (no key, another
// user's key, damaged text).
std::optional<QString> StoredPassword(const QString &stored);

} // namespace corvane::jobfiles
