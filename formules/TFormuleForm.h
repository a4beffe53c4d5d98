#pragma once
// The formula sheet: a fixed reference window of the five body surface formulas, drawn by
// formula labels from the captions stored in TFormuleForm.ui, with their units
// and the adult average. It holds no data and reads nothing from the main window. Shown modally
// by the main window's Formulas command; a right click anywhere below its header strip closes it.

#include "kit/TForm.h"

#include <memory>

namespace Ui {
class TFormuleForm;
}

// The formula sheet window; everything it shows lives in its form description.
class TFormuleForm : public TForm {
    Q_OBJECT
public:
    explicit TFormuleForm(QWidget *parent = nullptr);
    ~TFormuleForm() override;

protected:
    void PopupMenu1Popup() override;

private:
    std::unique_ptr<Ui::TFormuleForm> m_ui;
};
