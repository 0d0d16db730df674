#include "view/NoticeDialogs.h"

#include "view/Ask.h"
#include "view/WriteRun.h"

#include "controller/NoticeController.h"
#include "view/Dialogs.h"
#include "view/Icons.h"
#include "view/OneLineBox.h"
#include "view/OutcomeBar.h"
#include "view/Pictures.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
const QSize kDialogSize(1200, 800);

QFont scaled(QFont f, double factor, bool bold) {
    f.setPointSizeF(f.pointSizeF() * factor);
    f.setBold(bold);
    return f;
}

// "제목:", the title (or the widget that takes its place) and the close button, over a black
// line.
QPushButton* addHeader(OverlayDialog* dialog, QWidget* titleWidget) {
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("제목:"), dialog->card());
    label->setFont(scaled(label->font(), 1.2, true));
    auto* close = new QPushButton(Icons::icon(QStringLiteral("close")), QString(), dialog->card());
    close->setToolTip(QStringLiteral("닫기"));
    close->setObjectName(QStringLiteral("closeButton"));
    close->setFlat(true);
    // "제목:" on the title's line: beside a title that is text, in its face, both from the top
    // (a long title takes more lines); beside a box, in the middle of the box.
    if (auto* title = qobject_cast<QLabel*>(titleWidget)) {
        title->setFont(label->font());
        title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        row->addWidget(label, 0, Qt::AlignTop);
    } else {
        row->addWidget(label, 0, Qt::AlignVCenter);
    }
    row->addWidget(titleWidget, 1);
    row->addWidget(close, 0, Qt::AlignTop);
    auto* line = new QFrame(dialog->card());
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: black;"));
    dialog->cardLayout()->addLayout(row);
    dialog->cardLayout()->addWidget(line);
    return close;
}

void addByline(OverlayDialog* dialog, const NoticeDatum& notice) {
    auto* byline =
        new QLabel(QStringLiteral("작성자: %1     작성일: %2")
                       .arg(notice.user_name, noticeDate(notice.notice_created_date_time)),
                   dialog->card());
    byline->setObjectName(QStringLiteral("byline"));
    byline->setTextFormat(Qt::PlainText);
    dialog->cardLayout()->addWidget(byline);
}

QPlainTextEdit* borderlessBox(const QString& text, QWidget* parent) {
    auto* box = new QPlainTextEdit(text, parent);
    box->setFrameShape(QFrame::NoFrame);
    // Tab goes on to the buttons under it, which could otherwise not be reached by keyboard.
    box->setTabChangesFocus(true);
    return box;
}

// A notice's title is one line: Enter adds no line to it, and a pasted line break becomes a blank.
QLineEdit* titleBox(QWidget* parent, double scale) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("titleBox"));
    box->setAccessibleName(QStringLiteral("제목"));
    box->setFrame(false);
    box->setFont(scaled(box->font(), scale, true));
    OneLineBox::keep(box);
    return box;
}

// A done change closes the dialog, and what it says (a change whose answer was lost, found by
// the board read again) is said on the board; a failed one says why and keeps what was typed.
// One whose outcome is unknown says so until the user closes the warning or a read of the board
// tells it; the dialog closed while it still says so, or while its change was out, leaves it to
// the board to say.
void showChangeOutcome(OverlayDialog* dialog, QWidget* board, const WritePath& change,
                       const ActionOutcome& outcome) {
    if (!dialog) {
        if (board)
            showWriteOutcome(board, change, outcome);
    } else if (outcome.isDone()) {
        dialog->closeDialog();
        if (board)
            showOutcome(board, outcome);
    } else if (outcome.isFailed()) {
        showWriteOutcomeIn(dialog->card(), board, change, outcome);
    }
}
} // namespace

QString noticeDate(const QString& createdDateTime) {
    const qsizetype cut = createdDateTime.indexOf(QRegularExpression(QStringLiteral("[T ]")));
    return cut < 0 ? createdDateTime : createdDateTime.left(cut);
}

NoticeManualDialog::NoticeManualDialog(QWidget* context, const NoticeDatum& manual)
    : OverlayDialog(context, kDialogSize) {
    setObjectName(QStringLiteral("NoticeManualDialog"));
    auto* title = new QLabel(manual.notice_title, card());
    QPushButton* close = addHeader(this, title);
    connect(close, &QPushButton::clicked, this, &OverlayDialog::closeDialog);
    addByline(this, manual);
    auto* scroll = new QScrollArea(card());
    m_pages = scroll;
    scroll->setObjectName(QStringLiteral("manualPages"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The pages take the keys that scroll them; framed while they do, as a box is.
    scroll->setStyleSheet(QStringLiteral("#manualPages { border: 2px solid transparent; }"
                                         "#manualPages:focus { border-color: #3E8AFB; }"));
    // Home and End go to the first and the last page, as in any reader.
    scroll->installEventFilter(this);
    auto* pages = new QWidget(scroll);
    auto* pagesLayout = new QVBoxLayout(pages);
    pagesLayout->setContentsMargins(0, 0, 0, 0);
    pagesLayout->setSpacing(5);
    // Drawn at first as wide as the card's content; fitPages() fits them to the viewer's width
    // beside its scroll bar once it is laid out.
    const int width = kDialogSize.width() - 80;
    const QStringList images = pageImages();
    for (qsizetype i = 0; i < images.size(); ++i) {
        QLabel* page =
            Pictures::label(images.at(i), width,
                            QStringLiteral("설명서 %1쪽을 표시할 수 없습니다.").arg(i + 1), pages);
        if (!page->pixmap().isNull())
            m_pictures.append({page, images.at(i)});
        pagesLayout->addWidget(page);
    }
    scroll->setWidget(pages);
    scroll->viewport()->installEventFilter(this);
    cardLayout()->addWidget(scroll, 1);
}

void NoticeManualDialog::fitPages() {
    // As wide as the viewer shows beside its vertical scroll bar, which the pages' height always
    // needs: it scrolls down them, never sideways.
    const int width = m_pages->viewport()->width();
    for (const auto& [page, image] : std::as_const(m_pictures)) {
        if (qRound(page->pixmap().deviceIndependentSize().width()) == width)
            continue;
        const QPixmap picture = Pictures::scaledToWidth(image, width, page->devicePixelRatioF());
        if (!picture.isNull())
            page->setPixmap(picture);
    }
}

bool NoticeManualDialog::eventFilter(QObject* watched, QEvent* event) {
    if (m_pages && watched == m_pages->viewport() && event->type() == QEvent::Resize)
        fitPages();
    if (watched == m_pages && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Home || key == Qt::Key_End) {
            QScrollBar* bar = m_pages->verticalScrollBar();
            bar->setValue(key == Qt::Key_Home ? bar->minimum() : bar->maximum());
            return true;
        }
    }
    return OverlayDialog::eventFilter(watched, event);
}

QStringList NoticeManualDialog::pageImages() {
    QStringList images;
    for (int i = 1; i <= 5; ++i)
        images
            << QStringLiteral("assets/images/manual_page-%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
    return images;
}

NoticePostDialog::NoticePostDialog(QWidget* context, NoticeController& notices,
                                   const NoticeDatum& notice, NoticeReader reader)
    : OverlayDialog(context, kDialogSize), m_notices(notices), m_notice(notice), m_reader(reader) {
    setObjectName(QStringLiteral("NoticePostDialog"));
    auto* headerTitle = new QLabel(notice.notice_title, card());
    headerTitle->setObjectName(QStringLiteral("noticeTitle"));
    // Titles and contents are what was typed into plain boxes: shown as typed, never as markup.
    headerTitle->setTextFormat(Qt::PlainText);
    // The whole title, over as many lines as it takes, never wider than the card (the policy
    // first: word wrap adds the height for the width to it).
    headerTitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    headerTitle->setWordWrap(true);
    QPushButton* close = addHeader(this, headerTitle);
    connect(close, &QPushButton::clicked, this, [this] {
        m_notices.isEditing = false;
        closeDialog();
    });
    addByline(this, notice);
    auto* modes = new QStackedWidget(card());
    QWidget* read = buildReadPage();
    QWidget* edit = buildEditPage();
    modes->addWidget(read);
    modes->addWidget(edit);
    cardLayout()->addWidget(modes, 1);
    auto showMode = [this, modes, edit, read] {
        const bool editing = m_notices.isEditing();
        if (editing) {
            // A title written over several lines is edited, and saved, as one.
            m_titleBox->setText(OneLineBox::oneLine(m_notices.editTitle()));
            m_contentBox->setPlainText(m_notices.editContent());
        }
        modes->setCurrentWidget(editing ? edit : read);
        if (editing)
            m_titleBox->setFocus();
    };
    connect(&m_notices.isEditing, &RxBase::changed, this, showMode);
    showMode();
    NoticeController* controller = &m_notices;
    connect(this, &OverlayDialog::closed, controller,
            [controller] { controller->isEditing = false; });
}

QWidget* NoticePostDialog::buildReadPage() {
    auto* page = new QWidget(card());
    auto* layout = new QVBoxLayout(page);
    auto* title = new QLabel(m_notice.notice_title, page);
    title->setObjectName(QStringLiteral("noticeTitle"));
    title->setTextFormat(Qt::PlainText);
    title->setFont(scaled(title->font(), 1.8, true));
    title->setWordWrap(true);
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("noticeContentArea"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The body takes the keys that scroll a long notice: a screen reader says what it is, and
    // it is framed while it has them, as a box is.
    scroll->setAccessibleName(QStringLiteral("내용"));
    scroll->setStyleSheet(QStringLiteral("#noticeContentArea { border: 2px solid transparent; }"
                                         "#noticeContentArea:focus { border-color: #3E8AFB; }"));
    auto* content = new QLabel(m_notice.notice_content, scroll);
    content->setObjectName(QStringLiteral("noticeContent"));
    content->setTextFormat(Qt::PlainText);
    content->setWordWrap(true);
    content->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    content->setTextInteractionFlags(Qt::TextSelectableByMouse);
    scroll->setWidget(content);
    layout->addWidget(title);
    layout->addWidget(scroll, 1);
    if (m_notice.notice_writer == m_reader.userId) {
        auto* buttons = new QHBoxLayout;
        auto* edit = new QPushButton(Icons::icon(QStringLiteral("edit")), QString(), page);
        edit->setToolTip(QStringLiteral("수정"));
        edit->setObjectName(QStringLiteral("editButton"));
        auto* remove = new QPushButton(Icons::icon(QStringLiteral("delete")), QString(), page);
        remove->setToolTip(QStringLiteral("삭제"));
        remove->setObjectName(QStringLiteral("deleteButton"));
        buttons->addStretch();
        buttons->addWidget(edit);
        buttons->addWidget(remove);
        layout->addLayout(buttons);
        connect(edit, &QPushButton::clicked, this, &NoticePostDialog::startEdit);
        connect(remove, &QPushButton::clicked, this, [this] {
            if (m_notices.isBusy())
                return;
            pressWrite(this, m_notices.deleting, NoticeController::deletionKey(m_notice.id),
                       [this] { deleteNotice(); });
        });
    }
    return page;
}

QWidget* NoticePostDialog::buildEditPage() {
    auto* page = new QWidget(card());
    auto* layout = new QVBoxLayout(page);
    m_titleBox = titleBox(page, 1.8);
    m_contentBox = borderlessBox(QString(), page);
    m_contentBox->setObjectName(QStringLiteral("contentBox"));
    connect(m_titleBox, &QLineEdit::textChanged, this,
            [this] { m_notices.editTitle = m_titleBox->text(); });
    // Enter after the title goes on to the content, where lines begin.
    connect(m_titleBox, &QLineEdit::returnPressed, m_contentBox, qOverload<>(&QWidget::setFocus));
    connect(m_contentBox, &QPlainTextEdit::textChanged, this,
            [this] { m_notices.editContent = m_contentBox->toPlainText(); });
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(QStringLiteral("취소"), page);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    auto* save = new QPushButton(QStringLiteral("저장"), page);
    save->setObjectName(QStringLiteral("saveButton"));
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    layout->addWidget(m_titleBox);
    layout->addWidget(m_contentBox, 1);
    layout->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &NoticePostDialog::cancelEdit);
    connect(save, &QPushButton::clicked, this, [this] {
        if (m_notices.isBusy())
            return;
        pressWrite(this, m_notices.editing, m_notices.editKey(m_notice.id), [this] { saveEdit(); });
    });
    return page;
}

void NoticePostDialog::startEdit() {
    if (m_notices.isBusy())
        return;
    m_notices.editTitle = m_notice.notice_title;
    m_notices.editContent = m_notice.notice_content;
    m_notices.isEditing = true;
}

void NoticePostDialog::cancelEdit() {
    if (!m_notices.isBusy())
        m_notices.isEditing = false;
}

bool NoticePostDialog::closesOnEscape() const {
    return !m_notices.isEditing();
}

QCoro::Task<> NoticePostDialog::saveEdit() {
    QPointer<NoticePostDialog> self(this);
    const QPointer<QWidget> board(context());
    NoticeController& notices = m_notices; // registered for the session: outlives the dialog
    QCoro::Task<ActionOutcome> saving = notices.saveEdit(m_notice.id, m_reader);
    const ActionOutcome outcome = co_await std::move(saving);
    showChangeOutcome(self, board, notices.editing, outcome);
}

QCoro::Task<> NoticePostDialog::deleteNotice() {
    QPointer<NoticePostDialog> self(this);
    const QPointer<QWidget> board(context());
    NoticeController& notices = m_notices; // registered for the session: outlives the dialog
    QCoro::Task<ActionOutcome> removing = notices.removeNotice(m_notice.id, m_reader);
    const ActionOutcome outcome = co_await std::move(removing);
    showChangeOutcome(self, board, notices.deleting, outcome);
}

NoticeWriteDialog::NoticeWriteDialog(QWidget* context, NoticeController& notices,
                                     NoticeReader reader)
    : OverlayDialog(context, kDialogSize), m_notices(notices), m_reader(reader) {
    setObjectName(QStringLiteral("NoticeWriteDialog"));
    m_notices.editTitle = QString();
    m_notices.editContent = QString();
    QLineEdit* title = titleBox(card(), 1.6);
    QPushButton* close = addHeader(this, title);
    connect(close, &QPushButton::clicked, this, &NoticeWriteDialog::leave);
    auto* content = borderlessBox(QString(), card());
    content->setObjectName(QStringLiteral("contentBox"));
    content->setAccessibleName(QStringLiteral("내용"));
    cardLayout()->addWidget(content, 1);
    connect(title, &QLineEdit::textChanged, this,
            [this, title] { m_notices.editTitle = title->text(); });
    // Enter after the title goes on to the content, where lines begin.
    connect(title, &QLineEdit::returnPressed, content, qOverload<>(&QWidget::setFocus));
    connect(content, &QPlainTextEdit::textChanged, this,
            [this, content] { m_notices.editContent = content->toPlainText(); });

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    auto* group = new QButtonGroup(this);
    const QStringList audiences = {QStringLiteral("고객"), QStringLiteral("기사"),
                                   QStringLiteral("모두")};
    for (int i = 0; i < audiences.size(); ++i) {
        auto* radio = new QRadioButton(audiences.at(i), card());
        radio->setChecked(m_notices.audience() == i);
        group->addButton(radio, i);
        bottom->addWidget(radio);
    }
    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (on)
            m_notices.audience = id;
    });
    auto* postButton = new QPushButton(QStringLiteral("등록"), card());
    postButton->setObjectName(QStringLiteral("postButton"));
    bottom->addWidget(postButton);
    cardLayout()->addLayout(bottom);
    connect(postButton, &QPushButton::clicked, this, [this] { askThenPost(); });
    // Tab goes where the notice is written: the title, its content, then the buttons, and the
    // header's close button last; text pasted after a Tab from the title lands in the content.
    QList<QWidget*> order{title, content};
    for (QAbstractButton* radio : group->buttons())
        order << radio;
    order << postButton << close;
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
    NoticeController* controller = &m_notices;
    connect(this, &OverlayDialog::closed, controller,
            [controller] { controller->isEditing = false; });
    title->setFocus();
}

bool NoticeWriteDialog::closesOnEscape() const {
    return !m_notices.isBusy() && m_notices.editTitle().isEmpty() &&
           m_notices.editContent().isEmpty();
}

void NoticeWriteDialog::leave() {
    // Nothing typed, or a post on its way (whose outcome is told on the board): nothing to lose.
    if (closesOnEscape() || m_notices.isBusy()) {
        m_notices.isEditing = false;
        closeDialog();
        return;
    }
    QVBoxLayout* content = nullptr;
    QHBoxLayout* buttons = nullptr;
    ModalDialog* question = ModalDialog::withTitle(
        window(), QStringLiteral("작성 중인 공지를 닫을까요?"), content, buttons, 360);
    question->setObjectName(QStringLiteral("noticeDiscardQuestion"));
    auto* text = new QLabel(QStringLiteral("닫으면 입력한 제목과 내용은 등록되지 않고 "
                                           "사라집니다."),
                            question);
    text->setObjectName(QStringLiteral("dialogText"));
    text->setWordWrap(true);
    content->addWidget(text);
    // The way out first, and no default: the Enter that opened the question cannot also answer
    // it and throw the notice away.
    QPushButton* keep = ModalDialog::addButton(buttons, QStringLiteral("취소"), question);
    QPushButton* discard = ModalDialog::addButton(buttons, QStringLiteral("닫기"), question);
    for (QPushButton* b : {keep, discard}) {
        b->setDefault(false);
        b->setAutoDefault(false);
    }
    question->setEscapePresses(keep);
    connect(keep, &QPushButton::clicked, question,
            [question] { question->closeByButton(QDialog::Rejected); });
    QPointer<NoticeWriteDialog> self(this);
    connect(discard, &QPushButton::clicked, question, [question, self] {
        question->closeByButton();
        if (!self)
            return;
        self->m_notices.isEditing = false;
        self->closeDialog();
    });
    question->open();
    keep->setFocus();
}

void NoticeWriteDialog::askThenPost() {
    if (m_notices.isBusy())
        return;
    pressWrite(this, m_notices.posting, m_notices.noticeKey(m_reader), [this] { post(); });
}

QCoro::Task<> NoticeWriteDialog::post() {
    QPointer<NoticeWriteDialog> self(this);
    const QPointer<QWidget> board(context());
    NoticeController& notices = m_notices; // registered for the session: outlives the dialog
    QCoro::Task<ActionOutcome> posting = notices.postNotice(m_reader);
    const ActionOutcome outcome = co_await std::move(posting);
    // An unknown outcome is said until the user has read it or the board shows the notice; what
    // was typed stays for a second press, which asks.
    showChangeOutcome(self, board, notices.posting, outcome);
}
