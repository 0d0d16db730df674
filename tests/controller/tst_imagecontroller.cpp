/*
 * Drives the photo controller against a local test server: a test scripts replies, awaits a fetch
 * or a save, then compares the lists or files that result. A fetch sends the order's regi_id and
 * fills images and imageUrls from the reply; saveAllImages then downloads what imageUrls holds
 * into a folder. The server starts once for the class and is reset before each test, so replies
 * have to be set inside the test that needs them.
 */
#include "ServerTestBase.h"
#include "TestMain.h"

#include "orders/controller/ImageController.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
const QString kGetImage = QStringLiteral("/image/getImage");

// Builds a successful reply with one entry per path, in the given order; only image_url differs
// between entries. Base and path are filled in by a single two-argument arg(), so a percent sign
// in one is not taken for a placeholder. Paths go into the JSON unescaped and must not contain
// quotes or backslashes.
QByteArray photosReply(const QString& base, const QStringList& paths) {
    QStringList items;
    for (const QString& p : paths)
        items << QStringLiteral(
                     R"({"image_name":"n","image_path":"p","regi_id":"7","image_url":"%1%2"})")
                     .arg(base, p);
    return QStringLiteral(R"({"success":true,"infoData":[%1]})").arg(items.join(u',')).toUtf8();
}

// A file that cannot be opened yields a marker text, so a missing file is told apart from an empty
// one in the comparison.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
} // namespace

class TestImageController : public ServerTestBase {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(startServer()); }
    void init() { resetServer(); }

    void fetchFillsThePhotosInReplyOrder() {
        server.setReply(kGetImage, 200,
                        photosReply(server.baseUrl(), {"/p/front.jpg", "/p/back.jpg", "/p/x"}));
        ImageController images;
        await(images.fetchImages(QStringLiteral("7")));
        QCOMPARE(server.lastRequest().formValue(QStringLiteral("regi_id")), QStringLiteral("7"));
        QCOMPARE(images.images.size(), 3);
        QCOMPARE(images.imageUrls,
                 QStringList({server.baseUrl() + "/p/front.jpg", server.baseUrl() + "/p/back.jpg",
                              server.baseUrl() + "/p/x"}));
        QVERIFY(!images.isFetching());
    }

    void failedFetchLeavesNoPhotos_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("success false") << 200 << QByteArray(R"({"success":false})");
        QTest::newRow("server error") << 500 << QByteArray("oops");
        QTest::newRow("not json") << 200 << QByteArray("<html>");
        QTest::newRow("no photos") << 200 << QByteArray(R"({"success":true})");
    }
    void failedFetchLeavesNoPhotos() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        ImageController images;
        // One photo is loaded first, so the empty lists at the end show that the failed fetch
        // cleared the earlier order's photos. On a fresh controller they would be empty anyway.
        server.setReply(kGetImage, 200, photosReply(server.baseUrl(), {"/p/a.jpg"}));
        await(images.fetchImages(QStringLiteral("1")));
        QCOMPARE(images.images.size(), 1);
        server.setReply(kGetImage, status, body);
        await(images.fetchImages(QStringLiteral("2")));
        QVERIFY(images.images.isEmpty());
        QVERIFY(images.imageUrls.isEmpty());
        QVERIFY(!images.isFetching());
    }

    void replyForAnOrderNoLongerShownIsDroppedAndTheShownOrderFetched() {
        // The order id is echoed in the photo's address, so imageUrls shows which order's reply
        // was applied.
        server.setHandler(kGetImage, [this](const RecordedRequest& r) {
            const QString id = r.formValue(QStringLiteral("regi_id"));
            return FakeReply::json(photosReply(server.baseUrl(), {"/order" + id + ".jpg"}));
        });
        // The hold has to be in place before the fetch starts, or the first reply would come
        // straight back.
        server.holdNext(kGetImage);
        ImageController images;
        auto first = images.fetchImages(QStringLiteral("1"));
        QTRY_COMPARE(server.requestsTo(kGetImage).size(), 1);
        // The user selects another order while the first order's photos are on their way.
        auto second = images.fetchImages(QStringLiteral("2"));
        // The second call sends nothing while the first is still waiting, so the count stays at 1.
        QCOMPARE(server.requestsTo(kGetImage).size(), 1);
        server.releaseHeld(kGetImage);
        // Awaiting the first call covers both orders: when it finishes, order 2 has been requested
        // and its photos are in place.
        await(std::move(first));
        QCOMPARE(server.requestsTo(kGetImage).size(), 2);
        QCOMPARE(server.requestsTo(kGetImage).last().formValue(QStringLiteral("regi_id")),
                 QStringLiteral("2"));
        QCOMPARE(images.imageUrls, QStringList{server.baseUrl() + "/order2.jpg"});
        QVERIFY(!images.isFetching());
    }

    // The name is what follows the last slash or backslash, with each forbidden character turned
    // into an underscore and .jpg added even after an existing extension. A query is kept as part
    // of the name, so front.jpg?v=2 becomes front.jpg_v=2.jpg.
    void fileNames_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("name");
        QTest::newRow("extension kept") << "http://h/p/a.jpg"
                                        << "a.jpg.jpg";
        QTest::newRow("no extension") << "http://h/p/c"
                                      << "c.jpg";
        QTest::newRow("colon") << "http://h/p/d:e.png"
                               << "d_e.png.jpg";
        QTest::newRow("query") << "http://h/p/front.jpg?v=2"
                               << "front.jpg_v=2.jpg";
        QTest::newRow("backslash") << "http://h/p\\back.jpg"
                                   << "back.jpg.jpg";
        QTest::newRow("every forbidden") << "http://h/<>:\"|?*"
                                         << "_______.jpg";
    }
    void fileNames() {
        QFETCH(QString, url);
        QFETCH(QString, name);
        QCOMPARE(ImageController::photoFileName(url), name);
    }

    void savingWritesEveryPhotoUnderItsOwnNameAndReplacesNothing() {
        server.setReply(QStringLiteral("/p/a.jpg"), FakeReply::text("A"));
        server.setReply(QStringLiteral("/p/c"), FakeReply::text("C"));
        server.setReply(QStringLiteral("/p/d:e.png"), FakeReply::text("DE"));
        // Ends in the same name as /p/a.jpg, so both photos want a.jpg.jpg.
        server.setReply(QStringLiteral("/q/a.jpg"), FakeReply::text("A2"));
        server.setReply(QStringLiteral("/p/gone.jpg"), FakeReply::text("", 404));
        server.setReply(kGetImage, 200,
                        photosReply(server.baseUrl(),
                                    {"/p/a.jpg", "/p/gone.jpg", "/p/c", "/p/d:e.png", "/q/a.jpg"}));
        QTemporaryDir folder;
        // Takes the name that /p/c would get, to show that a file already in the folder is left
        // alone.
        QFile existing(QDir(folder.path()).filePath(QStringLiteral("c.jpg")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("mine");
        existing.close();

        ImageController images;
        await(images.fetchImages(QStringLiteral("7")));
        const ActionOutcome outcome = await(images.saveAllImages(folder.path()));
        QVERIFY(outcome.isDone());
        QVERIFY(!images.isSaving());
        const QDir dir(folder.path());
        QCOMPARE(fileBytes(dir.filePath("a.jpg.jpg")), QByteArray("A"));
        // The number goes before the final extension: the second a.jpg.jpg becomes a.jpg (2).jpg.
        QCOMPARE(fileBytes(dir.filePath("a.jpg (2).jpg")), QByteArray("A2"));
        QCOMPARE(fileBytes(dir.filePath("c.jpg")), QByteArray("mine"));
        QCOMPARE(fileBytes(dir.filePath("c (2).jpg")), QByteArray("C"));
        QCOMPARE(fileBytes(dir.filePath("d_e.png.jpg")), QByteArray("DE"));
        QCOMPARE(dir.entryList(QDir::Files).size(), 5); // the missing photo is skipped
    }

    void savingStopsAtAPhotoThatCannotBeReached() {
        const QString closed = closedBaseUrl();
        server.setReply(QStringLiteral("/p/a.jpg"), FakeReply::text("A"));
        server.setReply(QStringLiteral("/p/b.jpg"), FakeReply::text("B"));
        ImageController images;
        // The addresses are set directly, without a fetch, to put an unreachable one between two
        // good ones.
        images.imageUrls = {server.baseUrl() + "/p/a.jpg", closed + "/p/x.jpg",
                            server.baseUrl() + "/p/b.jpg"};
        QTemporaryDir folder;
        const ActionOutcome outcome = await(images.saveAllImages(folder.path()));
        // Unlike a 404, which is skipped, a failed connection ends the save. The photo written
        // before it stays, and b.jpg is not written.
        QVERIFY(outcome.isFailed());
        QVERIFY(!images.isSaving());
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"a.jpg.jpg"});
    }

    void savingNothingIsIgnored() {
        ImageController images;
        QTemporaryDir folder;
        QVERIFY(await(images.saveAllImages(folder.path())).isIgnored());
        // Now there is a photo but no folder; before, there was a folder but no photo. The request
        // check at the end covers both calls.
        images.imageUrls = {server.baseUrl() + "/p/a.jpg"};
        QVERIFY(await(images.saveAllImages(QString())).isIgnored());
        QVERIFY(server.requests().isEmpty());
    }
};

DD_TEST(TestImageController)
#include "tst_imagecontroller.moc"
