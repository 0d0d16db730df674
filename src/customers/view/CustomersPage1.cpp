#include "customers/view/CustomersPage1.h"

#include "controller/DeBouncer.h"
#include "controller/InputFormatters.h"
#include "controller/LoginController.h"
#include "controller/SubWindowArgument.h"
#include "customers/controller/CustomerDataSource.h"
#include "customers/controller/CustomerUpdateController.h"
#include "customers/controller/GetInfoForCustomerController.h"
#include "customers/view/CustomerDetailPane.h"
#include "orders/controller/AddInfoController.h"
#include "orders/controller/DatePickerController.h"
#include "orders/controller/TabBarController.h"
#include "orders/view/EditTabParts.h"
#include "orders/view/OrderListParts.h"
#include "orders/view/ScheduleFlyout.h"
#include "orders/view/StatusToggle.h"
#include "platform/MultiWindow.h"
#include "platform/Registry.h"
#include "view/Ask.h"
#include "view/BoxBinding.h"
#include "view/DateSelector.h"
#include "view/Dialogs.h"
#include "view/FlyoutController.h"
#include "view/GridDelegate.h"
#include "view/GridView.h"
#include "view/ModalDialog.h"
#include "view/OneLineBox.h"
#include "view/RefreshBox.h"
#include "view/RouteWriteQuestion.h"
#include "view/WindowPlacement.h"
#include "view/WriteRun.h"

#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <utility>

namespace {
// The four status circles: the flag a press flips, the label and the colour.
QList<StatusCircle> levelCircles(GetInfoForCustomerController& list) {
    // "배정 중" stands for levels 0 and 1 together: it flips 1, and 0 follows.
    return {
        {&list.level1, QStringLiteral("배정 중"), QColor::fromRgba(0xFF65A1FC)},
        {&list.level2, QStringLiteral("배정 됨"), QColor::fromRgba(0xFF62B593)},
        {&list.level3, QStringLiteral("운행 중"), QColor::fromRgba(0xFFF2A35A)},
        {&list.level4, QStringLiteral("운행완료"), QColor::fromRgba(0xFF96989C)},
    };
}

// The badges' colours by level, for the grid's delegate.
QHash<QString, GridStatusColors> badgeColors() {
    QHash<QString, GridStatusColors> colors;
    const QMap<QString, CustomerDataSource::Badge>& badges = CustomerDataSource::badges();
    for (auto it = badges.begin(); it != badges.end(); ++it)
        colors.insert(it.key(), {QColor::fromRgba(it->background), QColor::fromRgba(it->text)});
    return colors;
}

// What a question's write came to, said where the user finds it. Done closes the question and
// shows a success bar over the page. A failure is said over the question, which stays with what
// was typed into it, or over the page when the user closed it while the write was on its way:
// what was sent must not end unheard. An unknown outcome is said over the page, where it outlasts
// the question, until the user closes it or a read settles the write.
void tell(QWidget* page, ModalDialog* dialog, const WritePath& path, const ActionOutcome& o) {
    if (o.isDone()) {
        if (dialog)
            dialog->closeByButton();
        Dialogs::showInfoBar(page, o.title, o.text, InfoBarSeverity::Success);
    } else if (o.isFailed() && o.unknown) {
        showWriteOutcome(page, path, o);
    } else if (o.isFailed()) {
        Dialogs::showInfoBar(dialog ? static_cast<QWidget*>(dialog) : page, o.title, o.text,
                             InfoBarSeverity::Error);
    }
}

// A step that sent nothing and has nothing more to say.
QCoro::Task<ActionOutcome> nothingSent() {
    co_return ActionOutcome::ignored();
}

// A save's outcome as a question tells it; a conflict has a dialog of its own.
ActionOutcome actionOf(const SaveOutcome& o) {
    return o.isConflict() ? ActionOutcome::ignored() : o.action();
}

// A question of this page: the way out first, then the action.
AskQuestion question(const QString& name, const QString& title, const QString& text,
                     const QString& wayOut, const QString& action) {
    AskQuestion q;
    q.name = name;
    q.title = title;
    q.text = text;
    q.wayOut = wayOut;
    q.action = action;
    return q;
}
} // namespace

CustomersPage1::CustomersPage1(QWidget* parent)
    : QWidget(parent), m_list(*Registry::instance().put<GetInfoForCustomerController>()),
      m_order(m_list.editor()), m_tabs(*Registry::instance().put<TabBarController>()),
      m_debouncer(new DeBouncer(500, this)), m_dateFlyout(new FlyoutController(this)),
      m_reRegisterFlyout(new FlyoutController(this)), m_reRegisterMoment(QDateTime(), this),
      m_launchWindow([this](const QByteArray& argument) {
          return MultiWindow::createWindow(argument, WindowPlacement::screenOf(this));
      }) {
    setObjectName(QStringLiteral("CustomersPage1"));
    Registry::instance().put<DatePickerController>();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);
    layout->addWidget(buildHeader());
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    layout->addWidget(divider);
    layout->addWidget(buildContent(), 1);

    connect(&m_list, &GetInfoForCustomerController::fetchFailed, this, [this](const QString& why) {
        showOrderListFailure(this, why, !m_list.shownOrders.isEmpty());
    });
    // The fare is on a tab of its own: a change made on the edit tab that prices the order
    // anew is said where the user is, so that no fare is saved unseen.
    connect(&m_order.route(), &PricedRoute::repriced, this,
            [this](const QString& before, const QString& after) {
                _showInfoBar(QStringLiteral("요금 변경"), EditTabParts::repricedText(before, after),
                             InfoBarSeverity::Warning);
            });
}

CustomersPage1::~CustomersPage1() = default;

QWidget* CustomersPage1::buildHeader() {
    auto* header = new QWidget(this);
    auto* rows = new QVBoxLayout(header);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);

    // First line, at the right: the date range of the next fetch.
    DatePickerController& range = *Registry::instance().find<DatePickerController>();
    rows->addLayout(buildDateRangeRow(m_dateFlyout, range.startDate, range.endDate,
                                      QStringLiteral("운행검색"), QStringLiteral("customer"),
                                      header));

    // Second line: columns and status circles at the left, refresh and actions at the right.
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(buildColumnsButton([this] { _showSelectColumnsDialog(); }, header));
    addStatusCircles(row, levelCircles(m_list), m_toggles, header);
    connect(&m_list.level1, &RxBase::changed, this, [this] { m_list.level0.set(m_list.level1()); });
    row->addStretch();

    GetInfoForCustomerController* list = &m_list;
    row->addWidget(new RefreshBox(
        m_list.refreshTimer, [list] { list->fetchData(false); }, header));
    m_reRegister = toolbarButton(QStringLiteral("추가접수"), QStringLiteral("reRegister"), header);
    connect(m_reRegister, &QPushButton::clicked, this, &CustomersPage1::openReRegistration);
    row->addWidget(m_reRegister);
    QPushButton* newWindow =
        toolbarButton(QStringLiteral("새창접수"), QStringLiteral("newWindow"), header);
    connect(newWindow, &QPushButton::clicked, this, &CustomersPage1::createNewWindow);
    row->addWidget(newWindow);

    m_search = buildSearchBox(
        QStringLiteral("customerSearch"), m_list.searchController, m_debouncer,
        [list](const QString& text) { list->searchGetInfo(text); }, header);
    connect(m_search, &QLineEdit::returnPressed, this,
            [list] { list->fetchDataWithSelectedRow(); });
    row->addWidget(m_search);
    QPushButton* search = buildFetchButton(QStringLiteral("customerFetch"), header);
    connect(search, &QPushButton::clicked, this, [list] { list->fetchDataWithSelectedRow(); });
    row->addWidget(search);
    rows->addLayout(row);
    return header;
}

QWidget* CustomersPage1::buildContent() {
    buildDataGrid();
    m_pane = new CustomerDetailPane(m_list, m_tabs, this);
    m_content = buildListContent(m_grid, m_pane, this);
    connect(m_pane, &CustomerDetailPane::saveRequested, this, &CustomersPage1::saveSelectedOrder);
    connect(m_pane, &CustomerDetailPane::cancelRequested, this,
            &CustomersPage1::cancelSelectedOrder);

    connect(&m_list.shownOrders, &RxBase::changed, this, &CustomersPage1::showContent);
    connect(&m_list.selectedOrder, &RxBase::changed, this, &CustomersPage1::showContent);
    connect(&m_list.lastFetchFailed, &RxBase::changed, this, &CustomersPage1::showContent);
    connect(&m_list.selectedOrder, &RxBase::changed, this,
            &CustomersPage1::leaveQuestionsOfAGoneOrder);
    // What a later read settled of a write whose answer was lost is told wherever the user is.
    for (WritePath* path : {&m_list.saving, &m_list.cancelling, &m_list.reRegistering})
        tellSettledWrites(this, *path);
    showContent();
    return m_content;
}

void CustomersPage1::buildDataGrid() {
    m_grid = new GridView(&m_list.customerDataSource(), this);
    m_grid->setObjectName(QStringLiteral("customerGrid"));
    m_grid->setAccessibleName(QStringLiteral("운행 목록"));
    m_grid->bindLayout(m_list.columnLayout, kMinimumColumnWidth);
    m_grid->setShowGrid(false);
    m_grid->setAlternatingRowColors(false);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_grid->horizontalHeader()->setFixedHeight(kRowHeight);
    m_grid->horizontalHeader()->setStretchLastSection(false);
    m_grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_grid->setStyleSheet(QStringLiteral(
        "QTableView { border: none; } QTableView::item { border-bottom: 1px solid #E1DFDD; }"
        " QHeaderView::section { border: none; border-bottom: 1px solid #C8C6C4;"
        " background: white; padding: 0 4px; font-weight: bold; }"));
    GridDelegate* delegate = m_grid->delegate();
    // Only the status badge is coloured; a completed order's texts are grey.
    delegate->tintsRows = false;
    const CustomerDataSource::Badge& other = CustomerDataSource::otherBadge();
    delegate->setStatusColors(badgeColors(), GridStatusColors{QColor::fromRgba(other.background),
                                                              QColor::fromRgba(other.text)});
    delegate->textColor = Qt::black;
    delegate->mutedColor = QColor::fromRgba(0xFF96989C);

    connect(m_grid, &GridView::rowSelectedByUser, this, &CustomersPage1::pickRow);
    connect(&m_list.gridController.selectedIndex, &RxBase::changed, this,
            &CustomersPage1::followSelection);
}

void CustomersPage1::pickRow(int row) {
    // While "수정" or "접수취소" is checked the pane keeps the order it was pressed for, with
    // what was typed for it: the row picked meanwhile is shown once that step is decided.
    if (m_list.isChecking()) {
        if (const InfoListForCustomer* order = m_list.customerDataSource().recordAt(row))
            m_waitingPick = order->regi_id.toInt();
        followSelection();
        return;
    }
    m_waitingPick.reset();
    m_list.selectRow(row);
}

void CustomersPage1::takeWaitingPick() {
    if (!m_waitingPick || m_list.isChecking())
        return;
    const int regiId = *std::exchange(m_waitingPick, std::nullopt);
    if (const std::optional<int> row = m_list.customerDataSource().findRowByRegiId(regiId))
        m_list.selectRow(*row);
}

void CustomersPage1::followSelection() {
    const int row = m_list.gridController.selectedIndex();
    if (const InfoListForCustomer* order = m_list.customerDataSource().recordAt(row))
        m_grid->selectId(order->regi_id);
    else
        m_grid->clearSelectionQuietly();
}

void CustomersPage1::showContent() {
    // An empty body says whether the list is empty or could not be fetched.
    if (auto* empty = qobject_cast<QLabel*>(m_content->widget(0)))
        empty->setText(m_list.lastFetchFailed() ? QStringLiteral("운행 목록을 불러오지 못했습니다.")
                                                : QStringLiteral("No data available"));
    m_content->setCurrentIndex(m_list.shownOrders.isEmpty() ? 0 : 1);
    m_pane->setVisible(m_list.selectedOrder().has_value());
}

void CustomersPage1::_showSelectColumnsDialog() {
    showColumnChooser(m_list, this);
}

void CustomersPage1::_showInfoBar(const QString& title, const QString& text,
                                  InfoBarSeverity severity) {
    Dialogs::showInfoBar(this, title, text, severity);
}

void CustomersPage1::saveSelectedOrder() {
    // A second press while the first is checked or asked about is the same intent: one dialog,
    // one request.
    if (!m_list.selectedOrder() || m_list.isChecking() || m_confirm)
        return;
    whenDone(this, m_list.checkEditable(), [this](const ActionOutcome& check) {
        if (check.isIgnored()) {
            takeWaitingPick();
            return;
        }
        if (check.isFailed()) {
            _showInfoBar(check.title, check.text, InfoBarSeverity::Error);
            takeWaitingPick();
            return;
        }
        GetInfoForCustomerController* list = &m_list;
        // The desk's question, as wide: a failed save's reason is said on it.
        AskQuestion asked =
            question(QStringLiteral("customerSaveDialog"), QStringLiteral("정보 수정"),
                     QStringLiteral("정보를 수정하시겠습니까?"), QStringLiteral("취소"),
                     QStringLiteral("수정"));
        asked.least = AskQuestion::kReasonWidth;
        // "취소" drops a save still waiting for its route.
        followRouteWrite(asked, m_order.route());
        // A second save of one whose answer was lost asks first, naming the first.
        m_confirm = askWrite(
            this, asked, this, m_list.saving, [list] { return list->writeKey(); },
            [list] { return list->saveSelected(); },
            [this](const SaveOutcome& outcome, ModalDialog* dialog) {
                if (outcome.isConflict())
                    showChangedInfoDialog();
                tell(this, dialog, m_list.saving, actionOf(outcome));
                leaveQuestionsOfAGoneOrder();
            });
        askingAbout(m_order.regi_id());
        connect(m_confirm, &QDialog::finished, this, [this] { askingAbout({}); });
        connect(m_confirm, &QDialog::finished, this, &CustomersPage1::takeWaitingPick);
        m_confirm->open();
    });
}

ModalDialog* CustomersPage1::showChangedInfoDialog() {
    QWidget* over = m_confirm ? static_cast<QWidget*>(m_confirm) : this;
    ModalDialog* dialog = ModalDialog::message(over, QStringLiteral("변경된 사항이 있습니다."),
                                               QStringLiteral("리스트를 새로고침 해주세요."),
                                               QStringLiteral("새로고침"));
    dialog->setObjectName(QStringLiteral("customerChangedDialog"));
    // Only the conflict dialog closes; the question stays for the next try.
    connect(dialog->button(), &QPushButton::clicked, this, &CustomersPage1::refreshAfterConflict);
    m_conflict = dialog;
    dialog->open();
    return dialog;
}

void CustomersPage1::refreshAfterConflict() {
    using Texts = QList<CustomerUpdateController::EditedText>;
    const Texts typed = m_order.editedTexts();
    whenDone(this, m_list.fetchData(true), [this, typed](bool fetched) {
        if (!fetched || !m_list.selectedOrder())
            return;
        // The pane now shows the order as the server holds it; what the user had typed and
        // did not save is named beside it, so that neither passes for the other. A field the
        // user left alone held the server's earlier value: it is no input of the user's.
        const Texts loaded = m_order.editedTexts();
        QStringList lines;
        for (const CustomerUpdateController::EditedText& mine : typed)
            for (const CustomerUpdateController::EditedText& server : loaded)
                if (mine.unsaved && server.label == mine.label && server.text != mine.text)
                    lines << QStringLiteral("%1: 입력한 값 \"%2\" → 서버의 값 \"%3\"")
                                 .arg(mine.label, mine.text, server.text);
        if (lines.isEmpty())
            return;
        QWidget* over = m_confirm ? static_cast<QWidget*>(m_confirm) : this;
        Dialogs::showInfoBar(over, QStringLiteral("저장하지 않은 입력"),
                             QStringLiteral("서버의 내용을 다시 불러왔습니다. 저장하지 않은 입력은 "
                                            "반영되지 않았습니다.\n") +
                                 lines.join(u'\n'),
                             InfoBarSeverity::Warning);
    });
}

void CustomersPage1::cancelSelectedOrder() {
    if (!m_list.selectedOrder() || m_list.isChecking() || m_reason)
        return;
    whenDone(this, m_list.checkCancellable(), [this](const ActionOutcome& check) {
        if (check.isIgnored()) {
            takeWaitingPick();
            return;
        }
        if (check.isFailed()) {
            _showInfoBar(check.title, check.text, InfoBarSeverity::Error);
            takeWaitingPick();
            return;
        }
        // "닫기" is always the way out; a failed cancellation keeps the reason typed.
        auto* reason = new QLineEdit;
        reason->setObjectName(QStringLiteral("cancelReason"));
        reason->setAccessibleName(QStringLiteral("취소사유"));
        OneLineBox::keep(reason);
        AskQuestion q = question(QStringLiteral("customerCancelDialog"),
                                 QStringLiteral("접수를 취소하시겠습니까?"),
                                 QStringLiteral("취소사유를 입력해주시기 바랍니다."),
                                 QStringLiteral("닫기"), QStringLiteral("접수 취소"));
        q.below = {reason};
        q.actionName = QStringLiteral("cancelOrder");
        GetInfoForCustomerController* list = &m_list;
        // A cancellation whose answer was lost may be made already: a second one asks first,
        // naming the first.
        m_reason = askWrite(
            this, q, this, m_list.cancelling, [list] { return list->writeKey(); },
            [this, list, reason] {
                const QString text = reason->text();
                // A reason too short sends nothing: a warning to mend it, not a failed
                // cancellation.
                if (const auto refused = CustomerUpdateController::refusedReason(text)) {
                    Dialogs::showInfoBar(m_reason ? static_cast<QWidget*>(m_reason) : this,
                                         refused->title, refused->text, InfoBarSeverity::Warning);
                    return nothingSent();
                }
                return list->cancelSelected(text);
            },
            [this](const ActionOutcome& outcome, ModalDialog* dialog) {
                tell(this, dialog, m_list.cancelling, outcome);
                leaveQuestionsOfAGoneOrder();
            });
        askingAbout(m_order.regi_id());
        connect(m_reason, &QDialog::finished, this, [this] { askingAbout({}); });
        m_reason->setMinimumWidth(380);
        // A cancelled order's pane and buttons may be gone when it closes: the keys go back to
        // its row.
        m_reason->setFocusAfter(m_grid);
        connect(m_reason, &QDialog::finished, this, &CustomersPage1::takeWaitingPick);
        m_reason->open();
    });
}

void CustomersPage1::askingAbout(const QString& regiId) {
    m_askedOrder = regiId;
    m_askedName = regiId.isEmpty()
                      ? QString()
                      : GetInfoForCustomerController::orderName(
                            m_order.regi_date(), m_order.regi_reserve_dt(), m_order.regi_car_num());
}

void CustomersPage1::leaveQuestionsOfAGoneOrder() {
    // While its write is on its way the question waits for the answer, which says what came of
    // it (a saved day may well lie outside the list).
    const bool sending =
        (m_confirm && m_list.saving.isSending()) || (m_reason && m_list.cancelling.isSending());
    if (m_askedOrder.isEmpty() || sending)
        return;
    if (m_list.selectedOrder() && m_list.selectedOrder()->regi_id == m_askedOrder)
        return;
    const QString regiId = std::exchange(m_askedOrder, QString());
    const QString name = m_askedName;
    const bool cancelling = m_reason;
    QStringList unsaved;
    if (m_confirm)
        for (const CustomerUpdateController::EditedText& typed : m_order.editedTexts())
            if (typed.unsaved)
                unsaved << QStringLiteral("%1 \"%2\"").arg(typed.label, typed.text);
    for (ModalDialog* open : {m_conflict.data(), m_confirm.data(), m_reason.data()})
        if (open)
            open->closeByButton(QDialog::Rejected);
    // The cancellation whose outcome is unknown stays told over the page until a read shows it.
    if (cancelling && m_list.cancelling.repeats(regiId))
        return;
    GetInfoForCustomerController* list = &m_list;
    whenDone(
        this, [list, regiId] { return list->whereIsOrder(regiId); },
        [this, name, unsaved, regiId](const GetInfoForCustomerController::Whereabouts& where) {
            QString text = GetInfoForCustomerController::whereaboutsText(name, where);
            if (!unsaved.isEmpty())
                text +=
                    QStringLiteral("\n저장하지 않은 입력: ") + unsaved.join(QStringLiteral(", "));
            // Told anew for the same order, it takes the place of what was told before.
            Dialogs::showLastingBar(this, QStringLiteral("목록에 없는 운행"), text,
                                    QStringLiteral("missing order ") + regiId);
        });
}

bool CustomersPage1::createNewWindow() {
    const LoginController* login = Registry::instance().peek<LoginController>();
    AddInfoController* form = Registry::instance().peek<AddInfoController>();
    if (!login || !login->user() || !form)
        return false;
    QStringList names;
    for (Rx<QString>* name : form->additionalNames())
        names.append(name->value());
    const QByteArray argument =
        SubWindowArgument::forCustomer(*login->user(), form->numberOfAdditionalName(), names)
            .toJson();
    if (m_launchWindow(argument))
        return true;
    _showInfoBar(QStringLiteral("새창접수"), QStringLiteral("접수 창을 열지 못했습니다."),
                 InfoBarSeverity::Error);
    return false;
}

void CustomersPage1::openReRegistration() {
    if (!m_list.selectedOrder())
        return;
    const QDate today = m_order.now().date();
    m_order.startReRegistration(m_order.now());
    ScheduleFlyout::Spec spec;
    spec.name = QStringLiteral("reRegistration");
    spec.dayTitle = QStringLiteral("추가접수날짜");
    spec.timeTitle = QStringLiteral("예약시간선택");
    spec.firstDay = today;
    spec.lastDay = QDate(today.year() + 50, 1, 1);
    spec.shownDay = QDate::fromString(m_order.additionalDate(), QStringLiteral("yyyy-MM-dd"));
    CustomerUpdateController* order = &m_order;
    spec.dayPicked = [this, order](const QDate& day) {
        const auto time = order->pickReRegistrationDay(day, order->now());
        // A time gone by on the picked day moves the order on (late at night to tomorrow); the
        // flyout shows where and says so, since that is what "접수" sends.
        if (time == CustomerReserveTime::Outcome::MovedToNextHalfHour)
            _showInfoBar(QStringLiteral("예약시간 확인"),
                         QStringLiteral("선택한 날짜에는 접수할 수 있는 시간이 지나 %1 %2(으)로 "
                                        "바꾸었습니다.")
                             .arg(order->additionalDate(), order->additionalTime()),
                         InfoBarSeverity::Warning);
    };
    spec.timeRow = [this] { return buildTime(); };
    spec.cancelText = QStringLiteral("취소");
    spec.saved = [this] { askReRegistration(); };
    spec.cancelled = [this] { m_reRegisterFlyout->close(); };
    QWidget* content = ScheduleFlyout::content(m_reRegisterMoment, spec);
    // The calendar shows the day that will be sent, also when the time check moved it on.
    if (auto* calendar =
            content->findChild<QCalendarWidget*>(spec.name + QStringLiteral("Calendar")))
        connect(&m_order.additionalDate, &RxBase::changed, calendar, [calendar, order] {
            const QSignalBlocker quiet(calendar);
            calendar->setSelectedDate(
                QDate::fromString(order->additionalDate(), QStringLiteral("yyyy-MM-dd")));
        });
    m_reRegisterFlyout->showFlyout(m_reRegister, content, QSize(300, 467));
}

QWidget* CustomersPage1::buildTime() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    CustomerUpdateController* order = &m_order;
    const auto box = [order, row](Rx<QString>& holder, const QString& name,
                                  const QString& spokenName) {
        auto* edit = new QLineEdit(row);
        edit->setObjectName(name);
        edit->setAccessibleName(spokenName);
        edit->setAlignment(Qt::AlignCenter);
        BoxBinding::bind(edit, holder);
        // Leaving a box checks the time; what the check moved or put back shows at once, and a
        // time put back says why.
        QObject::connect(edit, &QLineEdit::editingFinished, row, [order, edit] {
            using namespace CustomerReserveTime;
            if (order->checkReRegistrationTime(order->now()) == Outcome::Rejected)
                Dialogs::showInfoBar(edit, QStringLiteral("예약시간 확인"), rejectedText(kFlyout),
                                     InfoBarSeverity::Warning);
        });
        return edit;
    };
    layout->addWidget(box(m_order.additionalHourBox, QStringLiteral("reRegistrationHour"),
                          QStringLiteral("추가접수시간 시")));
    layout->addWidget(new QLabel(QStringLiteral(":"), row));
    layout->addWidget(box(m_order.additionalMinuteBox, QStringLiteral("reRegistrationMinute"),
                          QStringLiteral("추가접수시간 분")));
    return row;
}

void CustomersPage1::askReRegistration() {
    using CustomerReserveTime::Outcome;
    // Checked once more: the clock may have passed the time since the box was left. A time that
    // moves is shown in the boxes and sent only after it was seen.
    const QString shown = m_order.additionalHourBox() + u':' + m_order.additionalMinuteBox();
    const Outcome time = m_order.checkReRegistrationTime(m_order.now());
    if (time == Outcome::PastDate) {
        _showInfoBar(QStringLiteral("예약시간 확인"),
                     QStringLiteral("지난 날짜로는 접수할 수 없습니다. 날짜를 다시 선택해 주세요."),
                     InfoBarSeverity::Warning);
        return;
    }
    if (QString(m_order.additionalHourBox() + u':' + m_order.additionalMinuteBox()) != shown) {
        _showInfoBar(QStringLiteral("예약시간 확인"),
                     QStringLiteral("예약시간을 %1(으)로 바꾸었습니다. 확인 후 다시 저장해 주세요.")
                         .arg(m_order.additionalTime()),
                     InfoBarSeverity::Warning);
        return;
    }
    GetInfoForCustomerController* list = &m_list;
    AskQuestion asked = question(QStringLiteral("reRegisterDialog"), QStringLiteral("추가접수"),
                                 QStringLiteral("추가로 접수 하시겠습니까?"),
                                 QStringLiteral("닫기"), QStringLiteral("접수"));
    asked.actionName = QStringLiteral("reRegisterAction");
    // The same way back sent before without an answer may be registered already: a second one
    // asks first, naming the first.
    m_reRegisterDialog = askWrite(
        this, asked, this, m_list.reRegistering, [list] { return list->writeKey(); },
        [list] { return list->reRegister(); },
        [this](const ActionOutcome& outcome, ModalDialog* dialog) {
            if (outcome.isDone())
                m_reRegisterFlyout->close();
            tell(this, dialog, m_list.reRegistering, outcome);
        });
    m_reRegisterDialog->open();
}
