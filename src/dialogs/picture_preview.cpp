#include "dialogs/picture_preview.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace lumifolio {

PicturePreview::PicturePreview(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("picturePreview"));
    setFrameShape(QFrame::StyledPanel);
    picture_ = new QLabel;
    picture_->setObjectName(QStringLiteral("previewPicture"));
    picture_->setFixedSize(Side, Side);
    picture_->setAlignment(Qt::AlignCenter);
    size_ = new QLabel;
    size_->setObjectName(QStringLiteral("previewSize"));
    size_->setAlignment(Qt::AlignCenter);
    auto *column = new QVBoxLayout(this);
    column->addWidget(picture_);
    column->addWidget(size_);
    column->addStretch();
    showFile(QString());
}

void PicturePreview::showFile(const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true); // as the camera held it
    // No name is no picture: asked for its size, the reader would open it and complain aloud.
    const QSize full = path.isEmpty() ? QSize() : reader.size();
    // Only what is shown is decoded: a camera's photo is read at a fraction of its size.
    if (full.width() > Side || full.height() > Side)
        reader.setScaledSize(full.scaled(Side, Side, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    const QImage image = path.isEmpty() ? QImage() : reader.read();
    if (image.isNull()) {
        picture_->setPixmap(QPixmap());
        picture_->setText(tr("No preview"));
        size_->clear();
        return;
    }
    picture_->setPixmap(QPixmap::fromImage(image));
    // The size as the photo shows, turned as the camera held it.
    const QSize shown =
        reader.transformation().testFlag(QImageIOHandler::TransformationRotate90) ? full.transposed() : full;
    size_->setText(tr("%1 × %2 pixels").arg(shown.width()).arg(shown.height()));
}

PicturePreview *attachPicturePreview(QFileDialog &dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
    if (!grid)
        return nullptr;
    auto *preview = new PicturePreview(&dialog);
    // Beside the row of the folder tree and the file list, which is the dialog's second.
    grid->addWidget(preview, 1, grid->columnCount(), 1, 1, Qt::AlignTop);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview, &PicturePreview::showFile);
    // A name typed into the dialog moves no cursor: the preview follows the name box too.
    if (auto *nameBox = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        QObject::connect(nameBox, &QLineEdit::textChanged, preview, [&dialog, preview](const QString &name) {
            const QString path = dialog.directory().absoluteFilePath(name);
            if (QFileInfo(path).isFile())
                preview->showFile(path);
        });
    // The dialog grows by the preview's width rather than narrowing its list.
    dialog.resize(dialog.width() + preview->sizeHint().width(), dialog.height());
    return preview;
}

} // namespace lumifolio
