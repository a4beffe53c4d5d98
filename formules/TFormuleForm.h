#pragma once
// Skeleton window: borderless, centred, at its client size; its controls come with its issue.

#include "TForm.h"

class TFormuleForm : public TForm {
    Q_OBJECT
public:
    explicit TFormuleForm(QWidget *parent = nullptr);
};

extern TFormuleForm *FormuleForm;
