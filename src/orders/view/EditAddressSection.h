#pragma once

#include <QWidget>

class ModalDialog;
class SearchAddressController;
struct AddressPickTarget;
class EditedOrderRoute;

// The addresses of an order being edited (on the desk or by a customer), in the form its
// service type takes: for car
// delivery and self-drive orders the departure and arrival rows (copy, search dialog, swap),
// for the others the route list from the departure through the stopovers to the arrival. The
// form follows the service type at once.
class EditAddressSection : public QWidget {
    Q_OBJECT
public:
    // How a route row's search button looks for a place: in the results under its box, or in
    // the "주소검색" dialog as the two ends do (the customer's edit tab).
    enum class RowSearch { UnderTheBox, Dialog };

    EditAddressSection(EditedOrderRoute& editor, SearchAddressController& search,
                       QWidget* parent = nullptr, RowSearch rowSearch = RowSearch::UnderTheBox);

    // A locked section changes nothing but the exchange of the two ends, which stays active.
    void setLocked(bool locked);

private:
    void rebuild();
    void placeInTabOrder();
    void applyLock();
    QWidget* buildEnds();
    QWidget* buildEndRow(bool departure);

    EditedOrderRoute& m_editor;
    SearchAddressController& m_search;
    RowSearch m_rowSearch;
    QWidget* m_content = nullptr;
    bool m_showsEnds = false;
    bool m_locked = false;
};

// "주소검색": the search of one end of the edited order, with an empty box and list. A picked
// place becomes that end, and the dialog closes once the route between the ends is measured and
// priced; when it cannot be, the place stays written and the dialog stays open. "취소" closes it.
ModalDialog* showAddressSearchDialog(QWidget* context, EditedOrderRoute& editor,
                                     SearchAddressController& search, bool departure);

// The same dialog for one row of the route list: a picked place becomes that row's point and the
// route through the stopovers is measured again; the dialog closes at once.
ModalDialog* showRouteAddressSearchDialog(QWidget* context, EditedOrderRoute& editor,
                                          SearchAddressController& search,
                                          const AddressPickTarget& target);
