#include "employees/view/OrderSaveDialogs.h"

#include "employees/controller/OrderChanges.h"
#include "employees/controller/UpdateInfoController.h"
#include "model/ChangedInfo.h"
#include "view/Ask.h"
#include "view/BoxBinding.h"
#include "view/Dialogs.h"
#include "view/InfoBar.h"
#include "view/ModalDialog.h"
#include "view/RouteWriteQuestion.h"
#include "view/WriteRun.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kWidest = 500;
// Wide enough that a failure's reason takes two lines at most.
constexpr int kFailureDialogWidth = AskQuestion::kReasonWidth;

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

// Why the last try failed is said in a bar laid over the dialog, which moves none of its
// buttons; the dialog is wide enough that a reason takes two lines at most.
void widenForReasons(ModalDialog* dialog) {
    dialog->setMinimumWidth(kFailureDialogWidth);
    dialog->adjustSize();
}

// The save button of the question and the reason dialog.
const QString kSaveAction = QStringLiteral("saveOrderAction");

void showFailureIn(ModalDialog* dialog, const QString& title, const QString& text,
                   InfoBarSeverity severity) {
    Dialogs::showInfoBar(dialog, title, text, severity);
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
    connect(road->m_current, &QObject::destroyed, road, [road] {
        road->m_current = nullptr;
        road->leaveWhenDone();
    });
    road->m_current->open();
    return road;
}

ModalDialog* OrderSaveRoad::reasonDialog() {
    auto* reason = new QLineEdit;
    reason->setObjectName(QStringLiteral("cancelReason"));
    BoxBinding::bind(reason, m_editor.cancelReasonController);
    AskQuestion question;
    question.title = QStringLiteral("취소사유를 추가해주세요.");
    question.below = {reason};
    question.wayOut = QStringLiteral("닫기");
    question.action = QStringLiteral("확인");
    question.actionName = kSaveAction;
    question.widest = kWidest;
    followRouteWrite(question, m_editor.route());
    UpdateInfoController* editor = &m_editor;
    ModalDialog* dialog = askWrite(
        m_page, question, this, m_editor.saving, [editor] { return editor->saveKey(); },
        [this, reason] { return saveWithReason(reason->text()); },
        [this](const SaveOutcome& outcome, ModalDialog*) { answer(outcome); });
    widenForReasons(dialog);
    // Leaving without a save keeps the typed reason for the next try, but takes it out of the
    // office memo: the order was not cancelled with it.
    connect(dialog, &QDialog::rejected, this, [this] { m_editor.withdrawCancelReason(); });
    return dialog;
}

ModalDialog* OrderSaveRoad::questionDialog() {
    AskQuestion question;
    question.title = QStringLiteral("정보 수정");
    question.text = QStringLiteral("정보를 수정하시겠습니까?");
    question.wayOut = QStringLiteral("취소");
    question.action = QStringLiteral("수정");
    question.actionName = kSaveAction;
    question.widest = kWidest;
    question.least = AskQuestion::kReasonWidth;
    // "취소" drops a save still waiting for its route; one already out is said to be so, and
    // "닫기" then leaves it: the road stays while a save is out, and tells its outcome over the
    // page.
    followRouteWrite(question, m_editor.route());
    // A second save of one whose answer was lost asks first, naming the first.
    UpdateInfoController* editor = &m_editor;
    ModalDialog* dialog = askWrite(
        m_page, question, this, m_editor.saving, [editor] { return editor->saveKey(); },
        [this] { return save(false); },
        [this](const SaveOutcome& outcome, ModalDialog*) { answer(outcome); });
    return dialog;
}

QCoro::Task<SaveOutcome> OrderSaveRoad::saveWithReason(QString reason) {
    const ActionOutcome accepted = m_editor.acceptCancelReason(reason);
    if (accepted.isFailed()) {
        // Nothing was sent: a warning to mend the reason, not a failed save.
        if (m_current)
            showFailureIn(m_current, accepted.title, accepted.text, InfoBarSeverity::Warning);
        co_return SaveOutcome{SaveOutcome::Kind::Ignored, accepted.title, accepted.text};
    }
    const SaveOutcome outcome = co_await save(false);
    co_return outcome;
}

void OrderSaveRoad::leaveWhenDone() {
    // The conflict dialog stands over the first one and goes with it.
    if (m_saving == 0 && !m_current)
        deleteLater();
}

QCoro::Task<SaveOutcome> OrderSaveRoad::save(bool isForced) {
    const QPointer<OrderSaveRoad> self(this);
    // The road outlives its dialogs while a save is out, to tell what it came to.
    struct Saving {
        QPointer<OrderSaveRoad> road;
        explicit Saving(OrderSaveRoad* r) : road(r) { ++r->m_saving; }
        ~Saving() {
            if (road && --road->m_saving == 0)
                QTimer::singleShot(0, road.data(), &OrderSaveRoad::leaveWhenDone);
        }
    } saving(this);
    // Held here: the road may go with its dialogs while the desk reloads.
    const std::function<QCoro::Task<void>()> reload = m_desk.reload;
    const std::function<QCoro::Task<void>()> refresh = m_desk.refresh;
    const SaveOutcome outcome = co_await m_editor.updateInfo(isForced);
    if (self && outcome.isSaved() && reload)
        co_await reload();
    if (!self || !outcome.mayHaveArrived || !refresh)
        co_return outcome;
    // Said before the desk looks at what the server holds: on a stalled server that look waits
    // out a time-out of its own, and "수정" stays off until it is in, so that a second save
    // starts from the server's copy and is not taken for a colleague's change.
    showFailure(outcome);
    co_await refresh();
    // What the look found is the path's to tell: a copy it shows held is told over the page and
    // closes the question (askWrite); one it cannot tell stays said.
    co_return SaveOutcome{SaveOutcome::Kind::Ignored, {}, {}};
}

void OrderSaveRoad::answer(const SaveOutcome& outcome) {
    if (outcome.isSaved()) {
        // Over the page, in place of a warning that the save may not have arrived (gone as the
        // save was stored).
        closeAll();
        if (m_page && !outcome.title.isEmpty())
            Dialogs::showInfoBar(m_page, outcome.title, outcome.text, InfoBarSeverity::Success);
        return;
    }
    if (outcome.isConflict()) {
        // A forced save that meets another change keeps its dialog; the record is the newest.
        if (!m_conflict)
            showConflict();
        return;
    }
    if (outcome.isFailed())
        showFailure(outcome);
}

void OrderSaveRoad::showFailure(const SaveOutcome& outcome) {
    QWidget* over = m_conflict ? m_conflict.data() : m_current.data();
    if (!over && !m_page)
        return;
    // A save that may have been stored is told until the user closes it or a read settles its
    // copy; the page takes it on when the dialog it is said in is left.
    if (outcome.mayHaveArrived) {
        if (over)
            showWriteOutcomeIn(over, m_page, m_editor.saving, outcome.action());
        else
            showWriteOutcome(m_page, m_editor.saving, outcome.action());
        return;
    }
    Dialogs::showInfoBar(over ? over : m_page.data(), outcome.title, outcome.text,
                         InfoBarSeverity::Error);
}

void OrderSaveRoad::showConflict() {
    const std::optional<GetInfo>& base = m_editor.baseOrder();
    if (m_editor.changedInfo.isEmpty() || !base)
        return;
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(changedInfoContent(*base, m_editor.changedInfo[0], scroll));
    AskQuestion question;
    question.name = QStringLiteral("changedInfoDialog");
    question.title = QStringLiteral("변경된 사항이 있습니다.");
    question.below = {scroll};
    // "확인" takes the server's order: the desk loads it again into the editor.
    question.wayOut = QStringLiteral("확인");
    question.action = QStringLiteral("무시하고 저장");
    question.widest = kWidest;
    // "무시하고 저장" waits for its route as the first question's save does, and "확인" then drops
    // it; once the save is out, "확인" says it cannot be stopped and becomes "닫기", which leaves
    // the dialog with the outcome told on the page.
    followRouteWrite(question, m_editor.route());
    // It opens when the answer to the save's question comes: an Enter pressed again for that
    // question would otherwise save over the colleague's change unread.
    question.enterPressesAction = false;
    // "확인" drops what was typed for the server's order: chosen only by its button.
    question.escapeLeaves = false;
    QWidget* over = m_current ? static_cast<QWidget*>(m_current) : m_page.data();
    ModalDialog* dialog = ask(
        over, question, this, [this] { return save(true); },
        [this](const SaveOutcome& outcome, ModalDialog*) { answer(outcome); });
    widenForReasons(dialog);
    // It covers the question it answers whole: as wide as that one at least, and over it.
    const int under = m_current ? m_current->width() : 0;
    dialog->setMinimumSize(qMax(kWidest, under), 420);
    dialog->adjustSize();
    // It opens on the changes, which take no Enter: an Enter typed for the question before
    // neither saves over them nor drops what was typed for the server's order.
    scroll->setFocusPolicy(Qt::StrongFocus);
    scroll->setFocus(Qt::OtherFocusReason);
    connect(dialog, &QDialog::rejected, this, &OrderSaveRoad::takeServersOrder);
    m_conflict = dialog;
    dialog->open();
    if (m_current && m_current->isVisible()) {
        QRect place = dialog->geometry();
        place.moveCenter(QPoint(m_current->geometry().center().x(), place.center().y()));
        dialog->setGeometry(place);
    }
}

void OrderSaveRoad::takeServersOrder() {
    // The conflict dialog is closing already; the reload outlives the road, which goes with its
    // dialogs.
    if (m_current)
        m_current->closeByButton();
    if (m_desk.reload)
        whenDone(m_page.data(), m_desk.reload, [] {});
}

void OrderSaveRoad::closeAll() {
    if (m_conflict)
        m_conflict->closeByButton();
    if (m_current)
        m_current->closeByButton();
}
