#pragma once
// The column set of the job table `nodes`, declared once.
//
// Every item of a job is one row of `nodes`. Jobs are copied between job
// numbers, job databases and transfer files by whole-row copies, so every job
// database must carry every column below. The builder creates `nodes` from this
// list and the start-up upgrade adds the ones an older file lacks.
//
// Use the named constants (nodecol::Length, nodecol::HeatLoad, ...) wherever a
// column name is needed in code; column names are compared without regard to
// case, so a query may use them as written here.

#include "data/database.h"

#include <QString>
#include <QStringList>

#include <span>

namespace corvane {

// X(name, type, width): type is a ColumnType of the database layer (Integer is
// the 16-bit whole number, Long the 32-bit one); width is the declared size of
// Text columns (0 = 255). The rows are laid out by hand, a few columns to a
// line by topic; clang-format leaves the table alone.
// clang-format off
#define CORVANE_NODE_COLUMNS(X)                                                                     \
    /* identity and tree state */                                                                   \
    X(job, Text, 50) X(Node, Integer, 0) X(Parent, Integer, 0) X(Tag, Text, 50)                  \
    X(Name, Text, 255) X(nameprefix, Text, 50) X(Expanded, Integer, 0) X(unsaved, YesNo, 0)        \
    X(reCalculate, YesNo, 0)                                                                        \
    /* dimensions, constructions and item inputs */                                                 \
    X(Length, Double, 0) X(Width, Double, 0) X(Height, Double, 0) X(Type, Text, 255)                \
    X(Construction, Text, 255) X(DDIndex, Long, 0) X(Direction, Integer, 0) X(Angle, Double, 0)    \
    X(slab, Double, 0) X(numpeople, Double, 0) X(rise, Double, 0) X(Run, Double, 0)                 \
    X(roomloads, Memo, 0) X(internalgain, Integer, 0) X(partstd, Double, 0)                        \
    X(partwtd, Double, 0) X(garage0, YesNo, 0) X(garage1, YesNo, 0) X(garage2, YesNo, 0)            \
    X(garage3, YesNo, 0) X(tmpLength, Double, 0) X(tmpWidth, Double, 0) X(netarea, Double, 0)       \
    X(seswallarea, Double, 0) X(seswindowarea, Double, 0) X(SesFloorArea, Double, 0)                \
    X(floortype, Text, 50) X(autoadd, YesNo, 0) X(shade, Double, 0) X(shadedd, Text, 255)           \
    X(isNFRC, YesNo, 0) X(NFRCuvalue, Double, 0) X(SHGC, Double, 0) X(Q15, Double, 0)               \
    X(dooverhang, YesNo, 0) X(overwidth, Double, 0) X(overheight, Double, 0)                        \
    X(CurbHeight, Integer, 0) X(skyknownsa, Integer, 0) X(skyhaslight, Integer, 0)               \
    X(skycurbconst, Text, 50) X(skycurbsa, Double, 0) X(skycurbrvalue, Double, 0)                   \
    X(skylightconst, Text, 50) X(skylightheight, Double, 0) X(skylightrvalue, Double, 0)            \
    /* system inputs */                                                                             \
    X(blowertype, Integer, 0) X(blowersize, Double, 0) X(blowerunits, Text, 50)                    \
    X(blowerheat, Double, 0) X(LoadMonth, Integer, 0) X(VAV, Integer, 0)                          \
    X(clgsupplytemp, Double, 0) X(htgsupplytemp, Double, 0) X(AutoCK, YesNo, 0)                     \
    X(systemcfm, Double, 0) X(dohum, Long, 0) X(humrh, Long, 0)                                     \
    /* component results */                                                                         \
    X(HTGuValue, Double, 0) X(UValue, Double, 0) X(HTGHTM, Double, 0) X(CLGHTM, Double, 0)          \
    X(CLGHTMNorth, Double, 0) X(CPSF, Integer, 0) X(CPSFNorth, Integer, 0) X(CCLF, Double, 0)     \
    X(CCLFNorth, Double, 0) X(CShaded, YesNo, 0) X(CScreen, Double, 0) X(CProjAss, Double, 0)       \
    X(ISC, Double, 0) X(ForeRefl, Double, 0) X(AEDPeak, Double, 0) X(AEDDAL, Double, 0)             \
    X(aed8, Double, 0) X(aed9, Double, 0) X(aed10, Double, 0) X(aed11, Double, 0)                   \
    X(aed12, Double, 0) X(aed13, Double, 0) X(aed14, Double, 0) X(aed15, Double, 0)                 \
    X(aed16, Double, 0) X(aed17, Double, 0) X(aed18, Double, 0) X(aed19, Double, 0)                 \
    X(aed20, Double, 0) X(HeatLoad, Double, 0) X(CoolLoadSens, Double, 0)                           \
    X(CoolLoadLat, Double, 0) X(htginfcfm, Double, 0) X(htgventcfm, Double, 0)                      \
    X(humidloss, Double, 0) X(pipeloss, Double, 0)                                                  \
    /* infiltration, ventilation and duct results */                                                \
    X(ventheat, Double, 0) X(ventcoolsens, Double, 0) X(ventcoollat, Double, 0)                     \
    X(ductheat1, Text, 255) X(ductheat2, Text, 255) X(ductheat3, Text, 255)                         \
    X(ductheat4, Text, 255) X(ductcoolsens1, Text, 255) X(ductcoolsens2, Text, 255)                 \
    X(ductcoolsens3, Text, 255) X(ductcoolsens4, Text, 255) X(ductcoollat1, Text, 255)              \
    X(ductcoollat2, Text, 255) X(ductcoollat3, Text, 255) X(ductcoollat4, Text, 255)                \
    /* roll-up results */                                                                           \
    X(InfHeat, Double, 0) X(InfCoolSens, Double, 0) X(InfCoolLat, Double, 0)                        \
    X(snHeatLoad, Double, 0) X(snCoolLoadSens, Double, 0) X(snCoolLoadLat, Double, 0)               \
    X(TotalHeat, Double, 0) X(totalcoolsens, Double, 0) X(totalcoollat, Double, 0)                  \
    X(ductheat, Double, 0) X(ductcoolsens, Double, 0) X(ductcoollat, Double, 0)                     \
    X(Sysheat, Double, 0) X(SysCoolSens, Double, 0) X(SysCoolLat, Double, 0) X(RLRH, Double, 0)     \
    X(RLRC, Double, 0) X(NomTonTotal, Double, 0) X(NomTonSens, Double, 0)                           \
    X(AEDExcursion, Double, 0) X(AEDMessage, Memo, 0)                                               \
    /* equipment selection and Manual S worksheet */                                                \
    X(SEQoutmfg, Text, 255) X(SEQoutmodel, Text, 255) X(SEQoutcoil, Text, 255)                      \
    X(SEQoutfurn, Text, 255) X(SEQoutahri, Text, 255) X(SEQinmfg, Text, 255)                        \
    X(SEQinmodel, Text, 255) X(SEQinahri, Text, 255) X(SEQtotalclg, Text, 255)                      \
    X(SEQsens, Text, 255) X(SEQlat, Text, 255) X(SEQhtg, Text, 255) X(SEQhp, Text, 255)             \
    X(SEQkw, Text, 255) X(SEQ50sens, Text, 255) X(SEQ50lat, Text, 255) X(SEQchk, YesNo, 0)          \
    X(SEQSHR, Text, 255) X(SEQtd, Text, 255) X(SEqdescfm, Text, 255) X(SEqdesshr, Text, 255)        \
    X(SElowcfm, Text, 255) X(SEhighcfm, Text, 255)                                                  \
    X(SEa1ra, Text, 255) X(SEa2ra, Text, 255) X(SEa3ra, Text, 255)                                  \
    X(SEa1total, Text, 255) X(SEa2total, Text, 255) X(SEa3total, Text, 255)                         \
    X(SEa1sens, Text, 255) X(SEa2sens, Text, 255) X(SEa3sens, Text, 255) X(SEa2lat, Text, 255)      \
    X(SEb1ra, Text, 255) X(SEb2ra, Text, 255) X(SEb3ra, Text, 255)                                  \
    X(SEb1total, Text, 255) X(SEb2total, Text, 255) X(SEb3total, Text, 255)                         \
    X(SEb1sens, Text, 255) X(SEb2sens, Text, 255) X(SEb3sens, Text, 255) X(SEb2lat, Text, 255)      \
    X(SEpdescfm, Text, 255) X(SEpra, Text, 255) X(SEPTotal, Text, 255) X(SEP1Sens, Text, 255)       \
    X(SEP2Sens, Text, 255) X(SEP3Sens, Text, 255) X(SEp2lat, Text, 255) X(SEp3lat, Text, 255)       \
    X(SEp1shr, Text, 255) X(SEp3shr, Text, 255) X(SEP1perc, Text, 255) X(SEP2perc, Text, 255)       \
    X(SEP3perc, Text, 255) X(SEHpCk, YesNo, 0) X(SEcap47, Text, 255) X(SEcap17, Text, 255)          \
    X(SEFurCk, YesNo, 0) X(SEfurnin, Text, 255) X(SEfurnout, Text, 255) X(SEfurnafue, Text, 255)    \
    X(SEdesrise, Text, 255) X(SEThermBal, Text, 255) X(SESupHtgReq, Text, 255)                      \
    X(SECalcAirFlow, Text, 255)                                                                     \
    /* airflow and radiators */                                                                     \
    X(DesignCfm, Text, 255) X(radiator, Memo, 0) X(radiatorbtuh, Text, 50)                          \
    /* carried for whole-row copies; read and written by nothing */                                 \
    X(DuctHeatRa, Double, 0) X(installedcfm, Text, 255) X(SEP2SHR, Text, 255)                       \
    X(SEQacACF, Text, 255) X(SEQhtgACF, Text, 255)
// clang-format on

// One column of `nodes`.
struct NodeColumn {
    const char *name;
    ColumnType type;
    int width; // declared size of a Text column (0 = 255); 0 for other types

    // The column as the database layer creates or adds it.
    ColumnDef def() const { return ColumnDef{QLatin1String(name), type, width}; }
};

// Column names as constants: nodecol::HeatLoad is "HeatLoad".
namespace nodecol {
#define CORVANE_NODE_COLUMN_NAME(name, type, width) inline constexpr const char name[] = #name;
CORVANE_NODE_COLUMNS(CORVANE_NODE_COLUMN_NAME)
#undef CORVANE_NODE_COLUMN_NAME
} // namespace nodecol

// Every column of `nodes`, in table order (identity columns first).
std::span<const NodeColumn> nodeColumns();

// The column of that name, compared without regard to case; nullptr when
// `nodes` has no such column.
const NodeColumn *findNodeColumn(const QString &name);

// The names of all columns, in table order.
QStringList nodeColumnNames();

// Every column as the database layer's column definitions, in table order:
// Database::createTable(table, nodeColumnDefs()) creates `nodes` (or a job
// transfer file's copy of it).
QList<ColumnDef> nodeColumnDefs();

} // namespace corvane
