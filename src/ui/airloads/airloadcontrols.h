#pragma once
// What the air-load editor's faces share: the names of the form's control
// array elements (each array keeps the form's own indexes, so that object
// names such as "fpdsinput_21" or "calcInput_13" stay those of the form),
// the controls of the four duct runs, the duct locations' list, the
// read-outs' number text and the small layout helpers.

#include "calc/airloads/airloadrecord.h"
#include "data/numbers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QStringList>

#include <array>

namespace corvane::infventduct {

// calcInput: the calculator fields of the infiltration and ventilation faces.
struct CalcInput {
    enum : int {
        Bedrooms = 0,
        Occupants = 1,
        HrvLatentSer = 2,
        Fireplaces = 5,
        CodeAch = 6,
        BurnerBtuh = 10,
        CodeCfm = 11,
        HrvCoolingSer = 12,
        VentilationCfm = 13,
        HrvHeatingSer = 14,
        HrvCfm = 15,
        ExhaustCfm = 16,
        Count = 17
    };
};

// fpdsinput: the read-outs of every face (the duct runs' own are in kRuns).
struct Readout {
    enum : int {
        SqftHeatLoad = 0,
        SqftSensLoad = 1,
        SqftLatLoad = 2,
        HeatingDoorCfm = 3,
        CoolingDoorCfm = 4,
        VentHeat = 9,
        VentSens = 10,
        VentLat = 11,
        CodeRequiredVent = 12,
        TotalHeatingCfm = 16,
        SuggestedFreshAirCfm = 17,
        TotalCoolingCfm = 18,
        CodeFreshAirCfm = 19,
        SuggestedVent = 20,
        HeatedArea = 21,
        HeatedVolume = 22,
        CooledArea = 23,
        CooledVolume = 24,
        CodeMinInfiltration = 26,
        SuggestedMinInfiltration = 27,
        DuctPercentTotal = 73,
        Count = 74
    };
};

// fpBDO: the blower-door and component-leakage read-outs.
struct LeakageOut {
    enum : int {
        HeatingIcfm = 0,
        CoolingIcfm = 1,
        HeatLoad = 2,
        SensLoad = 3,
        LatLoad = 4,
        LeakCoolingIcfm = 5,
        LeakHeatingIcfm = 6,
        LeakEla = 8,
        Count = 9
    };
};

// fpBlowDoor: the blower-door test's results.
struct BlowerDoor {
    enum : int { C = 0, N = 1, Ela = 2, Count = 3 };
};

// fpWind: the design wind velocities.
struct Wind {
    enum : int { Heating = 0, Cooling = 1, Count = 2 };
};

// cmbTight: the envelope settings' lists.
struct Tightness {
    enum : int { Envelope = 0, Fireplace = 1, Exposures = 2, Count = 3 };
};

// frameSqFt: the square-foot method's frames.
struct SqFtFrame {
    enum : int { Areas = 0, Envelope = 1, Calculations = 2, Count = 3 };
};

// Option1: what provides the code ventilation.
struct VentSource {
    enum : int { InfiltrationAndVentilation = 0, VentilationOnly = 1, Count = 2 };
};

// Option2: the kind of blower-door test.
struct TestKind {
    enum : int { SinglePoint = 0, Multipoint = 1, Count = 2 };
};

// Label1: the ventilation face's labels (the duct runs' own are in kRuns).
struct VentLabel {
    enum : int {
        CodeAch = 0,
        CodeCfm = 1,
        ProvidedBy = 2,
        CodeRequired = 3,
        CodeFreshAir = 8,
        MinInfiltration = 42,
        MinInfiltrationSign = 43,
        SuggestedMinInfiltrationSign = 45,
        HrvCoolingSer = 46,
        HrvHeatingSer = 47,
        HrvCfm = 48,
        HrvLatentSer = 51,
        Count = 97
    };
};

// Label7: the blower-door inputs' labels.
struct BlowerDoorLabel {
    enum : int { Ela = 1, C = 2, N = 3, Count = 4 };
};

// Label2: the form's and the faces' titles.
struct Title {
    enum : int { Form = 0, Ducts = 1, Infiltration = 2, Ventilation = 3, Count = 4 };
};

// vaBtn1: the commands (the runs' estimate buttons are in kRuns).
struct Command {
    enum : int { Preview = 3, PrintScreen = 5, Count = 10 };
};

// Line1: the sum lines of the ventilation face.
struct SumLine {
    enum : int { Code = 0, Suggestion = 1, Count = 2 };
};

// The sizes of the duct face's arrays.
inline constexpr int kLocationCombos = 5; // Combo2
inline constexpr int kRunCombos = 10;     // Combo1
inline constexpr int kRunChecks = 5;      // chkDuctConf, lblDuctType
inline constexpr int kDuctFields = 12;    // fpDuct
inline constexpr int kInfLabels = 27;     // lblInf

// The controls of the four duct runs, by design index.
struct RunControls {
    int location, insulation, leakage, check, percent, supply, ret, estimate;
    int heatLoad, sensLoad, heatFactor, coolFactor, heatDuct, sensDuct, latDuct;
    int lblIns, lblLeak, lblPct, lblSup, lblRet;
    int heatLoadLbl, heatMul, heatFactorLbl, heatEq, heatDuctLbl;
    int coolLoadLbl, coolMul, coolFactorLbl, coolEq, coolDuctLbl, latLbl;
};
constexpr std::array<RunControls, kDuctRuns> kRuns{{
    {0, 1, 2, 0, 2, 0, 1, 4, 15, 25, 6, 7, 14, 13, 8, 16, 17, 2, 19, 3, 31, 32, 22, 35, 29, 30, 33, 23, 34, 21, 56},
    {2, 4, 5, 2, 4, 5, 3, 7, 38, 39, 30, 35, 37, 36, 54, 7, 10, 4, 11, 8, 71, 70, 76, 24, 73, 72, 69, 75, 68, 74, 57},
    {3,  7,  6,  3, 6,  7,  10, 8,  44, 45, 40, 41, 43, 42, 61, 22,
     21, 12, 18, 9, 82, 83, 77, 86, 80, 81, 84, 78, 85, 79, 58},
    {4,  9,  8,  4,  8,  9,  11, 9,  50, 51, 46, 47, 49, 48, 68, 26,
     25, 23, 24, 20, 92, 93, 87, 96, 90, 91, 94, 88, 95, 89, 59},
}};

const QStringList kLocations{kUnconditionedArea, kHeatedNotCooled, kCooledNotHeated, kConditionedArea};

// The background colours of a calculator field.
inline constexpr uint kNormalBack = 0x80000005u; // the window colour
inline constexpr uint kTypedBack = 0x00FFFF80u;  // a value the user types
inline constexpr uint kShortBack = 0x8080FFu;    // an airflow short of the code's

inline QString num(double x)
{
    return NumberText(x);
}

template <class W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// A face's title: a bold label.
inline QLabel *faceTitle(QWidget *face, const QString &text, const QString &name)
{
    auto *label = named(new QLabel(text, face), name);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// A right-aligned read-only field.
inline QLineEdit *readout(QWidget *parent, const QString &name)
{
    auto *field = named(new QLineEdit(parent), name);
    field->setReadOnly(true);
    field->setAlignment(Qt::AlignRight);
    field->setMaximumWidth(110);
    return field;
}

// Sets a combo's text: the matching entry of a list, the text itself in an
// editable combo; a stored value outside the list shows as none chosen.
inline void setComboText(QComboBox *combo, const QString &text)
{
    const int i = combo->findText(text);
    if (i >= 0)
        combo->setCurrentIndex(i);
    else if (combo->isEditable())
        combo->setEditText(text);
    else
        combo->setCurrentIndex(-1);
}

} // namespace corvane::infventduct
