#include "data/schema/datafiles.h"

#include <array>

namespace corvane {

namespace {

const std::array<DataFile, 11> kFiles{{
    {"loaddata.mdb", false, &AppState::dbLoadData},
    {"mj8tables.mdb", true, &AppState::dbMJ8Tables},
    {"names.mdb", false, &AppState::dbNames},
    {"settings.mdb", false, &AppState::dbSettings},
    {"wbin.mdb", false, &AppState::dbWeather},
    {"wbincust.mdb", false, &AppState::dbWeatherCust},
    {"flags.mdb", false, &AppState::dbFlags},
    {"internaloads.mdb", false, &AppState::dbInternalLoads},
    {"duct.mdb", false, &AppState::dbDuct},
    {"data1.mdb", true, &AppState::dbData1},
    {"radiator.mdb", false, &AppState::dbRadiator},
}};

} // namespace

std::span<const DataFile> dataFiles()
{
    return kFiles;
}

const DataFile *findDataFile(const QString &name)
{
    for (const DataFile &file : kFiles) {
        if (name.compare(file.name(), Qt::CaseInsensitive) == 0 || name.compare(file.stem(), Qt::CaseInsensitive) == 0)
            return &file;
    }
    return nullptr;
}

} // namespace corvane
