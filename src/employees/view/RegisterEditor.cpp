/*
 * Keeps a single form in a scroll area in step with the company register. A change of the record
 * kind or of the company level leads to rebuild(), which takes the old form out and asks
 * editColumn() for the next one. The fields come from RegisterFields, so what is typed goes to the
 * register and not to this widget. The two buttons below the fields pass on to RegisterActions and
 * RegisterDialogs.
 */
#include "employees/view/RegisterEditor.h"

#include "employees/controller/AddNewCompanyController.h"
#include "employees/controller/RegisterActions.h"
#include "employees/view/RegisterDialogs.h"
#include "employees/view/RegisterFields.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

RegisterEditor::RegisterEditor(RegisterFields& fields, QWidget* parent)
    : QWidget(parent), m_fields(fields), m_scroll(new QScrollArea(this)) {
    setObjectName(QStringLiteral("registerEditor"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The details' fields take the keys, each scrolled into sight; the area round them, empty
    // until a row is chosen, is no stop of its own.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    column->addWidget(m_scroll, 1);
    AddNewCompanyController& c = fields.companies();
    connect(&c.editKind, &RxBase::changed, this, &RegisterEditor::rebuild);
    connect(&c.companyLevel, &RxBase::changed, this, &RegisterEditor::rebuild);
    // The connections report only later changes, so the kind held now is built here. m_builtKind
    // starts at -1, which lets this first call through even for kind 0.
    rebuild();
}

// At kind 3 a level going from "0" to "1" builds the form again. At kind 2 the same change returns
// early and leaves m_builtLevel as it was, which is enough because a later move to kind 3 rebuilds
// anyway.
void RegisterEditor::rebuild() {
    const AddNewCompanyController& c = m_fields.companies();
    const int kind = c.editKind();
    // Only the user form changes with the company level.
    if (kind == m_builtKind && (kind != 3 || c.companyLevel() == m_builtLevel))
        return;
    m_builtKind = kind;
    m_builtLevel = c.companyLevel();
    // A pick in one of the form's own boxes can bring this about; the old form goes once the
    // pick has run its course.
    if (QWidget* old = m_scroll->takeWidget())
        old->deleteLater();
    m_form = editColumn(kind);
    if (m_form)
        m_scroll->setWidget(m_form);
}

// Kinds 1, 2 and 3 are company, branch and user; others give null, which leaves the area empty.
// The form has no parent until the caller's setWidget() takes ownership.
QWidget* RegisterEditor::editColumn(int kind) {
    if (kind < 1 || kind > 3)
        return nullptr;
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("editColumn%1").arg(kind));
    auto* rows = new QVBoxLayout(form);
    rows->setContentsMargins(0, 0, 8, 0);
    rows->setSpacing(0);
    RegisterActions& actions = m_fields.actions();
    if (kind == 1)
        m_fields.companyForm(rows, [&actions](bool on) { actions.switchAdditionalInfo(on); });
    else if (kind == 2)
        m_fields.branchForm(rows, QStringLiteral("업체 명을 입력 후 선택해 주세요."),
                            QStringLiteral("업체유형"));
    else
        m_fields.userForm(rows, QStringLiteral("업체 명을 입력 후 선택해 주세요."));
    rows->addSpacing(16);
    auto* buttons = new QHBoxLayout;
    auto* edit = new QPushButton(QStringLiteral("정보수정"));
    edit->setObjectName(QStringLiteral("editButton"));
    auto* remove = new QPushButton(QStringLiteral("정보삭제"));
    remove->setObjectName(QStringLiteral("deleteButton"));
    remove->setStyleSheet(QStringLiteral("QPushButton { color: #C42B1C; }"));
    for (QPushButton* b : {edit, remove}) {
        b->setMinimumHeight(36);
        buttons->addWidget(b, 1);
    }
    rows->addLayout(buttons);
    rows->addStretch(1);

    // A message from checkEdit() ends the click before the question is asked.
    connect(edit, &QPushButton::clicked, this, [this, &actions] {
        if (const std::optional<RegisterMessage> stop = actions.checkEdit()) {
            RegisterDialogs::showMessage(this, *stop);
            return;
        }
        RegisterDialogs::showDialogs(this, actions);
    });
    connect(remove, &QPushButton::clicked, this,
            [this, &actions] { RegisterDialogs::showDeleteDialogs(this, actions); });
    return form;
}
