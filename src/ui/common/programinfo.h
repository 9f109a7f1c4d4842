// Who publishes the program and which version this build is: the texts that
// the start-up screen, the About box and the information pane share.
#pragma once

#include <QString>

namespace corvane {

inline const QString kPublisher = QStringLiteral("Pellix Software");
inline const QString kSupportEmail = QStringLiteral("support@pellix.example");

struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;
};

// This build's version, read from "major.minor.revision"; a missing or
// unreadable part reads 0.
ProgramVersion programVersion();

} // namespace corvane
