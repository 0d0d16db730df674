#pragma once

#include <QString>

class DatePickerController;
class GridView;
class GetInfoListController;
class QLabel;
class QPushButton;
class QWidget;

// What the administrator pages share.

// The range header of the order overview and the branch statement pages: "운행검색 | ", the two
// dates of the desk's range, "검색". Picking a date fetches nothing; "검색" replaces the
// administrator order list with the orders of the range and says on `page` when that failed.
QWidget* buildHeader(DatePickerController& dates, GetInfoListController& list, QWidget* page);

// The bold "운행검색 | " in front of a page's date range.
QLabel* buildRangeHeading(QWidget* parent);

// A button in the administrator pages' grey, with white text.
QPushButton* buildGreyButton(const QString& text, QWidget* parent);

// The narrowest column of the administrator grids.
inline constexpr int kAdminMinimumColumnWidth = 35;
// The style of the administrator grids' dark headers with white bold titles.
QString adminHeaderStyle();

// The administrator grids' look: lines between all cells, rows and header 40 high, the dark
// header with white bold titles, columns 35 to 300 wide, no column moved.
void styleAdminGrid(GridView* grid);

class SummaryGridSource;
class WritePath;

// Ties the cells of a billing grid to their save's write path: a second save of a value whose
// answer was lost asks first, naming the first; a cell typed while a save is out is not sent,
// and the page says so; what the save came to, and what a later read settles of it, is said on
// `page`.
void pressCellsThrough(QWidget* page, SummaryGridSource* rows, WritePath& path);
