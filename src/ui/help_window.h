#pragma once

#include <QUrl>
#include <QWidget>

class QHelpContentWidget;
class QHelpEngine;
class QToolButton;

namespace lumifolio {

class HelpBrowser;

// The help book opened at its start page (helpPage empty) or at a named page such as "tutorial.htm".
//
// The book is the Qt Help collection built beside the program (help/lumifolio.qhc with
// help/lumifolio.qch). It is opened read-only, so an installed program in a folder the user
// cannot write to shows it just the same. Without a usable collection the window shows a
// short page saying so instead.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(const QString &collectionFile, QWidget *parent = nullptr);
    ~HelpWindow() override;

    void showPage(const QString &helpPage = QString()); // shows the window and the page
    QUrl currentPage() const;

    static QString defaultCollectionFile(); // QCoreApplication::applicationDirPath() + "/help/lumifolio.qhc"

private:
    bool openCollection(const QString &collectionFile);
    void showUnavailable(const QString &collectionFile);
    QUrl pageUrl(const QString &helpPage) const;
    void markInContents(const QUrl &page);

    QHelpEngine *engine_ = nullptr;
    QString namespace_;
    HelpBrowser *browser_ = nullptr;
    QHelpContentWidget *contents_ = nullptr;
    QToolButton *back_ = nullptr;
    QToolButton *forward_ = nullptr;
    QToolButton *home_ = nullptr;
};

} // namespace lumifolio
