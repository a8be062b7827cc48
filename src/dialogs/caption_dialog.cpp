#include "dialogs/caption_dialog.h"

#include <QPushButton>
#include <QShortcut>
#include <QTextEdit>
#include <QVBoxLayout>

namespace lumifolio {

CaptionDialog::CaptionDialog(const QString &caption, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("captionDialog"));
    setWindowTitle(tr("Caption"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    captionEdit = new QTextEdit;
    captionEdit->setObjectName(QStringLiteral("captionEdit"));
    captionEdit->setAccessibleName(tr("Caption")); // the box has no label of its own
    captionEdit->setAcceptRichText(false);
    captionEdit->setPlainText(caption);
    // Tab leaves the box (a caption holds no tab characters); Ctrl+Return is OK, as Return is
    // a new line in the text; Esc is the close box.
    captionEdit->setTabChangesFocus(true);
    okButton = new QPushButton(tr("OK"));
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    okButton->setAutoDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    auto *ok = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    connect(ok, &QShortcut::activated, this, &QDialog::accept);
    auto *okOnKeypad = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Enter), this);
    connect(okOnKeypad, &QShortcut::activated, this, &QDialog::accept);
    auto *column = new QVBoxLayout(this);
    column->addWidget(captionEdit);
    column->addWidget(okButton, 0, Qt::AlignRight);
    resize(312, 246); // room for a few lines of caption at first; the user may enlarge it
}

QString CaptionDialog::caption() const
{
    return captionEdit->toPlainText();
}

void CaptionDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    captionEdit->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace lumifolio
