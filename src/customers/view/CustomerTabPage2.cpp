/*
 * Lays out the fare section from top to bottom: the payment method, then pairs of amounts, then a
 * rent row if the order has one. Data comes from the shared selected-order controller. Each amount
 * label redraws from its own field, while the selector is bound to the payment type field and
 * follows the completed state. Nothing is sent to a server from here.
 */
#include "customers/view/CustomerTabPage2.h"

#include "controller/InputFormatters.h"
#include "customers/controller/CustomerUpdateController.h"
#include "orders/view/OrderFormCells.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace OrderFormCells;

namespace {
// An amount as the tab shows it, following its field.
QWidget* amountLabel(Rx<QString>& field, const QString& name) {
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The callback holds the field by reference, so the field has to outlive the label. The
    // formatter changes only the text shown; the field keeps its raw value.
    follow({&field}, label,
           [label, &field] { label->setText(StringNumberFormatter().format(field())); });
    return label;
}
} // namespace

const QStringList& CustomerTabPage2::payTypes() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const QStringList types = {QStringLiteral("현금결제"), QStringLiteral("업체결제"),
                                      QStringLiteral("카드결제"), QStringLiteral("외상결제")};
    return types;
}

CustomerTabPage2::CustomerTabPage2(CustomerUpdateController& order, QWidget* parent)
    : QWidget(parent), m_order(order) {
    setObjectName(QStringLiteral("customerTabPage2"));
    QVBoxLayout* rows = sectionRows(this);
    rows->setContentsMargins(16, 16, 16, 16);
    rows->setSpacing(6);
    rows->addWidget(
        heading(QStringLiteral("요금정보"), QStringLiteral("assets/images/DollarCoin.png")));
    // The empty widget fills the second cell of a row that has only one entry.
    rows->addWidget(
        tableRow(labelled(QStringLiteral("결제방법"), buildRegiPayTypeSelector()), new QWidget));
    rows->addWidget(
        tableRow(labelled(QStringLiteral("운행요금"),
                          amountLabel(m_order.regi_pay, QStringLiteral("payAmount"))),
                 labelled(QStringLiteral("추가요금"),
                          amountLabel(m_order.regi_pay_plus, QStringLiteral("payPlusAmount")))));
    rows->addWidget(
        tableRow(labelled(QStringLiteral("주유비"),
                          amountLabel(m_order.regi_fuel, QStringLiteral("fuelAmount"))),
                 labelled(QStringLiteral("잡비"),
                          amountLabel(m_order.regi_misc, QStringLiteral("miscAmount")))));
    // Whether the order has a rent is decided as the tab is built.
    if (m_order.regi_rent() != QLatin1String("0"))
        rows->addWidget(
            tableRow(labelled(QStringLiteral("렌트비"),
                              amountLabel(m_order.regi_rent, QStringLiteral("rentAmount"))),
                     new QWidget));
    rows->addStretch(1);
}

QWidget* CustomerTabPage2::buildRegiPayTypeSelector() {
    QWidget* selector =
        choiceSelector(m_order.regi_pay_type, payTypes(), QStringLiteral("payType"));
    // Disabling the selector disables its child controls too, so one call locks the whole choice.
    follow({&m_order.isCompleted}, selector,
           [this, selector] { selector->setEnabled(!m_order.isCompleted()); });
    return selector;
}
