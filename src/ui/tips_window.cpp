/*
 * Shows tips from a text file one at a time and stores whether the window opens at start-up. The
 * constructor builds the form, connects its controls, loads the file and then shows a random tip;
 * loading has to come before showing. The button steps on through tipIndex, and a click on the
 * check box goes to the preferences first and to the signal's listeners after.
 */
#include "ui/tips_window.h"

#include "settings/preferences_keys.h"
#include "ui_tips_window.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStyle>

namespace lumifolio {

TipsWindow::TipsWindow(Preferences &preferences, bool shownAtStartup, const QString &tipsFile, QWidget *parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TipsWindow>()), preferences_(preferences),
      shownAtStartup_(shownAtStartup)
{
    ui_->setupUi(this);
    // The white panel behind picture, heading and tip: a role a form cannot give.
    ui_->tipPanel->setBackgroundRole(QPalette::Base);
    ui_->tipPicture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(41, 41));
    setFixedSize(sizeHint());

    connect(ui_->nextTipButton, &QPushButton::clicked, this, &TipsWindow::nextTip);
    connect(ui_->showTipsCheck, &QCheckBox::clicked, this, &TipsWindow::storeShownAtStartup);

    loadTips(tipsFile);
    // bounded(15) gives 0 to 14, so adding 1 gives a tip from 1 to 15.
    showTip(int(QRandomGenerator::global()->bounded(TipCount)) + 1);
}

TipsWindow::~TipsWindow() = default;

void TipsWindow::loadTips(const QString &tipsFile)
{
    // The empty entry 0 makes the index equal the line number in the file.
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
    // value() gives an empty string beyond the last line, so a file with fewer than 15 lines shows
    // blank tips.
    ui_->tipText->setPlainText(tipLines.value(index));
}

void TipsWindow::nextTip()
{
    // Tip 15 is followed by tip 1.
    showTip(tipIndex == TipCount ? 1 : tipIndex + 1);
}

void TipsWindow::showEvent(QShowEvent *event)
{
    // setChecked does not emit clicked, so filling the box here does not store the choice again.
    ui_->showTipsCheck->setChecked(shownAtStartup_);
    QDialog::showEvent(event);
}

void TipsWindow::storeShownAtStartup(bool ticked)
{
    shownAtStartup_ = ticked;
    preferences_.set(PreferenceKey::Tips, ticked ? 1 : 0);
    emit shownAtStartupChosen(ticked);
}

} // namespace lumifolio
