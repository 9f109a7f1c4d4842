#pragma once
// The installed data folder of the test support, with the QApplication of the
// test binary and the instance lock released when the test ends.

#include "support/installeddatafolder.h"

class QApplication;

namespace corvane::testing {

// The QApplication of the test binary, created on first use.
QApplication &testApplication();

class AppDataFolder : public InstalledDataFolder {
public:
    AppDataFolder();
    ~AppDataFolder();
};

} // namespace corvane::testing
