#include "ui/about_box.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace lumifolio {

AboutBox::AboutBox(const QString &iconFile, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("About Lumifolio"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);

    auto *picIcon = new QLabel;
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setPixmap(QPixmap(iconFile).scaled(36, 36, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto *versionLabel = new QLabel(QStringLiteral("Lumifolio Version 3.0"));
    versionLabel->setObjectName(QStringLiteral("versionLabel"));
    versionLabel->setStyleSheet(QStringLiteral("color: black; font-weight: bold;"));
    auto *lblVersion = new QLabel(QStringLiteral("Photo albums for disks and CDs, made from your folders of photos."));
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    auto *okButton = new QPushButton(QStringLiteral("OK"));
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *grid = new QGridLayout(this);
    grid->addWidget(picIcon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(versionLabel, 0, 1);
    grid->addWidget(lblVersion, 1, 1);
    grid->addWidget(okButton, 2, 1, Qt::AlignRight);
    setFixedSize(sizeHint());
}

} // namespace lumifolio
