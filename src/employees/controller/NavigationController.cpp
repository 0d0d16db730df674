/*
 * Keeps the office shell's menu state: which items are shown, which one is selected and how wide
 * the pane is. The selection is a position in shownItems(), so index checks and the hiding of
 * items both depend on the length of that list.
 */
#include "employees/controller/NavigationController.h"

#include "controller/NoticeController.h"
#include "platform/Registry.h"

NavigationController::NavigationController()
    : noticeController(findController<NoticeController>()),
      items({{QStringLiteral("notice"), QStringLiteral("공지사항")},
             {QStringLiteral("list"), QStringLiteral("운행정보")},
             {QStringLiteral("add"), QStringLiteral("운행접수")},
             {QStringLiteral("company"), QStringLiteral("업체등록")}}),
      hiddenItems({{QStringLiteral("money"), QStringLiteral("지역별 고객 요금 수정")},
                   {QStringLiteral("money"), QStringLiteral("지역별 기사 요금 수정")},
                   {QStringLiteral("money"), QStringLiteral("KM요금 변경")},
                   {QStringLiteral("delete"), QStringLiteral("내역삭제")},
                   {QStringLiteral("table"), QStringLiteral("전체운행 현황")},
                   {QStringLiteral("bill"), QStringLiteral("청구하기")},
                   {QStringLiteral("bill"), QStringLiteral("청구현황확인")},
                   {QStringLiteral("time"), QStringLiteral("레벨별딜레이시간")}}) {}

QList<NavigationItem> NavigationController::shownItems() const {
    // The administrator items go last, so positions 0 to 3 mean the same item whether they are
    // shown or not.
    return hiddenItemsVisible() ? items + hiddenItems : items;
}

void NavigationController::changeIndex(int index) {
    // An index outside the shown items leaves the selection as it was: 4 is ignored while only the
    // four items show, and accepted once all twelve do.
    if (index >= 0 && index < shownItems().size())
        selectedIndex = index;
}

void NavigationController::toggleHiddenItemVisibility() {
    const bool show = !hiddenItemsVisible();
    // Done before the flag changes, so that no observer finds a selection such as 6 with only four
    // items left.
    if (!show && selectedIndex() >= items.size())
        selectedIndex = 0;
    hiddenItemsVisible = show;
}

void NavigationController::togglePaneDisplayMode() {
    paneDisplayMode = paneDisplayMode() == PaneDisplayMode::Compact ? PaneDisplayMode::Open
                                                                    : PaneDisplayMode::Compact;
}

bool NavigationController::grantsHotKey(const std::optional<User>& user) {
    return user && user->CompanyLevel == 0 && user->user_level == 1;
}
