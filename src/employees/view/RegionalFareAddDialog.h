#pragma once

#include "view/ModalDialog.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class FlyoutController;
class OrderSectionFares;
class QLineEdit;
class QPushButton;
class RegionalPayControllerBase;
class WritePath;
class RxBase;
class SearchAddressController;
template <typename T> class Rx;

// "구간요금 추가설정": adds regional fares. On the fare page it adds one fare to the page's table:
// the departure and the arrival are filled from the address search (four parts each), the price
// is typed, and after each fare added the departure stays for the next arrival. On the desk's
// fare tab it adds a customer and a driver fare for the edited order's regions, shown read-only,
// and closes once both are stored. "저장" is disabled while it runs; "취소" closes.
class RegionalFareAddDialog : public ModalDialog {
    Q_OBJECT
public:
    RegionalFareAddDialog(RegionalPayControllerBase& fares, SearchAddressController& search,
                          QWidget* parent);
    RegionalFareAddDialog(OrderSectionFares& orderFares, QWidget* parent);

    QPushButton* saveButton() const { return m_save; }

    // Starts the address search for `keyword` and opens its results beside `anchor`; a place
    // picked there fills the departure parts (or the arrival's).
    void triggerSearch(const QString& keyword, QWidget* anchor, bool isDeparture);

    // One write a save makes, and what makes the save of the inputs as they are that write.
    struct Write {
        const WritePath* path;
        std::function<QString()> key;
    };

private:
    // What the two uses differ in.
    struct Use {
        bool searches = false;
        struct Price {
            QString label;
            Rx<QString>* price;
            QString name;
        };
        QList<Price> prices;
        // Empties one region part (departure or arrival, 0 to 3).
        std::function<void(bool departure, int index)> clearPart;
        std::function<QCoro::Task<void>()> save;
        // The save's write paths, each with what makes the save of the inputs as they are its
        // write: a second copy of one told as unknown is asked about first, one after the other.
        QList<Write> writes;
        const RxBase* busy;
        std::function<bool()> isBusy;
    };

    explicit RegionalFareAddDialog(QWidget* parent);
    void build(RegionalPayControllerBase& shown, const Use& use);
    QWidget* _searchRow(const QString& label, const QString& name, bool isDeparture);
    QWidget* _parts(const QStringList& titles, const QList<Rx<QString>*>& parts,
                    const QString& name, const std::function<void(int)>& clear);
    QWidget* _priceColumn(const Use::Price& price);

    RegionalPayControllerBase* m_fares = nullptr;
    SearchAddressController* m_search = nullptr;
    FlyoutController* m_flyout;
    QPushButton* m_save = nullptr;
    // Kept for the dialog's life: a save started from the repeat question runs it from here.
    std::function<QCoro::Task<void>()> m_saveTask;
};
