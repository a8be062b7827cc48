/*
 * Builds the dialog entirely in its constructor: a grid with the icon at the left, version and
 * description beside it, and OK beneath. OK ends the dialog as accepted.
 */
#include "ui/about_box.h"

#include "model/program_version.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace lumifolio {

AboutBox::AboutBox(const QString &iconFile, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("aboutBox"));
    setWindowTitle(tr("About Lumifolio"));
    // CustomizeWindowHint turns off the default title bar controls, so the title and close button
    // must be named here to appear.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);

    auto *programIcon = new QLabel;
    programIcon->setObjectName(QStringLiteral("programIcon"));
    programIcon->setAccessibleName(tr("Lumifolio icon"));
    programIcon->setPixmap(QPixmap(iconFile).scaled(36, 36, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto *versionLabel = new QLabel(tr("Lumifolio Version %1").arg(QLatin1String(ProgramVersion)));
    versionLabel->setObjectName(QStringLiteral("versionLabel"));
    versionLabel->setStyleSheet(QStringLiteral("color: black; font-weight: bold;"));
    auto *descriptionLabel = new QLabel(tr("Photo albums for disks and CDs, made from your folders of photos."));
    descriptionLabel->setObjectName(QStringLiteral("descriptionLabel"));
    auto *okButton = new QPushButton(tr("OK"));
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

    // The labels and the button were made without a parent; being added to the dialog's own layout
    // makes it their owner, so they are deleted with it.
    auto *grid = new QGridLayout(this);
    grid->addWidget(programIcon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(versionLabel, 0, 1);
    grid->addWidget(descriptionLabel, 1, 1);
    grid->addWidget(okButton, 2, 1, Qt::AlignRight);
    // Must follow the grid's filling, since the size hint comes from its contents.
    setFixedSize(sizeHint());
}

} // namespace lumifolio
