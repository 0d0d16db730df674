/*
 * Builds the tab where a customer views and edits the trip data of a selected order. Editable
 * parts are bound to the fields of the CustomerUpdateController, so input lands there and nothing
 * is sent from this page. Most of them go through lock(), which disables them while the order
 * counts as completed; the address section has a lock of its own. Driver name, contact, times and
 * distances are plain texts read once while the page is built, whereas the status label follows
 * the order's level.
 */
#include "customers/view/CustomerTabPage1.h"

#include "controller/InputFormatters.h"
#include "controller/SearchAddressController.h"
#include "customers/controller/CustomerUpdateController.h"
#include "customers/controller/GetInfoForCustomerController.h"
#include "orders/view/AdditionalInfoSection.h"
#include "orders/view/EditAddressSection.h"
#include "orders/view/EditTabParts.h"
#include "orders/view/OrderFormCells.h"
#include "orders/view/RouteSections.h"
#include "platform/Registry.h"
#include "view/BoxBinding.h"
#include "view/DateSelector.h"
#include "view/FlyoutController.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace OrderFormCells;

namespace {
// The text is a snapshot taken at the call and does not follow the order. Mouse selection lets the
// user copy a value such as a phone number.
QLabel* readOnly(const QString& text, const QString& name) {
    auto* label = new QLabel(text);
    label->setObjectName(name);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
} // namespace

// Turns the level's text into a caption and an ARGB colour. "0" and "1" share one caption, so the
// customer cannot tell them apart. Whatever is not listed, an empty text included, falls to the
// last line, which has the same grey as "4" but another caption.
CustomerTabPage1::LevelLabel CustomerTabPage1::levelLabel(const QString& level) {
    if (level == QLatin1String("0") || level == QLatin1String("1"))
        return {QStringLiteral("배정 중"), 0xFF60ABE4};
    if (level == QLatin1String("2"))
        return {QStringLiteral("배정 됨"), 0xFF6AAD6A};
    if (level == QLatin1String("3"))
        return {QStringLiteral("운행 중"), 0xFFFA9E68};
    if (level == QLatin1String("4"))
        return {QStringLiteral("운행완료"), 0xFFB3B0AD};
    if (level == QLatin1String("5"))
        return {QStringLiteral("운행취소"), 0xFFEE5865};
    return {QStringLiteral("기타상황"), 0xFFB3B0AD};
}

CustomerTabPage1::CustomerTabPage1(GetInfoForCustomerController& list,
                                   CustomerUpdateController& order, QWidget* parent)
    : QWidget(parent), m_list(list), m_order(order),
      m_search(*Registry::instance().put<SearchAddressController>()) {
    setObjectName(QStringLiteral("customerTabPage1"));
    EditTabParts::scrollUpAndDown(this, build());
}

// Disabling a widget in Qt disables its children too, so one call covers a whole row. Because it
// follows isCompleted, the part is enabled again if that flag is taken back.
void CustomerTabPage1::lock(QWidget* part) {
    follow({&m_order.isCompleted}, part,
           [this, part] { part->setEnabled(!m_order.isCompleted()); });
}

QWidget* CustomerTabPage1::build() {
    auto* content = new QWidget;
    QVBoxLayout* rows = sectionRows(content);
    rows->setContentsMargins(12, 8, 12, 12);

    rows->addWidget(heading(QStringLiteral("운행정보"), QStringLiteral("assets/images/Today.png")));
    auto* flyout = new FlyoutController(this);
    QPushButton* date = buildDateSelector(flyout, m_order.regi_date, QStringLiteral("regi"));
    date->setObjectName(QStringLiteral("dateSelector"));
    // The saved time is split into the two box texts before timeCell gets them, so the boxes open
    // with the order's time.
    const auto [hour, minute] = timeTexts(m_order.regi_reserve_dt());
    m_hourBox.set(hour);
    m_minuteBox.set(minute);
    QWidget* time =
        timeCell(m_order.regi_reserve_dt, m_hourBox, m_minuteBox, QStringLiteral("reserve"));
    QWidget* schedule = tableRow(labelled(QStringLiteral("운행날짜"), date),
                                 labelled(QStringLiteral("출발예약시간"), time));
    lock(schedule);
    rows->addWidget(schedule);
    CustomerUpdateController* order = &m_order;
    // The selector reads regi_type, but a choice goes through pickServiceType so that the
    // controller decides what else changes with it.
    QWidget* type = EditTabParts::serviceTypeSelector(
        m_order.regi_type, [order](const QString& t) { order->pickServiceType(t); });
    // The empty widget fills the second cell and keeps the selector at the width of one cell.
    QWidget* typeRow = tableRow(labelled(QStringLiteral("운행구분"), type), new QWidget);
    lock(typeRow);
    rows->addWidget(typeRow);

    rows->addWidget(
        heading(QStringLiteral("기사/차량정보"), QStringLiteral("assets/images/Car.png")));
    rows->addWidget(buildDriverInfo());
    rows->addWidget(buildVehicleInfo());

    rows->addWidget(
        heading(QStringLiteral("주소정보"), QStringLiteral("assets/images/Location.png")));
    // Not handed to lock(): disabling the whole section would also disable the exchange of the two
    // ends, so setLocked leaves it to the section what stays usable.
    auto* addresses =
        new EditAddressSection(m_order, m_search, nullptr, EditAddressSection::RowSearch::Dialog);
    // A completed order can still have its two ends exchanged.
    follow({&m_order.isCompleted}, addresses,
           [this, addresses] { addresses->setLocked(m_order.isCompleted()); });
    rows->addWidget(addresses);
    DistanceRow* contacts = EditTabParts::contactRow(m_order);
    lock(contacts);
    rows->addWidget(contacts);
    // The box text is filled from the order first, so that the memo box starts with the stored
    // memo.
    m_memoBox.set(m_order.regi_memo_for_customer());
    QWidget* memo =
        labelled(QStringLiteral("메모"), memoBox(m_order.regi_memo_for_customer, m_memoBox), 80);
    lock(memo);
    rows->addWidget(memo);

    // The company's fields stand under their heading whenever it has any; there is no switch.
    auto* additional =
        new AdditionalInfoSection(m_order, m_order.hasAdditionalInfo, m_order.isAdditionalInfoOpen,
                                  QStringLiteral("추가정보"), nullptr, false);
    lock(additional);
    rows->addWidget(additional);
    rows->addStretch(1);
    return content;
}

QWidget* CustomerTabPage1::buildDriverInfo() {
    auto* table = new QWidget;
    QVBoxLayout* rows = sectionRows(table);
    auto* status = new QLabel;
    status->setObjectName(QStringLiteral("levelLabel"));
    status->setAlignment(Qt::AlignCenter);
    QFont medium = status->font();
    medium.setWeight(QFont::Medium);
    status->setFont(medium);
    // Only this label follows its field; the driver's name and contact below change when the page
    // is built again.
    follow({&m_order.regi_level}, status, [this, status] {
        const LevelLabel label = levelLabel(m_order.regi_level());
        status->setText(label.text);
        // name() gives the colour without its alpha, which is the form the style sheet takes:
        // 0xFF60ABE4 becomes #60abe4.
        status->setStyleSheet(
            QStringLiteral("color: %1;").arg(QColor::fromRgba(label.color).name()));
    });
    rows->addWidget(tableRow(labelled(QStringLiteral("배정상황"), status), new QWidget));
    rows->addWidget(
        tableRow(labelled(QStringLiteral("기사명"),
                          readOnly(m_order.user_name(), QStringLiteral("driverName"))),
                 labelled(QStringLiteral("기사연락처"),
                          readOnly(m_order.user_contact(), QStringLiteral("driverContact")))));
    return table;
}

// For fields that have no box text of their own in the controller. The holder starts with the
// field's value and has the box as its parent, so it lives exactly as long as the box that uses
// it.
QWidget* CustomerTabPage1::_buildTextBox(Rx<QString>& field) {
    QLineEdit* box = plainBox();
    box->setAlignment(Qt::AlignCenter);
    auto* holder = new Rx<QString>(field(), box);
    BoxBinding::bind(box, field, *holder);
    return box;
}

QWidget* CustomerTabPage1::buildVehicleInfo() {
    auto* table = new QWidget;
    QVBoxLayout* rows = sectionRows(table);
    auto* roundTrip = new QCheckBox;
    roundTrip->setObjectName(QStringLiteral("roundTripBox"));
    follow({&m_order.regi_is_return}, roundTrip,
           [this, roundTrip] { roundTrip->setChecked(m_order.regi_is_return()); });
    // Reacts to the user's click only. The setChecked above emits no clicked signal, so a change
    // coming from the order does not call setRoundTrip again.
    connect(roundTrip, &QCheckBox::clicked, this, [this](bool on) { m_order.setRoundTrip(on); });
    // Locks the check box and not the row, because the return car cell beside it locks its own
    // box.
    lock(roundTrip);
    rows->addWidget(
        tableRow(labelled(QStringLiteral("왕복여부"), roundTrip), buildReturnCarCell()));
    QWidget* carType = _buildTextBox(m_order.regi_car_type);
    carType->setObjectName(QStringLiteral("carTypeBox"));
    QWidget* carNum = _buildTextBox(m_order.regi_car_num);
    carNum->setObjectName(QStringLiteral("carNumBox"));
    QWidget* car = tableRow(labelled(QStringLiteral("차량종류"), carType),
                            labelled(QStringLiteral("차량번호"), carNum));
    lock(car);
    rows->addWidget(car);
    const QString departKm = StringNumberFormatter().format(m_order.regi_depart_km());
    const QString arriveKm = StringNumberFormatter().format(m_order.regi_arrive_km());
    rows->addWidget(tableRow(
        labelled(QStringLiteral("출발시간"),
                 readOnly(m_order.regi_depart_time(), QStringLiteral("departTime"))),
        labelled(QStringLiteral("출발km"), readOnly(departKm, QStringLiteral("departKm")))));
    rows->addWidget(tableRow(
        labelled(QStringLiteral("도착시간"),
                 readOnly(m_order.regi_arrive_time(), QStringLiteral("arriveTime"))),
        labelled(QStringLiteral("도착km"), readOnly(arriveKm, QStringLiteral("arriveKm")))));
    return table;
}

// Only the number box is locked, not the whole cell, so the way to the linked return order is not
// disabled with it on a completed order.
QWidget* CustomerTabPage1::buildReturnCarCell() {
    QLineEdit* box = plainBox();
    BoxBinding::bind(box, m_order.regi_return_car_num, m_order.returnCarNumBox);
    lock(box);
    // Only an order loaded as a round trip knows its linked return order.
    return EditTabParts::returnCarCell(box, m_order.regi_is_return, [this] {
        // Without a linked return order the optional is empty and the request does nothing.
        if (const std::optional<int> id = m_order.returnOrderId())
            m_list.findReturnRow(*id);
    });
}
