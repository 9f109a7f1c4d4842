#pragma once
// The program's version as the start-up screen and the About box show it.

#include <QString>

namespace corvane {

// "Version <major>.<minor>.<revision>", each a plain decimal number.
QString versionText(int major, int minor, int revision);
// The version text of this build.
QString programVersionText();

} // namespace corvane
