/*
 * Keeps a tabbed pane in step with the order selected in the list controller. Each change of the
 * selection rebuilds the tabs from that order, while a separate note follows whether the list
 * still holds it. Saving is only signalled outwards, and closing is passed to the controller.
 */
#include "employees/view/DeskDetailPane.h"

#include "employees/controller/GetInfoListController.h"
#include "employees/view/TabPage1.h"
#include "employees/view/TabPage2.h"
#include "employees/view/TabPage4.h"
#include "orders/controller/TabBarController.h"
#include "orders/view/TabPage3.h"

#include <QLabel>
#include <QPushButton>

const QStringList& DeskDetailPane::tabLabels() {
    // The position here is the index makeTab gets: "주변기사", fourth, is kMapTab = 3. Reordering the
    // labels means changing those constants too.
    static const QStringList labels = {QStringLiteral("운행정보 수정"),
                                       QStringLiteral("요금정보 수정"), QStringLiteral("차량 사진"),
                                       QStringLiteral("주변기사")};
    return labels;
}

DeskDetailPane::DeskDetailPane(GetInfoListController& list, TabBarController& tabs, QWidget* parent)
    : DetailPane(tabLabels(), tabs, parent), m_list(list),
      m_save(addButton(QStringLiteral("수정"), QStringLiteral("detailSave"))) {
    setObjectName(QStringLiteral("deskDetailPane"));
    // A refresh or a search that no longer lists the order keeps the pane and what was typed.
    auto* missing = new QLabel(
        QStringLiteral("목록에 없는 주문입니다. 입력한 내용은 그대로 저장할 수 있습니다."), this);
    missing->setObjectName(QStringLiteral("missingOrderNote"));
    missing->setContentsMargins(10, 0, 10, 0);
    missing->setStyleSheet(QStringLiteral("QLabel { background: #FFF4CE; color: #6D5700; }"));
    const auto showMissing = [this, missing] {
        missing->setVisible(m_list.selectedOrderMissing());
    };
    // The label is the connection's context, so the lambda can't run once the label it captured is
    // destroyed.
    connect(&list.selectedOrderMissing, &RxBase::changed, missing, showMissing);
    // The signal reports only later changes, so the state at construction is applied by hand.
    showMissing();
    addNote(missing);
    connect(&list.selectedInfo, &RxBase::changed, this, &DeskDetailPane::rebuildTabs);
    connect(this, &DetailPane::closeRequested, this, [this] { m_list.closeSelection(); });
    connect(m_save, &QPushButton::clicked, this, &DeskDetailPane::saveRequested);
    rebuildTabs();
}

bool DeskDetailPane::hasOrder() const {
    return m_list.selectedInfo().has_value();
}

QString DeskDetailPane::selectedOrderKey() const {
    return hasOrder() ? QString::number(m_list.selectedInfo()->regi_id) : QString();
}

// Needs a selected order: the optional is dereferenced unchecked, so hasOrder() must be true.
QWidget* DeskDetailPane::makeTab(int index, bool current, QWidget* parent) {
    // The edit and fare tabs write into the order editor. The photo and map tabs are built only
    // while shown: building them fetches.
    const GetInfo& order = *m_list.selectedInfo();
    if (index == kEditTab)
        return new TabPage1(m_list, parent);
    if (index == kFareTab)
        return new TabPage2(parent);
    // Placed after the edit and fare checks, so those two are built even when not current; the
    // others get an empty widget.
    if (!current)
        return new QWidget(parent);
    if (index == TabBarController::kPhotoTab)
        return new TabPage3(QString::number(order.regi_id), parent);
    // Any index left over ends here, kMapTab included. An empty user id is passed as the text
    // "null".
    return new TabPage4(order.regi_d_lat, order.regi_d_long,
                        order.user_id.isEmpty() ? QStringLiteral("null") : order.user_id, parent);
}
