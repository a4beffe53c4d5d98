#include "TCustomLabel.h"

TCustomLabel::TCustomLabel(QWidget *parent) : TCustomLabelBase<QWidget>(parent) {}
