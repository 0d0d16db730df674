/*
 * Fills one order form from a JSON argument and lays a CustomerOrderHost over it. The constructor
 * keeps the argument; build() copies its labels and user record into the registered
 * AddInfoController, which the host then shares. That controller has to be in the registry before
 * the window is constructed.
 */
#include "customers/view/NewWindowForCustomer.h"

#include "controller/SearchAddressController.h"
#include "customers/view/CustomerOrderHost.h"
#include "model/JsonRead.h"
#include "orders/controller/AddInfoController.h"
#include "orders/view/OrderWindowClose.h"
#include "platform/Registry.h"

#include <QVBoxLayout>

namespace {
QJsonObject userRecord(const QJsonObject& args) {
    return args.value(QStringLiteral("userList")).toObject();
}
} // namespace

QString NewWindowForCustomer::userIdText(const QJsonObject& args) {
    return JsonRead::textForm(userRecord(args), QStringLiteral("user_id"));
}

NewWindowForCustomer::NewWindowForCustomer(QJsonObject args, QWidget* parent)
    : QWidget(parent), m_args(std::move(args)) {
    setObjectName(QStringLiteral("NewWindowForCustomer"));
    build();
}

void NewWindowForCustomer::build() {
    Registry& registry = Registry::instance();
    AddInfoController* form = registry.find<AddInfoController>();
    // The labels come with the argument: the window asks the server for nothing before an order.
    const int count = m_args.value(QStringLiteral("numberOfAdditionalName")).toInt();
    // An out-of-range count becomes 0, not the nearest bound: -1 and kSlots + 1 both store 0. A
    // missing or non-numeric value gives 0 through toInt().
    form->numberOfAdditionalName.set(count >= 0 && count <= AdditionalFieldSlots::kSlots ? count
                                                                                         : 0);
    const AdditionalFieldSlots::Fields names = form->additionalNames();
    // Slot 0 reads "additionalName1", slot 1 "additionalName2" and so on. Every slot is written
    // whatever the count, so a missing key leaves an empty label.
    for (int k = 0; k < AdditionalFieldSlots::kSlots; ++k)
        names[k]->set(m_args.value(QStringLiteral("additionalName%1").arg(k + 1)).toString());
    const QJsonObject user = userRecord(m_args);
    form->readyForCustomerNewWindow(user);

    CustomerOrderHostSetup setup;
    setup.form = form;
    setup.search = registry.put<SearchAddressController>();
    const QString myId = userIdText(m_args);
    setup.myId = [myId] { return myId; };
    // Captured by value, because the host keeps the callback after build() has returned.
    setup.prepare = [form, user] { form->readyForCustomerNewWindow(user); };
    m_host = new CustomerOrderHost(std::move(setup), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_host);
    // The window opens on a form nothing was typed into.
    form->markUntyped();
    askBeforeOrderWindowCloses(this, form);
}
