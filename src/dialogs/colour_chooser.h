#pragma once

#include <QColor>
#include <QDialog>

class QColorDialog;

namespace lumifolio {

// Qt's colour dialog inside one of ours whose colour part scrolls: at scale 2 it is taller than
// a laptop's screen, and its OK and Cancel would lie below the edge. Here they stay in view,
// and the dialog is no larger than the room the screen leaves.
class ColourChooser : public QDialog {
    Q_OBJECT
public:
    ColourChooser(QWidget *owner, const QString &title, const QColor &proposed);

    QColor colour() const;

private:
    QColorDialog *picker_ = nullptr;
};

} // namespace lumifolio
