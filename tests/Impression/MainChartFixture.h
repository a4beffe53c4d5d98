#pragma once
// Stands in for the main window in the sheet's tests: an owner object that owns Series1 and
// shows it in Chart1, both set up as the main window sets them up, with bars for a patient.

#include "Impression/TQuickReportImage.h"
#include "MesureCorporelle.h"
#include "TBarSeries.h"
#include "TChart.h"
#include "TexteResultat.h"
#include "programme/ResultsChart.h"

#include <QWidget>

struct MainChartFixture {
    QWidget owner;
    TChart *chart = new TChart(&owner);
    TBarSeries *series = new TBarSeries(&owner);
    MesureCorporelle mesure;

    MainChartFixture() { SetupResultsChart(chart, series); }

    // Compute for a height and a weight: the record and the five bars.
    void compute(int taille, int poids)
    {
        mesure.taille = taille;
        mesure.poids = poids;
        Calculer(mesure);
        RebuildBars(series, mesure);
    }
    // New: five bars at zero.
    void clear()
    {
        mesure = MesureCorporelle();
        RebuildBars(series, mesure);
    }
    // The ten texts the main window would hand over after compute().
    SheetValues values(const QString &nom, const QString &prenom, const QString &naissance,
                       const QString &examen) const
    {
        const auto t = [](double v) { return QString::fromStdString(TexteResultat(v)); };
        return {nom,
                prenom,
                naissance,
                examen,
                t(mesure.imc),
                t(mesure.boyd),
                t(mesure.dubois),
                t(mesure.gehan),
                t(mesure.haycock),
                t(mesure.mosteller)};
    }
};
