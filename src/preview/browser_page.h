#pragma once

#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>

#include <functional>

namespace lumifolio {

// The embedded browser as the preview and the editor use it: load a page, hear of every
// navigation before it happens (and refuse it), hear when a page has loaded, and read or
// change the loaded document. Document access is asynchronous in the engine; here it waits
// for the answer, so callers read the document as if it were at hand.
class BrowserPage : public QWebEnginePage {
    Q_OBJECT
public:
    explicit BrowserPage(QObject *parent = nullptr);

    void navigate(const QUrl &url);

    // Asked before every navigation of the main frame; false refuses it, and the page on
    // display stays. A refused navigation ends without a "loaded" signal.
    std::function<bool(const QUrl &url, NavigationType type)> beforeNavigate;

    // Runs a script in the document and gives its value; an invalid value when the script
    // failed or the page did not answer in time.
    QVariant evaluate(const QString &script);

    // The content of the meta element of that name or id, letter case not counting; an
    // invalid value when the document has no such element.
    QVariant metaContent(const QString &name);
    // The text of the element of that name or id, letter case not counting; invalid when none.
    QVariant innerText(const QString &name);
    // Replaces the text of that element; false when there is no such element.
    bool setInnerText(const QString &name, const QString &text);

signals:
    // A page finished loading (ok true) or failed to load; not sent for refused navigations.
    void navigateComplete(const QUrl &url, bool ok);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    // Chromium guesses a legacy code page for a page that declares no character set and whose
    // only letters beyond ASCII are a few short words ("Noël"): albums built before pages
    // declared UTF-8 showed them garbled, and the editor wrote them back encoded twice. Such a
    // page, UTF-8 by its bytes, is read again as UTF-8. False when it was read rightly.
    bool rereadAsUtf8();

    bool refused_ = false;
    bool rereading_ = false;
};

// A script expression that finds the element of a name or id, letter case not counting.
QString elementByNameScript(const QString &name);

} // namespace lumifolio
