#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

namespace lumifolio {

namespace Ui {
class TipsWindow;
}

class Preferences;

// The tip of the day: one tip at a time from tips.txt, the first chosen at random, and the
// choice whether it opens at start-up, stored at once.
class TipsWindow : public QDialog {
    Q_OBJECT
public:
    TipsWindow(Preferences &preferences, bool shownAtStartup, const QString &tipsFile, QWidget *parent = nullptr);
    ~TipsWindow() override;

    static constexpr int TipCount = 15;

    int tipIndex = 1;     // the tip on show, 1 to 15
    QStringList tipLines; // entry n is line n of the file; entry 0 is never shown

    void nextTip();
    void showTip(int index);

signals:
    // The user ticked or cleared Show Tips at Startup; the choice is already stored.
    void shownAtStartupChosen(bool shown);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void loadTips(const QString &tipsFile);
    void storeShownAtStartup(bool ticked);

    // Controls, each named as in the form: tests find them by it.
    std::unique_ptr<Ui::TipsWindow> ui_;
    Preferences &preferences_;
    bool shownAtStartup_;
};

} // namespace lumifolio
