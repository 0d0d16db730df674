#include "platform/Config.h"
#include "view/AppPaths.h"

#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setOrganizationName(QStringLiteral("Drabellon"));
    QApplication::setApplicationName(QStringLiteral("Reception"));

    const QString configPath = AppPaths::configFile();
    if (Config::load(configPath) != Config::LoadError::None) {
        QMessageBox::critical(nullptr, QStringLiteral("설정 파일 오류"),
                              QStringLiteral("설정 파일을 읽을 수 없습니다: %1").arg(configPath));
        return 1;
    }

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("드라벨론운전대행 접수 프로그램"));
    window.resize(1500, 800);
    window.setMinimumSize(1500, 800);
    window.show();
    return app.exec();
}
