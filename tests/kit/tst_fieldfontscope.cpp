// Windows built under the fields' font: the application's font is the platform's again once they
// are built, and a form keeps its declared character height when the application's font
// changes, even where that height equals the one it was built under.

#include "kit/FieldFontScope.h"
#include "kit/TForm.h"
#include "tests/support/TestMain.h"

#include <QApplication>
#include <QTest>

#include <optional>

class TestFieldFontScope : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void platformFontIsPutBack()
    {
        const QFont platform = QApplication::font();
        QVERIFY(platform != TFlatEdit::fieldFont());
        {
            const FieldFontScope scope;
            QCOMPARE(QApplication::font(), TFlatEdit::fieldFont());
        }
        QCOMPARE(QApplication::font(), platform);
    }

    void formKeepsItsDeclaredHeight()
    {
        const int declared = TFlatEdit::fieldFont().pixelSize();
        QVERIFY(QFontInfo(QApplication::font()).pixelSize() != declared);
        std::optional<FieldFontScope> scope(std::in_place);
        TForm form;
        form.setCharHeight(declared);
        scope.reset();
        // Before the event loop runs Qt leaves the windows as they are; once it runs it tells
        // each of them, and they take the application's font again.
        QEvent change(QEvent::ApplicationFontChange);
        QApplication::sendEvent(&form, &change);
        QCOMPARE(form.font().pixelSize(), declared);
    }
};

MENSOLIN_TEST_MAIN(TestFieldFontScope)
#include "tst_fieldfontscope.moc"
