#pragma once
// Skeleton window: borderless, centred, at its client size; its controls come with its issue.

#include "TForm.h"

class TProposForm : public TForm {
    Q_OBJECT
public:
    explicit TProposForm(QWidget *parent = nullptr);
};

extern TProposForm *ProposForm;
