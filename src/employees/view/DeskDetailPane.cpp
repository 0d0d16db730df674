#include "employees/view/DeskDetailPane.h"

#include "employees/controller/GetInfoListController.h"
#include "employees/controller/TabBarController.h"
#include "employees/view/TabPage1.h"
#include "employees/view/TabPage2.h"
#include "employees/view/TabPage3.h"
#include "employees/view/TabPage4.h"
#include "view/Icons.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

const QStringList& DeskDetailPane::tabLabels() {
    static const QStringList labels = {QStringLiteral("운행정보 수정"),
                                       QStringLiteral("요금정보 수정"), QStringLiteral("차량 사진"),
                                       QStringLiteral("주변기사")};
    return labels;
}

DeskDetailPane::DeskDetailPane(GetInfoListController& list, TabBarController& tabs, QWidget* parent)
    : QWidget(parent), m_list(list), m_tabs(tabs), m_tabBar(new QTabBar(this)),
      m_close(Icons::button(QStringLiteral("close"), QStringLiteral("닫기"))),
      m_pages(new QStackedWidget(this)), m_save(new QPushButton(QStringLiteral("수정"), this)) {
    setObjectName(QStringLiteral("deskDetailPane"));
    setFixedWidth(kWidth);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 40));
    setGraphicsEffect(shadow);

    m_tabBar->setExpanding(true);
    m_tabBar->setDrawBase(false);
    m_tabBar->setUsesScrollButtons(false);
    for (const QString& label : tabLabels())
        m_tabBar->addTab(label);
    m_tabBar->setCurrentIndex(tabs.detailTabIndex());
    m_close->setParent(this);
    m_close->setObjectName(QStringLiteral("detailClose"));
    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(8, 8, 8, 0);
    strip->addWidget(m_tabBar, 1);
    strip->addWidget(m_close);

    // A refresh or a search that no longer lists the order keeps the pane and what was typed.
    auto* missing =
        new QLabel(QStringLiteral("이 주문은 지금 목록에 없습니다. 입력한 내용은 그대로 "
                                  "있으며 저장할 수 있습니다."),
                   this);
    missing->setObjectName(QStringLiteral("missingOrderNote"));
    missing->setWordWrap(true);
    missing->setContentsMargins(12, 6, 12, 6);
    missing->setStyleSheet(QStringLiteral("QLabel { background: #FFF4CE; color: #6D5700; }"));
    const auto showMissing = [this, missing] {
        missing->setVisible(m_list.selectedOrderMissing());
    };
    connect(&list.selectedOrderMissing, &RxBase::changed, missing, showMissing);
    showMissing();

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    m_save->setObjectName(QStringLiteral("detailSave"));
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(12, 4, 12, 12);
    bottom->addStretch();
    bottom->addWidget(m_save);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(strip);
    layout->addWidget(missing);
    layout->addWidget(m_pages, 1);
    layout->addWidget(divider);
    layout->addLayout(bottom);

    connect(m_tabBar, &QTabBar::currentChanged, this,
            [this](int index) { m_tabs.setTabIndex(index, TabBarController::kDetailTabs); });
    connect(&tabs.detailTabIndex, &RxBase::changed, this, [this] {
        const QSignalBlocker block(m_tabBar);
        m_tabBar->setCurrentIndex(m_tabs.detailTabIndex());
        rebuildTabs();
    });
    connect(&list.selectedInfo, &RxBase::changed, this, &DeskDetailPane::rebuildTabs);
    connect(m_close, &QToolButton::clicked, this, [this] {
        m_list.closeSelection();
        m_tabs.reSetTabInfo();
    });
    connect(m_save, &QPushButton::clicked, this, &DeskDetailPane::saveRequested);
    rebuildTabs();
}

QWidget* DeskDetailPane::currentTab() const {
    return m_pages->currentWidget();
}

void DeskDetailPane::rebuildTabs() {
    while (m_pages->count() > 0) {
        QWidget* page = m_pages->widget(0);
        m_pages->removeWidget(page);
        page->deleteLater();
    }
    if (!m_list.selectedInfo())
        return;
    // The edit and fare tabs write into the order editor. The photo and map tabs are built only
    // while shown: building them fetches.
    const GetInfo& order = *m_list.selectedInfo();
    const int current = m_tabs.detailTabIndex();
    for (int i = 0; i < tabLabels().size(); ++i) {
        QWidget* tab = nullptr;
        if (i == kEditTab)
            tab = new TabPage1(m_list, m_pages);
        else if (i == TabBarController::kPhotoTab)
            tab = current == i ? new TabPage3(QString::number(order.regi_id), m_pages)
                               : new QWidget(m_pages);
        else if (i == kFareTab)
            tab = new TabPage2(m_pages);
        else
            tab = current == i ? new TabPage4(order.regi_d_lat, order.regi_d_long,
                                              order.user_id.isEmpty() ? QStringLiteral("null")
                                                                      : order.user_id,
                                              m_pages)
                               : new QWidget(m_pages);
        m_pages->addWidget(tab);
    }
    m_pages->setCurrentIndex(m_tabs.detailTabIndex());
}
