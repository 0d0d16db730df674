#pragma once

#include "orders/view/DetailPane.h"

class GetInfoListController;

// The pane beside the desk grid while an order is selected: the tabs "운행정보 수정",
// "요금정보 수정", "차량 사진" and "주변기사" with a close icon at the end of the strip, and
// [수정] under them. The close icon drops the selection (the order editor keeps the order until
// the next selection).
class DeskDetailPane : public DetailPane {
    Q_OBJECT
public:
    static constexpr int kEditTab = 0;
    static constexpr int kFareTab = 1;
    static constexpr int kMapTab = 3;
    static const QStringList& tabLabels();

    DeskDetailPane(GetInfoListController& list, TabBarController& tabs, QWidget* parent = nullptr);

    QPushButton* saveButton() const { return m_save; }

Q_SIGNALS:
    // [수정] was pressed.
    void saveRequested();

protected:
    bool hasOrder() const override;
    QString selectedOrderKey() const override;
    QWidget* makeTab(int index, bool current, QWidget* parent) override;

private:
    GetInfoListController& m_list;
    QPushButton* m_save;
};
