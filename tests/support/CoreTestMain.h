#pragma once
// main() for a test of the core library: no widgets and no start-up, only a QGuiApplication
// for the fonts and the locale, as the program has them.

#include <QGuiApplication>
#include <QLocale>
#include <QTest>

#define MENSOLIN_CORE_TEST_MAIN(TestObject)                                                        \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QGuiApplication app(argc, argv);                                                           \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
