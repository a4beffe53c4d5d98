#include "TQRPrintable.h"

TQRPrintable::TQRPrintable(QWidget *parent) : QWidget(parent) {}
