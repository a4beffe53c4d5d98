#pragma once
// main() for a Qt Test executable: the real application object (the error display, the
// translations and the font substitutes) around the test object.

#include "app/Startup.h"
#include "kit/TApplication.h"

#include <QTest>

#define MENSOLIN_TEST_MAIN(TestObject)                                                             \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        TApplication app(argc, argv);                                                              \
        prepareApplication(app);                                                                   \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
