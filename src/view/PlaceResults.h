#pragma once

#include "model/POI.h"

#include <QWidget>
#include <functional>

class FlyoutController;
class QLabel;
class QLineEdit;
class QListWidget;
class SearchAddressController;

// The places an address search found, as the flyout under an address box shows them: a line that
// says what is happening (searching, pick one, the search failed) over the list, one place to an
// entry, its name in bold over its address, entries set apart by a line. A click on an entry, or
// Enter on the one the arrow keys came to, emits `picked`. The list shows the search controller's
// current results and follows them.
class PlaceResults : public QWidget {
    Q_OBJECT
public:
    // What an entry shows under the name: the address a pick writes, or both the road-name
    // address (after "[도로명] ") and the parcel-number address, one line each.
    enum class Lines { Picked, RoadAndParcel };

    explicit PlaceResults(SearchAddressController& search, QWidget* parent = nullptr,
                          Lines lines = Lines::Picked);

    QListWidget* list() const { return m_list; }
    QString promptText() const;
    // The search box over the list: Down in it hands the keys to the places found, the first
    // one coming forward, so that Enter picks it.
    void takeArrowsFrom(QLineEdit* box);

    // The text shown when a search fails, in place of the list.
    static QString failureText();

    // The result flyout of an address search: a white panel 300 wide and 400 high beside
    // `anchor` (to its right where there is room, unless `below`), a full-width "닫기" that
    // closes it over the results. A pick goes to `picked` and closes the flyout. The search
    // itself is the caller's.
    static PlaceResults* showFlyout(FlyoutController& flyout, QWidget* anchor,
                                    SearchAddressController& search, Lines lines,
                                    std::function<void(const POI&)> picked, bool below = false);

Q_SIGNALS:
    void picked(const POI& place);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void pickRow(int row);

    SearchAddressController& m_search;
    Lines m_lines;
    QLabel* m_prompt;
    QListWidget* m_list;
    QLineEdit* m_box = nullptr;
};
