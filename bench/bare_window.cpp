// The start-up benchmark's baselines: a bare Qt Widgets window of a given size, optionally with
// one line of Korean text, in an executable that links Qt Widgets and nothing else, so that it
// loads only the libraries any Widgets program loads. Prints "frame <monotonic ns>" at the end of
// its first paint and quits.
//
//   bench_bare_window WIDTH HEIGHT [text]

#include "FirstPaint.h"

#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    QWidget window;
    window.resize(QByteArray(argv[1]).toInt(), QByteArray(argv[2]).toInt());
    if (argc > 3 && qstrcmp(argv[3], "text") == 0)
        (new QLabel(QStringLiteral("전화번호 저장하기"), &window))->move(20, 20);
    FirstPaint watch(FirstPaint::anyWidget, [] {
        reportMoment("frame");
        QCoreApplication::quit();
    });
    window.show();
    return app.exec();
}
