#pragma once

#include <QLineEdit>

namespace lumifolio {

// A locked, empty box that shows a design colour as its background, as the window's seven
// colour boxes do. The colour is held as 0x00BBGGRR.
// The keyboard reaches it like any field: it takes the focus, tells assistive tools its colour
// as text, and asks for another colour on Space or Enter.
class ColourBox : public QLineEdit {
    Q_OBJECT
public:
    explicit ColourBox(QWidget *parent = nullptr);
    quint32 colour() const { return colour_; }
    void setColour(quint32 colour);
    // The colour as a screen reader says it: "#RRGGBB".
    QString colourText() const;

signals:
    // Space, Return or Enter pressed while the box has the focus.
    void activated();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    quint32 colour_ = 0;
};

} // namespace lumifolio
