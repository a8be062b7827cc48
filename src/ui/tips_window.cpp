#include "ui/tips_window.h"

#include "settings/registry.h"
#include "settings/saved_defaults.h"

#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStyle>
#include <QVBoxLayout>

namespace lumifolio {

TipsWindow::TipsWindow(Registry &registry, qint32 &showTips, const QString &tipsFile, QWidget *parent)
    : QDialog(parent), registry_(registry), showTips_(showTips)
{
    setWindowTitle(QStringLiteral("Tip of the Day"));
    setObjectName(QStringLiteral("Tips"));

    auto *panel = new QFrame; // the white panel behind picture, heading and tip
    panel->setObjectName(QStringLiteral("Text1"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::Base);
    panel->setFixedSize(289, 185);
    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(41, 41));
    auto *heading = new QLabel(QStringLiteral("Did you know ...."));
    heading->setObjectName(QStringLiteral("Text3"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    Text2 = new QPlainTextEdit;
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setReadOnly(true);
    Text2->setFrameShape(QFrame::NoFrame);
    auto *panelGrid = new QGridLayout(panel);
    panelGrid->addWidget(picture, 0, 0, Qt::AlignTop);
    panelGrid->addWidget(heading, 0, 1);
    panelGrid->addWidget(Text2, 1, 0, 1, 2);
    panelGrid->setRowStretch(1, 1);
    panelGrid->setColumnStretch(1, 1);

    Command1 = new QPushButton(QStringLiteral("&OK"));
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    Command2 = new QPushButton(QStringLiteral("&Next Tip"));
    Command2->setObjectName(QStringLiteral("Command2"));
    chkLoadTipsAtStartup = new QCheckBox(QStringLiteral("&Show Tips at Startup"));
    chkLoadTipsAtStartup->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    buttons->addStretch();
    auto *grid = new QGridLayout(this);
    grid->addWidget(panel, 0, 0);
    grid->addLayout(buttons, 0, 1);
    grid->addWidget(chkLoadTipsAtStartup, 1, 0, 1, 2);
    setFixedSize(sizeHint());

    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command2, &QPushButton::clicked, this, &TipsWindow::NextTip);
    connect(chkLoadTipsAtStartup, &QCheckBox::clicked, this, &TipsWindow::storeShowTips);

    loadTips(tipsFile);
    showTip(int(QRandomGenerator::global()->bounded(TipCount)) + 1);
}

void TipsWindow::loadTips(const QString &tipsFile)
{
    TipLines = QStringList{QString()};
    QFile file(tipsFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return; // no tips to show: the window still opens, empty
    while (!file.atEnd())
        TipLines << QString::fromUtf8(file.readLine()).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
}

void TipsWindow::showTip(int index)
{
    TipIndex = index;
    Text2->setPlainText(TipLines.value(index));
}

void TipsWindow::NextTip()
{
    showTip(TipIndex == TipCount ? 1 : TipIndex + 1);
}

void TipsWindow::showEvent(QShowEvent *event)
{
    chkLoadTipsAtStartup->setChecked(showTips_ == 1);
    QDialog::showEvent(event);
}

void TipsWindow::storeShowTips(bool ticked)
{
    showTips_ = ticked ? 1 : 0;
    registry_.CreateRegValue(HKEY_LOCAL_MACHINE, DefaultsKeyPath, REG_DWORD, QStringLiteral("Tips"), showTips_);
}

} // namespace lumifolio
