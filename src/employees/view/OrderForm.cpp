#include "employees/view/OrderForm.h"

#include "controller/InputFormatters.h"
#include "controller/SearchAddressController.h"
#include "employees/controller/AddInfoController.h"
#include "employees/controller/AddNewCompanyController.h"
#include "employees/controller/CurrentListController.h"
#include "employees/controller/OrderFormRules.h"
#include "model/StopoverModel.h"
#include "view/BoxBinding.h"
#include "view/DateSelector.h"
#include "view/Dialogs.h"
#include "view/FlyoutController.h"
#include "view/Icons.h"
#include "view/InputFormatterAdapter.h"
#include "view/PlaceResults.h"
#include "view/Scheme.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCompleter>
#include <QGridLayout>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolButton>
#include <qcorotask.h>

namespace {

using namespace OrderFormRules;

constexpr int kRowSpacing = 4;

// A section heading: its icon, then the title in bold.
QWidget* heading(const QString& title, const QString& icon) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 0);
    layout->setSpacing(6);
    auto* picture = new QLabel;
    picture->setPixmap(Icons::icon(icon).pixmap(20, 20));
    auto* label = new QLabel(title);
    QFont f = label->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 1);
    label->setFont(f);
    layout->addWidget(picture);
    layout->addWidget(label, 1);
    return row;
}

// The width of the form's cell labels: the longest of them on one line.
int formLabelWidth(const QFontMetrics& metrics) {
    return metrics.horizontalAdvance(QStringLiteral("담당기사 연락처")) + 8;
}

// A cell: its label, then the control in a bordered box. A label that the form's design breaks
// in two ("출발\n예약시간") is shown on one line; the label is wide enough for the longest.
QWidget* labelled(const QString& title, QWidget* control, int labelWidth = -1) {
    auto* cell = new QWidget;
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto* label = new QLabel(QString(title).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    label->setProperty("oneLine", true);
    const QFontMetrics metrics = label->fontMetrics();
    label->setFixedWidth(qMax(labelWidth < 0 ? formLabelWidth(metrics) : labelWidth,
                              metrics.horizontalAdvance(label->text()) + 4));
    label->setMinimumHeight(30);
    row->addWidget(label);
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("cellFrame"));
    frame->setStyleSheet(QStringLiteral("#cellFrame{border:1px solid #c8c8c8;border-radius:4px;}"));
    auto* inner = new QHBoxLayout(frame);
    inner->setContentsMargins(2, 1, 2, 1);
    inner->addWidget(control);
    row->addWidget(frame, 1);
    return cell;
}

// A section table row: up to two cells of equal width.
QWidget* tableRow(QWidget* first, QWidget* second = nullptr) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(first, 1);
    if (second)
        layout->addWidget(second, 1);
    else
        layout->addStretch(1);
    return row;
}

// A box inside a bordered cell: the cell draws the border.
QLineEdit* plainBox() {
    auto* box = new QLineEdit;
    box->setFrame(false);
    box->setProperty("inCell", true);
    return box;
}

QPlainTextEdit* memoBox(Rx<QString>& field, Rx<QString>& holder) {
    auto* box = new QPlainTextEdit;
    box->setFrameShape(QFrame::NoFrame);
    box->setProperty("inCell", true);
    box->setPlainText(holder());
    box->setMinimumHeight(44);
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, &field, &holder] {
        const QString text = box->toPlainText();
        if (holder() != text)
            holder.set(text);
        if (field() != text)
            field.set(text);
    });
    QObject::connect(&holder, &RxBase::changed, box, [box, &holder] {
        if (box->toPlainText() != holder())
            box->setPlainText(holder());
    });
    return box;
}

template <typename F> void follow(std::initializer_list<RxBase*> sources, QObject* context, F f) {
    for (RxBase* s : sources)
        QObject::connect(s, &RxBase::changed, context, f);
    f();
}

QString companyLabel(const QString& name) {
    return name.size() > 9 ? name.left(9) + QStringLiteral("...") : name;
}

} // namespace

OrderForm::OrderForm(AddInfoController& form, SearchAddressController& search,
                     AddNewCompanyController* companies, CurrentListController& currentList,
                     std::function<int()> userLevel, QWidget* parent)
    : QWidget(parent), m_form(form), m_search(search), m_companies(companies),
      m_currentList(currentList), m_userLevel(std::move(userLevel)),
      m_clock([] { return QDateTime::currentDateTime(); }) {
    m_timeBoxesBuilt = m_clock();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setSpacing(4);
    column->addWidget(
        heading(QStringLiteral("운행정보"), QStringLiteral("assets/images/Today.png")));
    column->addWidget(buildBasicInfoSection());
    column->addWidget(
        heading(QStringLiteral("의뢰자정보"), QStringLiteral("assets/images/User.png")));
    column->addWidget(buildRequesterInfoSection());
    column->addWidget(heading(QStringLiteral("기사정보"), QStringLiteral("assets/images/Car.png")));
    column->addWidget(buildDriverInfoSection());
    column->addWidget(heading(QStringLiteral("차량정보"), QStringLiteral("assets/images/Car.png")));
    column->addWidget(buildVehicleInfoSection());
    column->addWidget(
        heading(QStringLiteral("주소정보"), QStringLiteral("assets/images/Location.png")));
    m_routeStack = new QStackedWidget;
    m_routeStack->addWidget(buildAddressInfoSection());
    m_routeStack->addWidget(buildStopoversSection());
    m_routeStack->addWidget(new QWidget);
    column->addWidget(m_routeStack);
    column->addWidget(
        heading(QStringLiteral("요금정보"), QStringLiteral("assets/images/DollarCoin.png")));
    column->addWidget(buildMiscInfoSection());
    column->addWidget(heading(QStringLiteral("메모"), QStringLiteral("edit")));
    column->addWidget(buildMemoSection());
    m_additionalToggle = buildAdditionalInfoToggle();
    column->addWidget(m_additionalToggle);
    m_additionalBlock = new QWidget;
    auto* block = new QVBoxLayout(m_additionalBlock);
    block->setContentsMargins(0, 0, 0, 0);
    block->addWidget(
        heading(QStringLiteral("추가정보"), QStringLiteral("assets/images/additional.png")));
    column->addWidget(m_additionalBlock);
    column->addStretch(1);
    scroll->setWidget(panel);
    outer->addWidget(scroll);

    follow({&m_form.serviceType}, this, [this] {
        switch (m_form.routeLayout()) {
        case RouteLayout::Ends:
            m_routeStack->setCurrentIndex(0);
            break;
        case RouteLayout::Stopovers:
            m_routeStack->setCurrentIndex(1);
            rebuildRoute();
            break;
        case RouteLayout::None:
            m_routeStack->setCurrentIndex(2);
            break;
        }
    });
    for (RxBase* s : std::initializer_list<RxBase*>{
             &m_form.departAddress, &m_form.departLat, &m_form.departLong,
             &m_form.startUpperAddrName, &m_form.startMiddleAddrName, &m_form.startLowerAddrName,
             &m_form.startDetailAddrName, &m_form.arriveAddress, &m_form.arriveLat,
             &m_form.arriveLong, &m_form.endUpperAddrName, &m_form.endMiddleAddrName,
             &m_form.endLowerAddrName, &m_form.endDetailAddrName, &m_form.stopovers})
        connect(s, &RxBase::changed, this, &OrderForm::scheduleRouteRebuild);

    follow({&m_form.hasAdditionalInfo}, this,
           [this] { m_additionalToggle->setVisible(m_form.hasAdditionalInfo()); });
    follow({&m_form.showAdditionalInfo}, this, [this] {
        m_additionalBlock->setVisible(m_form.showAdditionalInfo());
        // Shown again: the boxes start from the values that will be sent.
        rebuildAdditionalTable();
    });
    std::initializer_list<RxBase*> labels = {
        &m_form.numberOfAdditionalName, &m_form.additionalName1, &m_form.additionalName2,
        &m_form.additionalName3,        &m_form.additionalName4, &m_form.additionalName5,
        &m_form.additionalName6};
    for (RxBase* s : labels)
        connect(s, &RxBase::changed, this, &OrderForm::rebuildAdditionalTable);
}

void OrderForm::setClock(std::function<QDateTime()> clock) {
    m_clock = std::move(clock);
    m_timeBoxesBuilt = m_clock();
}

// ---- Sections ----

QWidget* OrderForm::buildBasicInfoSection() {
    auto* section = new QWidget;
    auto* rows = new QVBoxLayout(section);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(kRowSpacing);
    auto* dateFlyout = new FlyoutController(this);
    QPushButton* date = buildDateSelector(dateFlyout, m_form.date, QStringLiteral("regi"));
    date->setObjectName(QStringLiteral("dateSelector"));
    rows->addWidget(tableRow(labelled(QStringLiteral("예약날짜"), date),
                             labelled(QStringLiteral("출발\n예약시간"), buildTime())));
    rows->addWidget(
        tableRow(labelled(QStringLiteral("운행구분"),
                          buildProgramSelector(m_form.serviceType, QStringLiteral("serviceType"))),
                 labelled(QStringLiteral("처리\n프로그램"),
                          buildProgramSelector(m_form.program, QStringLiteral("program")))));
    return section;
}

QWidget* OrderForm::buildTime() {
    auto* cell = new QWidget;
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    m_hourBox = plainBox();
    m_minuteBox = plainBox();
    m_hourBox->setObjectName(QStringLiteral("hourBox"));
    m_minuteBox->setObjectName(QStringLiteral("minuteBox"));
    for (QLineEdit* box : {m_hourBox, m_minuteBox}) {
        box->setFixedWidth(50);
        box->setAlignment(Qt::AlignCenter);
        attachInputFormatter<TimeInputFormatter>(box);
    }
    row->addWidget(m_hourBox);
    row->addWidget(new QLabel(QStringLiteral(":")));
    row->addWidget(m_minuteBox);
    row->addStretch(1);
    // The boxes start from the reservation time each time it is set from elsewhere.
    follow({&m_form.reserveTime}, this, [this] {
        const QString t = m_form.reserveTime();
        const bool split = t.contains(QLatin1Char(':'));
        const QString hour = split ? t.section(QLatin1Char(':'), 0, 0) : QStringLiteral("00");
        const QString minute = split ? t.section(QLatin1Char(':'), 1, 1) : QStringLiteral("00");
        if (m_hourBox->text() != hour)
            m_hourBox->setText(hour);
        if (m_minuteBox->text() != minute)
            m_minuteBox->setText(minute);
        m_hourBox->setProperty("startText", hour);
        m_minuteBox->setProperty("startText", minute);
    });
    connect(m_hourBox, &QLineEdit::editingFinished, this, [this] { onTimeBoxLeft(m_hourBox, 23); });
    connect(m_minuteBox, &QLineEdit::editingFinished, this,
            [this] { onTimeBoxLeft(m_minuteBox, 59); });
    return cell;
}

void OrderForm::onTimeBoxLeft(QLineEdit* box, int max) {
    if (!timePart(box->text(), max)) {
        box->setText(box->property("startText").toString());
        return;
    }
    const QString time = m_hourBox->text() + QStringLiteral(":") + m_minuteBox->text();
    box->setProperty("startText", box->text());
    m_form.reserveTime.set(time);
    m_form.level.set(regiLevelFor(m_form.date(), m_form.reserveTime(), m_timeBoxesBuilt));
}

QPushButton* OrderForm::buildProgramSelector(Rx<QString>& value, const QString& name) {
    auto* button = new QPushButton;
    button->setObjectName(name + QStringLiteral("Selector"));
    button->setFlat(true);
    auto* menu = new QMenu(button);
    button->setMenu(menu);
    Rx<QString>* v = &value;
    const bool isLevel = v == &m_form.level;
    follow({v}, button, [button, v, isLevel] {
        button->setText(isLevel ? levelSelectorText(v->value()) : v->value());
    });
    connect(menu, &QMenu::aboutToShow, button, [this, menu, v] {
        menu->clear();
        const QString shown = v->value();
        for (const QString& item : getMenuItems(m_form, shown)) {
            menu->addAction(item, this, [this, item, shown] {
                AddInfoController& f = m_form;
                if (shown == f.program()) {
                    f.program.set(item);
                } else if (shown == f.payType()) {
                    f.payType.set(item);
                } else if (shown == f.serviceType()) {
                    f.serviceType.set(item);
                    if (item != QStringLiteral("차량탁송"))
                        f.isRoundTrip.set(false);
                    f.setPay();
                } else if (shown == f.memberType()) {
                    f.memberType.set(item);
                    f.getPay();
                } else if (shown == f.level()) {
                    f.level.set(item == QStringLiteral("접수대기") ? QStringLiteral("0")
                                                                   : QStringLiteral("1"));
                }
            });
        }
    });
    return button;
}

QWidget* OrderForm::buildRequesterInfoSection() {
    auto* section = new QWidget;
    auto* rows = new QVBoxLayout(section);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(kRowSpacing);
    auto* addButton = new QPushButton(QStringLiteral("신규등록"));
    addButton->setObjectName(QStringLiteral("newCustomerButton"));
    connect(addButton, &QPushButton::clicked, this, [this] {
        if (m_form.companyName().isEmpty() || m_form.branchName().isEmpty()) {
            Dialogs::showInfoBar(this, QStringLiteral("신규 회원추가 실패"),
                                 QStringLiteral("회원 신규등록에 실패하였습니다. 회원 정보를 "
                                                "모두 입력해 주세요."),
                                 InfoBarSeverity::Error);
            return;
        }
        QPointer<OrderForm> self(this);
        auto run = [](QPointer<OrderForm> self, AddInfoController* form) -> QCoro::Task<void> {
            bool ok = false;
            try {
                ok = co_await form->addNewCustomer();
            } catch (const std::exception&) {
                ok = false;
            }
            if (!self)
                co_return;
            if (ok) {
                Dialogs::showInfoBar(self, QStringLiteral("회원 신규등록 성공"),
                                     QStringLiteral("회원 신규등록에 성공하였습니다. 운행접수를 "
                                                    "계속해주세요."),
                                     InfoBarSeverity::Success);
            } else {
                Dialogs::showInfoBar(
                    self, QStringLiteral("회원 신규등록 실패"),
                    QStringLiteral("회원 신규등록에 실패하였습니다. 실패메세지: ") +
                        form->newCustomerMessage(),
                    InfoBarSeverity::Error);
            }
        };
        run(self, &m_form);
    });
    rows->addWidget(
        tableRow(labelled(QStringLiteral("회원구분"),
                          buildProgramSelector(m_form.memberType, QStringLiteral("memberType"))),
                 labelled(QStringLiteral("회원추가"), addButton)));
    rows->addWidget(tableRow(labelled(QStringLiteral("회사명"), buildCompanyBox()),
                             labelled(QStringLiteral("지점명"), buildBranchBox())));
    auto* name = plainBox();
    name->setObjectName(QStringLiteral("customerNameBox"));
    BoxBinding::bind(name, m_form.customerName, m_form.customerNameController);
    auto* phone = plainBox();
    phone->setObjectName(QStringLiteral("requesterContactBox"));
    attachInputFormatter<NumberFormatter>(phone);
    BoxBinding::bind(phone, m_form.requesterContact, m_form.customerContactController,
                     removeHyphens);
    rows->addWidget(tableRow(labelled(QStringLiteral("고객명"), name),
                             labelled(QStringLiteral("의뢰자\n연락처"), phone)));
    return section;
}

QWidget* OrderForm::buildCompanyBox() {
    auto* box = plainBox();
    box->setObjectName(QStringLiteral("companyBox"));
    box->setClearButtonEnabled(true);
    BoxBinding::show(box, m_form.companyNameController);
    connect(box, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_form.companyNameController.set(text);
        m_form.branchName.set({});
        m_form.branchNameController.set({});
        m_form.branchId.set({});
        m_form.memberType.set(QStringLiteral("일반업체"));
        m_form.companyName.set(text);
        m_form.companyId.set({});
    });
    if (!m_companies)
        return box;
    auto* model = new QStandardItemModel(box);
    auto fill = [this, model] {
        model->clear();
        for (const QVariantMap& entry : m_companies->uniqueCompanyNames.value()) {
            auto* item = new QStandardItem(companyLabel(entry.value("companyName").toString()));
            item->setData(entry, Qt::UserRole);
            model->appendRow(item);
        }
    };
    connect(&m_companies->uniqueCompanyNames, &RxBase::changed, model, fill);
    fill();
    auto* completer = new QCompleter(model, box);
    completer->setFilterMode(Qt::MatchContains);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    box->setCompleter(completer);
    connect(completer, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            [this, box](const QModelIndex& index) {
                const QVariantMap entry = index.data(Qt::UserRole).toMap();
                // After the box has put the (possibly shortened) label in.
                QTimer::singleShot(0, box, [this, entry] {
                    const QString name = entry.value("companyName").toString();
                    const QString id = entry.value("companyId").toString();
                    m_form.companyName.set(name);
                    m_form.companyNameController.set(name);
                    m_form.companyNameController.refresh();
                    m_form.companyId.set(id);
                    m_companies->removeDuplicatesAndPrepareUniqueBranchName(id.toInt(), {});
                    m_form.checkHasInfo(id);
                });
            });
    return box;
}

QWidget* OrderForm::buildBranchBox() {
    auto* box = plainBox();
    box->setObjectName(QStringLiteral("branchBox"));
    BoxBinding::show(box, m_form.branchNameController);
    connect(box, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_form.branchNameController.set(text);
        m_form.branchName.set(text);
        m_form.memberType.set(QStringLiteral("일반업체"));
        m_form.branchId.set({});
    });
    if (!m_companies)
        return box;
    auto* model = new QStandardItemModel(box);
    auto fill = [this, model] {
        model->clear();
        for (const QVariantMap& entry : m_companies->uniqueBranchNames.value()) {
            auto* item = new QStandardItem(entry.value("branchName").toString());
            item->setData(entry, Qt::UserRole);
            model->appendRow(item);
        }
    };
    connect(&m_companies->uniqueBranchNames, &RxBase::changed, model, fill);
    fill();
    auto* completer = new QCompleter(model, box);
    completer->setFilterMode(Qt::MatchContains);
    box->setCompleter(completer);
    connect(completer, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            [this, box](const QModelIndex& index) {
                const QVariantMap entry = index.data(Qt::UserRole).toMap();
                QTimer::singleShot(0, box, [this, entry] {
                    const QString type = entry.value("branchType").toString();
                    m_form.branchName.set(entry.value("branchName").toString());
                    m_form.branchNameController.set(m_form.branchName());
                    m_form.branchNameController.refresh();
                    m_form.branchId.set(entry.value("branchId").toString());
                    m_form.memberType.set(type);
                    m_form.payType.set(type == QStringLiteral("계약업체")
                                           ? QStringLiteral("업체결제")
                                           : QStringLiteral("현금결제"));
                });
            });
    return box;
}

QWidget* OrderForm::buildDriverInfoSection() {
    auto* section = new QWidget;
    auto* rows = new QVBoxLayout(section);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(kRowSpacing);
    QWidget* schedule = labelled(QStringLiteral(" "), buildDateTime());
    QSizePolicy keep = schedule->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    schedule->setSizePolicy(keep);
    follow({&m_form.level}, schedule,
           [this, schedule] { schedule->setVisible(m_form.level() == QStringLiteral("0")); });
    rows->addWidget(tableRow(labelled(QStringLiteral("승인유무"),
                                      buildProgramSelector(m_form.level, QStringLiteral("level"))),
                             schedule));
    auto* name = plainBox();
    name->setObjectName(QStringLiteral("driverNameBox"));
    BoxBinding::bind(name, m_form.driverName, m_form.driverNameController);
    auto* phone = plainBox();
    phone->setObjectName(QStringLiteral("driverContactBox"));
    attachInputFormatter<NumberFormatter>(phone);
    BoxBinding::bind(phone, m_form.driverContact, m_form.driverContactController);
    rows->addWidget(tableRow(labelled(QStringLiteral("담당기사"), name),
                             labelled(QStringLiteral("담당기사\n연락처"), phone)));
    return section;
}

QWidget* OrderForm::buildDateTime() {
    auto* cell = new QWidget;
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    auto* text = new QLabel;
    text->setObjectName(QStringLiteral("scheduleText"));
    text->setAlignment(Qt::AlignCenter);
    QToolButton* button =
        Icons::button(QStringLiteral("calendar"), QStringLiteral("접수요청예약 날짜와 시간 선택"));
    button->setObjectName(QStringLiteral("scheduleButton"));
    row->addWidget(text, 1);
    row->addWidget(button);
    m_scheduleFlyout = new FlyoutController(this);
    follow({&m_form.scheduledDate}, text, [this, text] {
        const QDateTime booked =
            QDateTime::fromString(m_form.scheduledDate(), QStringLiteral("yyyy-MM-dd HH:mm"));
        text->setText(m_form.scheduledDate().isEmpty() || !booked.isValid()
                          ? QStringLiteral("접수요청예약")
                          : booked.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    });
    connect(button, &QToolButton::clicked, this, [this, button] { openScheduleFlyout(button); });
    return cell;
}

void OrderForm::openScheduleFlyout(QWidget* anchor) {
    const QDateTime booked =
        QDateTime::fromString(m_form.scheduledDate(), QStringLiteral("yyyy-MM-dd HH:mm"));
    auto working = std::make_shared<QDateTime>(
        !m_form.scheduledDate().isEmpty() && booked.isValid()
            ? booked
            : calculateInitialDateTime(m_form.date(), m_form.reserveTime(), m_clock()));
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("scheduleFlyout"));
    auto* column = new QVBoxLayout(content);
    column->addWidget(new QLabel(QStringLiteral("예약날짜선택")));
    auto* calendar = new QCalendarWidget;
    calendar->setSelectedDate(working->date());
    connect(calendar, &QCalendarWidget::selectionChanged, content, [calendar, working] {
        const QDate day = calendar->selectedDate();
        if (day.isValid())
            *working = QDateTime(day, working->time());
    });
    column->addWidget(calendar);
    column->addWidget(new QLabel(QStringLiteral("예약시간선택")));
    auto* times = new QHBoxLayout;
    auto* hour = new QLineEdit(working->toString(QStringLiteral("HH")));
    auto* minute = new QLineEdit(working->toString(QStringLiteral("mm")));
    hour->setObjectName(QStringLiteral("scheduleHour"));
    minute->setObjectName(QStringLiteral("scheduleMinute"));
    for (QLineEdit* box : {hour, minute})
        box->setAlignment(Qt::AlignCenter);
    times->addWidget(hour);
    times->addWidget(new QLabel(QStringLiteral("시 :")));
    times->addWidget(minute);
    times->addWidget(new QLabel(QStringLiteral("분")));
    column->addLayout(times);
    connect(hour, &QLineEdit::editingFinished, content, [hour, working] {
        if (auto h = timePart(hour->text(), 23))
            *working = QDateTime(working->date(), QTime(*h, working->time().minute()));
        else
            hour->setText(working->toString(QStringLiteral("HH")));
    });
    connect(minute, &QLineEdit::editingFinished, content, [minute, working] {
        if (auto m = timePart(minute->text(), 59))
            *working = QDateTime(working->date(), QTime(working->time().hour(), *m));
        else
            minute->setText(working->toString(QStringLiteral("mm")));
    });
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("저장"));
    auto* cancel = new QPushButton(QStringLiteral("예약취소"));
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    column->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, [this, working] {
        m_form.scheduledDate.set(working->toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        m_scheduleFlyout->close();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        m_form.scheduledDate.set({});
        m_scheduleFlyout->close();
    });
    m_scheduleFlyout->showFlyout(anchor, content, QSize(300, 467));
}

QWidget* OrderForm::buildCarNumBox(Rx<QString>& field, Rx<QString>& holder, const QString& name,
                                   bool looksUp) {
    auto* cell = new QWidget;
    cell->setObjectName(name + QStringLiteral("Cell"));
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(2, 0, 2, 0);
    auto* box = plainBox();
    box->setObjectName(name);
    BoxBinding::bind(box, field, holder);
    auto* count = new QLabel;
    count->setObjectName(name + QStringLiteral("Count"));
    count->setStyleSheet(QStringLiteral("color:red;"));
    row->addWidget(box, 1);
    row->addWidget(count);
    follow({&m_currentList.todayCount}, cell, [this, cell, count, name] {
        const int n = m_currentList.todayCount();
        count->setVisible(n >= 1);
        count->setText(QStringLiteral("오늘 ") + QString::number(n) + QStringLiteral("건"));
        cell->setStyleSheet(n >= 1 ? QStringLiteral("#%1Cell{border:1px solid red;}").arg(name)
                                   : QString());
    });
    if (looksUp)
        connect(box, &QLineEdit::editingFinished, this, [this, box] {
            // A window being closed takes the focus away too; that is no look-up.
            if (box->isVisible() && !box->text().isEmpty())
                lookUpCar(box->text());
        });
    return cell;
}

void OrderForm::lookUpCar(QString carNumber) {
    m_form.lookUpCarType(m_currentList, carNumber);
}

QWidget* OrderForm::buildVehicleInfoSection() {
    auto* section = new QWidget;
    auto* rows = new QVBoxLayout(section);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(kRowSpacing);
    auto* carType = plainBox();
    carType->setObjectName(QStringLiteral("carTypeBox"));
    BoxBinding::bind(carType, m_form.carType, m_form.carTypeController);
    rows->addWidget(tableRow(
        labelled(QStringLiteral("차량종류"), carType),
        labelled(QStringLiteral("차량번호"), buildCarNumBox(m_form.carNum, m_form.carNumController,
                                                            QStringLiteral("carNumBox"), true))));
    auto* roundTrip = new QCheckBox;
    roundTrip->setObjectName(QStringLiteral("roundTripBox"));
    follow({&m_form.isRoundTrip, &m_form.branchId, &m_form.serviceType}, roundTrip,
           [this, roundTrip] {
               roundTrip->setChecked(m_form.isRoundTrip());
               roundTrip->setEnabled(!m_form.branchId().isEmpty() &&
                                     m_form.serviceType() == QStringLiteral("차량탁송"));
           });
    connect(roundTrip, &QCheckBox::clicked, this, [this](bool checked) {
        m_form.isRoundTrip.set(checked);
        m_form.setPay();
    });
    QWidget* returnCar = labelled(QStringLiteral("회수차량번호"),
                                  buildCarNumBox(m_form.returnCarNum, m_form.returnCarNumController,
                                                 QStringLiteral("returnCarNumBox"), false));
    QSizePolicy keep = returnCar->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    returnCar->setSizePolicy(keep);
    follow({&m_form.isRoundTrip}, returnCar,
           [this, returnCar] { returnCar->setVisible(m_form.isRoundTrip()); });
    rows->addWidget(tableRow(labelled(QStringLiteral("왕복여부"), roundTrip), returnCar));
    return section;
}

// ---- Route ----

QLineEdit* OrderForm::buildAddressBox(Rx<QString>& address, Rx<QString>& lat, Rx<QString>& lng,
                                      Rx<QString>& upper, Rx<QString>& middle, Rx<QString>& lower,
                                      Rx<QString>& detail, Rx<QString>& holder, bool isOneway,
                                      bool isStartAddress, bool isStopover, int stopoverIndex,
                                      QWidget** rowOut) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* box = plainBox();
    BoxBinding::bind(box, address, holder);
    const QColor red(0xE0, 0x30, 0x30);
    QToolButton* clear = Icons::button(QStringLiteral("clear"), QStringLiteral("주소 지우기"), red);
    clear->setObjectName(QStringLiteral("clearAddress"));
    QToolButton* searchButton =
        Icons::button(QStringLiteral("search"), QStringLiteral("주소 검색"), red);
    searchButton->setObjectName(QStringLiteral("searchAddress"));
    layout->addWidget(box, 1);
    layout->addWidget(clear);
    layout->addWidget(searchButton);
    *rowOut = row;

    AddressPickTarget target;
    target.box = RoutePoint{&address, &lat, &lng, &upper, &middle, &lower, &detail, &holder};
    target.isStartAddress = isStartAddress;
    target.isStopover = isStopover;
    if (stopoverIndex >= 0 || isStopover)
        target.stopoverIndex = stopoverIndex;
    target.isOneway = isOneway;

    auto* flyout = new FlyoutController(row);
    auto search = [this, box, searchButton, flyout, target] {
        auto* content = new PlaceResults(m_search);
        connect(content, &PlaceResults::picked, this, [this, flyout, target](const POI& place) {
            m_search.pick(place, target, &m_form);
            flyout->close();
        });
        flyout->showFlyout(searchButton, content, QSize(420, 360));
        m_search.startSearch(box->text());
    };
    connect(box, &QLineEdit::returnPressed, this, search);
    connect(searchButton, &QToolButton::clicked, this, search);
    connect(clear, &QToolButton::clicked, this, [this, target] { m_form.clearAddress(target); });
    return box;
}

QWidget* OrderForm::buildDistanceCells(bool withRing) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* depart = plainBox();
    depart->setObjectName(QStringLiteral("departContactBox"));
    attachInputFormatter<NumberFormatter>(depart);
    BoxBinding::bind(depart, m_form.departContact, m_form.departContactBox);
    auto* arrive = plainBox();
    arrive->setObjectName(QStringLiteral("arriveContactBox"));
    attachInputFormatter<NumberFormatter>(arrive);
    BoxBinding::bind(arrive, m_form.arriveContact, m_form.arriveContactBox);
    auto* distance = new QLabel;
    distance->setObjectName(withRing ? QStringLiteral("routeDistanceText")
                                     : QStringLiteral("distanceText"));
    distance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* ring = new QProgressBar;
    ring->setRange(0, 0);
    ring->setMaximumWidth(40);
    auto* distanceCell = new QWidget;
    auto* d = new QHBoxLayout(distanceCell);
    d->setContentsMargins(0, 0, 0, 0);
    d->addWidget(distance, 1);
    d->addWidget(ring);
    follow({&m_form.distance, &m_form.isDistanceLoading}, distanceCell,
           [this, distance, ring, withRing] {
               const bool loading = withRing && m_form.isDistanceLoading();
               ring->setVisible(loading);
               distance->setVisible(!loading);
               // A route that could not be measured reads "실패", in red and without a unit.
               const QString km = m_form.distance();
               bool number = false;
               km.toDouble(&number);
               const bool failed = !km.isEmpty() && !number;
               distance->setText(
                   failed ? km : km + (withRing ? QStringLiteral("km") : QStringLiteral(" km")));
               distance->setStyleSheet(failed ? QStringLiteral("color: #C42B1C; font-weight: bold;")
                                              : QString());
           });
    layout->addWidget(labelled(QStringLiteral("출발전화"), depart), 3);
    layout->addWidget(labelled(QStringLiteral("도착전화"), arrive, 60), 3);
    layout->addWidget(
        labelled(withRing ? QStringLiteral("거리") : QStringLiteral("     거리"), distanceCell, 60),
        2);
    return row;
}

QWidget* OrderForm::buildAddressInfoSection() {
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("addressSection"));
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    auto* rows = new QVBoxLayout;
    rows->setSpacing(5);
    QWidget* departRow = nullptr;
    QWidget* arriveRow = nullptr;
    AddInfoController& f = m_form;
    buildAddressBox(f.departAddress, f.departLat, f.departLong, f.startUpperAddrName,
                    f.startMiddleAddrName, f.startLowerAddrName, f.startDetailAddrName,
                    f.departAddressBox, true, false, false, -1, &departRow)
        ->setObjectName(QStringLiteral("departAddressBox"));
    buildAddressBox(f.arriveAddress, f.arriveLat, f.arriveLong, f.endUpperAddrName,
                    f.endMiddleAddrName, f.endLowerAddrName, f.endDetailAddrName,
                    f.arriveAddressBox, true, false, false, -1, &arriveRow)
        ->setObjectName(QStringLiteral("arriveAddressBox"));
    rows->addWidget(labelled(QStringLiteral("출발주소"), departRow));
    rows->addWidget(labelled(QStringLiteral("도착주소"), arriveRow));
    top->addLayout(rows, 1);
    QToolButton* swap =
        Icons::button(QStringLiteral("swap"), QStringLiteral("출발지와 도착지 바꾸기"));
    swap->setObjectName(QStringLiteral("swapButton"));
    connect(swap, &QToolButton::clicked, this, [this] { m_form.swapLocations(); });
    top->addWidget(swap);
    column->addLayout(top);
    column->addSpacing(5);
    column->addWidget(buildDistanceCells(false));
    return section;
}

QWidget* OrderForm::buildStopoversSection() {
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("stopoverSection"));
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    m_routeList = new QListWidget;
    m_routeList->setObjectName(QStringLiteral("routeList"));
    m_routeList->setDragDropMode(QAbstractItemView::InternalMove);
    m_routeList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_routeList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_routeList->setSpacing(2);
    connect(m_routeList->model(), &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int start, int, const QModelIndex&, int destination) {
                // Let the list finish its own move before the rows are made again.
                QTimer::singleShot(
                    0, this, [this, start, destination] { moveRouteRow(start, destination); });
            });
    column->addWidget(m_routeList);
    column->addSpacing(5);
    column->addWidget(buildDistanceCells(true));
    return section;
}

void OrderForm::scheduleRouteRebuild() {
    if (m_routeRebuildPending)
        return;
    m_routeRebuildPending = true;
    QTimer::singleShot(0, this, [this] {
        m_routeRebuildPending = false;
        if (m_routeStack->currentIndex() == 1)
            rebuildRoute();
    });
}

void OrderForm::rebuildRoute() {
    m_route = routeList(m_form);
    m_routeList->clear();
    const int n = int(m_route.size());
    for (int i = 0; i < n; ++i) {
        StopoverModel& s = *m_route.at(i);
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("routeRow%1").arg(i));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* handle = new QLabel;
        handle->setPixmap(Icons::icon(QStringLiteral("drag")).pixmap(18, 18));
        handle->setToolTip(QStringLiteral("끌어서 순서 바꾸기"));
        handle->setCursor(Qt::OpenHandCursor);
        layout->addWidget(handle);
        const QString title = i == 0       ? QStringLiteral("출발지")
                              : i == n - 1 ? QStringLiteral("도착지")
                                           : QStringLiteral("경유지 ") + QString::number(i);
        QWidget* boxRow = nullptr;
        QLineEdit* box = buildAddressBox(s.address, s.lat, s.lng, s.upperAddrName, s.middleAddrName,
                                         s.lowerAddrName, s.detailAddrName, s.addressText, false,
                                         i == 0, i > 0 && i < n - 1, i - 1, &boxRow);
        box->setObjectName(QStringLiteral("routeAddressBox"));
        layout->addWidget(labelled(title, boxRow), 1);
        const QColor red(0xE0, 0x30, 0x30);
        QToolButton* action = nullptr;
        if (i == 0) {
            action =
                Icons::button(QStringLiteral("copy"), QStringLiteral("출발지를 도착지로 복사"));
            action->setObjectName(QStringLiteral("copyDeparture"));
            connect(action, &QToolButton::clicked, this, [this] {
                OrderFormRules::copyDepartureToArrival(m_form, m_route);
                m_form.getDistanceWithStopover();
            });
        } else if (i < n - 1) {
            action =
                Icons::button(QStringLiteral("removeStopover"), QStringLiteral("경유지 삭제"), red);
            action->setObjectName(QStringLiteral("removeStopover"));
            connect(action, &QToolButton::clicked, this, [this, i] {
                m_form.removeStopover(i - 1);
                m_form.getDistanceWithStopover();
            });
        } else {
            action =
                Icons::button(QStringLiteral("addStopover"), QStringLiteral("경유지 추가"), red);
            action->setObjectName(QStringLiteral("addStopover"));
            connect(action, &QToolButton::clicked, this, [this] { m_form.addStopover(); });
        }
        layout->addWidget(action);
        auto* item = new QListWidgetItem(m_routeList);
        item->setSizeHint(QSize(0, 40));
        m_routeList->setItemWidget(item, row);
    }
    m_routeList->setFixedHeight(n * 44 + 4);
}

void OrderForm::moveRouteRow(int a, int b) {
    if (a < 0 || a >= m_route.size())
        return;
    m_route = reorder(m_route, a, b);
    if (applyRoute(m_form, m_route))
        m_form.getDistanceWithStopover();
    rebuildRoute();
}

// ---- Fares, memos, additional fields ----

QWidget* OrderForm::buildMiscInfoSection() {
    auto* section = new QWidget;
    auto* rows = new QVBoxLayout(section);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(kRowSpacing);
    rows->addWidget(
        tableRow(labelled(QStringLiteral("결제방법"),
                          buildProgramSelector(m_form.payType, QStringLiteral("payType")))));
    auto* fareRow = new QWidget;
    auto* layout = new QHBoxLayout(fareRow);
    layout->setContentsMargins(0, 0, 0, 0);
    m_billedValue = new QLabel;
    m_billedValue->setObjectName(QStringLiteral("billedFare"));
    m_billedCell = labelled(QStringLiteral("청구요금"), m_billedValue);
    auto* payBox = plainBox();
    payBox->setObjectName(QStringLiteral("driverPayBox"));
    attachInputFormatter<StringNumberFormatter>(payBox);
    BoxBinding::bind(payBox, m_form.payForDriver, m_form.driverPayController, removeComma);
    layout->addWidget(m_billedCell, 1);
    layout->addWidget(labelled(QStringLiteral("기사요금"), payBox), 1);
    rows->addWidget(fareRow);
    follow({&m_form.pay, &m_form.payForDriver}, section, [this] { refreshFareRow(); });
    return section;
}

void OrderForm::refreshFareRow() {
    const StringNumberFormatter formatter;
    const bool billed = m_userLevel && m_userLevel() == 1;
    m_billedCell->setVisible(billed);
    m_billedValue->setText(formatter.format(m_form.pay()));
    const QString shown = formatter.format(m_form.payForDriver());
    if (removeComma(m_form.driverPayController()) != m_form.payForDriver())
        m_form.driverPayController.set(shown);
}

QWidget* OrderForm::buildMemoSection() {
    auto* section = new QWidget;
    auto* rows = new QVBoxLayout(section);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(kRowSpacing);
    const struct {
        QString title;
        Rx<QString>& field;
        Rx<QString>& holder;
    } memos[] = {
        {QStringLiteral("사무실메모"), m_form.memoForOffice, m_form.memoForOfficeController},
        {QStringLiteral("고객메모"), m_form.memoForCustomer, m_form.memoForCustomerController},
        {QStringLiteral("기사메모"), m_form.memoForDriver, m_form.memoForDriverController},
    };
    for (const auto& memo : memos)
        rows->addWidget(labelled(memo.title, memoBox(memo.field, memo.holder)));
    return section;
}

QWidget* OrderForm::buildAdditionalInfoToggle() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(QStringLiteral("추가정보 열기"));
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    auto* toggle = new QCheckBox;
    toggle->setObjectName(QStringLiteral("additionalSwitch"));
    layout->addWidget(title);
    layout->addStretch(1);
    layout->addWidget(toggle);
    follow({&m_form.showAdditionalInfo}, toggle,
           [this, toggle] { toggle->setChecked(m_form.showAdditionalInfo()); });
    connect(toggle, &QCheckBox::clicked, this,
            [this](bool on) { m_form.showAdditionalInfo.set(on); });
    return row;
}

void OrderForm::rebuildAdditionalTable() {
    if (!m_additionalBlock)
        return;
    delete m_additionalTable;
    m_additionalTable = new QWidget;
    m_additionalTable->setObjectName(QStringLiteral("additionalTable"));
    auto* grid = new QGridLayout(m_additionalTable);
    grid->setContentsMargins(0, 0, 0, 0);
    const int n = m_form.numberOfAdditionalName();
    if (n >= 1 && n <= 6) {
        const auto names = m_form.additionalNames();
        const auto values = m_form.additionalInfos();
        for (int k = 0; k < n; ++k) {
            auto* box = plainBox();
            box->setObjectName(QStringLiteral("additionalInfo%1").arg(k + 1));
            Rx<QString>* value = values[k];
            // The box shows what will be sent, also after the section was closed and opened.
            box->setText(value->value());
            connect(box, &QLineEdit::textEdited, value,
                    [value](const QString& text) { value->set(text); });
            grid->addWidget(labelled(names[k]->value(), box), k / 2, k % 2);
        }
        if (n % 2 == 1)
            grid->addWidget(new QWidget, n / 2, 1);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
    }
    m_additionalBlock->layout()->addWidget(m_additionalTable);
}
