#include "dialogs/caption_dialog.h"

#include <QPushButton>
#include <QShortcut>
#include <QTextEdit>
#include <QVBoxLayout>

namespace lumifolio {

CaptionDialog::CaptionDialog(const QString &caption, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CaptionText"));
    setWindowTitle(QStringLiteral("Caption"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    txtCaption = new QTextEdit;
    txtCaption->setObjectName(QStringLiteral("txtCaption"));
    txtCaption->setAcceptRichText(false);
    txtCaption->setPlainText(caption);
    // Tab leaves the box (a caption holds no tab characters); Ctrl+Return is OK, as Return is
    // a new line in the text; Esc is the close box.
    txtCaption->setTabChangesFocus(true);
    btnOK = new QPushButton(QStringLiteral("OK"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnOK->setAutoDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    auto *ok = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    connect(ok, &QShortcut::activated, this, &QDialog::accept);
    auto *okOnKeypad = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Enter), this);
    connect(okOnKeypad, &QShortcut::activated, this, &QDialog::accept);
    auto *column = new QVBoxLayout(this);
    column->addWidget(txtCaption);
    column->addWidget(btnOK, 0, Qt::AlignRight);
    resize(312, 246); // 4680 x 3690 twips
}

QString CaptionDialog::caption() const
{
    return txtCaption->toPlainText();
}

void CaptionDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    txtCaption->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace lumifolio
