#pragma once
// Skeleton window: borderless, centred, at its client size; its controls come with its issue.

#include "TForm.h"

class Tprogramform : public TForm {
    Q_OBJECT
public:
    explicit Tprogramform(QWidget *parent = nullptr);
};

extern Tprogramform *programform;
