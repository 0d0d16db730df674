#include "employees/view/OrderSaveDialogs.h"

#include "employees/controller/OrderChanges.h"
#include "employees/controller/UpdateInfoController.h"
#include "model/ChangedInfo.h"
#include "view/BoxBinding.h"
#include "view/Dialogs.h"
#include "view/ModalDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kWidest = 500;

QLabel* label(const QString& text, QWidget* parent, bool bold = false) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

ModalDialog* dialogWithTitle(QWidget* parent, const QString& title, QVBoxLayout*& content,
                             QHBoxLayout*& buttons) {
    return ModalDialog::withTitle(parent, title, content, buttons, kWidest);
}

QPushButton* addButton(QHBoxLayout* row, const QString& text, QWidget* parent,
                       bool accent = false) {
    return ModalDialog::addButton(row, text, parent, accent);
}

// Keeps an action disabled while the editor's save runs.
void disableWhileSaving(QPushButton* button, UpdateInfoController& editor) {
    const auto follow = [button, &editor] { button->setEnabled(!editor.isSaving()); };
    QObject::connect(&editor.isSaving, &RxBase::changed, button, follow);
    follow();
}

// A line above a dialog's buttons that says why the last try failed: shown whole (it wraps and
// the dialog grows), never laid over a control.
QLabel* addFailureLine(ModalDialog* dialog, QVBoxLayout* content) {
    auto* line = label(QString(), dialog);
    line->setObjectName(QStringLiteral("saveFailure"));
    line->setStyleSheet(QStringLiteral("QLabel { color: #C42B1C; }"));
    line->setTextFormat(Qt::PlainText);
    line->hide();
    content->addWidget(line);
    return line;
}

void showFailureIn(ModalDialog* dialog, const QString& title, const QString& text) {
    auto* line = dialog->findChild<QLabel*>(QStringLiteral("saveFailure"));
    if (!line)
        return;
    line->setText(title.isEmpty() ? text : title + QStringLiteral(": ") + text);
    line->show();
    // A wrapped line's height depends on its width, which the dialog's smallest size does not
    // know of: the line keeps the dialog's present width and the height it needs there.
    const int width = dialog->layout()->contentsRect().width();
    if (width > 0)
        line->setMinimumSize(width, line->heightForWidth(width));
    dialog->adjustSize();
}

} // namespace

QWidget* changedInfoContent(const GetInfo& base, const ChangedInfo& changed, QWidget* parent) {
    auto* content = new QWidget(parent);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(label(QStringLiteral("변경일시: ") + changed.last_modified_time, content));
    column->addWidget(label(QStringLiteral("변경 자: ") + changed.last_modified_user_company +
                                u' ' + changed.last_modified_user_branch + u' ' +
                                changed.last_modified_user_name,
                            content));
    column->addSpacing(12);
    column->addWidget(label(QStringLiteral("변경사항"), content, true));
    auto* table = new QGridLayout;
    table->setHorizontalSpacing(8);
    const int stretch[] = {2, 3, 1, 3};
    for (int c = 0; c < 4; ++c)
        table->setColumnStretch(c, stretch[c]);
    const QStringList header{QStringLiteral("항목"), QStringLiteral("변경 전 항목"), QString(),
                             QStringLiteral("변경 된 항목")};
    for (int c = 0; c < header.size(); ++c)
        table->addWidget(label(header.at(c), content, true), 0, c);
    int r = 1;
    const QList<ChangedRow> rows = changedRows(base, changed);
    for (const ChangedRow& row : rows) {
        table->addWidget(label(row.label, content, true), r, 0);
        table->addWidget(label(row.before, content), r, 1);
        table->addWidget(label(QStringLiteral(">"), content), r, 2);
        table->addWidget(label(row.after, content), r, 3);
        ++r;
    }
    column->addLayout(table);
    if (rows.isEmpty()) {
        auto* none = label(QStringLiteral("불러온 주문과 다른 항목이 없습니다."), content);
        none->setObjectName(QStringLiteral("noChanges"));
        column->addWidget(none);
    }
    column->addStretch(1);
    return content;
}

OrderSaveRoad::OrderSaveRoad(QWidget* page, UpdateInfoController& editor, OrderSaveDesk desk)
    : QObject(page), m_page(page), m_editor(editor), m_desk(std::move(desk)) {}

OrderSaveRoad* OrderSaveRoad::start(QWidget* page, UpdateInfoController& editor,
                                    OrderSaveDesk desk) {
    auto* road = new OrderSaveRoad(page, editor, std::move(desk));
    // A cancelled order asks for its reason instead of the question.
    road->m_current =
        editor.level() == QLatin1String("5") ? road->reasonDialog() : road->questionDialog();
    connect(road->m_current, &QObject::destroyed, road, &QObject::deleteLater);
    road->m_current->open();
    return road;
}

ModalDialog* OrderSaveRoad::reasonDialog() {
    QVBoxLayout* content = nullptr;
    QHBoxLayout* buttons = nullptr;
    ModalDialog* dialog =
        dialogWithTitle(m_page, QStringLiteral("취소사유를 추가해주세요."), content, buttons);
    dialog->setMinimumWidth(400);
    auto* reason = new QLineEdit(dialog);
    reason->setObjectName(QStringLiteral("cancelReason"));
    BoxBinding::bind(reason, m_editor.cancelReasonController);
    content->addWidget(reason);
    addFailureLine(dialog, content);
    // Leaving without a save keeps the typed reason for the next try, but takes it out of the
    // office memo: the order was not cancelled with it.
    QPushButton* close = addButton(buttons, QStringLiteral("닫기"), dialog);
    QPushButton* ok = addButton(buttons, QStringLiteral("확인"), dialog, true);
    disableWhileSaving(close, m_editor);
    disableWhileSaving(ok, m_editor);
    connect(close, &QPushButton::clicked, dialog, [this, dialog] {
        m_editor.withdrawCancelReason();
        dialog->closeByButton(QDialog::Rejected);
    });
    connect(ok, &QPushButton::clicked, this, [this, reason] {
        const ActionOutcome outcome = m_editor.acceptCancelReason(reason->text());
        if (outcome.isFailed()) {
            showFailure(outcome.title, outcome.text);
            return;
        }
        save(false);
    });
    return dialog;
}

ModalDialog* OrderSaveRoad::questionDialog() {
    QVBoxLayout* content = nullptr;
    QHBoxLayout* buttons = nullptr;
    ModalDialog* dialog = dialogWithTitle(m_page, QStringLiteral("정보 수정"), content, buttons);
    auto* question = label(QStringLiteral("정보를 수정하시겠습니까?"), dialog);
    question->setObjectName(QStringLiteral("dialogText"));
    question->setAlignment(Qt::AlignCenter);
    content->addWidget(question);
    addFailureLine(dialog, content);
    QPushButton* cancel = addButton(buttons, QStringLiteral("취소"), dialog);
    QPushButton* save = addButton(buttons, QStringLiteral("수정"), dialog, true);
    disableWhileSaving(save, m_editor);
    connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->closeByButton(); });
    connect(save, &QPushButton::clicked, this, [this] { this->save(false); });
    return dialog;
}

QCoro::Task<> OrderSaveRoad::save(bool isForced) {
    QPointer<OrderSaveRoad> self(this);
    const SaveOutcome outcome = co_await m_editor.updateInfo(isForced);
    if (!self)
        co_return;
    if (outcome.isSaved()) {
        if (m_desk.reload)
            co_await m_desk.reload();
        if (!self)
            co_return;
        closeAll();
        if (m_page)
            Dialogs::showInfoBar(m_page, outcome.title, outcome.text, InfoBarSeverity::Success);
        co_return;
    }
    if (outcome.isConflict()) {
        // A forced save that meets another change keeps its dialog; the record is the newest.
        if (!m_conflict)
            showConflict();
        co_return;
    }
    if (outcome.isFailed())
        showFailure(outcome.title, outcome.text);
}

void OrderSaveRoad::showFailure(const QString& title, const QString& text) {
    if (ModalDialog* over = m_conflict ? m_conflict.data() : m_current.data())
        showFailureIn(over, title, text);
    else if (m_page)
        Dialogs::showInfoBar(m_page, title, text, InfoBarSeverity::Error);
}

void OrderSaveRoad::showConflict() {
    const std::optional<GetInfo>& base = m_editor.baseOrder();
    if (m_editor.changedInfo.isEmpty() || !base)
        return;
    QVBoxLayout* content = nullptr;
    QHBoxLayout* buttons = nullptr;
    QWidget* over = m_current ? static_cast<QWidget*>(m_current) : m_page.data();
    ModalDialog* dialog =
        dialogWithTitle(over, QStringLiteral("변경된 사항이 있습니다."), content, buttons);
    dialog->setObjectName(QStringLiteral("changedInfoDialog"));
    dialog->setMinimumSize(kWidest, 420);
    auto* scroll = new QScrollArea(dialog);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(changedInfoContent(*base, m_editor.changedInfo[0], scroll));
    content->addWidget(scroll);
    addFailureLine(dialog, content);
    QPushButton* ok = addButton(buttons, QStringLiteral("확인"), dialog);
    QPushButton* force = addButton(buttons, QStringLiteral("무시하고 저장"), dialog, true);
    disableWhileSaving(ok, m_editor);
    disableWhileSaving(force, m_editor);
    connect(ok, &QPushButton::clicked, this, [this] {
        auto takeServersOrder = [](QPointer<OrderSaveRoad> self) -> QCoro::Task<void> {
            std::function<QCoro::Task<void>()> reload = self->m_desk.reload;
            self->closeAll();
            if (reload)
                co_await reload();
        };
        takeServersOrder(this);
    });
    connect(force, &QPushButton::clicked, this, [this] { save(true); });
    m_conflict = dialog;
    dialog->open();
}

void OrderSaveRoad::closeAll() {
    if (m_conflict)
        m_conflict->closeByButton();
    if (m_current)
        m_current->closeByButton();
}
