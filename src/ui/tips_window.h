#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace lumifolio {

class Preferences;

// The tip of the day: one tip at a time from tips.txt, the first chosen at random, and the
// choice whether it opens at start-up, stored at once.
class TipsWindow : public QDialog {
    Q_OBJECT
public:
    TipsWindow(Preferences &preferences, qint32 &showTips, const QString &tipsFile, QWidget *parent = nullptr);

    static constexpr int TipCount = 15;

    int tipIndex = 1;     // the tip on show, 1 to 15
    QStringList tipLines; // entry n is line n of the file; entry 0 is never shown

    void nextTip();
    void showTip(int index);

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Controls, each with its member name as its object name: tests find them by it.
    QPlainTextEdit *tipText_ = nullptr;
    QPushButton *okButton_ = nullptr, *nextTipButton_ = nullptr;
    QCheckBox *showTipsCheck_ = nullptr;

    void loadTips(const QString &tipsFile);
    void storeShowTips(bool ticked);

    Preferences &preferences_;
    qint32 &showTips_;
};

} // namespace lumifolio
