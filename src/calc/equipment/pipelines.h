// The hot-water pipe lines of a system: the pipe types of the internal-loads
// data (`piping`) and the lines a system stores in the job (`IntLoads`).
#pragma once

#include "data/database.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::equipment {

// One pipe type of `piping`, its values as the table holds them.
struct PipeType {
    QString size;
    QString type;
    QString insulation;
    QString id;
    double factor = 0;
};

// The pipe type with the ID; nullopt when there is none.
std::optional<PipeType> FindPipeType(Database &internalLoads, int pipeId);

// The heat-loss factor of the pipe type with the ID; nullopt when there is
// no such type or its factor is empty.
std::optional<double> PipeFactor(Database &internalLoads, int pipeId);

// The working job's lines of a system in the order stored, each as the texts
// of pipesize, pipetype, insulation, length, roomtemp, watertemp, heatloss, ID.
QList<QStringList> SystemPipeLines(Database &loadData, int node);

// Replaces the working job's lines of the item (tag as the tree shows it)
// by lines, each the texts of pipesize, pipetype, insulation, length,
// roomtemp, watertemp, heatloss and the pipe type's ID, in one transaction.
void StoreSystemPipeLines(Database &loadData, int node, const QString &tag, const QList<QStringList> &lines);

// The width of a column of the pipe-line grid, pixels: a seventh of the
// grid's width times the column's factor, rounded half up, at least 60.
int PipeGridColumnWidth(double gridWidth, double factor);

} // namespace corvane::equipment
