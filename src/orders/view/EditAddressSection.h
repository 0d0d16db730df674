#pragma once

#include <QWidget>

class ModalDialog;
class SearchAddressController;
class EditedOrderRoute;

// The addresses of an order being edited (on the desk or by a customer), in the form its
// service type takes: for car
// delivery and self-drive orders the departure and arrival rows (copy, search dialog, swap),
// for the others the route list from the departure through the stopovers to the arrival. The
// form follows the service type at once.
class EditAddressSection : public QWidget {
    Q_OBJECT
public:
    EditAddressSection(EditedOrderRoute& editor, SearchAddressController& search,
                       QWidget* parent = nullptr);

private:
    void rebuild();
    QWidget* buildEnds();
    QWidget* buildEndRow(bool departure);

    EditedOrderRoute& m_editor;
    SearchAddressController& m_search;
    QWidget* m_content = nullptr;
    bool m_showsEnds = false;
};

// "주소검색": the search of one end of the edited order, with an empty box and list. A picked
// place becomes that end, and the dialog closes once the route between the ends is measured and
// priced; when it cannot be, the place stays written and the dialog stays open. "취소" closes it.
ModalDialog* showAddressSearchDialog(QWidget* context, EditedOrderRoute& editor,
                                     SearchAddressController& search, bool departure);
