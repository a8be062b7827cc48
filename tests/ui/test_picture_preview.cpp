/*
 * Checks a picture preview twice: alone, against a table of files, and inside the real file dialog
 * that a picture picker opens. Both tests write pictures of known size into a temporary photo
 * tree, then read back the pixmap and the size line from the preview's labels. The dialog test
 * drives a modal dialog from a queued callback, so its steps run while the call that opened the
 * dialog is still waiting.
 */
#include "dialogs/dialogs.h"
#include "dialogs/picture_preview.h"
#include "support/children.h"
#include "support/photo_tree.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QtTest>

using namespace lumifolio;

class TestPicturePreview : public QObject {
    Q_OBJECT
private slots:
    void showsThePictureFittedOrSaysNoPreview_data();
    void showsThePictureFittedOrSaysNoPreview();
    void pictureDialogFollowsTheCursor();
};

namespace {

QSize shownSize(PicturePreview &preview)
{
    return child<QLabel>(preview, "previewPicture").pixmap().size();
}

QString sizeLine(PicturePreview &preview)
{
    return child<QLabel>(preview, "previewSize").text();
}

} // namespace

void TestPicturePreview::showsThePictureFittedOrSaysNoPreview_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QString>("sizeLine");
    // Static because the rows hold only paths: the test body runs for them after this function has
    // returned, and the tree must still exist then.
    static PhotoTree tree;
    // Pictures are scaled to fit 180 × 180 with their proportions kept: 4000 × 3000 shrinks by
    // 180/4000 to 180 × 135. The size line still gives the full size.
    QTest::newRow("camera photo, fitted")
        << tree.addPhoto("Noël.jpg", 4000, 3000) << QSize(180, 135) << QString("4000 × 3000 pixels");
    QTest::newRow("tall photo, fitted") << tree.addPhoto("tall.jpg", 300, 1200) << QSize(45, 180)
                                        << QString("300 × 1200 pixels");
    // Stored as 400 × 300 with orientation 6, a quarter turn, so both the size line and the fitted
    // picture have width and height swapped.
    QTest::newRow("photo turned by its camera") << tree.addFile("photos/turned.jpg", jpegWithOrientation(400, 300, 6))
                                                << QSize(135, 180) << QString("300 × 400 pixels");
    QTest::newRow("small picture, not enlarged")
        << tree.addPhoto("tile.jpg", 16, 12) << QSize(16, 12) << QString("16 × 12 pixels");
    QTest::newRow("not a picture") << tree.addFile("photos/fake.gif", "GIF? no") << QSize() << QString();
    QTest::newRow("gone") << tree.root() + "/gone.gif" << QSize() << QString();
    QTest::newRow("no file") << QString() << QSize() << QString();
}

void TestPicturePreview::showsThePictureFittedOrSaysNoPreview()
{
    QFETCH(QString, file);
    QFETCH(QSize, shown);
    QFETCH(QString, sizeLine);
    // Must come before showFile, since it only catches warnings issued after it. The row with an
    // empty path is the one that could trigger this message.
    QTest::failOnWarning(QRegularExpression("No file name specified")); // said on the terminal
    PicturePreview preview;
    preview.showFile(file);
    // A default QSize is -1 × -1, but a label without a picture returns a null pixmap of size 0 ×
    // 0, so the invalid size is mapped before comparing.
    QCOMPARE(shownSize(preview), shown.isValid() ? shown : QSize(0, 0));
    // The :: is needed because the fetched variable hides the helper function of the same name.
    QCOMPARE(::sizeLine(preview), sizeLine);
    if (!shown.isValid())
        QCOMPARE(child<QLabel>(preview, "previewPicture").text(), QString("No preview"));
}

// The real file dialog of a picture picker shows the preview, first of the file proposed, then
// of each file the cursor moves to or whose name is typed; the other file dialogs have none.
// Grown by the preview, the dialog still fits the screen.
void TestPicturePreview::pictureDialogFollowsTheCursor()
{
    PhotoTree tree;
    const QString proposed = tree.addPhoto("Zoë.jpg", 640, 480), other = tree.addPhoto("Straße.jpg", 200, 100);
    tree.addPhoto("Noël.jpg", 300, 300);
    SystemDialogs dialogs;
    for (const bool previewPictures : {true, false}) {
        QStringList seen;
        bool hadPreview = false, fits = false;
        // Queued before chooseFile, which blocks in the dialog's own event loop; the callback runs
        // there and must end by closing the dialog, or chooseFile would not return.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            fits = dialog->screen()->availableGeometry().contains(dialog->geometry());
            auto *preview = dialog->findChild<PicturePreview *>();
            hadPreview = preview != nullptr;
            if (preview) {
                seen << sizeLine(*preview);
                emit dialog->currentChanged(other);
                seen << sizeLine(*preview);
                // A bare name without a folder, so the preview has to find it in the folder the
                // dialog is showing.
                child<QLineEdit>(*dialog, "fileNameEdit").setText("Noël.jpg"); // typed, not clicked
                seen << sizeLine(*preview);
            }
            dialog->reject();
        });
        FileRequest request;
        request.title = "Select Cover Photo";
        request.filter = "JPEG Files|*.jpg";
        request.initialFolder = tree.photos();
        request.fileName = proposed;
        request.previewPictures = previewPictures;
        // The callback rejects the dialog, so no file is chosen; the values it recorded are
        // compared only after this returns.
        QVERIFY(!dialogs.chooseFile(nullptr, request));
        QCOMPARE(hadPreview, previewPictures);
        QVERIFY2(fits, "the dialog is larger than the screen");
        if (previewPictures)
            QCOMPARE(seen, QStringList({"640 × 480 pixels", "200 × 100 pixels", "300 × 300 pixels"}));
    }
}

QTEST_MAIN(TestPicturePreview)
#include "test_picture_preview.moc"
