#pragma once

#include "view/ModalDialog.h"

class FlyoutController;
class QLineEdit;
class QPushButton;
class RegionalPayControllerBase;
class SearchAddressController;
template <typename T> class Rx;

// "구간요금 추가설정": adds regional fares to the table of the page that opened it. The departure
// and the arrival are filled from the address search (four parts each); the price is typed.
// After each fare added the departure stays for the next arrival. "저장" is disabled while it
// runs; "취소" closes.
class RegionalFareAddDialog : public ModalDialog {
    Q_OBJECT
public:
    RegionalFareAddDialog(RegionalPayControllerBase& fares, SearchAddressController& search,
                          QWidget* parent);

    QPushButton* saveButton() const { return m_save; }

    // Starts the address search for `keyword` and opens its results beside `anchor`; a place
    // picked there fills the departure parts (or the arrival's).
    void triggerSearch(const QString& keyword, QWidget* anchor, bool isDeparture);

private:
    QWidget* _searchRow(const QString& label, const QString& name, bool isDeparture);
    QWidget* _parts(const QStringList& titles, const QList<Rx<QString>*>& parts,
                    const QString& name);
    QWidget* _priceColumn();
    void save();

    RegionalPayControllerBase& m_fares;
    SearchAddressController& m_search;
    FlyoutController* m_flyout;
    QPushButton* m_save = nullptr;
};
