#include "TestMain.h"

#include "view/Appearance.h"
#include "view/DashBoardPage.h"
#include "view/Fonts.h"
#include "view/Icons.h"
#include "view/NavigationPane.h"
#include "view/NoticeDialogs.h"
#include "view/Pictures.h"

#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRawFont>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTranslator>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// How many pixels of the picture are not transparent.
int drawnPixels(const QPixmap& pixmap) {
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                ++drawn;
    return drawn;
}
} // namespace

// The look the program starts with: the icon theme and the SVG engine that draws it, our own
// pictures, the Korean locale and Qt's Korean texts. Without the Breeze resource file or the SVG
// icon engine, the icon tests fail.
class TestAppearance : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void breezeIsTheIconTheme() {
        QVERIFY2(!Appearance::breezeResourceFile().isEmpty(),
                 "breeze-icons.rcc not found: install breeze-icon-theme-rcc");
        QVERIFY(Appearance::installIcons());
        QCOMPARE(QIcon::themeName(), QStringLiteral("breeze"));
        QVERIFY(QFile::exists(QStringLiteral(":/icons/breeze/index.theme")));
    }

    void everyIconOfTheMapIsDrawn_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : Icons::names())
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyIconOfTheMapIsDrawn() {
        QFETCH(QString, name);
        const QString theme = Icons::themeName(name);
        if (!theme.isEmpty())
            QVERIFY2(QIcon::hasThemeIcon(theme), qPrintable(theme));
        const QIcon icon = Icons::icon(name);
        QVERIFY(!icon.isNull());
        // Null or empty when the SVG icon engine (libqt6svg6) is missing.
        const QPixmap pixmap = icon.pixmap(20, 20);
        QVERIFY(!pixmap.isNull());
        QVERIFY2(drawnPixels(pixmap) > 10, qPrintable(name));
    }

    void unknownIconNamesGiveNoIcon() { QVERIFY(Icons::icon(QStringLiteral("nope")).isNull()); }

    void tintedIconsAreDrawnInTheirColour() {
        const QImage image = Icons::tinted(QStringLiteral("search"), QColor(Qt::red))
                                 .pixmap(20, 20)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb px = image.pixel(x, y);
                if (qAlpha(px) > 0) {
                    QCOMPARE(qRed(px), 255);
                    QCOMPARE(qGreen(px), 0);
                    ++red;
                }
            }
        QVERIFY(red > 10);
    }

    void paneIconsAreGreyAndWhiteWhenSelected() {
        const QIcon icon = Icons::paneIcon(QStringLiteral("notice"));
        const QImage normal = icon.pixmap(20, 20, QIcon::Normal).toImage();
        const QImage selected = icon.pixmap(20, 20, QIcon::Selected).toImage();
        QVERIFY(normal != selected);
        QVERIFY(drawnPixels(icon.pixmap(20, 20, QIcon::Selected)) > 10);
    }

    // An unselected navigation icon stands out from the dark pane (#1B1E28) at least 4.5 to 1,
    // measured on the pixels as the pane draws them: a thin stroke drawn partly over a pixel is
    // what the eye sees.
    void paneIconsStandOutFromThePane_data() {
        QTest::addColumn<QString>("name");
        for (const char* name : {"notice", "list", "add", "company", "money", "delete", "table",
                                 "bill", "time", "card"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void paneIconsStandOutFromThePane() {
        QFETCH(QString, name);
        const QColor pane(0x1B, 0x1E, 0x28);
        const auto luminance = [](QRgb c) {
            const auto channel = [](int v) {
                const double s = v / 255.0;
                return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) +
                   0.0722 * channel(qBlue(c));
        };
        QImage drawn(Icons::kPaneIconSize, Icons::kPaneIconSize,
                     QImage::Format_ARGB32_Premultiplied);
        drawn.fill(pane);
        {
            QPainter p(&drawn);
            Icons::paneIcon(name).paint(&p, drawn.rect(), Qt::AlignCenter, QIcon::Normal);
        }
        const double background = luminance(pane.rgb());
        std::vector<double> ratios;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (const QRgb px = drawn.pixel(x, y); px != pane.rgb())
                    ratios.push_back((luminance(px) + 0.05) / (background + 0.05));
        QVERIFY(ratios.size() > 10);
        // The median of the drawn pixels: the stroke as a whole, not its one brightest pixel.
        std::sort(ratios.begin(), ratios.end());
        const double median = ratios[ratios.size() / 2];
        QVERIFY2(median >= 4.5, qPrintable(QStringLiteral("%1 to 1").arg(median)));
    }

    // The won fares carry no euro or yen: no icon of the map is one of the theme's currencies.
    void noForeignCurrencyIcons() {
        for (const QString& name : Icons::names())
            QVERIFY2(!Icons::themeName(name).contains(QLatin1String("currency")), qPrintable(name));
    }

    void picturesOfThePages_data() {
        QTest::addColumn<QString>("asset");
        for (const char* name : {"logo.png", "dravelon.png", "mainPageCar.png", "carDriver.png",
                                 "handPhone.png", "unknown.png"})
            QTest::newRow(name) << QStringLiteral("assets/images/") + QLatin1String(name);
    }
    void picturesOfThePages() {
        QFETCH(QString, asset);
        const QPixmap picture = Pictures::scaledToWidth(asset, 240);
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.width(), 240);
        QVERIFY(drawnPixels(picture) > 100);
    }

    // The sign-in page's pictures are drawn on a worker at the start; the page must get exactly
    // what it would have drawn itself, and only for the width it asked for.
    void aPictureDrawnAheadIsTheSameAsOneDrawnAtOnce() {
        const QString logo = QStringLiteral("assets/images/logo.png");
        const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
        Pictures::prefetchToWidth(logo, 200);
        Pictures::prefetchToWidth(QStringLiteral("assets/images/nothing.png"), 200);
        const QImage early = Pictures::scaledToWidth(logo, 200, ratio).toImage();
        const QImage drawnNow = Pictures::scaledToWidth(logo, 200, ratio).toImage();
        QCOMPARE(early.size(), QSize(200, 48) * ratio);
        QCOMPARE(early.devicePixelRatio(), ratio);
        QCOMPARE(early, drawnNow);
        QCOMPARE(Pictures::scaledToWidth(logo, 100, ratio).width(), qRound(100 * ratio));

        // The logo's name, drawn as outlines, is there: dark pixels right of the mark.
        int namePixels = 0;
        for (int y = 10; y < 36; ++y)
            for (int x = 54; x < 150; ++x)
                if (qAlpha(early.pixel(int(x * ratio), int(y * ratio))) > 128 &&
                    qGray(early.pixel(int(x * ratio), int(y * ratio))) < 80)
                    ++namePixels;
        QVERIFY2(namePixels > 300, qPrintable(QString::number(namePixels)));
    }

    void aMissingPictureIsAPlainMessage() {
        QVERIFY(Pictures::resourcePath(QStringLiteral("assets/images/nothing.png")).isEmpty());
        std::unique_ptr<QLabel> label(Pictures::label(QStringLiteral("assets/images/nothing.png"),
                                                      100, QStringLiteral("그림이 없습니다.")));
        QCOMPARE(label->text(), QStringLiteral("그림이 없습니다."));
        QVERIFY(label->pixmap().isNull());
    }

    void theManualNeverShowsAPath() {
        QWidget window;
        window.resize(1500, 800);
        auto* dialog = new NoticeManualDialog(&window, DashBoardPage::manualEntry());
        dialog->open();
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            QVERIFY2(!label->text().contains(QStringLiteral("assets")), qPrintable(label->text()));
            QVERIFY(!label->text().contains(QStringLiteral(".jpg")));
        }
        dialog->closeDialog();
    }

    // The shipped faces are registered on a worker while the rest of the look is installed. On
    // the window's thread every weight the pages use must come out in its own face, with the
    // Korean glyphs in it (not a fallback family, not a bold made up from the regular face).
    void everyWeightIsDrawnInItsShippedFace_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QString>("style");
        const QString shipped = QStringLiteral("Pretendard");
        QTest::newRow("regular") << shipped << int(QFont::Normal) << QStringLiteral("Regular");
        QTest::newRow("medium") << shipped << int(QFont::Medium) << QStringLiteral("Medium");
        QTest::newRow("semi-bold") << shipped << int(QFont::DemiBold) << QStringLiteral("SemiBold");
        QTest::newRow("bold") << shipped << int(QFont::Bold) << QStringLiteral("Bold");
        QTest::newRow("the links' family")
            << QStringLiteral("NPSfont") << int(QFont::Normal) << QStringLiteral("Regular");
    }
    void everyWeightIsDrawnInItsShippedFace() {
        QFETCH(QString, family);
        QFETCH(int, weight);
        QFETCH(QString, style);
        QVERIFY(Fonts::install());
        QFont font(family);
        font.setPixelSize(40);
        font.setWeight(QFont::Weight(weight));
        const QFontInfo info(font);
        QCOMPARE(info.family(), QStringLiteral("Pretendard"));
        QCOMPARE(info.styleName(), style);
        const QRawFont raw = QRawFont::fromFont(font);
        QCOMPARE(raw.styleName(), style);
        QVERIFY(raw.supportsCharacter(QChar(0xCC28))); // 차
    }

    // A button that is off (a dialog's while its send runs) looks off: its text is grey, not as
    // dark as a button's that can be pressed.
    void aButtonThatIsOffLooksOff() {
        Appearance::installLook(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        const auto darkest = [](bool enabled) {
            QPushButton button(QStringLiteral("접수"));
            button.setEnabled(enabled);
            button.resize(100, 32);
            const QImage image = button.grab().toImage();
            int least = 255;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    least = std::min(least, QColor(image.pixel(x, y)).lightness());
            return least;
        };
        const int on = darkest(true);
        const int off = darkest(false);
        QVERIFY2(off > on + 60, qPrintable(QStringLiteral("on %1, off %2").arg(on).arg(off)));
    }

    // A scroll bar's thumb is darker than its track, in both directions, so that the part that
    // moves reads as the place shown.
    void aScrollBarsThumbIsDarkerThanItsTrack_data() {
        QTest::addColumn<Qt::Orientation>("orientation");
        QTest::newRow("vertical") << Qt::Vertical;
        QTest::newRow("horizontal") << Qt::Horizontal;
    }
    void aScrollBarsThumbIsDarkerThanItsTrack() {
        QFETCH(Qt::Orientation, orientation);
        Appearance::installLook(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        QScrollBar bar(orientation);
        bar.setRange(0, 300);
        bar.setPageStep(100);
        bar.setValue(0);
        bar.resize(orientation == Qt::Vertical ? QSize(bar.sizeHint().width(), 300)
                                               : QSize(300, bar.sizeHint().height()));
        bar.ensurePolished();
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = orientation;
        option.minimum = bar.minimum();
        option.maximum = bar.maximum();
        option.pageStep = bar.pageStep();
        option.sliderPosition = bar.value();
        option.sliderValue = bar.value();
        if (orientation == Qt::Horizontal)
            option.state |= QStyle::State_Horizontal;
        const QRect thumb = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                        QStyle::SC_ScrollBarSlider, &bar);
        QVERIFY(!thumb.isEmpty());
        const QImage image = bar.grab().toImage();
        // The track at the far end, away from the thumb at the start.
        const QPoint track = orientation == Qt::Vertical
                                 ? QPoint(image.width() / 2, image.height() - 20)
                                 : QPoint(image.width() - 20, image.height() / 2);
        const int thumbLight = QColor(image.pixel(thumb.center())).lightness();
        const int trackLight = QColor(image.pixel(track)).lightness();
        QVERIFY2(thumbLight + 40 < trackLight,
                 qPrintable(QStringLiteral("thumb %1, track %2").arg(thumbLight).arg(trackLight)));
    }

    // A control that takes the keys shows that it has them: a flat choice button of a form and
    // the navigation pane's entry look different once the focus is on them.
    void theFocusIsSeenOnFlatButtonsAndThePane_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("flat button") << "flat button";
        QTest::newRow("navigation pane") << "navigation pane";
    }
    void theFocusIsSeenOnFlatButtonsAndThePane() {
        QFETCH(QString, control);
        Appearance::installLook(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* other = new QPushButton(QStringLiteral("다른 버튼"), &window);
        layout->addWidget(other);
        QWidget* focused = nullptr;
        QWidget* shown = nullptr;
        if (control == QLatin1String("flat button")) {
            auto* flat = new QPushButton(QStringLiteral("승인"), &window);
            flat->setFlat(true);
            layout->addWidget(flat);
            focused = shown = flat;
        } else {
            auto* pane = new NavigationPane(false, QColor(0x3E, 0x8A, 0xFB), true, &window);
            pane->setItems({{QStringLiteral("notice"), QStringLiteral("공지사항")},
                            {QStringLiteral("list"), QStringLiteral("운행정보")}});
            pane->setSelectedIndex(0);
            pane->setDisplayMode(PaneDisplayMode::Compact);
            pane->setFixedSize(64, 160);
            layout->addWidget(pane);
            pane->list()->setCurrentRow(NavigationPane::entryForIndex(1));
            focused = pane->list();
            shown = pane;
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        QTRY_VERIFY(other->hasFocus());
        const QImage without = shown->grab().toImage();
        focused->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(focused->hasFocus());
        const QImage with = shown->grab().toImage();
        QCOMPARE(with.size(), without.size());
        QVERIFY2(with != without, qPrintable(control));
    }

    void koreanIsTheDefaultLocale() {
        const QLocale locale;
        QCOMPARE(locale.language(), QLocale::Korean);
        QCOMPARE(locale.monthName(12), QStringLiteral("12월"));
        QCOMPARE(locale.dayName(1, QLocale::ShortFormat), QStringLiteral("월"));
    }

    void qtOwnTextsAreKorean() {
        auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
        QTranslator* translator = Appearance::installTranslations(*app);
        QVERIFY2(translator, "qtbase_ko.qm not found: install qt6-translations-l10n");
        QCOMPARE(Appearance::installTranslations(*app), translator); // installed once
        const QString cancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
        QCoreApplication::removeTranslator(translator);
        delete translator;
        QCOMPARE(cancel, QStringLiteral("취소"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }
};

DD_TEST(TestAppearance)
#include "tst_appearance.moc"
