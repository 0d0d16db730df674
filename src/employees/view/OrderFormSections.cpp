/*
 * Implements the order form's sections, each a column of table rows bound to fields of the shared
 * AddInfoController. The sections do not call each other: one sets a field, and whoever follows
 * that field redraws, as when a picked branch sets the id that enables the round trip box. Typing
 * a requester by hand clears the ids that belonged to an earlier pick, while picking a suggestion
 * fills them in. Registering a new customer is the one asynchronous path, and it has to cope with
 * the section being destroyed while it waits. The form controller is held by reference and must
 * outlive the sections.
 */
#include "employees/view/OrderFormSections.h"

#include "controller/InputFormatters.h"
#include "employees/controller/AddNewCompanyController.h"
#include "employees/controller/CompanyInfoController.h"
#include "orders/controller/AddInfoController.h"
#include "orders/controller/CurrentListController.h"
#include "orders/controller/OrderFormRules.h"
#include "orders/view/OrderFormCells.h"
#include "orders/view/ScheduleFlyout.h"
#include "platform/Registry.h"
#include "view/BoxBinding.h"
#include "view/DateSelector.h"
#include "view/Dialogs.h"
#include "view/FlyoutController.h"
#include "view/Icons.h"
#include "view/InputFormatterAdapter.h"
#include "view/Suggestions.h"
#include "view/WriteRun.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCompleter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <qcorotask.h>

using namespace OrderFormCells;
using namespace OrderFormRules;

namespace {
// A company name as the suggestions list it: cut after nine characters.
QString companyLabel(const QString& name) {
    // Nine characters stay whole; "ABCDEFGHIJ" with ten becomes "ABCDEFGHI...". The cut text is
    // for the list alone, since picking an entry reads the full name from the entry itself.
    return name.size() > 9 ? name.left(9) + QStringLiteral("...") : name;
}
} // namespace

// `built` is the moment the reservation level is judged against when a time is entered. It stays
// fixed while the user works and does not move with the clock.
BasicInfoSection::BasicInfoSection(AddInfoController& form, QDateTime built, QWidget* parent)
    : QWidget(parent), m_form(form), m_built(built) {
    QVBoxLayout* rows = sectionRows(this);
    auto* dateFlyout = new FlyoutController(this);
    QPushButton* date = buildDateSelector(dateFlyout, m_form.date, QStringLiteral("regi"));
    date->setObjectName(QStringLiteral("dateSelector"));
    rows->addWidget(tableRow(labelled(QStringLiteral("예약날짜"), date),
                             labelled(QStringLiteral("출발\n예약시간"), buildTime())));
    rows->addWidget(tableRow(
        labelled(QStringLiteral("운행구분"),
                 programSelector(m_form, m_form.serviceType, QStringLiteral("serviceType"))),
        labelled(QStringLiteral("처리\n프로그램"),
                 programSelector(m_form, m_form.program, QStringLiteral("program")))));
}

// Builds two boxes that together edit the one field reserveTime. Their text reaches the form when
// a box is left or Enter is pressed, not at each keystroke, so a half-typed hour never gets into
// the order.
QWidget* BasicInfoSection::buildTime() {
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
    }
    attachTimeInputFormatter(m_hourBox, TimeInputFormatter::Unit::Hour);
    attachTimeInputFormatter(m_minuteBox, TimeInputFormatter::Unit::Minute);
    row->addWidget(m_hourBox);
    row->addWidget(new QLabel(QStringLiteral(":")));
    row->addWidget(m_minuteBox);
    row->addStretch(1);
    // The boxes start from the reservation time each time it is set from elsewhere.
    follow({&m_form.reserveTime}, this, [this] {
        const QString t = m_form.reserveTime();
        // "09:30" gives "09" and "30". A value without a colon, such as an empty one, shows as
        // "00" and "00" without being written back to the field.
        const bool split = t.contains(QLatin1Char(':'));
        const QString hour = split ? t.section(QLatin1Char(':'), 0, 0) : QStringLiteral("00");
        const QString minute = split ? t.section(QLatin1Char(':'), 1, 1) : QStringLiteral("00");
        if (m_hourBox->text() != hour)
            m_hourBox->setText(hour);
        if (m_minuteBox->text() != minute)
            m_minuteBox->setText(minute);
        // Remembers the last accepted text of each box, which onTimeBoxLeft puts back when an
        // entry is refused.
        m_hourBox->setProperty("startText", hour);
        m_minuteBox->setProperty("startText", minute);
    });
    connect(m_hourBox, &QLineEdit::editingFinished, this, [this] { onTimeBoxLeft(m_hourBox, 23); });
    connect(m_minuteBox, &QLineEdit::editingFinished, this,
            [this] { onTimeBoxLeft(m_minuteBox, 59); });
    return cell;
}

// Accepts or refuses the box just left; `max` is the highest value it may hold, 23 for hours and
// 59 for minutes. A refused entry is replaced by the remembered text and explained to the user,
// and neither the reservation time nor the level changes.
void BasicInfoSection::onTimeBoxLeft(QLineEdit* box, int max) {
    if (!timePart(box->text(), max)) {
        box->setText(box->property("startText").toString());
        sayTimePutBack(box, max);
        return;
    }
    const QString time = m_hourBox->text() + QStringLiteral(":") + m_minuteBox->text();
    // The accepted text becomes the new fallback, so a later bad entry returns to this one and not
    // to the time first loaded.
    box->setProperty("startText", box->text());
    m_form.reserveTime.set(time);
    // Has to follow the setting of reserveTime, which it reads back: the level depends on the
    // date, the new time and the moment the boxes were built. This overwrites a level picked by
    // hand before.
    m_form.level.set(regiLevelFor(m_form.date(), m_form.reserveTime(), m_built));
}

RequesterSection::RequesterSection(AddInfoController& form, AddNewCompanyController* companies,
                                   QWidget* parent)
    : QWidget(parent), m_form(form), m_companies(companies) {
    QVBoxLayout* rows = sectionRows(this);
    auto* addButton = new QPushButton(QStringLiteral("신규등록"));
    addButton->setObjectName(QStringLiteral("newCustomerButton"));
    connect(addButton, &QPushButton::clicked, this, [this] { addNewCustomer(); });
    rows->addWidget(
        tableRow(labelled(QStringLiteral("회원구분"),
                          programSelector(m_form, m_form.memberType, QStringLiteral("memberType"))),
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
    // A name or number typed over a picked member is no longer that member: the order would
    // otherwise go for the member picked while the form shows another.
    for (QLineEdit* typed : {name, phone})
        connect(typed, &QLineEdit::textEdited, this, [this] { m_form.requesterId.set({}); });
    rows->addWidget(tableRow(labelled(QStringLiteral("고객명"), name),
                             labelled(QStringLiteral("의뢰자\n연락처"), phone)));
}

// Registers the typed requester as a new member. Company and branch name are both required here;
// if either is empty, the error bar is shown and the write is never started.
void RequesterSection::addNewCustomer() {
    if (m_form.companyName().isEmpty() || m_form.branchName().isEmpty()) {
        Dialogs::showInfoBar(this, QStringLiteral("신규 회원추가 실패"),
                             QStringLiteral("회원 신규등록에 실패하였습니다. 회원 정보를 "
                                            "모두 입력해 주세요."),
                             InfoBarSeverity::Error);
        return;
    }
    // The same member pressed again while the first registration's outcome is unknown asks
    // first, naming them.
    pressWrite(this, m_form.addingMember, m_form.newCustomerKey(), [this] { sendNewCustomer(); });
}

// Sends the registration and reports how it went. The section may be destroyed during the wait, so
// everything after it first checks `self`; if the section is gone, neither the directory is
// refreshed nor a message shown.
QCoro::Task<> RequesterSection::sendNewCustomer() {
    const QPointer<RequesterSection> self(this);
    // Taken before the wait, so the code after it does not have to go through `this` to reach the
    // form.
    AddInfoController* form = &m_form;
    QCoro::Task<ActionOutcome> adding = form->addNewCustomer();
    const ActionOutcome outcome = co_await std::move(adding);
    // An ignored outcome ends here without a message or a refresh.
    if (!self || outcome.isIgnored())
        co_return;
    // The member directory reads the new member (perhaps registered, after an unclear answer)
    // at once: "회원정보" finds them, the call log names their call, and an unknown registration
    // the directory shows is told. Not awaited.
    if (outcome.isDone() || outcome.unknown)
        if (auto* directory = findController<CompanyInfoController>())
            directory->fetchCompanyData();
    showWriteOutcome(self, form->addingMember, outcome);
}

QWidget* RequesterSection::buildCompanyBox() {
    auto* box = plainBox();
    box->setObjectName(QStringLiteral("companyBox"));
    box->setClearButtonEnabled(true);
    BoxBinding::show(box, m_form.companyNameController);
    // textEdited reports the user's own edits and not text set by code, so filling the box from a
    // pick does not run this and wipe the ids just set. An edit also empties the branch, which
    // belonged to the company named before, and puts the member type back to "일반업체".
    connect(box, &QLineEdit::textEdited, this, [this](const QString& text) {
        // A typed requester is no member picked: the order names none until one is.
        m_form.requesterId.set({});
        m_form.companyNameController.set(text);
        m_form.branchName.set({});
        m_form.branchNameController.set({});
        m_form.branchId.set({});
        m_form.memberType.set(QStringLiteral("일반업체"));
        m_form.companyName.set(text);
        m_form.companyId.set({});
    });
    // Without a company controller there is nothing to suggest, and the box remains a plain input
    // whose typed name still reaches the form.
    if (!m_companies)
        return box;
    attachSuggestions(
        box, m_companies->uniqueCompanyNames, Qt::CaseInsensitive,
        [](const QVariantMap& entry) {
            return companyLabel(entry.value("companyName").toString());
        },
        [this](const QVariantMap& entry) {
            const QString name = entry.value("companyName").toString();
            const QString id = entry.value("companyId").toString();
            m_form.companyName.set(name);
            m_form.companyNameController.set(name);
            m_form.companyNameController.refresh();
            m_form.companyId.set(id);
            // The branch box takes its suggestions from the same controller, so the picked company
            // is passed on here. toInt gives 0 for an id that is not a number.
            m_companies->removeDuplicatesAndPrepareUniqueBranchName(id.toInt(), {});
            m_form.checkHasInfo(id);
        });
    return box;
}

// Builds the branch box, whose suggestions follow the company picked in the box beside it. Typing
// here clears the branch id and the picked member but leaves the company and its id alone, since
// another branch can belong to the same company.
QWidget* RequesterSection::buildBranchBox() {
    auto* box = plainBox();
    box->setObjectName(QStringLiteral("branchBox"));
    BoxBinding::show(box, m_form.branchNameController);
    connect(box, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_form.requesterId.set({});
        m_form.branchNameController.set(text);
        m_form.branchName.set(text);
        m_form.memberType.set(QStringLiteral("일반업체"));
        m_form.branchId.set({});
    });
    if (!m_companies)
        return box;
    attachSuggestions(
        box, m_companies->uniqueBranchNames, Qt::CaseSensitive,
        [](const QVariantMap& entry) { return entry.value("branchName").toString(); },
        [this](const QVariantMap& entry) {
            const QString type = entry.value("branchType").toString();
            m_form.branchName.set(entry.value("branchName").toString());
            m_form.branchNameController.set(m_form.branchName());
            m_form.branchNameController.refresh();
            m_form.branchId.set(entry.value("branchId").toString());
            m_form.memberType.set(type);
            // Picking a branch also decides the payment: "계약업체" gives "업체결제", any other type gives
            // "현금결제". A payment method chosen earlier is overwritten, so it has to be changed
            // after the branch is picked.
            m_form.payType.set(type == QStringLiteral("계약업체") ? QStringLiteral("업체결제")
                                                                  : QStringLiteral("현금결제"));
        });
    return box;
}

DriverSection::DriverSection(AddInfoController& form, std::function<QDateTime()> now,
                             QWidget* parent)
    : QWidget(parent), m_form(form), m_now(std::move(now)) {
    QVBoxLayout* rows = sectionRows(this);
    QWidget* schedule = labelled(QStringLiteral(" "), buildDateTime());
    QSizePolicy keep = schedule->sizePolicy();
    // A layout normally gives a hidden widget's space to its neighbours. Keeping the size holds
    // the approval selector at half the row, so nothing jumps when the level changes.
    keep.setRetainSizeWhenHidden(true);
    schedule->setSizePolicy(keep);
    // The schedule applies to level "0", the code programSelector stores for "접수대기"; at another
    // level the cell is hidden but the date in the form is not cleared.
    follow({&m_form.level}, schedule,
           [this, schedule] { schedule->setVisible(m_form.level() == QStringLiteral("0")); });
    rows->addWidget(
        tableRow(labelled(QStringLiteral("승인유무"),
                          programSelector(m_form, m_form.level, QStringLiteral("level"))),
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
}

QWidget* DriverSection::buildDateTime() {
    m_scheduleFlyout = new FlyoutController(this);
    return scheduleCell(m_form.scheduledDate, QStringLiteral("접수요청예약"), this,
                        [this](QWidget* anchor) { openScheduleFlyout(anchor); });
}

// Opens the schedule picker on a working copy of the moment, so the choice in progress is kept
// apart from the form's scheduledDate. It starts from the booked moment if that is valid, and
// otherwise from one worked out from the order's date, its reservation time and the current time,
// read afresh at each opening.
void DriverSection::openScheduleFlyout(QWidget* anchor) {
    const QDateTime booked = scheduledMoment(m_form.scheduledDate());
    // Allocated on the heap because the flyout goes on using it after this method has returned;
    // the content widget takes ownership below.
    auto* working = new Rx<QDateTime>(
        booked.isValid() ? booked
                         : calculateInitialDateTime(m_form.date(), m_form.reserveTime(), m_now()));
    const ScheduleFlyout::Spec spec = ScheduleFlyout::reservationSpec(
        m_form.scheduledDate, *working, [this] { m_scheduleFlyout->close(); });
    QWidget* content = ScheduleFlyout::content(*working, spec);
    working->setParent(content); // the flyout's working moment lives as long as the flyout
    m_scheduleFlyout->showFlyout(anchor, content, QSize(300, 467));
}

VehicleSection::VehicleSection(AddInfoController& form, CurrentListController& currentList,
                               QWidget* parent)
    : QWidget(parent), m_form(form), m_currentList(currentList) {
    QVBoxLayout* rows = sectionRows(this);
    auto* carType = plainBox();
    carType->setObjectName(QStringLiteral("carTypeBox"));
    BoxBinding::bind(carType, m_form.carType, m_form.carTypeController);
    rows->addWidget(tableRow(
        labelled(QStringLiteral("차량종류"), carType),
        labelled(QStringLiteral("차량번호"), buildCarNumBox(m_form.carNum, m_form.carNumController,
                                                            QStringLiteral("carNumBox"), true))));
    auto* roundTrip = new QCheckBox;
    roundTrip->setObjectName(QStringLiteral("roundTripBox"));
    // A round trip can be chosen only for a "차량탁송" order with a known branch id. Typing over the
    // branch name clears that id and so disables the box again. All three fields are followed
    // because each can change in another section.
    follow({&m_form.isRoundTrip, &m_form.branchId, &m_form.serviceType}, roundTrip,
           [this, roundTrip] {
               roundTrip->setChecked(m_form.isRoundTrip());
               roundTrip->setEnabled(!m_form.branchId().isEmpty() &&
                                     m_form.serviceType() == QStringLiteral("차량탁송"));
           });
    // clicked comes from the user alone, whereas setChecked above would also raise toggled.
    // Listening to clicked keeps the fare from being worked out again whenever the box merely
    // catches up with the field.
    connect(roundTrip, &QCheckBox::clicked, this, [this](bool checked) {
        m_form.isRoundTrip.set(checked);
        // Comes after the flag is set so that the fare is worked out for the new choice.
        m_form.setPay();
    });
    QWidget* returnCar = labelled(QStringLiteral("회수차량번호"),
                                  buildCarNumBox(m_form.returnCarNum, m_form.returnCarNumController,
                                                 QStringLiteral("returnCarNumBox"), false));
    // Keeps the hidden cell's place, so the round trip box does not spread over the whole row
    // while there is no return car.
    QSizePolicy keep = returnCar->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    returnCar->setSizePolicy(keep);
    follow({&m_form.isRoundTrip}, returnCar,
           [this, returnCar] { returnCar->setVisible(m_form.isRoundTrip()); });
    rows->addWidget(tableRow(labelled(QStringLiteral("왕복여부"), roundTrip), returnCar));
}

// Builds a car number box with today's count beside it. `name` is the base for the object names of
// the box, the label and the cell, so it has to differ between the two uses. `looksUp` is true for
// the order's own car and false for the return car, which shows the count but never starts a
// look-up.
QWidget* VehicleSection::buildCarNumBox(Rx<QString>& field, Rx<QString>& holder,
                                        const QString& name, bool looksUp) {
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
    // With a count of 2 the label reads "오늘 2건" and the cell gets a red border; with 0 the label
    // is hidden and the style emptied, which removes the border. Both car number cells follow the
    // same count.
    follow({&m_currentList.todayCount}, cell, [this, cell, count, name] {
        const int n = m_currentList.todayCount();
        count->setVisible(n >= 1);
        count->setText(QStringLiteral("오늘 ") + QString::number(n) + QStringLiteral("건"));
        cell->setStyleSheet(n >= 1 ? QStringLiteral("#%1Cell{border:1px solid red;}").arg(name)
                                   : QString());
    });
    // editingFinished comes on Enter and when the focus leaves, so the look-up runs once per entry
    // and not per character. An empty box asks for nothing.
    if (looksUp)
        connect(box, &QLineEdit::editingFinished, this, [this, box] {
            // A window being closed takes the focus away too; that is no look-up.
            if (box->isVisible() && !box->text().isEmpty())
                m_form.lookUpCarType(&m_currentList, box->text());
        });
    return cell;
}

FareSection::FareSection(AddInfoController& form, std::function<int()> userLevel, QWidget* parent)
    : QWidget(parent), m_form(form), m_userLevel(std::move(userLevel)) {
    QVBoxLayout* rows = sectionRows(this);
    rows->addWidget(
        tableRow(labelled(QStringLiteral("결제방법"),
                          programSelector(m_form, m_form.payType, QStringLiteral("payType")))));
    auto* fareRow = new QWidget;
    auto* layout = new QHBoxLayout(fareRow);
    layout->setContentsMargins(0, 0, 0, 0);
    m_billedValue = new QLabel;
    m_billedValue->setObjectName(QStringLiteral("billedFare"));
    // A value, not a box: a click on it takes the keys, so that none of the boxes keeps them
    // unseen; Tab passes it by.
    m_billedValue->setFocusPolicy(Qt::ClickFocus);
    // The whole cell is kept, not just the value, because refresh hides the label and frame along
    // with it.
    m_billedCell = labelled(QStringLiteral("청구요금"), m_billedValue);
    // Drawn filled and without the boxes' border, as what cannot be typed into.
    if (auto* frame = m_billedValue->parentWidget())
        frame->setStyleSheet(
            QStringLiteral("#cellFrame{border:none;border-radius:4px;background:#F0F0F0;}"));
    QLineEdit* payBox =
        amountBox(m_form.payForDriver, m_form.driverPayController, QStringLiteral("driverPayBox"));
    layout->addWidget(m_billedCell, 1);
    layout->addWidget(labelled(QStringLiteral("기사요금"), payBox), 1);
    rows->addWidget(fareRow);
    // Covers changes of the two amounts. The user level is not a field that can be followed, so a
    // change of it shows at the next refresh.
    follow({&m_form.pay, &m_form.payForDriver}, this, [this] { refresh(); });
}

// Brings the fare row in line with the form. The billed fare is visible only when a level function
// was given and returns 1; its text is updated even while hidden, so it is current once shown.
void FareSection::refresh() {
    const StringNumberFormatter formatter;
    const bool billed = m_userLevel && m_userLevel() == 1;
    m_billedCell->setVisible(billed);
    m_billedValue->setText(formatter.format(m_form.pay()));
    m_billedValue->setAccessibleName(QStringLiteral("청구요금 ") + m_billedValue->text());
    const QString shown = formatter.format(m_form.payForDriver());
    // Compares the amounts without commas. While the user types, the holder's "50,000" matches the
    // field's "50000" and the box is left alone; when the fare is set from elsewhere they differ,
    // and the formatted amount is put into the holder.
    if (removeComma(m_form.driverPayController()) != m_form.payForDriver())
        m_form.driverPayController.set(shown);
}

MemoSection::MemoSection(AddInfoController& form, QWidget* parent) : QWidget(parent) {
    QVBoxLayout* rows = sectionRows(this);
    // The table ends with the constructor, but its references point at the form's own fields, so
    // the bindings memoBox makes stay valid as long as the form does.
    const struct {
        QString title;
        QString name;
        Rx<QString>& field;
        Rx<QString>& holder;
    } memos[] = {
        {QStringLiteral("사무실메모"), QStringLiteral("officeMemoBox"), form.memoForOffice,
         form.memoForOfficeController},
        {QStringLiteral("고객메모"), QStringLiteral("customerMemoBox"), form.memoForCustomer,
         form.memoForCustomerController},
        {QStringLiteral("기사메모"), QStringLiteral("driverMemoBox"), form.memoForDriver,
         form.memoForDriverController},
    };
    for (const auto& memo : memos) {
        QPlainTextEdit* box = memoBox(memo.field, memo.holder);
        box->setObjectName(memo.name);
        rows->addWidget(labelled(memo.title, box));
    }
}
