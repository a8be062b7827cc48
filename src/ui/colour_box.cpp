/*
 * Keeps the colour number, the painted background and the spoken description in step by passing
 * each change, the constructor's first black included, through setColour().
 */
#include "ui/colour_box.h"

#include "dialogs/colour_value.h"

#include <QKeyEvent>

namespace lumifolio {

ColourBox::ColourBox(QWidget *parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setFocusPolicy(Qt::StrongFocus);
    setColour(0);
}

void ColourBox::setColour(quint32 colour)
{
    // Drops the top byte: 0xFF0000FF is held as 0x0000FF, pure red, and read out as "#FF0000".
    colour_ = colour & 0xFFFFFF;
    setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; }").arg(colourFromValue(colour_).name()));
    // The colour shows only as a background: a screen reader reads it from here.
    setAccessibleDescription(colourText());
}

QString ColourBox::colourText() const
{
    return colourFromValue(colour_).name(QColor::HexRgb).toUpper();
}

void ColourBox::keyPressEvent(QKeyEvent *event)
{
    // Enter on the number pad arrives with KeypadModifier set, so that one is ignored; with Shift
    // or Ctrl the key goes to QLineEdit.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const int key = event->key();
    if (plain && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        event->accept();
        emit activated();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace lumifolio
