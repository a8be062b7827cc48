#pragma once

#include <QFrame>

class QFileDialog;
class QLabel;

namespace lumifolio {

// A box that shows a picture file scaled to fit, with its size in pixels below it, or
// "No preview" for a file that is not a picture.
class PicturePreview : public QFrame {
    Q_OBJECT
public:
    static constexpr int Side = 180; // the largest width and height of the picture shown

    explicit PicturePreview(QWidget *parent = nullptr);
    void showFile(const QString &path);

private:
    QLabel *picture_ = nullptr;
    QLabel *size_ = nullptr;
};

// Puts a preview beside the list of a file dialog of Qt's own (the system's dialogs take no
// widgets), following the file under the cursor. Nothing when the dialog has no such layout.
PicturePreview *attachPicturePreview(QFileDialog &dialog);

} // namespace lumifolio
