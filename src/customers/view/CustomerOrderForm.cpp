/*
 * Lays out a customer's order entry as one scrolling column of sections, all reading and writing
 * the same AddInfoController. Boxes and selectors put their values into its observable fields, and
 * handlers on those fields show, hide or refresh the parts that depend on them. The service type
 * steers the most: it decides on the round trip row and on the route layout. Date and time edits
 * both pass through validateAndUpdateTime, which hands the work to the reserve-time rule and
 * signals a past date to the host.
 */
#include "customers/view/CustomerOrderForm.h"

#include "controller/InputFormatters.h"
#include "customers/controller/CustomerOrderRules.h"
#include "customers/controller/CustomerReserveTime.h"
#include "orders/controller/AddInfoController.h"
#include "orders/view/AdditionalInfoSection.h"
#include "orders/view/OrderFormCells.h"
#include "orders/view/RouteSections.h"
#include "view/BoxBinding.h"
#include "view/DateSelector.h"
#include "view/Dialogs.h"
#include "view/FlyoutController.h"
#include "view/InputFormatterAdapter.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace OrderFormCells;

namespace {
// Enough to see a few rows of the form while the rest scrolls.
constexpr int kMinimumHeight = 300;

// Ties one box to two texts of the form, the order's value and the text its box holds, so callers
// must pass a pair that belongs together.
QLineEdit* textFormBox(Rx<QString>& field, Rx<QString>& holder, const QString& name) {
    QLineEdit* box = plainBox();
    box->setObjectName(name);
    box->setAlignment(Qt::AlignCenter);
    BoxBinding::bind(box, field, holder);
    return box;
}

// Every label of the form as wide as those of the route and additional sections it shares with
// the office's form, so that all boxes start on one line.
QWidget* cell(const QString& title, QWidget* control) {
    return labelled(title, control);
}

// A selector over a list of texts; `pick` does what choosing one does.
QPushButton* buildProgramSelector(Rx<QString>& value, const QString& name, const QStringList& items,
                                  std::function<void(const QString&)> pick) {
    // The value is its own caption, hence the function that returns its argument. The items and
    // `pick` are captured by copy, because the caller's temporaries are gone once the selector has
    // been built.
    return choiceSelector(
        value, name, [](const QString& text) { return text; },
        [items, pick] {
            QList<Choice> choices;
            for (const QString& item : items)
                choices.append({item, [pick, item] { pick(item); }});
            return choices;
        });
}
} // namespace

CustomerOrderForm::CustomerOrderForm(AddInfoController& form, SearchAddressController& search,
                                     QWidget* parent)
    : QWidget(parent), m_form(form), m_search(search) {
    setObjectName(QStringLiteral("customerOrderForm"));

    QScrollArea* scroll = nullptr;
    QVBoxLayout* column = scrollingColumn(this, &scroll);
    QWidget* panel = scroll->widget();

    // Kept out of the table below because it brings its own title; the loop puts it straight after
    // the address section, without a heading.
    QWidget* additional = buildAdditionalInfoTable();
    const struct {
        const char16_t* title;
        const char16_t* icon;
        QWidget* section;
    } sections[] = {
        {u"운행정보", u"assets/images/Today.png", _buildBasicInfoSection()},
        {u"차량정보", u"assets/images/Car.png", _buildVehicleInfoSection()},
        {u"주소정보", u"assets/images/Location.png", _buildAddressInfoSection()},
        {u"기타사항", u"edit", _buildMiscInfoSection()},
        {u"요금정보", u"assets/images/DollarCoin.png", _buildFeeInfoSection()},
    };
    for (const auto& s : sections) {
        column->addWidget(heading(QString::fromUtf16(s.title), QString::fromUtf16(s.icon)));
        column->addWidget(s.section);
        // Index 2 is the address section, so a new entry placed before it in the table has to move
        // this index too.
        if (s.section == sections[2].section)
            column->addWidget(additional);
    }
    column->addStretch(1);
    // Must come after the loop: the sections are created without a parent, and findChild reaches
    // the memo box only once its section has joined the column.
    if (auto* additionalSection = qobject_cast<AdditionalInfoSection*>(additional))
        additionalSection->setTabOrderBefore(
            findChild<QWidget*>(QStringLiteral("customerMemoBox")));
    // The form scrolls up and down, never sideways: its rows keep their labels and boxes whole.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With no sideways scrolling, a narrower area would cut the rows off. A panel needing 700
    // pixels beside a 16 pixel bar gives 700 + 16 + 4 = 720. The hint counts only what the column
    // already holds, so this stays below the adding of the sections.
    scroll->setMinimumWidth(panel->minimumSizeHint().width() +
                            scroll->verticalScrollBar()->sizeHint().width() + 4);
    scroll->setMinimumHeight(kMinimumHeight);
}

QWidget* CustomerOrderForm::_buildBasicInfoSection() {
    auto* section = new QWidget;
    QVBoxLayout* rows = sectionRows(section);
    auto* dateFlyout = new FlyoutController(section);
    QPushButton* date = buildDateSelector(dateFlyout, m_form.date, QStringLiteral("regi"));
    date->setObjectName(QStringLiteral("dateSelector"));
    rows->addWidget(tableRow(cell(QStringLiteral("예약날짜"), date),
                             cell(QStringLiteral("출발예약시간"), buildTime())));
    // Listens to the field and not to the button, so a date changed by code is checked like one
    // picked by the user. Text that is not yyyy-MM-dd arrives as an invalid QDate.
    connect(&m_form.date, &RxBase::changed, this, [this] {
        validateAndUpdateTime(QDate::fromString(m_form.date(), QStringLiteral("yyyy-MM-dd")));
    });
    return section;
}

QWidget* CustomerOrderForm::buildTime() {
    auto* time = new QWidget;
    auto* row = new QHBoxLayout(time);
    row->setContentsMargins(0, 0, 0, 0);
    QLineEdit* hour = plainBox();
    QLineEdit* minute = plainBox();
    hour->setObjectName(QStringLiteral("hourBox"));
    minute->setObjectName(QStringLiteral("minuteBox"));
    // Named apart under their one label: "출발예약시간 시", "출발예약시간 분".
    hour->setProperty("timeUnit", QStringLiteral("시"));
    minute->setProperty("timeUnit", QStringLiteral("분"));
    // The boxes are bound to the hour and minute texts only; the order's reserveTime is left to
    // the reserve-time rule, which gets all of them together.
    BoxBinding::bind(hour, m_form.reserveHourController);
    BoxBinding::bind(minute, m_form.reserveMinuteController);
    // Two digits each, as every other time box takes them: a sign or a blank pasted in would
    // otherwise reach the order's time.
    attachTimeInputFormatter(hour, TimeInputFormatter::Unit::Hour);
    attachTimeInputFormatter(minute, TimeInputFormatter::Unit::Minute);
    for (QLineEdit* box : {hour, minute}) {
        box->setAlignment(Qt::AlignCenter);
        box->setMinimumWidth(36);
        // A box left with no time of the day's hours shows the time put back, and says why.
        connect(box, &QLineEdit::editingFinished, this, [this, box] {
            const QDate day = QDate::fromString(m_form.date(), QStringLiteral("yyyy-MM-dd"));
            // The check runs first, whatever the date is, since it is also what puts the time
            // back. The warning is held back without a valid date. A past date is not reported
            // here, as validateAndUpdateTime already signals it.
            if (validateAndUpdateTime(day) == CustomerReserveTime::Outcome::Rejected &&
                day.isValid())
                Dialogs::showInfoBar(box, QStringLiteral("예약시간 확인"),
                                     CustomerReserveTime::rejectedText(CustomerReserveTime::kEntry),
                                     InfoBarSeverity::Warning);
        });
    }
    row->addWidget(hour, 1);
    row->addWidget(new QLabel(QStringLiteral(":")));
    row->addWidget(minute, 1);
    return time;
}

// Gathers the form's fields for the rule of the same name and passes the form's own clock, now(),
// as the current time. Only a past date is announced from here; a rejected time is merely
// returned, so a date change that leads to one shows no message, while leaving a box does.
CustomerReserveTime::Outcome CustomerOrderForm::validateAndUpdateTime(const QDate& day) {
    using namespace CustomerReserveTime;
    const Fields fields{m_form.date,
                        m_form.reserveTime,
                        m_form.reserveHourController,
                        m_form.reserveMinuteController,
                        m_form.level,
                        m_form.scheduledDate};
    // The namespace has to be spelled out: inside this class the bare name would find the member
    // function instead.
    const Outcome outcome =
        CustomerReserveTime::validateAndUpdateTime(fields, day, m_form.now(), kEntry);
    if (outcome == Outcome::PastDate)
        Q_EMIT reserveDatePassed();
    return outcome;
}

QWidget* CustomerOrderForm::_buildVehicleInfoSection() {
    auto* section = new QWidget;
    QVBoxLayout* rows = sectionRows(section);
    AddInfoController* form = &m_form;
    rows->addWidget(tableRow(
        cell(QStringLiteral("운행구분"),
             buildProgramSelector(m_form.serviceType, QStringLiteral("serviceType"),
                                  CustomerOrderRules::serviceTypes(), [form](const QString& type) {
                                      // Goes through the rule instead of setting the field, unlike
                                      // the payment type further down, which is a plain
                                      // assignment.
                                      CustomerOrderRules::chooseServiceType(*form, type);
                                  }))));
    rows->addWidget(tableRow(
        cell(QStringLiteral("차량종류"),
             textFormBox(m_form.carType, m_form.carTypeController, QStringLiteral("carTypeBox"))),
        cell(QStringLiteral("차량번호"),
             textFormBox(m_form.carNum, m_form.carNumController, QStringLiteral("carNumBox")))));

    // The round trip belongs to car delivery only; the returning car's number to a round trip.
    auto* check = new QCheckBox;
    check->setObjectName(QStringLiteral("roundTripCheck"));
    // Uses clicked, which setChecked does not emit, so the refresh further down cannot come back
    // here and price the order again. The flag is set first so that setPay runs with the new
    // choice in place.
    connect(check, &QCheckBox::clicked, this, [form](bool on) {
        form->isRoundTrip.set(on);
        form->setPay();
    });
    QWidget* returnCell = cell(QStringLiteral("회수차량번호"),
                               textFormBox(m_form.returnCarNum, m_form.returnCarNumController,
                                           QStringLiteral("returnCarNumBox")));
    // The hidden cell keeps its space, so the check box beside it does not shift or widen when the
    // round trip is switched off.
    QSizePolicy keep = returnCell->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    returnCell->setSizePolicy(keep);
    QWidget* roundTrip = tableRow(cell(QStringLiteral("왕복여부"), check), returnCell);
    roundTrip->setObjectName(QStringLiteral("roundTripRow"));
    rows->addWidget(roundTrip);
    // Both fields are watched because they hide different things: another service type takes the
    // whole row away, while an unticked round trip hides only the returning car's cell. With
    // "차량탁송" and no round trip, the check box stands alone in its row.
    follow({&m_form.serviceType, &m_form.isRoundTrip}, section,
           [this, check, returnCell, roundTrip] {
               roundTrip->setVisible(m_form.serviceType() == QStringLiteral("차량탁송"));
               check->setChecked(m_form.isRoundTrip());
               returnCell->setVisible(m_form.isRoundTrip());
           });
    return section;
}

QWidget* CustomerOrderForm::_buildAddressInfoSection() {
    auto* section = new QWidget;
    QVBoxLayout* rows = sectionRows(section);
    m_routeStack = new QStackedWidget;
    m_stopovers = new StopoverSection(m_form, m_search, nullptr, false);
    // showRouteSection compares these constants with positions in the stack, so each page has to
    // sit at the index its constant names.
    m_routeStack->insertWidget(EndsPage, new EndsSection(m_form, m_search, nullptr, false));
    m_routeStack->insertWidget(StopoversPage, m_stopovers);
    rows->addWidget(m_routeStack);
    DistanceRow::Cells contacts;
    contacts.depart = QStringLiteral("출발지연락처");
    contacts.arrive = QStringLiteral("도착지연락처");
    contacts.distance = QStringLiteral("거리");
    contacts.arriveLabelWidth = -1;
    contacts.distanceLabelWidth = 30;
    // Shares of the row's spare width: of five parts, each contact takes two and the distance one.
    contacts.stretch[0] = 2;
    contacts.stretch[1] = 2;
    contacts.stretch[2] = 1;
    rows->addWidget(new DistanceRow(m_form, false, contacts));
    follow({&m_form.serviceType}, section, [this] { showRouteSection(); });
    return section;
}

// Swaps the route layout when the service type changes. A page whose height policy is Ignored adds
// nothing to the stack's size hint, which is how the hidden layout stops holding the form open.
void CustomerOrderForm::showRouteSection() {
    // Day drivers and designated driving go through stopovers; the other types have two ends.
    const int shown = m_form.routeLayout() == RouteLayout::Stopovers ? StopoversPage : EndsPage;
    // The stack is as tall as the layout on show, not as the taller of the two.
    for (int i = 0; i < m_routeStack->count(); ++i)
        m_routeStack->widget(i)->setSizePolicy(
            QSizePolicy::Preferred, i == shown ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    m_routeStack->setCurrentIndex(shown);
    // The stopover rows are rebuilt each time this page is chosen, so they start from what the
    // form holds now; the page with two ends needs no such step.
    if (shown == StopoversPage)
        m_stopovers->rebuild();
    // Comes last, since it resizes the stack from the policies and the page set above.
    m_routeStack->adjustSize();
}

QWidget* CustomerOrderForm::buildAdditionalInfoTable() {
    auto* section = new AdditionalInfoSection(m_form, m_additionalSwitch, m_additionalOpen,
                                              QStringLiteral("추가정보"));
    section->setObjectName(QStringLiteral("additionalSection"));
    // The table shows for one to six additional fields. A count of 0 hides it, and so does 7.
    follow({&m_form.numberOfAdditionalName}, section, [this, section] {
        const int n = m_form.numberOfAdditionalName();
        section->setVisible(n >= 1 && n <= 6);
    });
    return section;
}

QWidget* CustomerOrderForm::_buildMiscInfoSection() {
    auto* section = new QWidget;
    QVBoxLayout* rows = sectionRows(section);
    // The constructor looks this box up by its object name to set the tab order, so the two names
    // must stay the same.
    rows->addWidget(cell(QStringLiteral("메모"),
                         textFormBox(m_form.memoForCustomer, m_form.memoForCustomerController,
                                     QStringLiteral("customerMemoBox"))));
    return section;
}

QWidget* CustomerOrderForm::_buildFeeInfoSection() {
    auto* section = new QWidget;
    QVBoxLayout* rows = sectionRows(section);
    AddInfoController* form = &m_form;
    QPushButton* payType = buildProgramSelector(
        m_form.payType, QStringLiteral("payType"), CustomerOrderRules::payTypes(),
        [form](const QString& type) { form->payType.set(type); });
    auto* fare = new QLabel;
    fare->setObjectName(QStringLiteral("fareText"));
    fare->setAlignment(Qt::AlignCenter);
    // The fare is a label, so the customer cannot type it; its text is formatted anew whenever the
    // form's pay changes, for instance after a round trip click has led to another price.
    follow({&m_form.pay}, fare,
           [this, fare] { fare->setText(StringNumberFormatter().format(m_form.pay())); });
    rows->addWidget(tableRow(cell(QStringLiteral("결제방법"), payType),
                             cell(QStringLiteral("운행요금"), fare)));
    return section;
}
