#include "employees/view/TabPage4.h"

#include "api/API.h"
#include "controller/InputFormatters.h"
#include "employees/controller/WebViewControllerForEach.h"
#include "platform/Registry.h"
#include "view/Dialogs.h"
#include "view/RemotePicture.h"
#include "view/TabChain.h"
#include "web/WebMessageBridge.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kStripHeight = 150;

QString photoUrl(const DriversLocation& d) {
    return API::userImage(d.user_id, d.user_profile.value_or(QString()));
}

// One map controller, with its web view, for the whole run: made by the first tab.
WebViewControllerForEach* mapController() {
    if (auto* held = Registry::instance().peek<WebViewControllerForEach>())
        return held;
    return Registry::instance().put(
        std::make_unique<WebViewControllerForEach>(std::make_unique<WebMessageBridge>()), true);
}

// A layout shows what is added to a shown widget on the next turn of the event loop; until then
// Tab passes over it, so a Tab pressed as the drivers arrive would skip their rows.
void showNow(QWidget* added) {
    if (added->parentWidget() && added->parentWidget()->isVisible())
        added->show();
}

WebMessageBridge* deskMapBridge(WebViewControllerForEach* controller) {
    return controller ? qobject_cast<WebMessageBridge*>(controller->webviewController()) : nullptr;
}
} // namespace

TabPage4::TabPage4(const QString& lat, const QString& lng, const QString& userId, QWidget* parent)
    : QWidget(parent), m_userId(userId), m_controller(mapController()), m_strip(new QWidget(this)),
      m_stripLayout(new QVBoxLayout(m_strip)) {
    setObjectName(QStringLiteral("tabPage4"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (WebMessageBridge* bridge = deskMapBridge(m_controller)) {
        // The map takes the room the pane has left, whatever size the engine's view asks for: a
        // tab higher than the pane would make the whole desk scroll.
        bridge->view()->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        bridge->setAccessibleName(QStringLiteral("주변기사 지도"));
        layout->addWidget(bridge->view(), 1);
        bridge->view()->show();
        // The engine gives the view the widget that takes its keys once its page is drawn; that
        // widget joins the window's Tab order at its end, after the bell, and Tab would circle
        // between it and the controls under it. It is put in its place as it comes.
        bridge->view()->installEventFilter(this);
    }
    m_strip->setObjectName(QStringLiteral("driverStrip"));
    m_strip->setFixedHeight(kStripHeight);
    m_stripLayout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(m_strip);

    installEventFilter(this);
    connect(&m_controller->driversLocationList, &RxBase::changed, this, &TabPage4::showDrivers);
    connect(&m_controller->selectedDriver, &RxBase::changed, this, &TabPage4::showDrivers);
    connect(&m_controller->failure, &RxBase::changed, this, [this] {
        if (!m_controller->failure().isEmpty())
            Dialogs::showInfoBar(this, QStringLiteral("기사 위치 조회 실패"),
                                 QStringLiteral("기사님들의 위치를 불러오지 못했습니다. ") +
                                     m_controller->failure() +
                                     QStringLiteral(" 보이는 목록은 이전에 불러온 것입니다."),
                                 InfoBarSeverity::Error);
    });
    showDrivers();
    m_controller->sendLocations(lat, lng, userId);
}

TabPage4::~TabPage4() {
    // The one map view outlives the tab; a newer tab may already have taken it.
    if (WebMessageBridge* bridge = deskMapBridge(m_controller);
        bridge && isAncestorOf(bridge->view()))
        bridge->release();
}

void TabPage4::showDrivers() {
    m_list = nullptr;
    m_photos.clear();
    m_locates.clear();
    while (QLayoutItem* item = m_stripLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const bool card = m_userId != QStringLiteral("null") && m_controller->selectedDriver();
    if (card) {
        QWidget* row = driverRow(-1, true);
        m_stripLayout->addWidget(row);
        showNow(row);
        placeInTabOrder();
        return;
    }
    auto* scroll = new QScrollArea(m_strip);
    m_list = scroll;
    scroll->setObjectName(QStringLiteral("driverList"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The rows' photos and buttons take the keys, and Tab scrolls each into sight; the area
    // round them would be a stop that shows nothing.
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < m_controller->driversLocationList.size(); ++i)
        rows->addWidget(driverRow(i, false));
    rows->addStretch();
    scroll->setWidget(list);
    m_stripLayout->addWidget(scroll);
    showNow(scroll);
    placeInTabOrder();
}

void TabPage4::placeInTabOrder() {
    // Rows made when the drivers arrive, and the widget that takes the map's keys, would come
    // last in the window's Tab order, after the desk's bell, where Tab circled between them: the
    // tab runs as it stands, the map first and then each row's photo and its button, right after
    // the last stop before the tab.
    QWidget* before = nullptr;
    for (QWidget* w = previousInFocusChain(); !before && w && w != this;
         w = w->previousInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && !isAncestorOf(w) && w->isVisibleTo(window()))
            before = w;
    if (!before)
        return;
    QList<QWidget*> controls;
    if (WebMessageBridge* bridge = deskMapBridge(m_controller);
        bridge && isAncestorOf(bridge->view())) {
        // The engine's view is a stop of its own in the window's order (the widget that takes
        // its keys stands in for it), and one that came late stands at the order's end, after
        // the bell: Tab went from there into the map, and on from the map to what follows it in
        // the pane. setTabOrder() passes over a widget with a focus proxy, so each is moved with
        // its proxy set aside, and the proxy right after it.
        QWidget* map = bridge->view();
        for (QWidget* w : QList<QWidget*>{map} + map->findChildren<QWidget*>()) {
            QWidget* keys = w->focusProxy();
            if (!keys && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(map))
                controls << w;
            if (!keys)
                continue;
            const Qt::FocusPolicy policy = w->focusPolicy();
            w->setFocusProxy(nullptr);
            w->setFocusPolicy(Qt::TabFocus);
            QWidget::setTabOrder(before, w);
            before = w;
            if (keys->focusPolicy() != Qt::NoFocus) {
                QWidget::setTabOrder(w, keys);
                before = keys;
            }
            w->setFocusPolicy(policy);
            w->setFocusProxy(keys);
        }
    }
    for (QWidget* row : m_strip->findChildren<QWidget*>())
        if (row->objectName() == QLatin1String("driverRow") ||
            row->objectName() == QLatin1String("driverCard"))
            for (QWidget* control : {static_cast<QWidget*>(row->findChild<RemotePicture*>()),
                                     static_cast<QWidget*>(row->findChild<QPushButton*>())})
                if (control)
                    controls << control;
    TabChain::placeAfter(before, controls);
}

QWidget* TabPage4::driverRow(int index, bool card) {
    const DriversLocation d =
        card ? *m_controller->selectedDriver() : m_controller->driversLocationList.at(index);
    auto* row = new QWidget;
    row->setObjectName(card ? QStringLiteral("driverCard") : QStringLiteral("driverRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    const int side = card ? 100 : 50;
    const QString url = photoUrl(d);
    auto* photo = new RemotePicture(QUrl(url), RemotePicture::Fit::Cover, 6, row,
                                    QStringLiteral("assets/images/unknown.png"));
    photo->setFixedSize(side, side);
    photo->setPressable(true);
    photo->setAccessibleName(d.user_name + QStringLiteral(" 사진"));
    connect(photo, &RemotePicture::clicked, this, [this, url] { showContentDialog(this, url); });
    layout->addWidget(photo);

    auto* texts = new QVBoxLayout;
    auto* name = new QLabel(d.user_name, row);
    name->setObjectName(QStringLiteral("driverName"));
    QFont bold = name->font();
    bold.setBold(true);
    if (card)
        bold.setPointSizeF(bold.pointSizeF() * 1.4);
    name->setFont(bold);
    texts->addWidget(name);
    texts->addWidget(new QLabel(NumberFormatter().format(d.user_phone_number), row));
    texts->addWidget(new QLabel(
        (card ? QStringLiteral("위치업데이트 시간 ") : QStringLiteral("위치 업데이트 시간: ")) +
            d.last_modified_time,
        row));
    layout->addLayout(texts, 1);

    auto* locate = new QPushButton(QStringLiteral("위치보기"), row);
    // Seventeen buttons of one text: a screen reader says whose position each shows.
    locate->setAccessibleName(d.user_name + QStringLiteral(" 위치보기"));
    // Focused, it takes Enter as well as Space, as a dialog's button does.
    locate->setAutoDefault(true);
    if (!card) {
        m_photos.append(photo);
        m_locates.append(locate);
        photo->installEventFilter(this);
        locate->installEventFilter(this);
    }
    connect(locate, &QPushButton::clicked, this, [this, lat = d.user_lat, lng = d.user_long] {
        m_controller->moveToLocation(lat, lng);
    });
    layout->addWidget(locate);
    return row;
}

bool TabPage4::eventFilter(QObject* watched, QEvent* event) {
    // The map's key widget came, or the tab was put in its pane and shown.
    const WebMessageBridge* bridge = deskMapBridge(m_controller);
    const bool mapChild =
        event->type() == QEvent::ChildAdded && bridge && watched == bridge->view();
    if (mapChild || (event->type() == QEvent::Show && watched == this)) {
        QTimer::singleShot(0, this, &TabPage4::placeInTabOrder);
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const int step = key->key() == Qt::Key_Down ? 1 : key->key() == Qt::Key_Up ? -1 : 0;
    if (step == 0 || key->modifiers() != Qt::NoModifier)
        return QWidget::eventFilter(watched, event);
    auto* control = qobject_cast<QWidget*>(watched);
    const QList<QWidget*>& column = m_photos.contains(control) ? m_photos : m_locates;
    const qsizetype at = column.indexOf(control);
    if (at < 0)
        return QWidget::eventFilter(watched, event);
    // At the first or last driver the key is taken and the focus stays.
    const qsizetype next = qBound<qsizetype>(0, at + step, column.size() - 1);
    column.at(next)->setFocus(Qt::TabFocusReason);
    if (m_list)
        m_list->ensureWidgetVisible(column.at(next)->parentWidget(), 0, 0);
    return true;
}

void TabPage4::showContentDialog(QWidget* context, const QString& photoUrl) {
    auto* dialog = new QDialog(context, Qt::FramelessWindowHint | Qt::Dialog);
    dialog->setObjectName(QStringLiteral("driverPhotoDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* picture = new RemotePicture(QUrl(photoUrl), RemotePicture::Fit::Contain, 0, dialog,
                                      QStringLiteral("assets/images/unknown.png"));
    // A click on the photo closes it: the dialog has no buttons.
    connect(picture, &RemotePicture::clicked, dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture);
    dialog->resize(qMin(1000, window()->width() * 2 / 3), qMin(1000, window()->height() * 2 / 3));
    dialog->open();
}
