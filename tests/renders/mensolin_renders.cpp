// Renders of what the program draws, for comparing a build before and after a change that
// should not move a pixel: the main window at start-up, after New, after Compute at
// 180 cm / 80 kg, with its results out of date and at 75 cm / 9 kg (results wider than their
// fields), the formula sheet, the about window at fixed moments of its clock, the Quit
// question (a message box in the platform's own font), and one
// printed page sent to the default printer. Each window is grabbed as the program would paint
// it; the page goes through the real print path (set CUPS_SERVER to a private scheduler).
//
//   mensolin_renders OUTDIR

#include "Propos/TProposForm.h"
#include "app/Startup.h"
#include "formules/TFormuleForm.h"
#include "kit/TApplication.h"
#include "programme/Tprogramform.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {
void save(QWidget *w, const QString &file)
{
    if (!w->grab().toImage().save(file))
        qFatal("cannot write %s", qPrintable(file));
}

void exposed(QWidget *w)
{
    if (!QTest::qWaitForWindowExposed(w))
        qFatal("%s never shown", qPrintable(w->objectName()));
}

void click(QWidget *top, const char *control)
{
    auto *w = top->findChild<QWidget *>(control);
    if (!w)
        qFatal("no control %s", control);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// Answers the next modal box with its button named `answer`, saving it first to `file` when
// one is given.
void answerNextBox(const QString &answer, const QString &file = QString())
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer, file] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        if (!file.isEmpty()) {
            exposed(box);
            save(box, file);
        }
        if (auto *b = box->findChild<QPushButton *>(answer))
            b->click();
        poll->deleteLater();
    });
    poll->start(10);
}
} // namespace

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    prepareApplication(app);
    if (argc != 2)
        qFatal("usage: mensolin_renders OUTDIR");
    const QDir out(QString::fromLocal8Bit(argv[1]));
    Windows &windows = createWindows(app);
    // The credits' cycle starts at its first step: from then on its clock is ours.
    qint64 now = 0;
    windows.creditsStart().setClock([&now] { return now; });
    QWidget *main = windows.programform;
    app.showMainForm();
    exposed(main);
    save(main, out.filePath("main-start.png"));

    click(main, "Image5");
    save(main, out.filePath("main-new.png"));

    main->findChild<QLineEdit *>("EDITTAILLE")->setText("180");
    main->findChild<QLineEdit *>("EDITPOIDS")->setText("80");
    click(main, "Image10");
    save(main, out.filePath("main-180-80.png"));

    // One kilogram less with the arrow and no Compute: the results are out of date.
    QWidget *poids = main->findChild<QWidget *>("EDITPOIDS");
    click(poids, "DownButton");
    save(main, out.filePath("main-stale.png"));
    click(poids, "UpButton");

    // Four surfaces below 1 m2, wider than their fields, drawn whole at a smaller size.
    main->findChild<QLineEdit *>("EDITTAILLE")->setText("75");
    main->findChild<QLineEdit *>("EDITPOIDS")->setText("9");
    click(main, "Image10");
    save(main, out.filePath("main-75-9.png"));
    main->findChild<QLineEdit *>("EDITTAILLE")->setText("180");
    main->findChild<QLineEdit *>("EDITPOIDS")->setText("80");
    click(main, "Image10");

    QWidget *formules = windows.FormuleForm();
    QTimer::singleShot(0, formules, [formules, out] {
        exposed(formules);
        save(formules, out.filePath("formules.png"));
        formules->close();
    });
    click(main, "Image2");

    // Built at its first use, as the About command builds it.
    QWidget *propos = windows.ProposForm();
    QTimer::singleShot(0, propos, [&] {
        exposed(propos);
        for (qint64 t : {0, 10, 400, 1500, 4000, 9000}) {
            now = t;
            QTest::qWait(50);
            save(propos, out.filePath(QString("propos-%1ms.png").arg(t, 5, 10, QChar('0'))));
        }
        propos->close();
    });
    click(main, "Image7");

    answerNextBox("Non", out.filePath("quit.png"));
    click(main, "Image8");

    main->findChild<QLineEdit *>("EditNOM")->setText("Dupont");
    main->findChild<QLineEdit *>("EditPRENOM")->setText("Jeanne");
    answerNextBox("Oui");
    click(main, "Image11");
    return 0;
}
