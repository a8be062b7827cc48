#include "ui/tips_window.h"

#include "settings/preferences.h"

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

TipsWindow::TipsWindow(Preferences &preferences, qint32 &showTips, const QString &tipsFile, QWidget *parent)
    : QDialog(parent), preferences_(preferences), showTips_(showTips)
{
    setWindowTitle(tr("Tip of the Day"));
    setObjectName(QStringLiteral("tipsWindow"));

    auto *panel = new QFrame; // the white panel behind picture, heading and tip
    panel->setObjectName(QStringLiteral("tipPanel"));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::Base);
    panel->setFixedSize(289, 185);
    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("tipPicture"));
    picture->setAccessibleName(tr("Information"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(41, 41));
    auto *heading = new QLabel(tr("Did you know ...."));
    heading->setObjectName(QStringLiteral("headingLabel"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    tipText_ = new QPlainTextEdit;
    tipText_->setObjectName(QStringLiteral("tipText"));
    tipText_->setReadOnly(true);
    tipText_->setFrameShape(QFrame::NoFrame);
    heading->setBuddy(tipText_); // a screen reader names the tip by its heading
    auto *panelGrid = new QGridLayout(panel);
    panelGrid->addWidget(picture, 0, 0, Qt::AlignTop);
    panelGrid->addWidget(heading, 0, 1);
    panelGrid->addWidget(tipText_, 1, 0, 1, 2);
    panelGrid->setRowStretch(1, 1);
    panelGrid->setColumnStretch(1, 1);

    okButton_ = new QPushButton(tr("&OK"));
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setDefault(true);
    nextTipButton_ = new QPushButton(tr("&Next Tip"));
    nextTipButton_->setObjectName(QStringLiteral("nextTipButton"));
    showTipsCheck_ = new QCheckBox(tr("&Show Tips at Startup"));
    showTipsCheck_->setObjectName(QStringLiteral("showTipsCheck"));

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(okButton_);
    buttons->addWidget(nextTipButton_);
    buttons->addStretch();
    auto *grid = new QGridLayout(this);
    grid->addWidget(panel, 0, 0);
    grid->addLayout(buttons, 0, 1);
    grid->addWidget(showTipsCheck_, 1, 0, 1, 2);
    setFixedSize(sizeHint());

    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(nextTipButton_, &QPushButton::clicked, this, &TipsWindow::nextTip);
    connect(showTipsCheck_, &QCheckBox::clicked, this, &TipsWindow::storeShowTips);

    loadTips(tipsFile);
    showTip(int(QRandomGenerator::global()->bounded(TipCount)) + 1);
}

void TipsWindow::loadTips(const QString &tipsFile)
{
    tipLines = QStringList{QString()};
    QFile file(tipsFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return; // no tips to show: the window still opens, empty
    while (!file.atEnd())
        tipLines << QString::fromUtf8(file.readLine()).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
}

void TipsWindow::showTip(int index)
{
    tipIndex = index;
    tipText_->setPlainText(tipLines.value(index));
}

void TipsWindow::nextTip()
{
    showTip(tipIndex == TipCount ? 1 : tipIndex + 1);
}

void TipsWindow::showEvent(QShowEvent *event)
{
    showTipsCheck_->setChecked(showTips_ == 1);
    QDialog::showEvent(event);
}

void TipsWindow::storeShowTips(bool ticked)
{
    showTips_ = ticked ? 1 : 0;
    preferences_.setNumber(QStringLiteral("Tips"), showTips_);
}

} // namespace lumifolio
