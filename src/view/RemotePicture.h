#pragma once

#include <QImage>
#include <QUrl>
#include <QWidget>

// A picture downloaded from an address, drawn filling the widget (cropped, rounded corners) or
// fitted inside it. While it loads it shows "불러오는 중", and "사진 없음" when it cannot be had
// (or `fallbackAsset`, one of the program's own pictures, when given).
class RemotePicture : public QWidget {
    Q_OBJECT
public:
    enum class Fit { Cover, Contain };

    RemotePicture(const QUrl& url, Fit fit, int radius, QWidget* parent = nullptr,
                  const QString& fallbackAsset = {});

    QUrl url() const { return m_url; }
    const QImage& image() const { return m_image; }
    bool isFinished() const { return m_finished; }
    // Takes the focus (Tab and a click), framed while it has it, and Enter or Space press it as a
    // click does.
    void setPressable(bool pressable);

Q_SIGNALS:
    void clicked();
    void loaded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void fetch();

    QUrl m_url;
    Fit m_fit;
    int m_radius;
    QString m_fallback;
    QImage m_image;
    bool m_finished = false;
};
