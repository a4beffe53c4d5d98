#pragma once
// The main window: the patient's identity, height and weight, the six results and their chart,
// and the command bar (New, Compute, Print, Formulas, About, Quit).
//
// Its layout, texts, fonts and colours are the form Tprogramform.ui, whose controls are this
// class's members under their own names. The handlers only read and change texts and values:
// they convert the two spin fields' texts, run the computing core on the one body measurement
// record the window holds, and write the result texts back. Each command also has its key
// (connectKeys), which runs the same handler as the icon. They never catch: an error ends
// the handler where it arises and the application's error display shows it.
//
// Results are never shown as belonging to inputs they were not computed from: once the height
// or the weight differs from the one of the last Compute, the result fields and the chart are
// greyed until the next Compute, and Print asks its question naming the height and weight the
// results belong to. The sheet prints those two values beside the results, so the paper can be
// checked on its own.

#include "calc/BodyMeasurement.h"
#include "core/CalendarDay.h"
#include "core/PrintSnapshot.h"
#include "kit/TChart.h"
#include "kit/TForm.h"
#include "ui_Tprogramform.h"

#include <QLocale>
#include <QKeySequence>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>
#include <span>

class Tprogramform : public TForm, public Ui::Tprogramform {
    Q_OBJECT
public:
    explicit Tprogramform(QWidget *parent = nullptr);

    // What the commands open: the formula sheet and the about window, each given by the call
    // that finds it (built at its first use), and the printing of the result sheet, handed the
    // texts and bars shown when Print is chosen. Start-up hands them over.
    using OpenForm = std::function<TForm *()>;
    using PrintSheet = std::function<void(const PrintSnapshot &)>;
    void setCommandWindows(OpenForm formules, OpenForm propos, PrintSheet printSheet);
    // Called while the print question is open, with what the sheet would print: the fields
    // cannot change while it is up, so the page can be made then.
    void setSheetPreparer(PrintSheet prepare) { m_prepareSheet = std::move(prepare); }

    // The clock the examination date follows; the system's local time unless a test sets
    // another. Setting it shows its day at once.
    void setClock(CalendarDay::Clock clock);

    // The record of the last computation, which the chart's bars are made from.
    const BodyMeasurement &measurement() const { return m_measurement; }

    // The window's keys, in one table: what connectKeys binds, the keys the application keeps
    // out of the message boxes, and the keys the accessible descriptions name. `control` is the
    // object whose command the keys run (the icon's, or the field they lead to).
    struct CommandKey {
        const char *control;
        QList<QKeySequence> keys;
        void (Tprogramform::*handler)();
    };
    static std::span<const CommandKey> commandKeys();
    // What New puts in the height and weight fields.
    static constexpr int kNewTaille = 150;
    static constexpr int kNewPoids = 50;

    // The height and weight of the results shown: the spin fields' texts as Compute read them,
    // and the values it read. None at creation and after New, when no result is shown.
    struct ResultsInputs {
        QString tailleText;
        QString poidsText;
        int taille = 0;
        int poids = 0;
    };
    const std::optional<ResultsInputs> &resultsFor() const { return m_resultsFor; }
    // Whether results are shown and the spin fields no longer hold what they were computed from.
    bool resultsOutOfDate() const;
    // The six result fields, in the order of the result texts.
    QList<TFlatEdit *> resultFields() const;

    static const char *const kQuitQuestion;
    static const char *const kPrintQuestion;
    // Put before the print question while the results are out of date: the height (cm) and the
    // weight (kg) they were computed from.
    static const char *const kOutOfDateResults;

    void FormCreate();
    void Image10Click();             // Compute
    void Image5Click();              // New
    void Image11Click();             // Print
    void Image2Click();              // Formulas
    void Image7Click();              // About
    void PopupMenu1Popup() override; // Quit
    void Chart1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void Chart1MouseWheel(Qt::KeyboardModifiers shift, int wheelDelta, const QPoint &mousePos,
                          bool &handled);

Q_SIGNALS:
    // Compute showed new results; New cleared them (the fields hold the new patient's start);
    // the result fields and the chart became out of date or current again (or were cleared).
    void computed();
    void cleared();
    void resultsStateChanged();

protected:
    void formShow() override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The commands' keys, and Alt+T and Alt+O for the height and the weight.
    void connectKeys();
    void focusTaille();
    void focusPoids();
    void rebuildChart();
    // Greys the result fields and the chart while the results are out of date.
    void showResultsState();
    // Shows the clock's day in the examination date when it is another day than the one
    // shown, and waits for the next one.
    void followCalendar();

    BodyMeasurement m_measurement;
    // The user's locale's, read once when the window is built, as every result text shows it.
    const std::string m_decimalSeparator = QLocale::system().decimalPoint().toStdString();
    std::optional<ResultsInputs> m_resultsFor;
    OpenForm m_formules;
    OpenForm m_propos;
    PrintSheet m_printSheet;
    PrintSheet m_prepareSheet;
    CalendarDay::Clock m_clock = [] { return QDateTime::currentDateTime(); };
    QDate m_examDay;
    QTimer m_nextDay;
};
