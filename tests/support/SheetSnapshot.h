#pragma once
// What the main window hands the sheet for a patient: the ten texts it would show after Compute,
// the height and weight they were computed from, and the five bars its chart would show,
// without a main window.

#include "MesureCorporelle.h"
#include "PrintSnapshot.h"
#include "ResultsChartModel.h"
#include "TexteResultat.h"

inline PrintSnapshot SheetSnapshot(const QString &nom, const QString &prenom,
                                   const QString &naissance, const QString &examen, int taille,
                                   int poids)
{
    MesureCorporelle m;
    m.taille = taille;
    m.poids = poids;
    Calculer(m);
    const auto t = [](double v) { return QString::fromStdString(TexteResultat(v)); };
    return {{nom, prenom, naissance, examen, t(m.imc), t(m.boyd), t(m.dubois), t(m.gehan),
             t(m.haycock), t(m.mosteller), QString::number(taille), QString::number(poids)},
            ResultsChartBars(m)};
}
