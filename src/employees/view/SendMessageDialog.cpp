#include "employees/view/SendMessageDialog.h"

#include "controller/InputFormatters.h"
#include "employees/controller/SendMessageController.h"
#include "view/Ask.h"
#include "view/Dialogs.h"
#include "view/EnterKey.h"
#include "view/Icons.h"
#include "view/InputFormatterAdapter.h"
#include "view/OneLineBox.h"
#include "view/WindowPlacement.h"
#include "view/WriteRun.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The message box's least height in lines, and the most the area around it takes.
constexpr int kMessageLines = 16;
constexpr int kMessageAreaHeight = 283;
} // namespace

SendMessageDialog::SendMessageDialog(SendMessageController& controller, QWidget* parent)
    : QDialog(parent), m_controller(controller),
      m_send(new QPushButton(QStringLiteral("전송하기"), this)), m_refusal(new QLabel(this)) {
    setObjectName(QStringLiteral("sendMessageDialog"));
    setWindowTitle(QStringLiteral("문자전송"));
    setModal(true);
    resize(700, 700);
    setMaximumWidth(700);
    setMinimumSize(560, 560);
    WindowPlacement::fitDialog(this);
    // Only "전송하기" sends: Enter in a number box, while recipients are still being chosen,
    // never does.
    EnterKey::staysInBoxes(this);

    auto* title = new QLabel(QStringLiteral("문자전송"), this);
    QFont big = title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    QToolButton* close = Icons::button(QStringLiteral("close"), QStringLiteral("닫기"));
    close->setParent(this);
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    auto* head = new QHBoxLayout;
    head->addSpacing(close->sizeHint().width());
    head->addWidget(title, 1);
    head->addWidget(close);

    m_send->setObjectName(QStringLiteral("sendMessages"));
    m_refusal->setObjectName(QStringLiteral("sendRefusal"));
    m_refusal->setStyleSheet(QStringLiteral("color: #c62828"));
    // The refusal keeps its place beside "전송하기" while it is hidden: the button the user is
    // about to press again never changes its size when the refusal comes.
    QSizePolicy kept = m_refusal->sizePolicy();
    kept.setRetainSizeWhenHidden(true);
    m_refusal->setSizePolicy(kept);
    m_refusal->hide();
    connect(m_send, &QPushButton::clicked, this, &SendMessageDialog::send);
    connect(&controller.isSending, &RxBase::changed, m_send,
            [this] { m_send->setEnabled(!m_controller.isSending()); });

    auto* grid = new QGridLayout;
    grid->setSpacing(12);
    grid->addWidget(buildMessageArea(QStringLiteral("의뢰자 연락처"), controller.requesterChecked,
                                     controller.requesterNumber, controller.requesterMessage),
                    0, 0);
    grid->addWidget(buildMessageArea(QStringLiteral("담당기사 연락처"), controller.driverChecked,
                                     controller.driverNumber, controller.driverMessage),
                    0, 1);
    grid->addWidget(buildMessageArea(QStringLiteral("출발지 연락처"), controller.departureChecked,
                                     controller.departureNumber, controller.departureMessage),
                    1, 0);
    grid->addWidget(buildMessageArea(QStringLiteral("도착지 연락처"), controller.arriveChecked,
                                     controller.arriveNumber, controller.arriveMessage),
                    1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    auto* actions = new QHBoxLayout;
    actions->addWidget(m_refusal, 1);
    actions->addWidget(m_send);
    layout->addLayout(actions);
    layout->addLayout(grid, 1);
    // Tab as the eye reads: the close button at the top, "전송하기" under it, then the areas.
    QWidget::setTabOrder(close, m_send);
    if (auto* first = findChild<QLineEdit*>(QStringLiteral("number")))
        QWidget::setTabOrder(m_send, first);

    // The dialog opens on its first box: the first Enter then sends nothing.
    if (auto* first = findChild<QLineEdit*>(QStringLiteral("number")))
        first->setFocus(Qt::OtherFocusReason);
}

QWidget* SendMessageDialog::buildMessageArea(const QString& label, Rx<bool>& checked,
                                             Rx<QString>& number, Rx<QString>& message) {
    auto* area = new QWidget(this);
    auto* row = new QHBoxLayout;
    auto* title = new QLabel(label, area);
    auto* box = new QLineEdit(area);
    box->setObjectName(QStringLiteral("number"));
    box->setAccessibleName(label);
    box->setAlignment(Qt::AlignCenter);
    OneLineBox::keep(box);
    box->setText(NumberFormatter().format(number()));
    attachInputFormatter<NumberFormatter>(box);
    // The box's own text: the change reports the text before the formatter had its say.
    connect(box, &QLineEdit::textChanged, area,
            [box, &number] { number.set(removeHyphens(box->text())); });
    auto* tick = new QCheckBox(area);
    tick->setObjectName(QStringLiteral("tick"));
    tick->setAccessibleName(label + QStringLiteral(" 보내기"));
    tick->setChecked(checked());
    connect(tick, &QCheckBox::toggled, area, [&checked](bool on) { checked.set(on); });
    row->addWidget(title);
    row->addWidget(box, 1);
    row->addWidget(tick);

    // The box is at least 16 lines high, grows with its text and fills its area, so that no empty
    // band shows under it; the area's scroll bar stays in sight.
    auto* text = new QPlainTextEdit(message());
    text->setObjectName(QStringLiteral("message"));
    text->setAccessibleName(label + QStringLiteral(" 문자 내용"));
    // Tab moves on to the next control, as in every memo box of the program.
    text->setTabChangesFocus(true);
    text->setPlaceholderText(QStringLiteral("문자 내용"));
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* scroll = new QScrollArea(area);
    scroll->setObjectName(QStringLiteral("messageArea"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setMaximumHeight(kMessageAreaHeight);
    // The message box takes the keys; the area round it is no stop of its own.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(text);
    const auto fit = [text] {
        const int lines = std::max(
            kMessageLines, int(text->document()->documentLayout()->documentSize().height()));
        const QMargins frame = text->contentsMargins();
        text->setMinimumHeight(lines * text->fontMetrics().lineSpacing() +
                               2 * int(text->document()->documentMargin()) + frame.top() +
                               frame.bottom());
    };
    connect(text->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
            text, fit);
    fit();
    connect(text, &QPlainTextEdit::cursorPositionChanged, scroll, [scroll, text] {
        const QPoint cursor = text->viewport()->mapTo(text, text->cursorRect().center());
        scroll->ensureVisible(cursor.x(), cursor.y(), 0, text->fontMetrics().lineSpacing());
    });
    connect(text, &QPlainTextEdit::textChanged, area,
            [&message, text] { message.set(text->toPlainText()); });

    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addWidget(scroll, 1);
    return area;
}

void SendMessageDialog::send() {
    pressWrite(this, m_controller.sending, m_controller.sendKey(), [this] { sendNow(); });
}

void SendMessageDialog::sendNow() {
    // The outcome belongs to the page: it is said there also when the dialog was closed while
    // the messages went out.
    QWidget* page = parentWidget();
    const QPointer<SendMessageDialog> self(this);
    const WritePath* path = &m_controller.sending;
    whenDone(page ? page : this, m_controller.sendMessages(),
             [self, page, path](const SendMessageController::SendOutcome& outcome) {
                 if (!outcome.refusal.isEmpty()) {
                     if (self) {
                         self->m_refusal->setText(outcome.refusal);
                         self->m_refusal->show();
                     }
                     return;
                 }
                 if (outcome.bar.isIgnored())
                     return;
                 // Messages that may have gone are told until the user has read it.
                 if (QWidget* over = page ? page : self.data())
                     showWriteOutcome(over, *path, outcome.bar);
                 if (self)
                     self->accept();
             });
}
