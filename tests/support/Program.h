#pragma once
// The whole program in the test's process, as start-up makes it (the main window built and shown,
// the others built at their first use, through the same path), and the reading of what a user is
// shown: the six result texts and the chart's bars, with the texts the computing core gives for a
// height and a weight.

#include "Impression/TQuickReportImage.h"
#include "Propos/TProposForm.h"
#include "app/Startup.h"
#include "calc/BodyMeasurement.h"
#include "calc/ResultTexts.h"
#include "formules/TFormuleForm.h"
#include "kit/TApplication.h"
#include "programme/Tprogramform.h"

#include <QLineEdit>
#include <QLocale>
#include <QStringList>

#include <optional>

namespace program {

// The program's windows, once start() made them.
inline Windows *g_windows = nullptr;
inline Windows &windows() { return *g_windows; }

inline void start()
{
    g_windows = &createWindows(*application());
    application()->showMainForm();
}

inline QList<QLineEdit *> resultFields()
{
    Tprogramform *f = program::windows().programform;
    return {f->EDITIMC, f->EDITBOYD, f->EDITDUBOIS, f->EDITGEHAN, f->EDITHAYCOCK, f->EDITMOSTELLER};
}

inline QStringList shownResults()
{
    QStringList texts;
    for (QLineEdit *field : resultFields())
        texts << field->text();
    return texts;
}

// The record Calculer fills for a height and a weight, or nothing when it fails.
inline std::optional<BodyMeasurement> computed(int taille, int poids)
{
    BodyMeasurement m;
    m.taille = taille;
    m.poids = poids;
    try {
        Calculer(m);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    return m;
}

// The six texts the window writes for the record, through the core's own rule.
inline QStringList resultTexts(const BodyMeasurement &m)
{
    QStringList texts;
    for (const std::string &text : ::resultTexts(m, QLocale::system().decimalPoint().toStdString()))
        texts << QString::fromStdString(text);
    return texts;
}

} // namespace program
