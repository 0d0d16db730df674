#pragma once

#include "controller/ActionOutcome.h"
#include "controller/WritePath.h"
#include "model/FareRows.h"
#include "model/InfoDatum.h"
#include "platform/BusyScope.h"
#include "platform/Controller.h"
#include "platform/Rx.h"

#include <QCoroTask>
#include <QList>
#include <QString>

// The distance fare tables of one fare set (the base fares or a customer branch's) as the fare
// page shows them: loading, cell edits, saving one table and the table files.
//
// The selection (`selectedBranchId`, `selectedBranchType`) moves to a branch only once its tables
// have loaded, so a failed load keeps the shown rows and the branch they belong to together and a
// following "저장" can never send one branch's rows under another's id. Of overlapping loads the
// last one started wins. Edits change the tables in memory; "저장" sends one table. Every
// operation gives an outcome that the page only shows.
class GetPriceListController : public Controller {
    Q_OBJECT
public:
    GetPriceListController();

    // The table keys, as a save names them and as the file names start.
    static const QString kDelivery;         // "deliveryList", "차량탁송"
    static const QString kDesignatedDriver; // "designatedDriverList", "대리운전"
    static const QString kChauffeur;        // "chauffeurList", "일일기사"
    static const QString kChauffeurTime;    // "chauffeurTimeList", "일일기사" by base time
    static const QString kCarrierDelivery;  // "carrierDeliveryList", "셀프카"

    RxList<Delivery> deliveryList;
    RxList<DesignatedDriver> designatedDriverList;
    RxList<Chauffeur> chauffeurList;
    RxList<ChauffeurTime> chauffeurTimeList;
    RxList<CarrierDelivery> carrierDeliveryList;

    Rx<bool> isLoading{false}; // a load or a save runs (follows the two flags below)
    // The keys of the tables edited or filled from a file and not saved since. A load of another
    // branch drops them (the page asks first); the reload after a save keeps their rows.
    Rx<QStringList> unsavedTables;
    bool hasUnsavedChanges() const { return !unsavedTables().isEmpty(); }
    Rx<int> selectedBranchId{0};
    Rx<QString> selectedBranchType;
    // Per table: the shown rows are the branch's own (their first row carries a branch id).
    Rx<bool> hasOwnDelivery{false}, hasOwnDesignatedDriver{false}, hasOwnChauffeur{false},
        hasOwnCarrierDelivery{false};

    // ---- The company tree ----
    struct TreeBranch {
        int branchId = 0;
        QString name; // of the branch's last member listed
        QString type;
    };
    struct TreeCompany {
        QString name; // also the key of its expanded state
        QList<TreeBranch> branches;
    };
    // Customer members (CompanyLevel "1") grouped by company name, then by branch id, each in
    // the order of its first member. Companies that share a name are one node.
    static QList<TreeCompany> branchTree(const QList<InfoDatum>& members);

    // ---- Loading and saving ----
    // Loads a branch's tables ("기본요금 수정": branch 0, the base fares, keeping the type of the
    // last branch chosen) and then selects it. A load that fails keeps the tables and the
    // selection as they were; one overtaken by a later load is ignored.
    QCoro::Task<ActionOutcome> selectBranch(int branchId, QString branchType);
    QCoro::Task<ActionOutcome> selectBaseFares();
    // Loads the tables of a branch ("0" for the base fares) without moving the selection.
    QCoro::Task<ActionOutcome> fetchPriceList(QString branchId);
    // Sends one table under the selected branch and reloads the branch when the server took it;
    // the other tables with unsaved changes keep theirs. Ignored while another load or save runs.
    // Without a clear answer the branch's tables are read again: holding the table sent, it is
    // saved; otherwise it keeps its edits, unsaved; unreadable, the outcome is unknown, and
    // saving the same table again asks first, naming it, until a load of that branch shows
    // whether it arrived.
    QCoro::Task<ActionOutcome> updatePriceList(QString key);
    WritePath saving{WriteId::FareTable};
    // What makes a save of the table this one: the branch, the table and its cells.
    QString saveKey(const QString& key) const;
    // Sends every table with unsaved changes, one after the other; stops at the first failure.
    QCoro::Task<ActionOutcome> saveUnsavedTables();
    // The save key a press of saveUnsavedTables is asked about by: the unsaved table whose save
    // repeats the one told as unknown, or the first unsaved table.
    QString unsavedSaveKey() const;

    // ---- Cells ----
    struct Column {
        QString name;   // what an edit names
        QString header; // what the grid shows
        bool editable = true;
    };
    static QList<Column> columnsOf(const QString& key);
    // The table of a key, to follow its changes; null for an unknown key.
    const RxBase* table(const QString& key) const;
    int rowCount(const QString& key) const;
    // The row's id, which the grid keeps its selection by.
    QVariant rowId(const QString& key, int row) const;
    QString cellText(const QString& key, int row, const QString& column) const;
    // Stores a typed text: a price as a whole number of won, not negative (thousands commas
    // allowed), sent in plain digits; a distance bound or day-driver figure as a whole number.
    // False, and nothing stored, for anything else, an unknown cell or a read-only column.
    bool setCell(const QString& key, int row, const QString& column, const QString& typed);

    // ---- Files ----
    // The file text of a table; empty for a key that has no file.
    QString convertListToCsv(const QString& key) const;
    // Writes the table on screen into `folder`/key.csv in code page 949, replacing a file of
    // that name; a text the code page cannot hold stops it before anything is written. Done
    // carries the written file's full path in `text`.
    ActionOutcome exportListToCsv(const QString& key, const QString& folder) const;
    // Reads a file into one table: the whole file is read and checked first, then applied all
    // or nothing; the failure says what was wrong and on which line. Nothing is sent.
    ActionOutcome importAndUpdateList(const QString& key, const QString& filePath);

private:
    struct Load;
    QCoro::Task<Load> load(QString branchId);
    QCoro::Task<ActionOutcome> loadAndShow(int branchId, QString branchType, bool select);
    void apply(const Load& loaded);
    void markUnsaved(const QString& key);
    void markSaved(const QString& key);
    QStringList shownCells(const QString& key) const;
    QCoro::Task<WriteAnswer> sendTable(QString key);

    quint64 m_latestLoad = 0;
    BusyFlag m_loading; // the latest load has not answered yet
    BusyFlag m_saving;
};
