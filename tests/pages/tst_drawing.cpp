#include "LayoutCheck.h"
#include "TestMain.h"

#include "controller/LoginController.h"
#include "platform/Registry.h"
#include "view/Icons.h"
#include "view/LoginPage.h"

#include <QImage>

// What the pages draw besides their controls: shapes with smooth edges, icons that carry their
// mark, rows in the colours they are given.
class TestDrawing : public QObject {
    Q_OBJECT

    // The colours met along row `y` of `image` from `from` to `to` (x), in order, each once.
    static QList<QRgb> coloursAlong(const QImage& image, int y, int from, int to) {
        QList<QRgb> met;
        for (int x = from; x < to; ++x) {
            const QRgb c = image.pixel(x, y) | 0xFF000000;
            if (met.isEmpty() || met.last() != c)
                met << c;
        }
        return met;
    }

    // The share of `pixmap`'s pixels drawn (more than half covered).
    static double inked(const QPixmap& pixmap) {
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                drawn += qAlpha(image.pixel(x, y)) >= 128 ? 1 : 0;
        return double(drawn) / (image.width() * image.height());
    }

private Q_SLOTS:
    // A bar's icon carries its mark at every scale: drawn at 24 and 32 device pixels (a bar's
    // 16 px icon at 150 % and 200 %) it is the outline with its "!", "x", "i" or tick as at
    // 16, not a shape filled whole in the bar's colour.
    void theBarsIconsKeepTheirMarkWhenScaled_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("side");
        for (const char* name : {"warning", "error", "information", "success"})
            for (int side : {24, 32})
                QTest::addRow("%s at %d px", name, side) << QString::fromLatin1(name) << side;
    }
    void theBarsIconsKeepTheirMarkWhenScaled() {
        QFETCH(QString, name);
        QFETCH(int, side);
        const QIcon icon = Icons::tinted(name, QColor(0xC4, 0x2B, 0x1C));
        const double small = inked(icon.pixmap(QSize(16, 16), 1.0));
        const double large = inked(icon.pixmap(QSize(side, side), 1.0));
        QVERIFY(small > 0.1);
        QVERIFY2(large < small * 1.5,
                 qPrintable(QStringLiteral("%1 of the pixels drawn at %2 px, %3 at 16 px")
                                .arg(large)
                                .arg(side)
                                .arg(small)));
    }

    void init() { Registry::instance().clear(); }
    void cleanup() { Registry::instance().clear(); }

    // The sign-in panel's curved corner goes from the slide to the panel's grey through shades
    // of both, at 100 % as at 150 %, never in a step from one to the other.
    void theSignInPanelsCurveIsSmooth_data() {
        QTest::addColumn<qreal>("scale");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("150 %") << 1.5;
    }
    void theSignInPanelsCurveIsSmooth() {
        QFETCH(qreal, scale);
        LoginPage page(*Registry::instance().put<LoginController>());
        page.resize(1280, 680);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto* panel = page.findChild<QWidget*>(QStringLiteral("loginPanel"));
        QVERIFY(panel);
        QTest::qWait(50);
        // Drawn as a screen of that scale draws it.
        QImage image(page.size() * scale, QImage::Format_ARGB32);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::white);
        page.render(&image);
        LayoutCheck::screenshot(&page, QStringLiteral("signin-curve"));
        const QRgb grey = qRgb(0x49, 0x48, 0x48);
        // Rows through the curve, 30 and 60 px below the panel's top.
        for (int down : {30, 60}) {
            const QPoint left = panel->mapTo(&page, QPoint(0, down));
            const QList<QRgb> met =
                coloursAlong(image, qRound(left.y() * scale), qRound(left.x() * scale),
                             qRound((left.x() + 150) * scale));
            const int panelAt = int(met.indexOf(grey));
            QVERIFY2(panelAt > 0, qPrintable(QString::number(met.size())));
            // The shade right before the panel's own grey lies between it and the slide's.
            const QRgb before = met.at(panelAt - 1);
            const QRgb slide = met.first();
            QVERIFY2(before != slide,
                     qPrintable(QStringLiteral("a step from %1 to %2 at %3 px down")
                                    .arg(QColor(slide).name(), QColor(grey).name())
                                    .arg(down)));
        }
    }
};

DD_TEST(TestDrawing)
#include "tst_drawing.moc"
