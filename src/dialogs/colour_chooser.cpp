/*
 * Puts a colour picker in a scrolling area with OK and Cancel fixed below it; the caller runs the
 * dialog and then reads colour().
 */
#include "dialogs/colour_chooser.h"

#include "dialogs/screen_fit.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

namespace lumifolio {

ColourChooser::ColourChooser(QWidget *owner, const QString &title, const QColor &proposed) : QDialog(owner)
{
    setWindowTitle(title);
    picker_ = new QColorDialog(proposed);
    picker_->setObjectName(QStringLiteral("colourPicker"));
    // The picker's own buttons would scroll away with it, and a native dialog could not sit inside
    // a scroll area.
    picker_->setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
    picker_->setWindowFlags(Qt::Widget); // a part of this dialog, not a window of its own
    auto *scroller = new QScrollArea;
    scroller->setWidget(picker_);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scroller, 1);
    layout->addWidget(buttons);
    // The whole colour part, and room for a scroll bar should the screen cut it.
    const int bar = scroller->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QMargins margins = layout->contentsMargins();
    // A 500 by 400 picker with a bar of 15, margins of 10, spacing of 6 and buttons 30 high asks
    // for 535 by 456.
    const QSize whole = picker_->sizeHint() + QSize(bar, 0)
        + QSize(margins.left() + margins.right(),
                margins.top() + margins.bottom() + layout->spacing() + buttons->sizeHint().height());
    fitToScreen(*this, whole);
}

QColor ColourChooser::colour() const
{
    // Gives the picker's present colour even after Cancel, so the caller must check the result of
    // exec().
    return picker_->currentColor();
}

} // namespace lumifolio
