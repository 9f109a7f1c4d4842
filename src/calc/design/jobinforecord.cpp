/*
 * Copies the design columns of the working custdata row into a struct, with a fresh query on each
 * call.
 */
#include "jobinforecord.h"

#include "job/nodekey.h"

namespace corvane {

std::optional<WorkingJobInfo> ReadWorkingJobInfo(Database &db)
{
    Recordset rs =
        db.openRecordset("SELECT BinCity, BinState, winteroutdoor, summeroutdoor, idesignwin, idesignsum, humidity "
                         "FROM custdata WHERE job = ? LIMIT 1",
                         {kWorkingJob});
    // Having no row gives nullopt, which a caller can tell from a row whose fields are Null.
    if (rs.eof())
        return std::nullopt;
    WorkingJobInfo info;
    info.BinCity = rs.field("BinCity");
    info.BinState = rs.field("BinState");
    info.winteroutdoor = rs.field("winteroutdoor");
    info.summeroutdoor = rs.field("summeroutdoor");
    info.idesignwin = rs.field("idesignwin");
    info.idesignsum = rs.field("idesignsum");
    info.humidity = rs.field("humidity");
    return info;
}

} // namespace corvane
