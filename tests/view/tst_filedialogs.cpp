#include "TestMain.h"

#include "view/FileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

// The file and folder dialogs open where the user last chose something, else in Documents; never
// in the program's working folder.
class TestFileDialogs : public QObject {
    Q_OBJECT

    static QString documents() {
        const QString d = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        return QFileInfo(d).isDir() ? d : QDir::homePath();
    }

    // Opens the folder dialog, notes the folder it shows, and picks `pick` (or cancels).
    static QString openedIn(const QString& pick) {
        QString shown;
        QTimer::singleShot(100, qApp, [&shown, pick] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shown = dialog->directory().absolutePath();
            if (pick.isEmpty()) {
                dialog->reject();
            } else {
                // Accepting a folder dialog with nothing selected picks the folder it shows
                // (selecting the folder by name would go to its parent and select it there once
                // that has been read, too late for the accept).
                dialog->setDirectory(pick);
                static_cast<QDialog*>(dialog)->accept();
            }
        });
        FileDialogs::pickFolder(nullptr, QStringLiteral("다운로드 위치 선택"));
        return shown;
    }

private Q_SLOTS:
    void init() { QSettings().remove(QStringLiteral("fileDialogs")); }
    void cleanup() { QSettings().remove(QStringLiteral("fileDialogs")); }

    void opensInDocumentsThenWhereTheUserLastChose() {
        QTemporaryDir chosen;
        QVERIFY(chosen.isValid());
        QVERIFY(QDir::currentPath() != documents());
        QCOMPARE(FileDialogs::startFolder(), documents());
        QCOMPARE(openedIn(chosen.path()), QDir(documents()).absolutePath());
        QCOMPARE(FileDialogs::startFolder(), chosen.path());
        // A cancelled dialog changes nothing.
        QCOMPARE(openedIn(QString()), chosen.path());
        QCOMPARE(FileDialogs::startFolder(), chosen.path());

        // A file's folder counts for the next dialog of any kind.
        QTemporaryDir other;
        FileDialogs::remember(QDir(other.path()).filePath(QStringLiteral("요금표.csv")), false);
        QCOMPARE(FileDialogs::startFolder(), other.path());
    }

    void aFolderThatWentIsForgotten() {
        QString gone;
        {
            QTemporaryDir dir;
            gone = dir.path();
            FileDialogs::remember(gone, true);
            QCOMPARE(FileDialogs::startFolder(), gone);
        }
        QCOMPARE(FileDialogs::startFolder(), documents());
    }
};

DD_TEST(TestFileDialogs)
#include "tst_filedialogs.moc"
