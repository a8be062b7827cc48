#include "ui/colour_box.h"

#include "dialogs/colour_value.h"

namespace lumifolio {

ColourBox::ColourBox(QWidget *parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    setColour(0);
}

void ColourBox::setColour(quint32 colour)
{
    colour_ = colour & 0xFFFFFF;
    setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; }").arg(colourFromValue(colour_).name()));
}

} // namespace lumifolio
