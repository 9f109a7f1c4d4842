// What the user enters for a window, and what the window editor shows of its
// calculation, as plain values: read from the window's row, turned into the
// job's item edit, and the read-outs computed from the stored row.
// Core: Qt Core only.
#pragma once

#include "data/database.h"
#include "job/itemedit.h"
#include "job/jobrows.h"

#include <QString>

#include <optional>

namespace corvane {

class ComponentLoads;

struct WindowInputs {
    QString name;
    int listOrder = 0;        // the construction list's level order (DDIndex)
    QString construction;     // the windows (or WindowsNFRC) row id chosen
    QString constructionPath; // the drill-down path of the construction
    QString shadingPath;      // the drill-down path of the shading
    bool nfrc = false;        // rated fenestration: the NFRC U-value counts
    // The heating U-value shown (the table's, as last computed); Null when
    // the read-out is empty.
    std::optional<double> heatingU;
    std::optional<double> nfrcU;
    std::optional<double> shgc;
    std::optional<double> q15;
    double sunScreen = 1; // the sun screen multiplier (stored in Angle)
    // Percent of the glass shaded inside; none is stored as 0 (none shaded).
    std::optional<double> shaded;
    double width = 0;            // feet
    double height = 0;           // feet
    double overhangWidth = 0;    // feet
    double overhangDistance = 0; // feet, overhang to the top of the window
};

// The inputs as stored; a row never stored by an editor gives the row's
// name only (the editor shows the inputs it holds).
WindowInputs WindowInputsOf(const NodeRow &row);

// The edit that stores the inputs, with the window's area and the U-value
// that counts (the NFRC rating in NFRC mode); the calculation is the
// component loads' CalcNodeLoad, which looks the construction up first.
// `recalculate` false stores the inputs only.
ItemEdit EditOf(const WindowInputs &window, ComponentLoads *loads, bool recalculate = true);

// A construction and both sizes.
bool WindowComplete(const WindowInputs &window);

struct WindowResults {
    std::optional<double> heatingU; // HTGuValue; nullopt when not stored
    // The cooling HTM the editor shows: the window's cooling load over its
    // area (the overhang's split included) to two decimals, else the table's
    // HTM.
    std::optional<double> coolingHtm;
    std::optional<double> shadedHtm;  // CLGHTMNorth, the HTM of the shaded part
    std::optional<double> heatingHtm; // HTGHTM
};
WindowResults WindowResultsOf(const NodeRow &row);

// The description of a picked construction row (of windows or WindowsNFRC)
// under the list's levels ("|"-separated) and its path: the number and
// subtype, then each level's value ("NA" left out; the correction level
// shows the path's part).
QString WindowDescription(const Recordset &row, const QString &levels, const QString &path);

} // namespace corvane
