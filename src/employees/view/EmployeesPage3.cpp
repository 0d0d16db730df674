/*
 * Lays out three searchable lists and a detail editor as columns over one company controller. A
 * chosen row or a changed search text goes to the shared register actions, while the lists take
 * their rows from the controller's own lists, so the columns never call each other. The add
 * buttons open dialogs that work on the same fields object as the editor. Controller, actions and
 * fields must therefore exist before the first column is built. Failed loads and late results of
 * writes are reported on the page itself.
 */
#include "employees/view/EmployeesPage3.h"

#include "controller/LoginController.h"
#include "controller/SearchAddressController.h"
#include "employees/controller/AddNewCompanyController.h"
#include "employees/controller/CompanyInfoController.h"
#include "employees/controller/RegisterActions.h"
#include "employees/controller/RegisterDataSources.h"
#include "employees/view/RegisterDialogs.h"
#include "employees/view/RegisterEditor.h"
#include "employees/view/RegisterFields.h"
#include "platform/Registry.h"
#include "view/Dialogs.h"
#include "view/GridView.h"
#include "view/WriteRun.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Gives 0 both without a login controller and with nobody signed in. The page passes the result on
// as a plain number, so the fields get the level as it was when the page was built.
int signedInLevel() {
    const LoginController* login = findController<LoginController>();
    return login && login->user() ? login->user()->user_level : 0;
}

// The highlighted row of a register list is always the chosen one: a tap chooses it, and so do
// the arrows that move the highlight, Space and Enter. A tap chooses once, on its click, also
// when its row is highlighted already (the editor may show a record of another list).
void choosesRows(GridView* grid, const std::function<void(int sourceRow)>& choose) {
    // A mouse press moves the highlight while the button is still down, so a held button means the
    // change came from the mouse. Those changes are left to the click handler; without this test
    // one tap would choose its row twice.
    const auto byKey = [] { return QGuiApplication::mouseButtons() == Qt::NoButton; };
    // The click carries a position in the view, but the callers look records up by source row. In
    // a sorted list the third visible row may be source row 7, and 7 is what must reach them.
    QObject::connect(grid, &QTableView::clicked, grid, [grid, choose](const QModelIndex& index) {
        if (const int row = grid->sourceRow(index); row >= 0)
            choose(row);
    });
    QObject::connect(grid, &GridView::rowSelectedByUser, grid, [choose, byKey](int row) {
        if (row >= 0 && byKey())
            choose(row);
    });
    QObject::connect(grid, &GridView::rowActivated, grid, [grid, choose, byKey](int row) {
        if (!byKey())
            return;
        // Selecting a row that is highlighted already changes nothing and so raises no signal,
        // hence the direct call. For another row the selection is moved instead, and the handler
        // above does the choosing; calling both would choose twice. The source row is turned back
        // into a view row first, as the table selects by view row.
        if (grid->selectedSourceRow() == row)
            choose(row);
        else
            grid->selectRow(grid->viewIndex(row).row());
    });
}

// Returned without a parent; the layout it is added to gives it one.
QFrame* verticalRule() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    line->setStyleSheet(QStringLiteral("color: #D0D0D0;"));
    return line;
}
} // namespace

// The members are initialised in the order the header declares them: companies, actions, fields.
// Actions dereferences the companies pointer and fields the actions pointer, so a change in the
// order of those declarations would use a pointer before it is set.
EmployeesPage3::EmployeesPage3(QWidget* parent)
    : QWidget(parent), m_companies(Registry::instance().put<AddNewCompanyController>()),
      m_actions(new RegisterActions(*m_companies, findController<CompanyInfoController>(), this)),
      m_fields(new RegisterFields(*m_actions, Registry::instance().put<SearchAddressController>(),
                                  signedInLevel(), this)) {
    setObjectName(QStringLiteral("EmployeesPage3"));
    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(16, 16, 16, 16);
    columns->setSpacing(8);
    // Each column keeps room for its search box beside the add button, and the editor for its
    // labels beside readable boxes; all four side by side in the window of a 1280-pixel screen,
    // the pane open beside them too.
    const QList<std::pair<QWidget*, int>> sections = {{_buildCompanySection(), 212},
                                                      {_buildBranchSection(), 212},
                                                      {_buildUserSection(), 248},
                                                      {_buildEditSection(), 304}};
    // Shares of the width in the order of the sections, 15 in all: 1500 pixels for the columns
    // give 300, 300, 400 and 500. The minimum widths add up to 976; with 32 for the margins and 48
    // for six gaps the page needs 1056 pixels plus the three rules. The two lists must stay
    // equally long, since one index reads both.
    const QList<int> stretch = {3, 3, 4, 5};
    for (int i = 0; i < sections.size(); ++i) {
        if (i > 0)
            columns->addWidget(verticalRule());
        sections[i].first->setMinimumWidth(sections[i].second);
        columns->addWidget(sections[i].first, stretch[i]);
    }

    // A failed load of the register, a company's fields or the member directory is said here;
    // the lists and the editor keep what they show.
    const auto sayLoadFailed = [this](const QString& message) {
        Dialogs::showInfoBar(this, QStringLiteral("불러오기 실패"), message,
                             InfoBarSeverity::Error);
    };
    connect(m_companies, &AddNewCompanyController::loadFailed, this, sayLoadFailed);
    // The directory is looked up, not created here, so it can be absent; then just the register's
    // own failures are reported.
    if (auto* directory = findController<CompanyInfoController>())
        connect(directory, &CompanyInfoController::loadFailed, this, sayLoadFailed);
    // What a later read of the lists settles of a write told as unknown is said here too.
    for (WritePath* write : {&m_actions->newCompany, &m_actions->newBranch, &m_actions->newUser,
                             &m_actions->editing, &m_actions->deleting})
        tellSettledWrites(this, *write);
}

// Installs the layout on the column itself, and a widget takes one layout, so call this once for
// each column. The caller appends its content to the returned layout, below the heading.
QVBoxLayout* EmployeesPage3::section(QWidget* column, const QString& heading) {
    auto* rows = new QVBoxLayout(column);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    auto* title = new QLabel(heading);
    QFont f = title->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    title->setFont(f);
    rows->addWidget(title);
    return rows;
}

QWidget*
EmployeesPage3::_buildSearchAndActionButton(const QString& label, const QString& name,
                                            std::function<void()> onPressed,
                                            std::function<void(const QString&)> onChanged) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* search = new QLineEdit;
    // The object names are built from the prefix: "company" gives "companySearch" here and
    // "companyAdd" for the button.
    search->setObjectName(name + QStringLiteral("Search"));
    // "신규업체 추가" searches the companies: "업체 검색".
    search->setAccessibleName(
        QString(label).remove(QStringLiteral("신규")).remove(QStringLiteral(" 추가")) +
        QStringLiteral(" 검색"));
    search->setMinimumHeight(30);
    auto* add = new QPushButton(label);
    add->setObjectName(name + QStringLiteral("Add"));
    add->setFixedSize(130, 30);
    layout->addWidget(search, 1);
    layout->addWidget(add);
    // This signal also comes when code sets or clears the box, not just on typing, so the search
    // follows the text however it changed.
    connect(search, &QLineEdit::textChanged, this, std::move(onChanged));
    connect(add, &QPushButton::clicked, this, std::move(onPressed));
    return row;
}

QWidget* EmployeesPage3::_buildCompanySection() {
    auto* column = new QWidget;
    QVBoxLayout* rows = section(column, QStringLiteral("업체관리"));
    rows->addWidget(_buildSearchAndActionButton(
        QStringLiteral("신규업체 추가"), QStringLiteral("company"),
        [this] { RegisterDialogs::showAddNewCompanyDialog(this, *m_fields); },
        [this](const QString& text) { m_actions->searchCompanies(text); }));
    // The source belongs to the page and the grid to the column. The row handler keeps the source
    // too, because the grid reports just a row number and the source holds the record.
    auto* source = new CompanyNameDataSource(m_companies->uniqueCompanyNames, this);
    m_companyGrid = new GridView(source, column);
    m_companyGrid->setObjectName(QStringLiteral("companyGrid"));
    m_companyGrid->setAccessibleName(QStringLiteral("업체 목록"));
    m_companyGrid->horizontalHeader()->setStretchLastSection(true);
    choosesRows(m_companyGrid, [this, source](int row) {
        // A row without a record gives null and chooses nothing.
        if (const QVariantMap* entry = source->recordAt(row))
            m_actions->chooseCompany(*entry);
    });
    // A tap on the header drops the chosen company.
    connect(m_companyGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] {
        // A highlighted row stands for the chosen company, so the highlight has to go together
        // with the choice; the empty optional means that no company is chosen.
        m_companyGrid->clearSelectionQuietly();
        m_actions->chooseCompany(std::nullopt);
    });
    rows->addWidget(m_companyGrid, 1);
    return column;
}

// Wired like the company list, except that a tap on the header does not drop the choice here.
QWidget* EmployeesPage3::_buildBranchSection() {
    auto* column = new QWidget;
    QVBoxLayout* rows = section(column, QStringLiteral("지점관리"));
    rows->addWidget(_buildSearchAndActionButton(
        QStringLiteral("신규지점 추가"), QStringLiteral("branch"),
        [this] { RegisterDialogs::showAddNewBranchDialog(this, *m_fields); },
        [this](const QString& text) { m_actions->searchBranches(text); }));
    auto* source = new BranchNameDataSource(m_companies->uniqueBranchNames, this);
    m_branchGrid = new GridView(source, column);
    m_branchGrid->setObjectName(QStringLiteral("branchGrid"));
    m_branchGrid->setAccessibleName(QStringLiteral("지점 목록"));
    m_branchGrid->horizontalHeader()->setStretchLastSection(true);
    choosesRows(m_branchGrid, [this, source](int row) {
        if (const QVariantMap* entry = source->recordAt(row))
            m_actions->chooseBranch(*entry);
    });
    rows->addWidget(m_branchGrid, 1);
    return column;
}

QWidget* EmployeesPage3::_buildUserSection() {
    auto* column = new QWidget;
    QVBoxLayout* rows = section(column, QStringLiteral("유저관리"));
    rows->addWidget(_buildSearchAndActionButton(
        QStringLiteral("신규회원 추가"), QStringLiteral("user"),
        [this] { RegisterDialogs::showAddNewUserDialog(this, *m_fields); },
        [this](const QString& text) { m_actions->searchUsers(text); }));
    // These rows are whole member records, not the name entries of the other two lists, so the
    // choice passes on an InfoDatum.
    auto* source = new CompanyDataSource(m_companies->shownUsers, this);
    m_userGrid = new GridView(source, column);
    m_userGrid->setObjectName(QStringLiteral("userGrid"));
    m_userGrid->setAccessibleName(QStringLiteral("유저 목록"));
    m_userGrid->horizontalHeader()->setStretchLastSection(true);
    choosesRows(m_userGrid, [this, source](int row) {
        if (const InfoDatum* member = source->recordAt(row))
            m_actions->chooseMember(*member);
    });
    rows->addWidget(m_userGrid, 1);
    return column;
}

QWidget* EmployeesPage3::_buildEditSection() {
    auto* column = new QWidget;
    QVBoxLayout* rows = section(column, QStringLiteral("세부사항"));
    // The editor and the three add dialogs get the same fields object, so a change to its state in
    // one is seen by the others.
    m_editor = new RegisterEditor(*m_fields, column);
    rows->addWidget(m_editor, 1);
    return column;
}
