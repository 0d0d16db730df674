#include "view/RemotePicture.h"

#include "platform/Http.h"
#include "view/Pictures.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

RemotePicture::RemotePicture(const QUrl& url, Fit fit, int radius, QWidget* parent,
                             const QString& fallbackAsset)
    : QWidget(parent), m_url(url), m_fit(fit), m_radius(radius), m_fallback(fallbackAsset) {
    setCursor(Qt::PointingHandCursor);
    fetch();
}

void RemotePicture::fetch() {
    if (!m_url.isValid() || m_url.isEmpty()) {
        m_finished = true;
        if (!m_fallback.isEmpty())
            m_image = Pictures::scaledToWidth(m_fallback, 200).toImage();
        return;
    }
    QPointer self(this);
    auto task = [](QPointer<RemotePicture> self, QUrl url) -> QCoro::Task<void> {
        const HttpResponse response = co_await Http::get(url);
        if (!self)
            co_return;
        if (response.status == 200)
            self->m_image = QImage::fromData(response.body);
        if (self->m_image.isNull() && !self->m_fallback.isEmpty())
            self->m_image = Pictures::scaledToWidth(self->m_fallback, 200).toImage();
        self->m_finished = true;
        self->update();
        Q_EMIT self->loaded();
    };
    task(self, m_url);
}

void RemotePicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(rect(), m_radius, m_radius);
    p.setClipPath(clip);
    if (m_image.isNull()) {
        p.fillRect(rect(), QColor(0xee, 0xee, 0xee));
        p.setPen(QColor(0x80, 0x80, 0x80));
        p.drawText(rect(), Qt::AlignCenter,
                   m_finished ? QStringLiteral("사진 없음") : QStringLiteral("불러오는 중"));
        return;
    }
    const QSize scaled = m_image.size().scaled(
        size(), m_fit == Fit::Cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2),
                       scaled);
    p.drawImage(target, m_image);
}

void RemotePicture::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}
