#include "programme/Tprogramform.h"

#include "calc/ResultTexts.h"
#include "core/BirthDate.h"
#include "core/EditMask.h"
#include "core/FormValues.h"
#include "core/ResultsChartModel.h"
#include "kit/MessageDlg.h"
#include "kit/TApplication.h"
#include "programme/ResultsChart.h"

#include <QCloseEvent>
#include <QLocale>
#include <QShortcut>
#include <QTimer>

#include <utility>

namespace {
// A timer of a whole day would miss a clock set forward or a machine that slept through
// midnight: the day is looked at again at least this often, and when the window is activated.
constexpr qint64 kLongestDayWaitMs = 3600 * 1000;
} // namespace

const char *const Tprogramform::kQuitQuestion =
    "Voulez-vous vraiment quitter le programme ?           ";
const char *const Tprogramform::kPrintQuestion =
    "Imprimer le contenu de la fiche en cours ?         ";
const char *const Tprogramform::kOutOfDateResults =
    "Les résultats affichés ont été calculés pour %1 cm et %2 kg, et non pour la taille et le "
    "poids saisis. ";

Tprogramform::Tprogramform(QWidget *parent) : TForm(parent)
{
    setupUi(this);
    setClientSize(769, 566);
    // Where the window is larger than the screen, the command bar at its top right, Quitter
    // with it, starts on the screen; the header strip drags the rest into view.
    setOverflowEdges(Qt::AlignRight | Qt::AlignTop);
    connectHandler(Image10, &ClickableImage::clicked, this, &Tprogramform::Image10Click);
    connectHandler(Image5, &ClickableImage::clicked, this, &Tprogramform::Image5Click);
    connectHandler(Image11, &ClickableImage::clicked, this, &Tprogramform::Image11Click);
    connectHandler(Image2, &ClickableImage::clicked, this, &Tprogramform::Image2Click);
    connectHandler(Image7, &ClickableImage::clicked, this, &Tprogramform::Image7Click);
    connectHandler(Image8, &ClickableImage::clicked, this, &Tprogramform::PopupMenu1Popup);
    connectKeys();
    setupResultsChart(Chart1);
    connect(Chart1, &TChart::mousePressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint &pos) {
                application()->guard([&] { Chart1MouseDown(button, shift, pos.x(), pos.y()); });
            });
    // Direct connection: the chart reads `handled` back once the handler returns.
    connect(Chart1, &TChart::mouseWheel, this,
            [this](Qt::KeyboardModifiers shift, int delta, const QPoint &pos, bool &handled) {
                application()->guard([&] { Chart1MouseWheel(shift, delta, pos, handled); });
            });
    EditNAISSANCE->setCheck(
        [this](const QString &birthDate) { return birthDateFault(birthDate, EditEXAMEN->text()); });
    connect(EDITTAILLE, &QLineEdit::textChanged, this, &Tprogramform::showResultsState);
    connect(EDITPOIDS, &QLineEdit::textChanged, this, &Tprogramform::showResultsState);
    m_nextDay.setSingleShot(true);
    m_nextDay.setTimerType(Qt::PreciseTimer);
    connect(&m_nextDay, &QTimer::timeout, this, &Tprogramform::followCalendar);
    // The window's active control: the chart holds the focus when the window first shows, and
    // Tab goes from it to the surname; the contact link comes last, after the results.
    Chart1->setFocus();
    setTabOrder(AsUrlLabel1, Chart1);
    application()->guard([this] { FormCreate(); });
}

std::span<const Tprogramform::CommandKey> Tprogramform::commandKeys()
{
    // Alt+letter reaches the two spin fields, which Tab passes by.
    static const CommandKey keys[] = {
        {"Image5", {QKeySequence(Qt::CTRL | Qt::Key_N)}, &Tprogramform::Image5Click},
        {"Image10",
         {QKeySequence(Qt::Key_F9), QKeySequence(Qt::CTRL | Qt::Key_Return),
          QKeySequence(Qt::CTRL | Qt::Key_Enter)},
         &Tprogramform::Image10Click},
        {"Image11", {QKeySequence(Qt::CTRL | Qt::Key_P)}, &Tprogramform::Image11Click},
        {"Image2", {QKeySequence(Qt::Key_F1)}, &Tprogramform::Image2Click},
        {"Image7", {QKeySequence(Qt::SHIFT | Qt::Key_F1)}, &Tprogramform::Image7Click},
        {"Image8", {QKeySequence(Qt::CTRL | Qt::Key_Q)}, &Tprogramform::PopupMenu1Popup},
        {"EDITTAILLE", {QKeySequence(Qt::ALT | Qt::Key_T)}, &Tprogramform::focusTaille},
        {"EDITPOIDS", {QKeySequence(Qt::ALT | Qt::Key_O)}, &Tprogramform::focusPoids},
    };
    return keys;
}

void Tprogramform::connectKeys()
{
    // Window-wide, so that they work from any field; like a click on an icon, none moves the
    // focus.
    for (const CommandKey &command : commandKeys()) {
        auto *shortcut = new QShortcut(this);
        shortcut->setKeys(command.keys);
        connectHandler(shortcut, &QShortcut::activated, this, command.handler);
        application()->commandKeys().addKeys(command.keys);
    }
}

void Tprogramform::focusTaille() { EDITTAILLE->setFocus(Qt::ShortcutFocusReason); }

void Tprogramform::focusPoids() { EDITPOIDS->setFocus(Qt::ShortcutFocusReason); }

void Tprogramform::setCommandWindows(OpenForm formules, OpenForm propos, PrintSheet printSheet)
{
    m_formules = std::move(formules);
    m_propos = std::move(propos);
    m_printSheet = std::move(printSheet);
}

void Tprogramform::setClock(CalendarDay::Clock clock)
{
    m_clock = std::move(clock);
    m_examDay = QDate();
    followCalendar();
}

void Tprogramform::followCalendar()
{
    const QDateTime now = m_clock();
    if (now.date() != m_examDay) {
        m_examDay = now.date();
        // The mask is laid out for day/month/year with two-digit day and month and a four-digit
        // year; whatever the locale's own order, the date is written that way with the
        // separator the mask shows.
        const QChar sep =
            EditMask::dateSeparator(QLocale::system().dateFormat(QLocale::ShortFormat));
        EditEXAMEN->setText(CalendarDay::inMask(m_examDay, sep));
    }
    m_nextDay.start(int(qMin(CalendarDay::msecsToNextDay(now), kLongestDayWaitMs)));
}

void Tprogramform::FormCreate()
{
    EditNAISSANCE->setText("17/08/1972");
    followCalendar();
}

void Tprogramform::formShow() { Image10Click(); }

void Tprogramform::Image10Click()
{
    ResultTexts texts;
    if (!computeResultTexts(m_measurement, EDITTAILLE->text().toStdString(),
                            EDITPOIDS->text().toStdString(), m_decimalSeparator, texts))
        return;
    const QList<TFlatEdit *> fields = resultFields();
    for (qsizetype i = 0; i < fields.size(); ++i)
        fields[i]->setText(QString::fromStdString(texts[size_t(i)]));
    m_resultsFor = ResultsInputs{EDITTAILLE->text(), EDITPOIDS->text(), m_measurement.taille,
                                 m_measurement.poids};
    rebuildChart();
    // Told before the state, so that a screen reader hears the new results first.
    Q_EMIT computed();
    showResultsState();
}

void Tprogramform::Image5Click()
{
    EditNOM->setText(QString());
    EditPRENOM->setText(QString());
    EditNAISSANCE->setText(QString());
    m_resultsFor.reset();
    EDITTAILLE->setText(QString::number(kNewTaille));
    EDITPOIDS->setText(QString::number(kNewPoids));
    for (TFlatEdit *field : resultFields())
        field->setText(QString());
    m_measurement.boyd = 0;
    m_measurement.dubois = 0;
    m_measurement.gehan = 0;
    m_measurement.haycock = 0;
    m_measurement.mosteller = 0;
    rebuildChart();
    EditNOM->setFocus(Qt::OtherFocusReason);
    Q_EMIT cleared();
    showResultsState();
}

void Tprogramform::Image11Click()
{
    // A click on the icon leaves the focus where it was: a date of birth being typed is checked
    // as leaving its field would, so that no impossible date reaches paper.
    EditNAISSANCE->validateEdit();
    // The question names the inputs rather than computing first: the page then shows exactly
    // the results the user saw, and a Compute that failed would not print at all.
    const QString taille = m_resultsFor ? QString::number(m_resultsFor->taille) : QString();
    const QString poids = m_resultsFor ? QString::number(m_resultsFor->poids) : QString();
    const QString question =
        resultsOutOfDate()
            ? QString::fromUtf8(kOutOfDateResults).arg(taille, poids) + kPrintQuestion
            : QString::fromUtf8(kPrintQuestion);
    const PrintSnapshot snapshot{{EditNOM->text(), EditPRENOM->text(), EditNAISSANCE->text(),
                                  EditEXAMEN->text(), EDITIMC->text(), EDITBOYD->text(),
                                  EDITDUBOIS->text(), EDITGEHAN->text(), EDITHAYCOCK->text(),
                                  EDITMOSTELLER->text(), taille, poids},
                                 Chart1->bars()};
    // The page is made while the user reads the question, in its own event loop, so that after
    // "Oui" only the sending remains; not once the question is gone.
    QTimer prepare;
    prepare.setSingleShot(true);
    connect(&prepare, &QTimer::timeout, this,
            [this, &snapshot] { application()->guard([&] { m_prepareSheet(snapshot); }); });
    if (m_prepareSheet)
        prepare.start(0);
    if (!messageDlgConfirmation(question))
        return;
    if (m_printSheet)
        m_printSheet(snapshot);
}

void Tprogramform::Image2Click()
{
    if (m_formules)
        m_formules()->ShowModal();
}

void Tprogramform::Image7Click()
{
    if (m_propos)
        m_propos()->ShowModal();
}

void Tprogramform::PopupMenu1Popup()
{
    if (messageDlgConfirmation(kQuitQuestion))
        application()->Terminate();
}

void Tprogramform::closeEvent(QCloseEvent *event)
{
    // The only window of the program: a close from the window system is a Quit.
    event->ignore();
    application()->guard([this] { PopupMenu1Popup(); });
}

void Tprogramform::changeEvent(QEvent *event)
{
    TForm::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        followCalendar();
}

QList<TFlatEdit *> Tprogramform::resultFields() const
{
    return {EDITIMC, EDITBOYD, EDITDUBOIS, EDITGEHAN, EDITHAYCOCK, EDITMOSTELLER};
}

bool Tprogramform::resultsOutOfDate() const
{
    return m_resultsFor && (EDITTAILLE->text() != m_resultsFor->tailleText ||
                            EDITPOIDS->text() != m_resultsFor->poidsText);
}

void Tprogramform::showResultsState()
{
    const bool outOfDate = resultsOutOfDate();
    for (TFlatEdit *field : resultFields()) {
        field->setColor(colorToQColor(outOfDate ? 15790320 : 16777215));
        field->setFontColor(colorToQColor(outOfDate ? 8421504 : 0));
    }
    Chart1->setGreyed(outOfDate);
    Q_EMIT resultsStateChanged();
}

void Tprogramform::rebuildChart() { Chart1->setBars(resultsChartBars(m_measurement)); }

void Tprogramform::Chart1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    resultsChartMouseDown(Chart1);
}

void Tprogramform::Chart1MouseWheel(Qt::KeyboardModifiers, int, const QPoint &, bool &handled)
{
    resultsChartMouseWheel(handled);
}
