#include "employees/view/AdministratorHiddenMenuPage8.h"

#include "employees/controller/DelayTimeController.h"
#include "platform/Registry.h"
#include "service/FailureMessage.h"
#include "view/Ask.h"
#include "view/Dialogs.h"
#include "view/OutcomeBar.h"
#include "view/WriteRun.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QValidator>
#include <utility>

namespace {
constexpr int kBoxWidth = 400;

// Whole minutes of up to six digits. A box keeps what it held when an edit would leave anything
// else, and says why once it has put its text back.
class DelayMinutesValidator : public QValidator {
public:
    explicit DelayMinutesValidator(QLineEdit* box) : QValidator(box), m_box(box) {}

    State validate(QString& input, int& /*pos*/) const override {
        static const QRegularExpression minutes(QStringLiteral("^[0-9]{0,6}$"));
        if (minutes.match(input).hasMatch())
            return Acceptable;
        QMetaObject::invokeMethod(
            m_box,
            [box = m_box] {
                Dialogs::showInfoBar(box, QStringLiteral("입력 확인"),
                                     QStringLiteral("딜레이는 분 단위의 0 이상의 정수(6자리까지)만 "
                                                    "입력할 수 있습니다."),
                                     InfoBarSeverity::Warning);
            },
            Qt::QueuedConnection);
        return Invalid;
    }

private:
    QLineEdit* m_box;
};

QLabel* delayHeading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}
} // namespace

AdministratorHiddenMenuPage8::AdministratorHiddenMenuPage8(QWidget* parent)
    : QWidget(parent), m_delays(*Registry::instance().put<DelayTimeController>()) {
    setObjectName(QStringLiteral("AdministratorHiddenMenuPage8"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(8);
    QLabel* heading = delayHeading(QStringLiteral("레벨 별 딜레이 시간 설정"), this);
    QFont large = heading->font();
    large.setPointSize(large.pointSize() + 4);
    heading->setFont(large);
    column->addWidget(heading);
    column->addWidget(buildContent(), 1);

    connect(&m_delays.delayTimes, &RxBase::changed, this,
            &AdministratorHiddenMenuPage8::showContent);
    connect(&m_delays.loadFailure, &RxBase::changed, this,
            &AdministratorHiddenMenuPage8::showContent);
    tellSettledWrites(this, m_delays.saving);
    connect(&m_delays.isSaving, &RxBase::changed, this, [this] {
        const bool saving = m_delays.isSaving();
        // Disabled with the focus, the button would hand it on to the first delay box with its
        // text selected, where the next digit typed would replace that level's delay: the focus
        // rests nowhere while the save runs and comes back to the button after it.
        if (saving && m_save->hasFocus()) {
            m_save->clearFocus();
            m_focusBackToSave = true;
        }
        m_save->setEnabled(!saving);
        if (!saving && std::exchange(m_focusBackToSave, false) && !QApplication::focusWidget())
            m_save->setFocus();
    });
    showContent();
}

QWidget* AdministratorHiddenMenuPage8::buildContent() {
    m_content = new QStackedWidget(this);

    auto* emptyPage = new QWidget(m_content);
    auto* emptyColumn = new QVBoxLayout(emptyPage);
    emptyColumn->addStretch(1);
    m_empty = new QLabel(emptyPage);
    m_empty->setObjectName(QStringLiteral("noData"));
    m_empty->setTextFormat(Qt::PlainText); // a failure quotes the server
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    emptyColumn->addWidget(m_empty);
    m_retry = new QPushButton(QStringLiteral("다시 불러오기"), emptyPage);
    m_retry->setObjectName(QStringLiteral("reloadDelays"));
    connect(m_retry, &QPushButton::clicked, this, [this] { m_delays.getDelayTime(); });
    emptyColumn->addWidget(m_retry, 0, Qt::AlignCenter);
    emptyColumn->addStretch(1);
    m_content->addWidget(emptyPage);

    auto* holder = new QWidget(m_content);
    auto* centre = new QHBoxLayout(holder);
    centre->setContentsMargins(0, 0, 0, 0);
    auto* box = new QFrame(holder);
    box->setObjectName(QStringLiteral("delayBox"));
    box->setFixedWidth(kBoxWidth);
    box->setStyleSheet(
        QStringLiteral("#delayBox { border: 1px solid #C8C6C4; border-radius: 6px; }"));
    auto* inBox = new QVBoxLayout(box);
    inBox->setContentsMargins(16, 16, 16, 16);
    auto* headings = new QHBoxLayout;
    headings->addWidget(delayHeading(QStringLiteral("레벨"), box), 1);
    headings->addWidget(delayHeading(QStringLiteral("딜레이 (분)"), box), 1);
    inBox->addLayout(headings);
    auto* divider = new QFrame(box);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    inBox->addWidget(divider);

    auto* scroll = new QScrollArea(box);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The boxes take the keys (and Tab scrolls each into sight); the area round them is no stop.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* rows = new QWidget(scroll);
    m_rows = new QVBoxLayout(rows);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->addStretch(1);
    scroll->setWidget(rows);
    inBox->addWidget(scroll, 1);

    m_save = new QPushButton(QStringLiteral("저장"), box);
    m_save->setObjectName(QStringLiteral("saveDelays"));
    // Focused, it takes Enter as well as Space, as a dialog's button does.
    m_save->setAutoDefault(true);
    connect(m_save, &QPushButton::clicked, this, &AdministratorHiddenMenuPage8::save);
    inBox->addWidget(m_save);
    centre->addWidget(box);
    centre->addStretch(1);
    m_content->addWidget(holder);
    return m_content;
}

void AdministratorHiddenMenuPage8::showContent() {
    const bool empty = m_delays.delayTimes.isEmpty();
    const std::optional<Failure>& failure = m_delays.loadFailure();
    m_empty->setText(failure ? FailureMessage::text(
                                   QStringLiteral("딜레이 시간을 불러오지 못했습니다."), *failure)
                             : QStringLiteral("No data available"));
    m_retry->setVisible(empty && failure);
    m_content->setCurrentIndex(empty ? 0 : 1);
    rebuildRows();
}

void AdministratorHiddenMenuPage8::rebuildRows() {
    QList<int> ids;
    for (const DelayTime& row : m_delays.delayTimes)
        ids.append(row.id);
    if (ids == m_boxIds) {
        // The same rows: a box shows a new text only when it differs from what it holds, so
        // typing in it is never disturbed.
        for (int i = 0; i < m_boxes.size(); ++i)
            if (m_boxes.at(i)->text() != m_delays.delayText(i))
                m_boxes.at(i)->setText(m_delays.delayText(i));
        return;
    }
    for (QLineEdit* box : std::as_const(m_boxes))
        delete box->parentWidget();
    m_boxes.clear();
    m_boxIds = ids;
    for (int i = 0; i < m_delays.delayTimes.size(); ++i) {
        auto* line = new QWidget;
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 2, 0, 2);
        row->addWidget(
            new QLabel(QStringLiteral("레벨 %1").arg(m_delays.delayTimes.at(i).level), line), 1);
        auto* box = new QLineEdit(m_delays.delayText(i), line);
        box->setObjectName(QStringLiteral("delay%1").arg(i));
        box->setAccessibleName(
            QStringLiteral("레벨 %1 딜레이 시간").arg(m_delays.delayTimes.at(i).level));
        box->setValidator(new DelayMinutesValidator(box));
        connect(box, &QLineEdit::textEdited, this,
                [this, i](const QString& text) { m_delays.setDelayText(i, text); });
        row->addWidget(box, 1);
        m_rows->insertWidget(m_rows->count() - 1, line);
        // A layout shows a widget added to a shown page only on the event loop's next turn; until
        // then Tab passes over its box, and a Tab pressed as the rows arrive would skip to "저장".
        if (m_rows->parentWidget()->isVisible())
            line->show();
        m_boxes.append(box);
    }
    // Made after the page, the boxes would come after "저장" in the Tab order: they come first,
    // top to bottom, and "저장" after the last. Enter in a box goes on to the next, and from the
    // last to "저장", which the next Enter or Space presses; a box's Enter saves nothing itself.
    QWidget* previous = nullptr;
    for (QLineEdit* box : std::as_const(m_boxes)) {
        if (previous)
            QWidget::setTabOrder(previous, box);
        previous = box;
    }
    if (previous)
        QWidget::setTabOrder(previous, m_save);
    for (qsizetype i = 0; i < m_boxes.size(); ++i) {
        QWidget* next = i + 1 < m_boxes.size() ? static_cast<QWidget*>(m_boxes.at(i + 1)) : m_save;
        connect(m_boxes.at(i), &QLineEdit::returnPressed, next,
                [next] { next->setFocus(Qt::TabFocusReason); });
    }
}

void AdministratorHiddenMenuPage8::save() {
    pressWrite(this, m_delays.saving, m_delays.boxesKey(), [this] { send(); });
}

void AdministratorHiddenMenuPage8::send() {
    whenDone(this, m_delays.saveDelayTimes(), [this](const ActionOutcome& outcome) {
        showWriteOutcome(this, m_delays.saving, outcome);
    });
}
