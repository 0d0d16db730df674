#include "orders/controller/TabBarController.h"

#include "controller/PhotoClearing.h"
#include "platform/Registry.h"

void TabBarController::setTabIndex(int index, int type) {
    if (type == kDetailTabs) {
        detailTabIndex.set(index);
        // Photos are only kept while their tab shows them. A photo controller that was never
        // created holds none, so there is nothing to clear then.
        if (index != kPhotoTab) {
            if (auto* photos = Registry::instance().peekImplementing<PhotoClearing>())
                photos->clearImages();
        }
    } else if (type == kLookupTabs) {
        lookupTabIndex.set(index);
    }
}

void TabBarController::reSetTabInfo() {
    detailTabIndex.set(0);
}
