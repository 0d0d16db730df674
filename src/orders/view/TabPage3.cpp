#include "orders/view/TabPage3.h"

#include "orders/controller/ImageController.h"
#include "platform/Registry.h"
#include "view/AccessibleNames.h"
#include "view/Ask.h"
#include "view/Dialogs.h"
#include "view/FileDialogs.h"
#include "view/Icons.h"
#include "view/RemotePicture.h"
#include "view/TabChain.h"
#include "view/WindowPlacement.h"

#include <QDialog>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

constexpr int kSpacing = 10;

// How far an arrow key moves in a grid of two photos to a row.
int arrowStep(int key) {
    switch (key) {
    case Qt::Key_Left:
        return -1;
    case Qt::Key_Right:
        return 1;
    case Qt::Key_Up:
        return -2;
    case Qt::Key_Down:
        return 2;
    default:
        return 0;
    }
}

// A photo that starts fitted inside the view, zooms with the wheel from that scale up to twice
// the scale at which it covers the view, and pans by dragging.
class ZoomView : public QGraphicsView {
public:
    explicit ZoomView(QWidget* parent) : QGraphicsView(parent) {
        setScene(new QGraphicsScene(this));
        setDragMode(QGraphicsView::ScrollHandDrag);
        setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
        setFrameShape(QFrame::NoFrame);
        setStyleSheet(QStringLiteral("background: transparent"));
        setRenderHint(QPainter::SmoothPixmapTransform);
        // Scroll bars that came with a larger photo would shrink the viewport, and a resize
        // fits the photo again: the enlarged photo pans by dragging instead.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    void setImage(const QImage& image) {
        scene()->clear();
        m_item = scene()->addPixmap(QPixmap::fromImage(image));
        scene()->setSceneRect(m_item->boundingRect());
        fit();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QGraphicsView::resizeEvent(event);
        // A fitted photo stays fitted; a zoomed one keeps its scale within the new bounds.
        if (m_fitted)
            fit();
        else
            zoomTo(transform().m11());
    }
    void wheelEvent(QWheelEvent* event) override {
        if (!m_item)
            return;
        zoomTo(transform().m11() * (event->angleDelta().y() > 0 ? 1.25 : 0.8));
        event->accept();
    }

private:
    QSizeF imageSize() const { return m_item ? m_item->boundingRect().size() : QSizeF(1, 1); }
    double minScale() const {
        const QSizeF s = imageSize();
        return qMin(viewport()->width() / s.width(), viewport()->height() / s.height());
    }
    double maxScale() const {
        const QSizeF s = imageSize();
        return 2 * qMax(viewport()->width() / s.width(), viewport()->height() / s.height());
    }
    void fit() {
        if (!m_item)
            return;
        resetTransform();
        const double s = minScale();
        QGraphicsView::scale(s, s);
        m_fitted = true;
    }
    void zoomTo(double wanted) {
        if (!m_item)
            return;
        const double scale = qBound(minScale(), wanted, qMax(minScale(), maxScale()));
        const double step = scale / transform().m11();
        QGraphicsView::scale(step, step);
        m_fitted = qFuzzyCompare(scale, minScale());
    }
    QGraphicsPixmapItem* m_item = nullptr;
    bool m_fitted = true;
};

} // namespace

TabPage3::TabPage3(const QString& regiId, QWidget* parent)
    : QWidget(parent), m_regiId(regiId), m_images(findController<ImageController>()),
      m_save(Icons::button(QStringLiteral("save"), QStringLiteral("사진 다운로드"))),
      m_empty(new QLabel(QStringLiteral("No images available"), this)),
      m_scroll(new QScrollArea(this)), m_grid(new QWidget), m_gridLayout(new QGridLayout(m_grid)) {
    setObjectName(QStringLiteral("tabPage3"));
    auto* header = new QHBoxLayout;
    auto* camera = new QLabel(this);
    camera->setPixmap(Icons::icon(QStringLiteral("assets/images/Camera.png")).pixmap(21, 21));
    header->addWidget(camera);
    header->addWidget(new QLabel(QStringLiteral("갤러리"), this));
    header->addStretch();
    header->addWidget(new QLabel(QStringLiteral("사진 다운로드"), this));
    m_save->setParent(this);
    m_save->setObjectName(QStringLiteral("savePhotos"));
    header->addWidget(m_save);

    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setObjectName(QStringLiteral("noImages"));
    // The photos take the keys one by one, and the area scrolls to the one that has them: the
    // area is no stop of its own, which would come before the button above it.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_gridLayout->setSpacing(kSpacing);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setAlignment(Qt::AlignTop);
    m_scroll->setWidget(m_grid);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The area is laid out once the first photos show it, after the tab's own resize.
    m_scroll->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addLayout(header);
    layout->addWidget(m_empty, 1);
    layout->addWidget(m_scroll, 1);

    connect(m_save, &QToolButton::clicked, this, &TabPage3::saveAll);
    if (m_images) {
        connect(&m_images->images, &RxBase::changed, this, &TabPage3::showPhotos);
        connect(m_images, &ImageController::fetchFailed, this, [this](const QString& message) {
            Dialogs::showInfoBar(this, QStringLiteral("불러오기 실패"), message,
                                 InfoBarSeverity::Error);
        });
        m_images->fetchImages(m_regiId);
    }
    showPhotos();
}

void TabPage3::showPhotos() {
    while (QLayoutItem* item = m_gridLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<GetImage> photos = m_images ? m_images->images() : QList<GetImage>();
    m_empty->setVisible(photos.isEmpty());
    m_scroll->setVisible(!photos.isEmpty());
    QList<QWidget*> cells;
    for (qsizetype i = 0; i < photos.size(); ++i) {
        const QString url = photos.at(i).image_url;
        auto* cell = new RemotePicture(QUrl(url), RemotePicture::Fit::Cover, 15, m_grid);
        cell->setObjectName(QStringLiteral("photo"));
        AccessibleNames::setRole(cell, QAccessible::Button);
        cell->setAccessibleName(QStringLiteral("차량 사진 %1").arg(i + 1));
        cells << cell;
        cell->setPressable(true);
        cell->installEventFilter(this);
        connect(cell, &RemotePicture::clicked, this, [this, url] { _showImageFullScreen(url); });
        m_gridLayout->addWidget(cell, int(i / 2), int(i % 2));
    }
    m_gridLayout->setColumnStretch(0, 1);
    m_gridLayout->setColumnStretch(1, 1);
    // Made when the photos come, the tiles would join the window's Tab order at its end, after
    // the bell: they follow the button above them, top to bottom.
    TabChain::placeAfter(m_save, cells);
    sizeCells();
}

void TabPage3::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    sizeCells();
}

bool TabPage3::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_scroll && event->type() == QEvent::Resize)
        sizeCells();
    // The arrows step through the photos as they lie, two to a row.
    if (event->type() == QEvent::KeyPress && watched->objectName() == QLatin1String("photo")) {
        const int step = arrowStep(static_cast<QKeyEvent*>(event)->key());
        const int at = m_gridLayout->indexOf(static_cast<QWidget*>(watched));
        if (step != 0 && at >= 0) {
            if (QLayoutItem* next = m_gridLayout->itemAt(at + step); next && next->widget()) {
                next->widget()->setFocus(Qt::TabFocusReason);
                m_scroll->ensureWidgetVisible(next->widget(), 0, 0);
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TabPage3::sizeCells() {
    const QList<RemotePicture*> cells = m_grid->findChildren<RemotePicture*>();
    // Measured on the area, not on its viewport: the viewport narrows only after the cells have
    // brought the scroll bar, and cells sized before that would reach under it.
    const int frame = 2 * m_scroll->frameWidth();
    const int whole = m_scroll->width() - frame;
    int side = qMax(40, (whole - kSpacing) / 2);
    const int rows = int((cells.size() + 1) / 2);
    if (rows * side + (rows - 1) * kSpacing > m_scroll->height() - frame) {
        const int bar =
            m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
        side = qMax(40, (whole - bar - kSpacing) / 2);
    }
    for (RemotePicture* cell : cells)
        cell->setFixedSize(side, side);
}

void TabPage3::saveAll() {
    if (!m_images || m_images->imageUrls.isEmpty())
        return;
    const QString folder = FileDialogs::pickFolder(this, QStringLiteral("다운로드 위치 선택"));
    if (folder.isEmpty())
        return;
    whenDone(this, m_images->saveAllImages(folder), [this](const ActionOutcome& outcome) {
        if (outcome.isFailed())
            Dialogs::showInfoBar(this, outcome.title, outcome.text, InfoBarSeverity::Error);
    });
}

void TabPage3::_showImageFullScreen(const QString& url) {
    auto* dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("photoDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->setMaximumSize(1000, 1000);
    dialog->resize(qMin(1000, window()->width()), qMin(1000, window()->height()));
    // As high as a window larger than its screen (maximised, its borders past the screen's
    // edges), the dialog with its own frame would reach past the screen.
    WindowPlacement::fitDialog(dialog);
    auto* view = new ZoomView(dialog);
    auto* picture = new RemotePicture(QUrl(url), RemotePicture::Fit::Contain, 0, dialog);
    picture->hide();
    connect(picture, &RemotePicture::loaded, view, [view, picture] {
        if (!picture->image().isNull())
            view->setImage(picture->image());
    });
    auto* close = new QPushButton(QStringLiteral("Close"), dialog);
    connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(view, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    dialog->open();
}
