#pragma once

#include <QLineEdit>

namespace lumifolio {

// A locked, empty box that shows a design colour as its background, as the window's seven
// colour boxes do. The colour is held as 0x00BBGGRR.
class ColourBox : public QLineEdit {
    Q_OBJECT
public:
    explicit ColourBox(QWidget *parent = nullptr);
    quint32 colour() const { return colour_; }
    void setColour(quint32 colour);

private:
    quint32 colour_ = 0;
};

} // namespace lumifolio
