#pragma once

#include "platform/Controller.h"
#include "platform/Rx.h"

// The selected tabs of the order detail panel and of the lookup panel beside the order form.
class TabBarController : public Controller {
    Q_OBJECT
public:
    static constexpr int kPhotoTab = 2;
    static constexpr int kDetailTabs = 1;
    static constexpr int kLookupTabs = 2;

    TabBarController() = default;

    Rx<int> detailTabIndex{0}; // 2 is the car-photo tab
    Rx<int> lookupTabIndex{0}; // members, drivers, inbound calls

    // `type` 1 selects a detail tab (leaving the photos only on the photo tab), 2 a lookup tab;
    // any other type is ignored.
    void setTabIndex(int index, int type);
    // The detail panel was closed.
    void reSetTabInfo();
};
