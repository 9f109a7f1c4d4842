#pragma once
// The per-user setting "NoShowDatabaseDialog" (application "Tormeq"): once the
// user has imported an older installation's databases or said that this is
// not an upgrade, the first-run import dialog is not offered again.

namespace corvane {

// False when the setting is absent.
bool noShowDatabaseDialog();
// Stores "True".
void storeNoShowDatabaseDialog();

} // namespace corvane
