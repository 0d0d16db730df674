#pragma once

#include <QCoroTask>
#include <QPainterPath>
#include <QSize>
#include <QWidget>

class LoginController;
class CarouselPosition;
class QLineEdit;
class QPushButton;
class QCheckBox;
class QVariantAnimation;

// The outline of the sign-in panel: its top-left corner is cut by a curve from 150 along the top
// edge to 150 down the left edge.
class CustomLoginPanelClipper {
public:
    static QPainterPath getClip(const QSizeF& size);
    static bool shouldReclip() { return false; }
};

// The picture carousel of the sign-in page: pages without end, page i showing slide i modulo
// the number of slides, and a row of dots that jumps to a slide.
class LoginCarousel : public QWidget {
    Q_OBJECT
public:
    LoginCarousel(LoginController& login, QWidget* parent);
    ~LoginCarousel() override;

    double position() const { return m_position; }
    int currentSlide() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The slide at `index`, built the first time it is asked for.
    QWidget* slideAt(int index);
    QWidget* buildPageContent(const QString& title, const QString& subtitle,
                              const QString& description, const QColor& background,
                              const QString& imageName);
    void setPosition(double position);
    void animateTo(int page, int durationMs);
    void layoutSlides();

    LoginController& m_login;
    CarouselPosition& m_carousel;
    QList<QWidget*> m_slides; // nullptr for a slide not built yet
    QList<QPushButton*> m_dots;
    int m_styledDot = -1; // the slide the dots were last styled for
    QWidget* m_dotRow = nullptr;
    QVariantAnimation* m_animation = nullptr;
    double m_position = 0;
};

// The main window's first view: the carousel and, over its right side, the sign-in panel.
class LoginPage : public QWidget {
    Q_OBJECT
public:
    explicit LoginPage(LoginController& login, QWidget* parent = nullptr);

    // Starts drawing the page's pictures (the logo and the first slide) on a worker, for a start
    // that shows this page first: they are ready by the time the page is built.
    static void prefetchPictures();

    // "Login" and Enter in the password box.
    QCoro::Task<> signIn();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildPanel(QWidget* parent);
    void focusFirstBox();
    void showSignUpNotice();
    void placePanel();

    LoginController& m_login;
    QWidget* m_stage = nullptr;
    LoginCarousel* m_carousel = nullptr;
    QWidget* m_panel = nullptr;
};
