#include "Tprogramform.h"

#include "CharHeight.h"
#include "MessageDlg.h"
#include "Propos/TProposForm.h"
#include "StrToInt.h"
#include "TApplication.h"
#include "TFlatMaskEdit.h"
#include "TexteResultat.h"
#include "formules/TFormuleForm.h"

#include <QCloseEvent>
#include <QDate>
#include <QLocale>

Tprogramform *programform = nullptr;

const char *const Tprogramform::kQuitQuestion =
    "Voulez-vous vraiment quitter le programme ?           ";
const char *const Tprogramform::kPrintQuestion =
    "Imprimer le contenu de la fiche en cours ?         ";

namespace {
QString resultText(double value) { return QString::fromStdString(TexteResultat(value)); }
} // namespace

Tprogramform::Tprogramform(QWidget *parent) : TForm(parent)
{
    setupUi(this);
    ApplyCharHeights(this);
    setClientSize(769, 566);
    ConnectHandler(Image10, &TImage::clicked, this, &Tprogramform::Image10Click);
    ConnectHandler(Image5, &TImage::clicked, this, &Tprogramform::Image5Click);
    ConnectHandler(Image11, &TImage::clicked, this, &Tprogramform::Image11Click);
    ConnectHandler(Image2, &TImage::clicked, this, &Tprogramform::Image2Click);
    ConnectHandler(Image7, &TImage::clicked, this, &Tprogramform::Image7Click);
    ConnectHandler(Image8, &TImage::clicked, this, &Tprogramform::PopupMenu1Popup);
    // The window's active control: the chart holds the focus when the window first shows.
    Chart1->setFocus();
    Application()->Guard([this] { FormCreate(); });
}

QString Tprogramform::todayInMask()
{
    // The mask is laid out for day/month/year with two-digit day and month and a four-digit
    // year; whatever the locale's own order, the date is written that way with its separator.
    const QLocale locale = QLocale::system();
    const QString sep = TFlatMaskEdit::dateSeparator(locale.dateFormat(QLocale::ShortFormat));
    return locale.toString(QDate::currentDate(), "dd" + sep + "MM" + sep + "yyyy");
}

void Tprogramform::FormCreate()
{
    EditNAISSANCE->setText("17/08/1972");
    EditEXAMEN->setText(todayInMask());
}

void Tprogramform::FormShow() { Image10Click(); }

void Tprogramform::Image10Click()
{
    m_mesure.taille = StrToInt(EDITTAILLE->text());
    m_mesure.poids = StrToInt(EDITPOIDS->text());
    // A weight of 0 goes on to the computation whatever its digits, so that it fails there with
    // the error display instead of leaving the previous results beside it unexplained.
    Calculer(m_mesure);
    EDITIMC->setText(resultText(m_mesure.imc));
    EDITBOYD->setText(resultText(m_mesure.boyd));
    EDITDUBOIS->setText(resultText(m_mesure.dubois));
    EDITGEHAN->setText(resultText(m_mesure.gehan));
    EDITHAYCOCK->setText(resultText(m_mesure.haycock));
    EDITMOSTELLER->setText(resultText(m_mesure.mosteller));
    RebuildChart();
}

void Tprogramform::Image5Click()
{
    EditNOM->setText(QString());
    EditPRENOM->setText(QString());
    EditNAISSANCE->setText(QString());
    EDITTAILLE->setText("150");
    EDITPOIDS->setText("50");
    for (QLineEdit *field : {EDITIMC, EDITBOYD, EDITDUBOIS, EDITGEHAN, EDITHAYCOCK, EDITMOSTELLER})
        field->setText(QString());
    m_mesure.boyd = 0;
    m_mesure.dubois = 0;
    m_mesure.gehan = 0;
    m_mesure.haycock = 0;
    m_mesure.mosteller = 0;
    RebuildChart();
    EditNOM->setFocus(Qt::OtherFocusReason);
}

void Tprogramform::Image11Click()
{
    if (MessageDlgConfirmation(kPrintQuestion) != TModalResult::mrYes)
        return;
}

void Tprogramform::Image2Click() { FormuleForm->ShowModal(); }

void Tprogramform::Image7Click() { ProposForm->ShowModal(); }

void Tprogramform::PopupMenu1Popup()
{
    if (MessageDlgConfirmation(kQuitQuestion) == TModalResult::mrYes)
        Application()->Terminate();
}

void Tprogramform::closeEvent(QCloseEvent *event)
{
    // The only window of the program: a close from the window system is a Quit.
    event->ignore();
    Application()->Guard([this] { PopupMenu1Popup(); });
}

void Tprogramform::RebuildChart()
{
    // The results chart lands here: it takes the five surfaces of m_mesure as its bars.
}
