/*
 * Shows the order's fares as one scrolling column of amount boxes working on the fields of the
 * shared order editor. The customer's fare row, with its button for section fares, is visible only
 * to a user of level 1 and is checked again whenever the login's user changes. The section fare
 * dialog works through one helper that joins the order to the two regional fare controllers and
 * lives as long as the tab.
 */
#include "employees/view/TabPage2.h"

#include "controller/InputFormatters.h"
#include "controller/LoginController.h"
#include "employees/controller/GetRegionalPayController.h"
#include "employees/controller/GetRegionalPayForDriverController.h"
#include "employees/controller/OrderSectionFares.h"
#include "employees/controller/UpdateInfoController.h"
#include "employees/view/RegionalFareAddDialog.h"
#include "orders/controller/OrderFormRules.h"
#include "orders/view/OrderFormCells.h"
#include "platform/Registry.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace OrderFormCells;

// The login controller is looked up, not created, so m_login may be null and is tested before each
// use. The fare helper is a child of the tab and is reused by each dialog opened from it.
TabPage2::TabPage2(QWidget* parent)
    : QWidget(parent), m_order(*Registry::instance().put<UpdateInfoController>()),
      m_login(Registry::instance().find<LoginController>()) {
    setObjectName(QStringLiteral("tabPage2"));
    // The fare pages of the administrator menu registered theirs first; the tab shares them.
    m_sectionFares =
        new OrderSectionFares(m_order, *Registry::instance().put<GetRegionalPayController>(),
                              *Registry::instance().put<GetRegionalPayForDriverController>(), this);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("tabPage2Scroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The fields take the keys (and Tab scrolls each into sight); the area round them is no stop.
    scroll->setFocusPolicy(Qt::NoFocus);
    QWidget* content = build();
    scroll->setWidget(content);
    // The pane's white shows through.
    scroll->viewport()->setAutoFillBackground(false);
    // This has to come after setWidget, which turns the content's background filling on; set
    // earlier, it would be undone.
    content->setAutoFillBackground(false);
    // Narrower than its rows the tab would cut them; lower it scrolls.
    setMinimumWidth(content->minimumSizeHint().width() +
                    scroll->verticalScrollBar()->sizeHint().width());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

QWidget* TabPage2::build() {
    auto* column = new QWidget;
    QVBoxLayout* rows = sectionRows(column);
    rows->setContentsMargins(16, 16, 16, 16);
    rows->setSpacing(6);
    rows->addWidget(
        heading(QStringLiteral("요금정보"), QStringLiteral("assets/images/DollarCoin.png")));
    rows->addWidget(buildSection(QStringLiteral("결제방법"), buildRegiTypeSelector()));

    // Kept in a member so that showCustomerFareRow can hide the label, box and button together. It
    // must be assigned before the first call to that method below.
    m_customerFareRow = buildSection(QStringLiteral("결제요금"), _buildTextFormBoxForRegiPay());
    rows->addWidget(m_customerFareRow);
    if (m_login)
        connect(&m_login->user, &RxBase::changed, this, &TabPage2::showCustomerFareRow);
    // The signal reports later changes only, so the first state is set here. The row is already in
    // the column by now; made visible without a parent, it would open as a window of its own.
    showCustomerFareRow();

    rows->addWidget(buildSection(QStringLiteral("추가요금"),
                                 _buildTextFormBox(QStringLiteral("payPlusBox"), m_order.payPlus)));
    rows->addWidget(buildSection(QStringLiteral("기사요금"),
                                 amountBox(m_order.payForDriver, m_order.driverPayController,
                                           QStringLiteral("driverPayBox"))));
    rows->addWidget(buildSection(QStringLiteral("유류비"),
                                 _buildTextFormBox(QStringLiteral("fuelBox"), m_order.fuel)));
    rows->addWidget(buildSection(QStringLiteral("잡비"),
                                 _buildTextFormBox(QStringLiteral("miscBox"), m_order.misc)));
    rows->addWidget(buildSection(QStringLiteral("렌트비"),
                                 _buildTextFormBox(QStringLiteral("rentBox"), m_order.rent)));
    rows->addStretch(1);
    return column;
}

QWidget* TabPage2::buildSection(const QString& label, QWidget* control) {
    return labelled(label, control);
}

// The holder starts with the formatted value, so a field of "50000" opens as "50,000". It is a
// child of the tab because the box goes on using it after this method returns.
QWidget* TabPage2::_buildTextFormBox(const QString& name, Rx<QString>& field) {
    // The box's own holder: these fields have none in the editor, so the box starts from the
    // field each time the tab is built.
    auto* holder = new Rx<QString>(StringNumberFormatter().format(field()), this);
    return amountBox(field, *holder, name);
}

QWidget* TabPage2::_buildTextFormBoxForRegiPay() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(amountBox(m_order.pay, m_order.payController, QStringLiteral("payBox")), 1);
    auto* add = new QPushButton(QStringLiteral("요금정보추가"));
    add->setObjectName(QStringLiteral("addSectionFare"));
    connect(add, &QPushButton::clicked, this, &TabPage2::openSectionFareDialog);
    layout->addWidget(add);
    return row;
}

QWidget* TabPage2::buildRegiTypeSelector() {
    return choiceSelector(m_order.payType, OrderFormRules::payTypes(), QStringLiteral("payType"));
}

// With no login controller, no user or a level other than 1 the row is hidden. This touches
// visibility alone: the fare in the order stays as it is.
void TabPage2::showCustomerFareRow() {
    const bool administrator = m_login && m_login->user() && m_login->user()->user_level == 1;
    m_customerFareRow->setVisible(administrator);
}

// Each press makes a new dialog. open() returns while it is still showing, so it lives on the heap
// and deletes itself on closing.
void TabPage2::openSectionFareDialog() {
    auto* dialog = new RegionalFareAddDialog(*m_sectionFares, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}
