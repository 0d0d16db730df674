#pragma once

#include "view/ModalDialog.h"

#include <QList>

#include <QStringList>
#include <functional>

class GridColumnLayout;
class QPushButton;

// "컬럼선택": one chip per column of a grid's layout that the user may leave out, in the fixed
// column order. Each tap toggles its chip and applies the choice at once (there is no cancel);
// "확인" runs `confirm` (the owner rebuilds its grid) and closes the dialog.
class ColumnChooserDialog : public ModalDialog {
    Q_OBJECT
public:
    using Apply = std::function<void(const QStringList& chosen)>;
    ColumnChooserDialog(const GridColumnLayout& layout, Apply apply, std::function<void()> confirm,
                        QWidget* parent);

    const QList<QPushButton*>& chips() const { return m_chips; }
    QPushButton* confirmButton() const { return m_confirm; }

public Q_SLOTS:
    // Escape: the choices are applied already, so it leaves as "확인" does.
    void reject() override;

private:
    void apply();

    Apply m_apply;
    QList<QPushButton*> m_chips;
    QPushButton* m_confirm;
};
