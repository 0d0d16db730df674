/*
 * Fills the shared tabbed pane with the pages for the order selected in the customer's list. A
 * change of the list's selectedOrder runs rebuildTabs, and the overrides here tell the base pane
 * whether there is an order, what its key is and which page belongs to a tab. The two buttons do
 * no work themselves: their clicks leave as signals.
 */
#include "customers/view/CustomerDetailPane.h"

#include "customers/controller/CustomerUpdateController.h"
#include "customers/controller/GetInfoForCustomerController.h"
#include "customers/view/CustomerTabPage1.h"
#include "customers/view/CustomerTabPage2.h"
#include "customers/view/CustomerTabPage4.h"
#include "orders/controller/TabBarController.h"
#include "orders/view/TabPage3.h"

#include <QPushButton>

// The order of the labels is tied to makeTab, which picks the page by the same index.
const QStringList& CustomerDetailPane::tabLabels() {
    static const QStringList labels = {QStringLiteral("운행정보 수정"),
                                       QStringLiteral("요금정보 수정"), QStringLiteral("차량 사진"),
                                       QStringLiteral("기사위치")};
    return labels;
}

CustomerDetailPane::CustomerDetailPane(GetInfoForCustomerController& list, TabBarController& tabs,
                                       QWidget* parent)
    : DetailPane(tabLabels(), tabs, parent), m_list(list),
      m_cancel(addButton(QStringLiteral("접수취소"), QStringLiteral("detailCancel"))),
      m_save(addButton(QStringLiteral("수정"), QStringLiteral("detailSave"))) {
    setObjectName(QStringLiteral("customerDetailPane"));
    connect(&list.selectedOrder, &RxBase::changed, this, &CustomerDetailPane::rebuildTabs);
    connect(this, &DetailPane::closeRequested, this, [this] { m_list.closeSelection(); });
    connect(m_cancel, &QPushButton::clicked, this, &CustomerDetailPane::cancelRequested);
    connect(m_save, &QPushButton::clicked, this, &CustomerDetailPane::saveRequested);
    // The connection above reports changes only, so an order selected before the pane existed is
    // picked up here.
    rebuildTabs();
}

bool CustomerDetailPane::hasOrder() const {
    return m_list.selectedOrder().has_value();
}

// An empty key stands for no selection, which also keeps the optional from being read while empty.
QString CustomerDetailPane::selectedOrderKey() const {
    return hasOrder() ? m_list.selectedOrder()->regi_id : QString();
}

QWidget* CustomerDetailPane::makeTab(int index, bool current, QWidget* parent) {
    CustomerUpdateController& order = m_list.editor();
    if (index == 0)
        return new CustomerTabPage1(m_list, order, parent);
    if (index == 1)
        return new CustomerTabPage2(order, parent);
    // The photo and map tabs are built only while shown: building them fetches.
    if (!current)
        return new QWidget(parent);
    // Reads the selection unchecked, so this tab may be asked for only while hasOrder() is true.
    if (index == TabBarController::kPhotoTab)
        return new TabPage3(m_list.selectedOrder()->regi_id, parent);
    return new CustomerTabPage4(order, parent);
}
