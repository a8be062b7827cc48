#pragma once

#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>

#include <functional>
#include <memory>

namespace lumifolio {

// The embedded browser as the preview and the editor use it: load a page, hear of every
// navigation before it happens (and refuse it), hear when a page has loaded, and read or
// change the loaded document. Document access is asynchronous in the engine and stays so here:
// the answer comes later, and the caller goes on from it.
class BrowserPage : public QWebEnginePage {
    Q_OBJECT
public:
    // A script's value; invalid when the script failed.
    using Answer = std::function<void(const QVariant &value)>;

    explicit BrowserPage(QObject *parent = nullptr);
    ~BrowserPage() override;

    void navigate(const QUrl &url);

    // Asked before every navigation of the main frame; false refuses it, and the page on
    // display stays. A refused navigation ends without a "loaded" signal.
    std::function<bool(const QUrl &url, NavigationType type)> beforeNavigate;

    // Runs a script in the document. Its value goes to then from the event loop, after the
    // engine's own call has returned (then may show a dialog), and never once this page is gone.
    void evaluate(const QString &script, Answer then = {});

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
    // Gone with the page: an answer that comes later finds it expired.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A script expression that finds the element of a name or id, letter case not counting.
QString elementByNameScript(const QString &name);
// Scripts for evaluate(). The content of the meta element of that name or id, letter case not
// counting; null (an invalid value) when the document has no such element.
QString metaContentScript(const QString &name);
// The text of the element of that name or id, letter case not counting; null when none.
QString innerTextScript(const QString &name);
// Replaces the text of that element: true, or false when there is no such element.
QString setInnerTextScript(const QString &name, const QString &text);

} // namespace lumifolio
