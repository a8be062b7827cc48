#pragma once

#include <QDialog>

class QPushButton;
class QTextEdit;

namespace lumifolio {

// The caption of a photo, edited as plain text. OK takes the text; the close box leaves the
// caption as it was.
class CaptionDialog : public QDialog {
    Q_OBJECT
public:
    explicit CaptionDialog(const QString &caption, QWidget *parent = nullptr);
    QString caption() const;

    QTextEdit *captionEdit = nullptr;
    QPushButton *okButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace lumifolio
