// A small equipment directory file in the layout the import reads: two makers
// of cooling equipment (one with an apostrophe, one only in hpmain, one
// spelled in capitals there) and two furnace makers (one with double quotes).
#pragma once

#include "data/database.h"

namespace corvane::testing {

inline void WriteSampleDirectory(Database &d)
{
    d.executeScript(
        "CREATE TABLE acmain (mfr1 TEXT, model TEXT, CoilModelNumber TEXT, FurnaceModelNumber TEXT, "
        "Capacity TEXT, SEER TEXT, EER TEXT, refno TEXT);"
        "CREATE TABLE hpmain (mfr1 TEXT, condmodel TEXT, CoilModelNumber TEXT, FurnaceModelNumber TEXT, "
        "Capacity TEXT, SEER TEXT, eer TEXT, hi_cap TEXT, lo_cap TEXT, hi_hspf TEXT, refno TEXT);"
        "CREATE TABLE furnace (mfg TEXT, model TEXT, htgbtu1 TEXT, inbtu1 TEXT, afue1 TEXT, reference TEXT, "
        "\"pe watts 1\" TEXT, \"eae kwhryr one\" TEXT, \"ef btuyr one\" TEXT);"
        "INSERT INTO acmain VALUES ('Brook''s Air', 'BA-24', 'C24', 'F24', '36', '14.0', '11.5', '9001');"
        "INSERT INTO acmain VALUES ('Brook''s Air', 'BA-30', 'C30', 'F30', '24.5', '13.5', '11.2', '9002');"
        "INSERT INTO hpmain VALUES ('BROOK''S AIR', 'BH-36', 'C36', 'F36', '36', '14.5', '11.8', '34', '20', "
        "'8.5', '9101');"
        "INSERT INTO hpmain VALUES ('Only Heat Pumps', 'OH-24', 'C', 'F', '24', '14', '11', '23', '14', '8.2', "
        "'9201');"
        "INSERT INTO furnace VALUES ('Quill \"Q\" Heat', 'QH-60', '60', '80', '95.1', 'R1', '300', '500', "
        "'40');"
        "INSERT INTO furnace VALUES ('Other Furnace', 'OF-80', '80', '100', '92', 'R2', '', '', '');");
}

} // namespace corvane::testing
