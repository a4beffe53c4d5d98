#pragma once
// What the main window hands the sheet for a patient: the ten texts it would show after Compute,
// the height and weight they were computed from, and the five bars its chart would show,
// without a main window.

#include "calc/BodyMeasurement.h"
#include "tests/support/ResultText.h"
#include "core/PrintSnapshot.h"
#include "core/ResultsChartModel.h"

inline PrintSnapshot sheetSnapshot(const QString &name, const QString &firstName,
                                   const QString &birthDate, const QString &examDate, int taille,
                                   int poids)
{
    BodyMeasurement m;
    m.taille = taille;
    m.poids = poids;
    Calculer(m);
    const auto t = resultText;
    return {{name, firstName, birthDate, examDate, t(m.imc), t(m.boyd), t(m.dubois), t(m.gehan),
             t(m.haycock), t(m.mosteller), QString::number(taille), QString::number(poids)},
            resultsChartBars(m)};
}
