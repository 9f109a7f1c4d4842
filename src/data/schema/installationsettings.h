#pragma once
// The installation's settings file: "installation.ini" in the data folder,
// readable and writable by its owner only. It holds the shared password of the
// protected database files:
//   [Database]
//   Password=<value>
// The shipped default comes from refdata/installation.ini (the same layout),
// which the installer copies.

#include <QString>

#include <optional>

namespace corvane {

inline const QString kInstallationSettingsFile = QStringLiteral("installation.ini");

// The password of the settings file at path; nullopt when the file cannot be
// read or holds no password.
std::optional<QString> readSharedPassword(const QString &path);

// Writes a settings file holding password at path, replacing an existing one.
// The file is created with owner-only permissions before anything is written
// into it. Throws corvane::Error (75 "Path/File access error") on failure.
void writeInstallationSettings(const QString &path, const QString &password);

} // namespace corvane
