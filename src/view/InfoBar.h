#pragma once

#include <QWidget>

class QLabel;
class QGraphicsOpacityEffect;

enum class InfoBarSeverity { Information, Success, Warning, Error };

// An information bar laid over the bottom centre of a window: it fades in, stays three seconds,
// fades out and removes itself. Bars shown while another is up are laid over it.
class InfoBar : public QWidget {
    Q_OBJECT
public:
    InfoBar(QWidget* window, const QString& title, const QString& text, InfoBarSeverity severity);

    QString title() const;
    QString text() const;
    InfoBarSeverity severity() const { return m_severity; }

    static constexpr int kShowMs = 3000;
    static constexpr int kFadeMs = 200;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void fade(double from, double to, std::function<void()> done);

    QLabel* m_title;
    QLabel* m_text;
    InfoBarSeverity m_severity;
    QGraphicsOpacityEffect* m_opacity;
};
