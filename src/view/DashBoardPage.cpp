#include "view/DashBoardPage.h"

#include "controller/LoginController.h"
#include "controller/NoticeController.h"
#include "platform/Registry.h"
#include "view/AccessibleNames.h"
#include "view/Icons.h"
#include "view/Scheme.h"
#include "view/TabChain.h"
#include "view/WriteRun.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char* const kRowProperty = "noticeRowIndex";
} // namespace

NoticeRow::NoticeRow(const QString& label, bool labelInRed, const QString& title,
                     const QString& date, QWidget* parent)
    : QFrame(parent), m_label(new QLabel(label, this)), m_title(new QLabel(title, this)),
      m_fullTitle(title), m_red(labelInRed) {
    setObjectName(QStringLiteral("noticeRow"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet(QStringLiteral("#noticeRow { border-bottom: 1px solid #D0D0D0; }"
                                 "#noticeRow:focus { background: #E5EFFE; }"));
    // A notice's title is the server's text: markup in it is shown, never drawn.
    m_title->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setFixedWidth(56);
    m_label->setStyleSheet(QStringLiteral("border: 1px solid %1; border-radius: 10px;"
                                          " padding: 2px 6px; color: %2;")
                               .arg(Scheme::mainGray50.name(QColor::HexArgb),
                                    labelInRed ? QStringLiteral("red") : QStringLiteral("black")));
    // The title takes its column whatever its length, cut with "…" (see eventFilter); the date
    // the last ninth, as in the header.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_title->setMinimumWidth(kLeastTitleWidth);
    m_title->setToolTip(title);
    m_title->installEventFilter(this);
    auto* dateLabel = new QLabel(date, this);
    dateLabel->setAlignment(Qt::AlignCenter);
    auto* titleColumn = new QHBoxLayout;
    titleColumn->addWidget(m_label);
    titleColumn->addWidget(m_title, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(NoticeRow::kMargins);
    layout->addLayout(titleColumn, 8);
    layout->addWidget(dateLabel, 1);
    dateLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    dateLabel->setMinimumWidth(leastDateWidth(dateLabel));
    // The row takes the focus, not its words: a screen reader hears them as its name.
    // Enter opens it, as a button does.
    AccessibleNames::setRole(this, QAccessible::Button);
    setAccessibleName(label + QLatin1Char(' ') + title + QLatin1Char(' ') + date);
}

bool NoticeRow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_title && event->type() == QEvent::Resize) {
        const QString shown =
            m_title->fontMetrics().elidedText(m_fullTitle, Qt::ElideRight, m_title->width());
        if (shown != m_title->text())
            m_title->setText(shown);
    }
    return QFrame::eventFilter(watched, event);
}

int NoticeRow::leastDateWidth(const QWidget* shownIn) {
    return shownIn->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 8;
}

QString NoticeRow::label() const {
    return m_label->text();
}

void NoticeRow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void NoticeRow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (!event->isAutoRepeat())
            Q_EMIT clicked();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
            Q_EMIT stepped(event->key() == Qt::Key_Up ? -1 : 1);
            return;
        }
        QFrame::keyPressEvent(event);
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

DashBoardPage::DashBoardPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DashBoardPage"));
    // Registered at sign-in; putting it again keeps that instance.
    m_notices = Registry::instance().put<NoticeController>();
    if (const auto* login = findController<LoginController>(); login && login->user())
        m_reader = {login->user()->user_id, login->user()->CompanyLevel == 0};
    m_notices->fetchNoticeData(m_reader.userId, m_reader.isOffice);
    // A write the board's dialogs left unknown, which a later read of the board settled.
    for (WritePath* write : {&m_notices->posting, &m_notices->editing, &m_notices->deleting})
        tellSettledWrites(this, *write);

    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("noticeHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(QStringLiteral("#noticeHeader { background: %1; border-radius: 6px; }")
                              .arg(Scheme::mainGray15.name(QColor::HexArgb)));
    // "제목" over eight ninths of the band, "작성일" over the last ninth, as the rows below.
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(NoticeRow::kMargins);
    for (const auto& [text, share] :
         {std::pair{QStringLiteral("제목"), 8}, std::pair{QStringLiteral("작성일"), 1}}) {
        auto* label = new QLabel(text, header);
        label->setObjectName(share == 8 ? QStringLiteral("titleHead") : QStringLiteral("dateHead"));
        label->setAlignment(Qt::AlignCenter);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // The rows' least widths: the label and a few words of the title, and a whole date.
        label->setMinimumWidth(share == 8 ? NoticeRow::kLeastTitleWidth + 80
                                          : NoticeRow::leastDateWidth(label));
        headerLayout->addWidget(label, share);
    }

    m_list = new QWidget(this);
    m_loadFailure = new QLabel(m_list);
    m_loadFailure->setObjectName(QStringLiteral("noticeLoadFailure"));
    m_loadFailure->setTextFormat(Qt::PlainText);
    m_loadFailure->setAlignment(Qt::AlignCenter);
    // The reason can be longer than the board is wide; it wraps rather than widen the board.
    m_loadFailure->setWordWrap(true);
    m_loadFailure->setContentsMargins(0, 24, 0, 24);
    m_loadFailure->setStyleSheet(QStringLiteral("color: #C42B1C;"));
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(0, 0, 0, 0);
    m_listLayout->setSpacing(0);

    auto* pagerRow = new QHBoxLayout;
    auto* previous = new QPushButton(Icons::icon(QStringLiteral("previous")), QString(), this);
    previous->setToolTip(QStringLiteral("이전 쪽"));
    previous->setObjectName(QStringLiteral("previousPage"));
    previous->setFlat(true);
    auto* next = new QPushButton(Icons::icon(QStringLiteral("next")), QString(), this);
    next->setToolTip(QStringLiteral("다음 쪽"));
    next->setObjectName(QStringLiteral("nextPage"));
    next->setFlat(true);
    m_pager = new QLabel(this);
    m_pager->setObjectName(QStringLiteral("pager"));
    pagerRow->addStretch();
    pagerRow->addWidget(previous);
    pagerRow->addWidget(m_pager);
    pagerRow->addWidget(next);
    pagerRow->addStretch();
    connect(previous, &QPushButton::clicked, this, [this] { m_notices->previousPage(); });
    connect(next, &QPushButton::clicked, this, [this] { m_notices->nextPage(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(header);
    layout->addWidget(m_list);
    layout->addStretch();
    if (m_reader.isOffice) {
        auto* write = new QPushButton(Icons::icon(QStringLiteral("noticeWrite")), QString(), this);
        write->setIconSize(QSize(22, 22));
        write->setFlat(true);
        write->setObjectName(QStringLiteral("writeButton"));
        write->setToolTip(QStringLiteral("공지 작성"));
        connect(write, &QPushButton::clicked, this, &DashBoardPage::showWriteDialog);
        layout->addWidget(write, 0, Qt::AlignRight);
        m_belowRows << write;
    }
    // The pager and the write button stand in one band under the rows, the pager first as the
    // eye goes from left to right.
    m_belowRows.prepend(next);
    m_belowRows.prepend(previous);
    layout->addLayout(pagerRow);

    connect(&m_notices->notices, &RxBase::changed, this, &DashBoardPage::rebuildList);
    connect(&m_notices->currentPage, &RxBase::changed, this, &DashBoardPage::rebuildList);
    connect(&m_notices->totalPages, &RxBase::changed, this, &DashBoardPage::rebuildList);
    connect(&m_notices->loadFailure, &RxBase::changed, this, &DashBoardPage::rebuildList);
    rebuildList();
}

NoticeDatum DashBoardPage::manualEntry() {
    NoticeDatum manual;
    manual.id = -1;
    manual.notice_title = QStringLiteral("프로그램 설명서");
    manual.notice_content = QStringLiteral("고정된 공지 내용입니다.");
    manual.user_name = QStringLiteral("관리자");
    manual.notice_created_date_time = QStringLiteral("2024-08-31");
    manual.post_type = 2;
    manual.isRead = 1;
    return manual;
}

QString DashBoardPage::labelFor(const NoticeDatum& notice) const {
    if (!m_reader.isOffice)
        return notice.isRead == 0 ? QStringLiteral("신규") : QStringLiteral("공지");
    switch (notice.post_type) {
    case 0:
        return QStringLiteral("고객");
    case 1:
        return QStringLiteral("기사");
    default:
        return QStringLiteral("모두");
    }
}

void DashBoardPage::rebuildList() {
    // A reload that leaves fewer pages than the one shown moves back to the last page.
    if (m_notices->totalPages() > 0 && m_notices->currentPage() >= m_notices->totalPages()) {
        m_notices->currentPage = m_notices->totalPages() - 1;
        return; // the change of the page rebuilds the list
    }
    // The keys stay on the row they were on when it is built anew.
    int focused = -1;
    for (NoticeRow* old : std::as_const(m_rows))
        if (old->hasFocus())
            focused = old->property(kRowProperty).toInt();
    // A row may be rebuilt from inside its own click (a read mark), so old rows go later.
    for (NoticeRow* old : std::as_const(m_rows)) {
        old->hide();
        old->deleteLater();
    }
    m_rows.clear();
    const int count = m_notices->rowCount();
    for (int row = 0; row < count; ++row) {
        NoticeRow* widget = nullptr;
        if (row == 0) {
            const NoticeDatum manual = manualEntry();
            widget = new NoticeRow(QStringLiteral("공지"), false, manual.notice_title,
                                   noticeDate(manual.notice_created_date_time), m_list);
        } else if (const auto notice = m_notices->noticeAtRow(row)) {
            widget = new NoticeRow(labelFor(*notice), notice->isRead == 0, notice->notice_title,
                                   noticeDate(notice->notice_created_date_time), m_list);
        } else {
            continue;
        }
        widget->setProperty(kRowProperty, row);
        connect(widget, &NoticeRow::clicked, this, [this, row] { openRow(row); });
        // The arrows go from row to row, and stop at the first and the last.
        connect(widget, &NoticeRow::stepped, this, [this, row](int by) {
            const int to = row + by;
            if (to >= 0 && to < m_rows.size())
                focusRow(to);
        });
        m_listLayout->addWidget(widget);
        m_rows << widget;
    }
    // Rows made after the buttons under them would come last in the Tab order; Tab runs down
    // the board as the eye does: the rows, then the pager and the write button.
    QList<QWidget*> chain = m_belowRows;
    if (!m_rows.isEmpty())
        chain.prepend(m_rows.constLast());
    if (chain.size() > 1)
        TabChain::placeAfter(chain.constFirst(), chain.mid(1));
    if (focused >= 0)
        focusRow(focused);
    // Under the manual entry, a failed load says so rather than looking like an empty board.
    m_loadFailure->setText(m_notices->loadFailure());
    m_loadFailure->setVisible(!m_notices->loadFailure().isEmpty());
    m_listLayout->addWidget(m_loadFailure);
    m_pager->setText(m_notices->pagerText());
}

QList<NoticeRow*> DashBoardPage::rows() const {
    return m_rows;
}

QString DashBoardPage::pagerText() const {
    return m_pager->text();
}

void DashBoardPage::focusRow(int row) {
    // A row that went (its notice deleted) hands the keys to the one now in its place, or to
    // the last row when it was the last: never to nothing.
    NoticeRow* target = nullptr;
    for (NoticeRow* widget : std::as_const(m_rows))
        if (widget->property(kRowProperty).toInt() <= row)
            target = widget;
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

void DashBoardPage::openRow(int row) {
    // Closed, the dialog hands the keys back to the row it was opened from.
    const auto backToRow = [this, row] { focusRow(row); };
    if (row == 0) {
        connect(showManualDialog(), &OverlayDialog::closed, this, backToRow);
        return;
    }
    const std::optional<NoticeDatum> notice = m_notices->noticeAtRow(row);
    if (!notice)
        return;
    connect(showPostDialog(*notice), &OverlayDialog::closed, this, backToRow);
    if (notice->isRead == 0) {
        m_notices->makeRead(m_reader.userId, notice->id);
        m_notices->updateReadStatus(notice->id);
    }
}

NoticeManualDialog* DashBoardPage::showManualDialog() {
    auto* dialog = new NoticeManualDialog(this, manualEntry());
    dialog->open();
    return dialog;
}

NoticePostDialog* DashBoardPage::showPostDialog(const NoticeDatum& notice) {
    auto* dialog = new NoticePostDialog(this, *m_notices, notice, m_reader);
    dialog->open();
    return dialog;
}

NoticeWriteDialog* DashBoardPage::showWriteDialog() {
    auto* dialog = new NoticeWriteDialog(this, *m_notices, m_reader);
    dialog->open();
    return dialog;
}
