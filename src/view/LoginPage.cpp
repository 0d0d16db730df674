/*
 * Builds the sign-in page: a logo strip and, below it, a stage where a carousel of slides lies
 * under a curved panel with the number and password boxes. The stage has no layout; an event
 * filter sees its resizes and places carousel and panel by hand. The carousel keeps one fractional
 * position, which dots, controller requests and animation frames change through setPosition, so
 * that the controller and the slides stay in step. Signing in copies the boxes into the
 * controller, waits for its answer and picks a dialog by the outcome.
 */
#include "view/LoginPage.h"

#include "controller/LoginController.h"
#include "view/BoxBinding.h"
#include "view/Dialogs.h"
#include "view/Icons.h"
#include "view/InfoBar.h"
#include "view/InputFormatterAdapter.h"
#include "view/ModalDialog.h"
#include "view/Pictures.h"
#include "view/Scheme.h"

#include <QCheckBox>
#include <QEasingCurve>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <cmath>

namespace {
constexpr int kPanelWidth = 500;

// Sizes are logical pixels, as the page's design gives them.
QFont pageFont(const QString& family, int pixelSize, int weight) {
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight));
    return f;
}

} // namespace

// The outline is the whole rectangle less its top left corner. The curve from (150, 0) to (0, 150)
// is pulled towards (0, 0), its control point, and passes through (37.5, 37.5) halfway. The
// closing line runs back over the first one along the top edge, so the two enclose nothing.
// Painting and mask both use this path and must go on sharing it.
QPainterPath CustomLoginPanelClipper::getClip(const QSizeF& size) {
    QPainterPath path;
    path.moveTo(0, 0);
    path.lineTo(150, 0);
    path.quadTo(0, 0, 0, 150);
    path.lineTo(0, size.height());
    path.lineTo(size.width(), size.height());
    path.lineTo(size.width(), 0);
    path.closeSubpath();
    return path;
}

// Holds references to the controller and its carousel position, so `login` must outlive this
// widget, whose destructor still calls detach on it.
LoginCarousel::LoginCarousel(LoginController& login, QWidget* parent)
    : QWidget(parent), m_login(login), m_carousel(login.carousel) {
    setObjectName(QStringLiteral("LoginCarousel"));
    // A slide is built when it first comes into view: the start lays out only the first.
    m_slides.resize(login.slides.size(), nullptr);
    m_dotRow = new QWidget(this);
    auto* dots = new QHBoxLayout(m_dotRow);
    dots->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < m_slides.size(); ++i) {
        auto* dot = new QPushButton(m_dotRow);
        dot->setObjectName(QStringLiteral("slideDot"));
        dot->setFixedSize(12, 12);
        dot->setAccessibleName(QStringLiteral("슬라이드 %1").arg(i + 1));
        dot->setCursor(Qt::PointingHandCursor);
        connect(dot, &QPushButton::clicked, this,
                [this, i] { animateTo(i, LoginController::kCarouselDotMs); });
        dots->addWidget(dot);
        m_dots << dot;
    }
    m_animation = new QVariantAnimation(this);
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { setPosition(v.toDouble()); });
    connect(&m_carousel, &CarouselPosition::animateRequested, this, &LoginCarousel::animateTo);
    // The running animation is stopped first, or its next frame would overwrite the position
    // jumped to.
    connect(&m_carousel, &CarouselPosition::jumpRequested, this, [this](int page) {
        m_animation->stop();
        setPosition(page);
    });
    // Attached once both signals are connected, so that a request made from here on finds its
    // handler.
    m_carousel.attach();
    // A page left between two slides starts on the nearer one: 1.4 gives 1.
    setPosition(std::round(m_carousel.page()));
}

LoginCarousel::~LoginCarousel() {
    m_carousel.detach();
}

// The position may run past either end of the list, so it is rounded and wrapped. The second
// modulo is for negative values, as % keeps the sign in C++: with 3 slides, -1 gives -1, then 2,
// the last slide; 4 gives 1.
int LoginCarousel::currentSlide() const {
    const int n = int(m_slides.size());
    return n == 0 ? 0 : ((int(std::lround(m_position)) % n) + n) % n;
}

// Builds the slide on its first use and keeps it. The list got its length from the controller's
// slides in the constructor, so those must not become fewer while the carousel lives. A new slide
// stays hidden until layoutSlides shows it, as a child added to a visible widget does.
QWidget* LoginCarousel::slideAt(int index) {
    if (!m_slides.at(index)) {
        const Slide& s = m_login.slides.at(index);
        m_slides[index] = buildPageContent(s.title, s.subtitle, s.description,
                                           QColor::fromRgba(s.backgroundArgb), s.imageName);
    }
    return m_slides.at(index);
}

namespace {
constexpr int kSlidePictureWidth = 700;
constexpr int kLogoWidth = 200;
const QString kLogo = QStringLiteral("assets/images/logo.png");
} // namespace

QWidget* LoginCarousel::buildPageContent(const QString& title, const QString& subtitle,
                                         const QString& description, const QColor& background,
                                         const QString& imageName) {
    auto* slide = new QWidget(this);
    // A plain QWidget paints its palette's Window colour only with this set; without it the slide
    // would have no background of its own.
    slide->setAutoFillBackground(true);
    QPalette palette = slide->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, Qt::black);
    slide->setPalette(palette);
    auto* text = new QVBoxLayout;
    auto* titleLabel = new QLabel(title, slide);
    titleLabel->setFont(pageFont(QStringLiteral("Pretendard"), 20, QFont::Medium));
    auto* subtitleLabel = new QLabel(subtitle, slide);
    subtitleLabel->setFont(pageFont(QStringLiteral("Pretendard"), 40, QFont::Bold));
    auto* descriptionLabel = new QLabel(description, slide);
    descriptionLabel->setFont(pageFont(QStringLiteral("Pretendard"), 40, QFont::Bold));
    text->addStretch();
    text->addWidget(titleLabel);
    text->addWidget(subtitleLabel);
    text->addWidget(descriptionLabel);
    text->addStretch();
    auto* picture = Pictures::label(imageName, kSlidePictureWidth,
                                    QStringLiteral("그림을 표시할 수 없습니다."), slide);
    // The picture is in no layout, so it gets its size and place here by hand and may run under
    // the texts; lower() below keeps it behind them.
    picture->adjustSize();
    picture->move(400, 0);
    auto* layout = new QHBoxLayout(slide);
    layout->setContentsMargins(60, 0, 0, 40);
    layout->addLayout(text);
    layout->addStretch();
    picture->lower();
    return slide;
}

void LoginCarousel::animateTo(int page, int durationMs) {
    m_animation->stop();
    m_animation->setDuration(durationMs);
    // Starts from where the slides stand now, so that a request made during an animation goes on
    // from there without a leap. Start and end must both be double: QVariantAnimation interpolates
    // only between values of one type.
    m_animation->setStartValue(m_position);
    m_animation->setEndValue(double(page));
    m_animation->start();
}

// The one way to move the slides: it stores the position, tells the controller and lays the slides
// out. Changing m_position elsewhere would leave the controller behind.
void LoginCarousel::setPosition(double position) {
    m_position = position;
    m_carousel.setPage(position);
    layoutSlides();
}

// Shows the slide at the whole part of the position and, where there is a fraction, the next one
// to its right. With 3 slides, a width of 1000 and position 2.25, the offset is 250: slide 2
// stands at -250 and slide 0, wrapped round, at 750. At -0.25 floor gives -1, so slide 2 stands at
// -750 and slide 0 at 250.
void LoginCarousel::layoutSlides() {
    const int n = int(m_slides.size());
    if (n == 0)
        return;
    const int w = width();
    const double base = std::floor(m_position);
    const int offset = int(std::lround((m_position - base) * w));
    const int first = ((int(base) % n) + n) % n;
    const int second = (first + 1) % n;
    for (int i = 0; i < n; ++i) {
        if (i == first) {
            QWidget* slide = slideAt(i);
            slide->setGeometry(-offset, 0, w, height());
            slide->show();
        } else if (i == second && offset != 0) {
            QWidget* slide = slideAt(i);
            slide->setGeometry(w - offset, 0, w, height());
            // Reads the list directly, not through slideAt, which would build a slide just to hide
            // it.
            slide->show();
        } else if (QWidget* slide = m_slides.at(i)) {
            slide->hide();
        }
    }
    // This runs on every frame of a slide; the dots are restyled only when the slide changes.
    const int current = currentSlide();
    if (current != m_styledDot) {
        m_styledDot = current;
        for (int i = 0; i < m_dots.size(); ++i)
            m_dots.at(i)->setStyleSheet(
                QStringLiteral("border: none; border-radius: 6px; background: %1;")
                    .arg(i == current ? QStringLiteral("#3E8AFB") : QStringLiteral("#80FFFFFF")));
    }
    m_dotRow->adjustSize();
    m_dotRow->move((w - m_dotRow->width()) / 2, height() - m_dotRow->height() - 16);
    // A slide built later is stacked over its older siblings, so the dots are raised again after
    // each layout.
    m_dotRow->raise();
}

void LoginCarousel::resizeEvent(QResizeEvent*) {
    layoutSlides();
}

LoginPage::LoginPage(LoginController& login, QWidget* parent) : QWidget(parent), m_login(login) {
    setObjectName(QStringLiteral("LoginPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* top = new QWidget(this);
    top->setAutoFillBackground(true);
    QPalette white = top->palette();
    white.setColor(QPalette::Window, Qt::white);
    top->setPalette(white);
    auto* topLayout = new QHBoxLayout(top);
    QLabel* logo = Pictures::label(kLogo, kLogoWidth, QStringLiteral("드라벨론"), top);
    logo->setObjectName(QStringLiteral("logo"));
    if (logo->pixmap().isNull())
        logo->setFont(pageFont(QStringLiteral("Pretendard"), 20, QFont::Bold));
    topLayout->addWidget(logo);
    topLayout->addStretch();

    m_stage = new QWidget(this);
    // Room for the panel and, beside it, the slide's texts and its dots; low enough that the page
    // fits the window of a 1280x720 screen, below its title bar and above the taskbar, unscrolled.
    m_stage->setMinimumSize(kPanelWidth + 600, 500);
    m_carousel = new LoginCarousel(login, m_stage);
    m_panel = buildPanel(m_stage);
    layout->addWidget(top);
    layout->addWidget(m_stage, 1);
    // Installed once carousel and panel exist, since placePanel uses both.
    m_stage->installEventFilter(this);

    // Comes before the focus is set, as focusFirstBox chooses the box by whether phoneBox is
    // empty.
    m_login.getSavedPhoneNumber();
    focusFirstBox();
}

void LoginPage::focusFirstBox() {
    // The page is for signing in: the keys go to the number, or, with the number remembered, to
    // the password, never to the carousel's dots.
    auto* box = m_panel->findChild<QLineEdit*>(
        m_login.phoneBox().isEmpty() ? QStringLiteral("phoneBox") : QStringLiteral("passwordBox"));
    if (box)
        box->setFocus(Qt::OtherFocusReason);
}

// Shown again, the page leaves the focus alone if it is already inside the panel; elsewhere, or
// with no focus widget at all, it goes to the first box.
void LoginPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_panel->isAncestorOf(window()->focusWidget()))
        focusFirstBox();
}

// Needs no page or controller, so it can run before either exists. It asks for the widths the logo
// and the slides are later built with; the shared constants keep them equal.
void LoginPage::prefetchPictures() {
    Pictures::prefetchToWidth(kLogo, kLogoWidth);
    // A new sign-in page starts at the first slide.
    const QList<Slide> slides = LoginController::defaultSlides();
    if (!slides.isEmpty())
        Pictures::prefetchToWidth(slides.first().imageName, kSlidePictureWidth);
}

namespace {
// The sign-in panel, drawn in its outline with smooth edges: a mask alone would cut the curve of
// its corner to whole pixels, in steps.
class CurvedPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(CustomLoginPanelClipper::getClip(QSizeF(size())),
                         QColor(0x49, 0x48, 0x48));
    }
};
} // namespace

// The object names set here are used elsewhere: focusFirstBox finds the boxes by theirs, and the
// style sheet picks out the button and links. A name changed in one place must change in the
// others.
QWidget* LoginPage::buildPanel(QWidget* parent) {
    auto* panel = new CurvedPanel(parent);
    panel->setObjectName(QStringLiteral("loginPanel"));
    panel->setStyleSheet(
        QStringLiteral("QLabel { color: white; }"
                       "QCheckBox { color: white; font-family: Pretendard; }"
                       "QLineEdit { background: %1; color: white; border: none;"
                       " border-radius: 8px; padding: 0 10px; font-family: Pretendard;"
                       " lineedit-password-character: 8226; }"
                       "#loginButton { background: #B5D3FF; border: none; border-radius: 6px;"
                       " min-height: 40px; font-family: Pretendard; }"
                       "#changePasswordLink, #signUpLink { color: white; border: none;"
                       " background: transparent; font-family: NPSfont; }")
            .arg(Scheme::loginTextBox70.name(QColor::HexArgb)));

    auto* slogan = new QLabel(QStringLiteral("고객감동 서비스, 드라벨론"), panel);
    slogan->setFont(pageFont(QStringLiteral("Pretendard"), 30, QFont::Bold));

    auto* phone = new QLineEdit(panel);
    phone->setObjectName(QStringLiteral("phoneBox"));
    phone->setPlaceholderText(QStringLiteral("Phone Number"));
    phone->setAccessibleName(QStringLiteral("휴대폰 번호"));
    phone->setFixedSize(300, 50);
    phone->addAction(Icons::tinted(QStringLiteral("phone"), Qt::white), QLineEdit::LeadingPosition);
    BoxBinding::bind(phone, m_login.phoneBox);
    // The sign-in name is a phone number: letters and other marks typed or pasted into it would
    // go to the server as part of it.
    attachInputFormatter<NumberFormatter>(phone);

    auto* password = new QLineEdit(panel);
    password->setObjectName(QStringLiteral("passwordBox"));
    password->setPlaceholderText(QStringLiteral("Password"));
    password->setAccessibleName(QStringLiteral("비밀번호"));
    password->setFixedSize(300, 50);
    password->setEchoMode(QLineEdit::Password);
    password->addAction(Icons::tinted(QStringLiteral("lock"), Qt::white),
                        QLineEdit::LeadingPosition);
    BoxBinding::bind(password, m_login.passwordBox);
    // Enter signs in from this box; the number's box has no such connection. The task signIn
    // returns is dropped, and the coroutine runs on to its end without it.
    connect(password, &QLineEdit::returnPressed, this, [this] { signIn(); });

    auto* remember = new QCheckBox(QStringLiteral("전화번호 저장하기"), panel);
    remember->setObjectName(QStringLiteral("rememberBox"));
    auto showRemember = [this, remember] { remember->setChecked(m_login.rememberPhoneNumber()); };
    // Set before toggled is connected, so that showing the stored choice does not write it back.
    // Later the two connections cannot chase each other: setChecked with the state already shown
    // emits no toggled.
    showRemember();
    connect(&m_login.rememberPhoneNumber, &RxBase::changed, remember, showRemember);
    connect(remember, &QCheckBox::toggled, this,
            [this](bool on) { m_login.toggleRememberUserPhoneNumber(on); });

    auto* loginButton = new QPushButton(QStringLiteral("Login"), panel);
    loginButton->setObjectName(QStringLiteral("loginButton"));
    loginButton->setFixedWidth(300);
    // Reached by Tab, it takes Enter as well as Space: a page's button takes only Space by
    // default, and Enter on it would sign in nobody without a word.
    loginButton->setAutoDefault(true);
    connect(loginButton, &QPushButton::clicked, this, [this] { signIn(); });

    auto* changePassword = new QPushButton(QStringLiteral("비밀번호 변경"), panel);
    changePassword->setObjectName(QStringLiteral("changePasswordLink"));
    changePassword->setCursor(Qt::PointingHandCursor);
    connect(changePassword, &QPushButton::clicked, this, [this, password] {
        ModalDialog* dialog = Dialogs::changePasswordDialog(this);
        // Changed, the password is typed next, into a box the change emptied.
        if (dialog)
            connect(dialog, &QDialog::accepted, dialog,
                    [dialog, password] { dialog->setFocusAfter(password, true); });
    });
    auto* signUp = new QPushButton(QStringLiteral("회원가입"), panel);
    signUp->setObjectName(QStringLiteral("signUpLink"));
    signUp->setCursor(Qt::PointingHandCursor);
    connect(signUp, &QPushButton::clicked, this, &LoginPage::showSignUpNotice);
    auto* links = new QHBoxLayout;
    links->addStretch();
    links->addWidget(changePassword);
    links->addWidget(new QLabel(QStringLiteral("|"), panel));
    links->addWidget(signUp);

    auto* column = new QVBoxLayout;
    column->setSpacing(14);
    column->addWidget(slogan, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    column->addWidget(phone, 0, Qt::AlignHCenter);
    column->addWidget(password, 0, Qt::AlignHCenter);
    column->addWidget(remember, 0, Qt::AlignHCenter);
    column->addWidget(loginButton, 0, Qt::AlignHCenter);
    column->addLayout(links);

    auto* layout = new QVBoxLayout(panel);
    // The panel's 500 pixels less 40 on each side leave 420, in which the 300 wide boxes are
    // centred; the equal stretches above and below centre the column vertically.
    layout->setContentsMargins(40, 0, 40, 0);
    layout->addStretch();
    layout->addLayout(column);
    layout->addStretch();
    return panel;
}

// The message is made with empty texts and then filled in through its labels, so this relies on
// ModalDialog::message naming them dialogTitle and dialogText. show() returns at once, without
// waiting for an answer.
void LoginPage::showSignUpNotice() {
    auto* notice = ModalDialog::message(this, QString(), QString(), QStringLiteral("확인"));
    notice->setWindowTitle(QStringLiteral("회원가입"));
    notice->findChild<QLabel*>(QStringLiteral("dialogTitle"))->hide();
    auto* text = notice->findChild<QLabel*>(QStringLiteral("dialogText"));
    text->setText(QStringLiteral("휴대폰 어플을 통해 가입 해주세요."));
    notice->setMaximumSize(300, 200);
    notice->show();
}

// Only looks on: the event is passed on, so the stage still handles its own resize.
bool LoginPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_stage && event->type() == QEvent::Resize)
        placePanel();
    return QWidget::eventFilter(watched, event);
}

void LoginPage::placePanel() {
    const QSize stage = m_stage->size();
    m_carousel->setGeometry(0, 0, stage.width(), stage.height());
    // The panel keeps to the right edge and never gets wider than the stage: a stage of 1200 puts
    // it at x = 700, one of 450 is covered whole.
    const int width = qMin(kPanelWidth, stage.width());
    m_panel->setGeometry(stage.width() - width, 0, width, stage.height());
    // Clicks beside the curve go to the slide under it; the mask reaches a little past the
    // curve, so that its smoothed edge is drawn whole.
    const QPainterPath outline = CustomLoginPanelClipper::getClip(QSizeF(width, stage.height()));
    QPainterPathStroker edge;
    // The stroke is centred on the outline, so a width of 4 adds 2 pixels beyond it. The mask does
    // not scale with the widget and is therefore made anew at each resize.
    edge.setWidth(4);
    m_panel->setMask(
        QRegion(outline.united(edge.createStroke(outline)).toFillPolygon().toPolygon()));
    m_panel->raise();
}

// A coroutine: the event loop runs while login() is awaited, so the page may be hidden or
// destroyed before it resumes.
QCoro::Task<> LoginPage::signIn() {
    LoginController& login = m_login;
    // Filled before savePhoneNumber and login() are called, so that both find what the boxes hold
    // now.
    login.phoneNumber = login.phoneBox();
    login.password = login.passwordBox();
    // The preference follows the check box whatever the outcome of the sign-in.
    if (login.rememberPhoneNumber())
        login.savePhoneNumber();
    else
        login.removePhoneNumber();
    // Taken before the wait, it turns null if the page is destroyed meanwhile. Nothing of the page
    // may be touched after co_await until it is checked; a page merely hidden gets no dialog
    // either.
    QPointer<LoginPage> self(this);
    const bool signedIn = co_await login.login();
    if (!self || !self->isVisible())
        co_return;
    if (!signedIn) {
        Dialogs::showLoginFailureDialog(login.failureMessage(), this);
        co_return;
    }
    // The user is tested first, so that changed_pwd is read only where there is one; without a
    // user the other dialog is shown.
    if (login.user() && login.user()->changed_pwd)
        Dialogs::showLoginSuccessDialog(this);
    else
        Dialogs::firstLoginDialog(this);
}
