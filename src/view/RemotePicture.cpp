/*
 * Downloads one picture as soon as the widget is made and paints whatever is known so far: a grey
 * box with text, the picture, or the fallback. fetch() fills m_image and m_finished, and
 * paintEvent() reads them. Mouse and keys both end in clicked(), the keys only after
 * setPressable(true).
 */
#include "view/RemotePicture.h"

#include <QKeyEvent>

#include "platform/Http.h"
#include "view/Ask.h"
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
    // Without a usable address nothing is requested and loaded() is not emitted: this runs inside
    // the constructor, before anyone can connect. Callers can ask isFinished() instead.
    if (!m_url.isValid() || m_url.isEmpty()) {
        m_finished = true;
        if (!m_fallback.isEmpty())
            m_image = Pictures::scaledToWidth(m_fallback, 200).toImage();
        return;
    }
    whenDone(this, Http::get(m_url), [this](const HttpResponse& response) {
        if (response.status == 200)
            m_image = QImage::fromData(response.body);
        // Bytes that do not decode leave a null image, so they end at the fallback just as a
        // status other than 200 does.
        if (m_image.isNull() && !m_fallback.isEmpty())
            m_image = Pictures::scaledToWidth(m_fallback, 200).toImage();
        // Set before the repaint and the signal, so that both find the final state.
        m_finished = true;
        update();
        Q_EMIT loaded();
    });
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
    } else {
        // For a 400x200 picture in a 100x100 widget, Cover gives 200x100 placed at x = -50, its
        // sides cut by the clip; Contain gives 100x50 placed at y = 25.
        const QSize scaled = m_image.size().scaled(
            size(), m_fit == Fit::Cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
        const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2),
                           scaled);
        p.drawImage(target, m_image);
    }
    // A picture the keys can open shows where they are.
    if (hasFocus()) {
        p.setClipping(false);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(palette().color(QPalette::Highlight), 3));
        // The inset of 1.5 is half the pen's width, which keeps the whole stroke inside the
        // widget.
        p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), m_radius, m_radius);
    }
}

void RemotePicture::setPressable(bool pressable) {
    // keyPressEvent() reads this policy too, so it decides both focus and key presses.
    setFocusPolicy(pressable ? Qt::StrongFocus : Qt::NoFocus);
}

void RemotePicture::keyPressEvent(QKeyEvent* event) {
    const bool press = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                       event->key() == Qt::Key_Space;
    // Enter on the number pad carries KeypadModifier, which is ignored here; with Ctrl, Alt or
    // Shift held the key goes on to the base class.
    if (press && focusPolicy() != Qt::NoFocus &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        Q_EMIT clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void RemotePicture::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void RemotePicture::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void RemotePicture::mouseReleaseEvent(QMouseEvent* event) {
    // Letting go outside the widget calls the click off.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}
