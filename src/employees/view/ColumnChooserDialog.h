#pragma once

#include "view/ModalDialog.h"

#include <QList>

class GetInfoListController;
class QPushButton;

// "컬럼선택": one chip per desk column the user may leave out, in the fixed column order. Each
// tap toggles its chip and applies the choice at once (there is no cancel); "확인" rebuilds the
// grid and closes the dialog.
class ColumnChooserDialog : public ModalDialog {
    Q_OBJECT
public:
    ColumnChooserDialog(GetInfoListController& controller, QWidget* parent);

    const QList<QPushButton*>& chips() const { return m_chips; }
    QPushButton* confirmButton() const { return m_confirm; }

private:
    void apply();

    GetInfoListController& m_controller;
    QList<QPushButton*> m_chips;
    QPushButton* m_confirm;
};
