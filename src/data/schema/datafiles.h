#pragma once
// The eleven database files of the data folder, in the order the start-up
// opens them, each with its handle in the application state and whether it is
// protected with the shared database password.

#include "data/appstate.h"

#include <QString>

#include <span>

namespace corvane {

struct DataFile {
    const char *fileName;       // "loaddata.mdb"
    bool sharedPassword;        // protected with the shared database password
    Database AppState::*handle; // its handle, e.g. &AppState::dbLoadData

    QString name() const { return QLatin1String(fileName); }
    // The file name without ".mdb": the stem of its schema files.
    QString stem() const { return name().chopped(4); }
};

// loaddata, mj8tables, names, settings, wbin, wbincust, flags, internaloads,
// duct, data1, radiator.
std::span<const DataFile> dataFiles();

// The entry of a file name (case-insensitive, with or without ".mdb");
// nullptr when the name is not one of the eleven.
const DataFile *findDataFile(const QString &name);

} // namespace corvane
