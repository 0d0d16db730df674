/*
 * Builds the edit form for one order as a column of headed rows and ties each control to the
 * reactive fields of the shared order editor. A field usually comes in a pair: the value the order
 * keeps, and a holder for the text its box shows. Typing and picking go into the editor, and the
 * follower callbacks bring changes of its fields back into the labels and the round-trip box, so
 * cells need no direct links to each other. The requester dialog, the driver boxes and the
 * reservation flyout take longer paths, through pick, type and clear calls on the editor or
 * through a working moment kept by the tab.
 */
#include "employees/view/TabPage1.h"

#include "controller/InputFormatters.h"
#include "controller/SearchAddressController.h"
#include "employees/controller/CompanyInfoController.h"
#include "employees/controller/EditScheduleRules.h"
#include "employees/controller/GetInfoListController.h"
#include "employees/controller/UpdateInfoController.h"
#include "employees/view/OrderFormSections.h"
#include "orders/controller/OrderFormRules.h"
#include "orders/view/AdditionalInfoSection.h"
#include "orders/view/EditAddressSection.h"
#include "orders/view/EditTabParts.h"
#include "orders/view/OrderFormCells.h"
#include "orders/view/RouteSections.h"
#include "orders/view/ScheduleFlyout.h"
#include "platform/Registry.h"
#include "view/BoxBinding.h"
#include "view/DateSelector.h"
#include "view/FlyoutController.h"
#include "view/Icons.h"
#include "view/InputFormatterAdapter.h"
#include "view/ModalDialog.h"
#include "view/Suggestions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

using namespace OrderFormCells;

namespace {

// Each code is both what the order's level field stores and the key to its description; the
// selector lists them in this order.
const QStringList kLevelCodes = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                 QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};

// The tab's cell labels: as wide as "접수요청 예약시간", the longest.
constexpr int kFollowUpLabelWidth = -1;
// The memo rows' labels.
constexpr int kMemoLabelWidth = 80;

// A requester as the dialog lists it, cut to 28 characters.
QString requesterLabel(const QVariantMap& member) {
    // A key the member lacks reads as empty text, so the brackets and the dash stay even when
    // nothing stands between them.
    const QString label =
        member.value(QStringLiteral("userName")).toString() + QStringLiteral(" (") +
        member.value(QStringLiteral("companyName")).toString() + QStringLiteral(" - ") +
        member.value(QStringLiteral("userPhoneNumber")).toString() + QStringLiteral(")");
    // A label of 28 characters stays whole; one of 29 keeps its first 27 and gains three dots, 30
    // characters in all.
    return label.size() > 28 ? label.left(27) + QStringLiteral("...") : label;
}

// A driver as the driver boxes list him: the name, then the phone hyphenated in parentheses.
QString driverLabel(const QVariantMap& driver) {
    return driver.value(QStringLiteral("userName")).toString() + u'(' +
           NumberFormatter().format(driver.value(QStringLiteral("userPhoneNumber")).toString()) +
           u')';
}

// Keeps the ASCII digits alone, so separators, signs and digits of other scripts drop out:
// "12,500" gives "12500", and text without a digit gives "". It turns the shown text of a number
// box into the value its field stores.
QString digitsOf(const QString& text) {
    QString digits;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    return digits;
}

} // namespace

// The controllers are bound in the initializer list because build() hands their fields to the
// controls. The directory fetch waits for the event loop, so the whole form stands before it
// starts; with the members controller as the timer's context, the call is dropped if that
// controller goes first.
TabPage1::TabPage1(GetInfoListController& list, QWidget* parent)
    : QWidget(parent), m_editor(*Registry::instance().put<UpdateInfoController>()),
      m_members(*Registry::instance().put<CompanyInfoController>()),
      m_search(*Registry::instance().put<SearchAddressController>()), m_list(list) {
    setObjectName(QStringLiteral("tabPage1"));

    EditTabParts::scrollUpAndDown(this, build())->setObjectName(QStringLiteral("tabPage1Scroll"));

    // The suggestion lists follow the directory as it was last fetched.
    QTimer::singleShot(0, &m_members, [members = &m_members] { members->initial(); });
}

// The content is made without a parent and belongs to nobody until the constructor passes it on to
// be scrolled. Rows show from top to bottom as they are added here.
QWidget* TabPage1::build() {
    auto* content = new QWidget;
    QVBoxLayout* rows = sectionRows(content);
    rows->setContentsMargins(12, 8, 12, 12);

    rows->addWidget(heading(QStringLiteral("운행정보"), QStringLiteral("assets/images/Today.png")));
    rows->addWidget(
        tableRow(labelled(QStringLiteral("운행날짜"), _buildDate(), kFollowUpLabelWidth),
                 labelled(QStringLiteral("출발시간"),
                          buildTime(m_editor.reserveTime, m_editor.reserveHourController,
                                    m_editor.reserveMinuteController, QStringLiteral("reserve")),
                          kFollowUpLabelWidth)));
    rows->addWidget(tableRow(
        labelled(QStringLiteral("운행구분"), buildRegiTypeSelector(), kFollowUpLabelWidth),
        labelled(QStringLiteral("처리프로그램"), buildProgramSelector(), kFollowUpLabelWidth)));

    rows->addWidget(
        heading(QStringLiteral("의뢰자정보"), QStringLiteral("assets/images/User.png")));
    rows->addWidget(buildDynamicTable());

    rows->addWidget(
        heading(QStringLiteral("기사/차량정보"), QStringLiteral("assets/images/Car.png")));
    rows->addWidget(buildDriverInfo());
    rows->addWidget(buildVehicleInfo());

    rows->addWidget(
        heading(QStringLiteral("주소정보"), QStringLiteral("assets/images/Location.png")));
    rows->addWidget(new EditAddressSection(m_editor, m_search));
    rows->addWidget(buildContactInfoTable());
    // The three memo rows differ only in title and in the pair of editor fields they are given.
    rows->addWidget(buildAddressAndContactRow(QStringLiteral("상황실메모"), m_editor.memoForOffice,
                                              m_editor.memoForOfficeController));
    rows->addWidget(buildAddressAndContactRow(QStringLiteral("의뢰자메모"),
                                              m_editor.memoForCustomer,
                                              m_editor.memoForCustomerController));
    rows->addWidget(buildAddressAndContactRow(QStringLiteral("기사메모"), m_editor.memoForDriver,
                                              m_editor.memoForDriverController));
    rows->addWidget(new AdditionalInfoSection(m_editor, m_editor.hasAdditionalInfo,
                                              m_editor.isAdditionalInfoOpen, QString()));
    // Takes up the height left over in a tall pane; without it the rows would be spread apart
    // instead of staying together at the top.
    rows->addStretch(1);
    return content;
}

// `holder` carries the text as the box shows it and `field` the value the order keeps. A kind
// matching none of the tests falls through to the plain line at the end, which is how the callers'
// "text" and "string" both get one.
QWidget* TabPage1::_buildTextBox(const QString& kind, Rx<QString>& field, Rx<QString>& holder) {
    if (kind == QLatin1String("memo"))
        return memoBox(field, holder);
    QLineEdit* box = plainBox();
    // What is shown and what is stored part here: a box reading "12,500" puts "12500" in the
    // field, by way of digitsOf.
    if (kind == QLatin1String("num")) {
        attachInputFormatter<StringNumberFormatter>(box);
        BoxBinding::bind(box, field, holder, digitsOf);
        // This kind returns the cell round the box, not the box itself, so an object name set on
        // the result would land on the cell. The stretch gives the spare width to the box and
        // leaves "km" at its own size.
        auto* cell = new QWidget;
        auto* row = new QHBoxLayout(cell);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(box, 1);
        row->addWidget(new QLabel(QStringLiteral("km")));
        return cell;
    }
    if (kind == QLatin1String("phone")) {
        attachInputFormatter<NumberFormatter>(box);
        BoxBinding::bind(box, field, holder, removeHyphens);
        return box;
    }
    BoxBinding::bind(box, field, holder);
    return box;
}

// The requester's details are labels, not boxes: they change through the dialog behind the button.
// Each label follows its editor field, so a pick there shows here without the table being built
// again.
QWidget* TabPage1::buildDynamicTable() {
    auto* table = new QWidget;
    QVBoxLayout* rows = sectionRows(table);
    auto readOnly = [](Rx<QString>& value, const QString& name, bool phone) {
        auto* text = new QLabel;
        text->setObjectName(name);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The follower runs long after this lambda has returned, so it takes a copied pointer to
        // the editor's field. The phone flag affects the display alone; the field keeps its own
        // form.
        Rx<QString>* v = &value;
        follow({v}, text, [text, v, phone] {
            text->setText(phone ? NumberFormatter().format(v->value()) : v->value());
        });
        return text;
    };
    auto* change = new QPushButton(QStringLiteral("의뢰자 변경"));
    change->setObjectName(QStringLiteral("changeRequester"));
    connect(change, &QPushButton::clicked, this, [this] { showContentDialog(); });
    // The wrapper and its trailing stretch keep the button at its natural width on the left;
    // placed straight in the row it could be pulled across the whole half.
    auto* changeCell = new QWidget;
    auto* changeRow = new QHBoxLayout(changeCell);
    changeRow->setContentsMargins(0, 0, 0, 0);
    changeRow->addWidget(change);
    changeRow->addStretch(1);
    rows->addWidget(tableRow(
        labelled(QStringLiteral("회원구분"),
                 readOnly(m_editor.regiBranchType, QStringLiteral("requesterBranchType"), false)),
        changeCell));
    rows->addWidget(tableRow(
        labelled(QStringLiteral("업체명"),
                 readOnly(m_editor.regiCompany, QStringLiteral("requesterCompany"), false)),
        labelled(QStringLiteral("지점명"),
                 readOnly(m_editor.regiCompanyBranch, QStringLiteral("requesterBranch"), false))));
    rows->addWidget(tableRow(
        labelled(QStringLiteral("의뢰자명"),
                 readOnly(m_editor.regiName, QStringLiteral("requesterName"), false)),
        labelled(QStringLiteral("의뢰자연락처"),
                 readOnly(m_editor.regiContact, QStringLiteral("requesterContact"), true))));
    return table;
}

// A pick does three things in turn: the editor takes the member as requester, the holder gets the
// member's label, and the dialog closes. The label is set after pickRequester, so it is what the
// holder ends up with.
ModalDialog* TabPage1::showContentDialog() {
    QVBoxLayout* layout = nullptr;
    ModalDialog* dialog =
        ModalDialog::withTitle(this, QStringLiteral("변경하실\n의뢰자를 입력하세요."), layout);
    dialog->setObjectName(QStringLiteral("requesterDialog"));
    dialog->setMinimumWidth(360);
    auto* box = new QLineEdit(dialog);
    box->setObjectName(QStringLiteral("requesterBox"));
    box->setAccessibleName(QStringLiteral("의뢰자"));
    box->setPlaceholderText(QStringLiteral("의뢰자명을 입력 후 선택해 주세요."));
    // Typing alone changes nothing in the order; only a pick does.
    BoxBinding::bind(box, m_editor.regiNameController);
    // The callback receives the member's whole record, not its label. Two members whose labels are
    // cut to the same text therefore still give different requesters.
    attachSuggestions(box, m_members.uniqueUserNames, Qt::CaseInsensitive, requesterLabel,
                      [this, dialog](const QVariantMap& member) {
                          m_editor.pickRequester(member);
                          m_editor.regiNameController.set(requesterLabel(member));
                          dialog->closeByButton();
                      });
    layout->addWidget(box);
    auto* cancel = new QPushButton(QStringLiteral("취소"), dialog);
    cancel->setObjectName(QStringLiteral("requesterCancel"));
    // Enter in the box is no cancel.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, dialog,
            [dialog] { dialog->closeByButton(QDialog::Rejected); });
    layout->addWidget(cancel);
    // open() shows the dialog and returns at once, unlike exec(), so the caller gets a dialog
    // still on screen and the choice arrives later through the callbacks above.
    dialog->open();
    return dialog;
}

QWidget* TabPage1::buildDriverInfo() {
    auto* table = new QWidget;
    QVBoxLayout* rows = sectionRows(table);
    rows->addWidget(tableRow(
        labelled(QStringLiteral("승인유무"), buildRegiLevelSelector(), kFollowUpLabelWidth),
        labelled(QStringLiteral("접수요청\n예약시간"), _buildDateTime(), kFollowUpLabelWidth)));
    rows->addWidget(tableRow(
        labelled(QStringLiteral("기사명"), _buildDriverNameTextBox(), kFollowUpLabelWidth),
        labelled(QStringLiteral("기사연락처"), _buildDriverNumberTextBox(), kFollowUpLabelWidth)));
    return table;
}

// The name and contact boxes come from one builder; the last argument decides whether typed text
// goes to the editor as a name or as a phone number.
QWidget* TabPage1::_buildDriverNameTextBox() {
    return buildDriverBox(QStringLiteral("driverNameBox"),
                          QStringLiteral("기사명을 입력 후 선택해 주세요."),
                          m_editor.driverNameController, false);
}

QWidget* TabPage1::_buildDriverNumberTextBox() {
    return buildDriverBox(QStringLiteral("driverContactBox"),
                          QStringLiteral("기사번호를 입력 후 선택해 주세요."),
                          m_editor.driverContactController, true);
}

// The box has three ways into the order: typing calls typeDriverName or typeDriverContact, a
// suggestion calls pickDriver with the whole record, and the clear button calls clearDriver. In
// the other direction the holder's text is shown in the box.
QLineEdit* TabPage1::buildDriverBox(const QString& name, const QString& placeholder,
                                    Rx<QString>& holder, bool isNumber) {
    QLineEdit* box = plainBox();
    box->setObjectName(name);
    box->setPlaceholderText(placeholder);
    // The clear button empties both driver boxes and fields at once. It is a button of the tab's
    // own, in the Tab order right after its box and named for it; Qt's clear button in the box
    // takes no focus and has no name.
    QToolButton* clear =
        Icons::button(QStringLiteral("clear"), isNumber ? QStringLiteral("기사연락처 지우기")
                                                        : QStringLiteral("기사명 지우기"));
    clear->setParent(box);
    clear->setObjectName(name + QStringLiteral("Clear"));
    clear->setIconSize(QSize(16, 16));
    // A layout set on the line edit itself places the button inside it, and the stretch pushes it
    // to the right end.
    auto* inBox = new QHBoxLayout(box);
    inBox->setContentsMargins(0, 0, 2, 0);
    inBox->addStretch(1);
    inBox->addWidget(clear);
    // Reserves the button's width so that long text does not run under it. The margin stays while
    // the button is hidden, so the text does not shift when it appears. The size hint depends on
    // the icon size, which is why that is set first.
    box->setTextMargins(0, 0, clear->sizeHint().width(), 0);
    // Listens to textChanged because text set by code, such as a picked driver, must bring the
    // button up too; textEdited reports only the user's own edits.
    const auto showClear = [box, clear] { clear->setVisible(!box->text().isEmpty()); };
    connect(box, &QLineEdit::textChanged, clear, showClear);
    // The signal comes only on a change, so the first state is set by hand: the new box is empty
    // and the button starts hidden. Text that the holder brings in further down then reveals it.
    showClear();
    // The button disappears once the box is empty, and focus left on a hidden widget would jump
    // elsewhere, so it is handed back to the box.
    connect(clear, &QToolButton::clicked, this, [this, box] {
        m_editor.clearDriver();
        box->setFocus(Qt::OtherFocusReason);
    });
    if (isNumber)
        attachInputFormatter<NumberFormatter>(box);
    BoxBinding::show(box, holder);
    // Typed text reaches the order after a pause, and only the order it was typed for.
    connect(box, &QLineEdit::textEdited, this, [this, box, &holder, isNumber] {
        // textEdited leaves out text set by code, so a driver put in by a pick or a load does not
        // come back as typing. `holder` is captured by reference and used after this method has
        // returned, so a caller must pass a field that outlives the box, as both do with the
        // editor's.
        const QString text = box->text();
        holder.set(text);
        if (isNumber)
            m_editor.typeDriverContact(text);
        else
            m_editor.typeDriverName(text);
    });
    // Both boxes offer the same drivers under the same label, name with phone, and either one
    // hands over the complete record.
    attachSuggestions(box, m_members.uniqueDriverNames, Qt::CaseInsensitive, driverLabel,
                      [this](const QVariantMap& driver) { m_editor.pickDriver(driver); });
    return box;
}

QWidget* TabPage1::buildVehicleInfo() {
    auto* table = new QWidget;
    QVBoxLayout* rows = sectionRows(table);
    rows->addWidget(
        tableRow(labelled(QStringLiteral("왕복여부"), buildCheckBox(), kFollowUpLabelWidth),
                 buildReturnCarCell()));
    QWidget* carType =
        _buildTextBox(QStringLiteral("text"), m_editor.carType, m_editor.carTypeController);
    // The "text" kind returns the line edit itself, so this names the box and not a cell round it.
    carType->setObjectName(QStringLiteral("carTypeBox"));
    QWidget* carNum =
        _buildTextBox(QStringLiteral("text"), m_editor.carNum, m_editor.carNumController);
    carNum->setObjectName(QStringLiteral("carNumBox"));
    rows->addWidget(tableRow(labelled(QStringLiteral("차량종류"), carType, kFollowUpLabelWidth),
                             labelled(QStringLiteral("차량번호"), carNum, kFollowUpLabelWidth)));
    // One entry for each end of the trip, holding references to the editor's own fields, so the
    // rows work on the order and not on copies. The first entry gives the labels "출발시간:" and
    // "출발km:", and its name "depart" goes to the time cell.
    const struct {
        QString end;
        QString name;
        Rx<QString>& time;
        Rx<QString>& hour;
        Rx<QString>& minute;
        Rx<QString>& km;
        Rx<QString>& kmBox;
    } ends[] = {{QStringLiteral("출발"), QStringLiteral("depart"), m_editor.departTime,
                 m_editor.departHourController, m_editor.departMinuteController, m_editor.departKm,
                 m_editor.departKmController},
                {QStringLiteral("도착"), QStringLiteral("arrive"), m_editor.arriveTime,
                 m_editor.arriveHourController, m_editor.arriveMinuteController, m_editor.arriveKm,
                 m_editor.arriveKmController}};
    for (const auto& end : ends)
        rows->addWidget(tableRow(labelled(end.end + QStringLiteral("시간:"),
                                          buildTime(end.time, end.hour, end.minute, end.name),
                                          kFollowUpLabelWidth),
                                 labelled(end.end + QStringLiteral("km:"),
                                          _buildTextBox(QStringLiteral("num"), end.km, end.kmBox),
                                          kFollowUpLabelWidth)));
    return table;
}

// The tick shows the editor's round-trip flag, and the service type decides whether it can be
// changed: only "차량탁송" enables it. A disabled box still shows the flag as the editor has it.
QWidget* TabPage1::buildCheckBox() {
    auto* roundTrip = new QCheckBox;
    roundTrip->setObjectName(QStringLiteral("roundTripBox"));
    follow({&m_editor.isRoundTrip, &m_editor.serviceType}, roundTrip, [this, roundTrip] {
        roundTrip->setChecked(m_editor.isRoundTrip());
        roundTrip->setEnabled(m_editor.serviceType() == QStringLiteral("차량탁송"));
    });
    // clicked comes from the user alone, while toggled would also fire on the setChecked above and
    // send each refresh back to the editor as a change.
    connect(roundTrip, &QCheckBox::clicked, this, [this](bool on) { m_editor.setRoundTrip(on); });
    return roundTrip;
}

QWidget* TabPage1::buildReturnCarCell() {
    QWidget* box = _buildTextBox(QStringLiteral("string"), m_editor.returnCarNum,
                                 m_editor.returnCarNumController);
    // Only an order loaded as a round trip knows its paired return order.
    return EditTabParts::returnCarCell(box, m_editor.isRoundTrip, [this] {
        // The test is whether an id is held, not its value; without one the press does nothing.
        // The search runs in the order list, the one use this tab makes of that controller.
        if (const std::optional<int> id = m_editor.returnOrderId())
            m_list.findReturnRow(*id);
    });
}

// A pick goes through pickServiceType instead of being set on the field here, so whatever else
// depends on the type is left to the editor. The callback holds the editor's pointer and not the
// tab's.
QWidget* TabPage1::buildRegiTypeSelector() {
    UpdateInfoController* editor = &m_editor;
    return EditTabParts::serviceTypeSelector(
        m_editor.serviceType, [editor](const QString& type) { editor->pickServiceType(type); });
}

QWidget* TabPage1::buildProgramSelector() {
    return choiceSelector(m_editor.program, OrderFormRules::programs(), QStringLiteral("program"));
}

// The order stores the code while the user reads its description: the third choice writes "2" to
// the level field. Each choice copies its code, since the loop variable is gone by the time one is
// picked.
QWidget* TabPage1::buildRegiLevelSelector() {
    return choiceSelector(
        m_editor.level, QStringLiteral("level"), UpdateInfoController::getRegiLevelDescription,
        [this] {
            QList<Choice> choices;
            for (const QString& code : kLevelCodes)
                choices.append({UpdateInfoController::getRegiLevelDescription(code),
                                [this, code] { m_editor.level.set(code); }});
            return choices;
        },
        true);
}

QWidget* TabPage1::buildContactInfoTable() {
    return EditTabParts::contactRow(m_editor);
}

// Each row made here is a memo of several lines, whatever the name suggests; the fixed label width
// lines their boxes up.
QWidget* TabPage1::buildAddressAndContactRow(const QString& title, Rx<QString>& field,
                                             Rx<QString>& holder) {
    QWidget* memo = _buildTextBox(QStringLiteral("memo"), field, holder);
    return labelled(title, memo, kMemoLabelWidth);
}

// The flyout controller is a child of the tab, so it stays alive for later presses of the date
// button.
QWidget* TabPage1::_buildDate() {
    auto* flyout = new FlyoutController(this);
    QPushButton* date = buildDateSelector(flyout, m_editor.date, QStringLiteral("edit"));
    date->setObjectName(QStringLiteral("dateSelector"));
    return date;
}

// `time` is the order's value as one text, while the two holders carry what stands in the hour and
// minute boxes. The departure reservation and both ends of the trip use it with their own trio of
// fields.
QWidget* TabPage1::buildTime(Rx<QString>& time, Rx<QString>& hourHolder, Rx<QString>& minuteHolder,
                             const QString& name) {
    return timeCell(time, hourHolder, minuteHolder, name);
}

// The controller is kept in a member because openScheduleFlyout both shows the flyout and closes
// it through that pointer; it has to exist before the cell can be pressed.
QWidget* TabPage1::_buildDateTime() {
    m_scheduleFlyout = new FlyoutController(this);
    return scheduleCell(m_editor.scheduledDate, QString(), this,
                        [this](QWidget* anchor) { openScheduleFlyout(anchor); });
}

void TabPage1::openScheduleFlyout(QWidget* anchor) {
    // The flyout starts from the reservation held or the proposal for the order, then from where
    // it was left while the tab lives; "저장" alone stores it.
    if (!m_hasWorking) {
        // A reservation that reads as a valid moment wins; otherwise the start is worked out from
        // the order's date and departure time. The flag lets this happen once, so changing that
        // date or time afterwards does not move the moment already held.
        const QDateTime booked = scheduledMoment(m_editor.scheduledDate());
        m_working.set(booked.isValid() ? booked
                                       : EditScheduleRules::calculateInitialDateTime(
                                             m_editor.date(), m_editor.reserveTime()));
        m_hasWorking = true;
    }
    // The spec and the content are made anew on each opening, and m_working is what carries the
    // chosen moment from one to the next. The spec also gets the reservation field and the
    // callback that closes the flyout.
    const ScheduleFlyout::Spec spec = ScheduleFlyout::reservationSpec(
        m_editor.scheduledDate, m_working, [this] { m_scheduleFlyout->close(); });
    m_scheduleFlyout->showFlyout(anchor, ScheduleFlyout::content(m_working, spec), QSize(300, 467));
}
