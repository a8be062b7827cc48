#include "preview/browser_page.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringDecoder>

#include <algorithm>
#include <memory>
#include <utility>

namespace lumifolio {

namespace {

QString jsString(const QString &text)
{
    // A JSON string is a valid script string, with every character escaped as needed.
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

constexpr qint64 ContentLimit = 2 * 1024 * 1024; // what setContent() takes

// Browsers look for a declaration in the first 1024 bytes; one there is taken as it is.
bool declaresCharset(const QByteArray &bytes)
{
    return bytes.left(1024).toLower().contains("charset");
}

// Text with letters beyond ASCII, all of them well-formed UTF-8.
bool isUtf8BeyondAscii(const QByteArray &bytes)
{
    const bool beyondAscii = std::any_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) >= 0x80; });
    if (!beyondAscii)
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes); // decoded here, when converted
    return !utf8.hasError();
}

} // namespace

QString elementByNameScript(const QString &name)
{
    // document.all(name) would be case sensitive here: compare ids and names ourselves.
    return QStringLiteral("(function (wanted) {"
                          " wanted = wanted.toLowerCase();"
                          " var all = document.getElementsByTagName('*');"
                          " for (var i = 0; i < all.length; ++i) {"
                          "  var e = all[i];"
                          "  if ((e.id && e.id.toLowerCase() === wanted) ||"
                          "      (e.getAttribute('name') && e.getAttribute('name').toLowerCase() === wanted))"
                          "   return e;"
                          " }"
                          " return null; })(%1)")
        .arg(jsString(name));
}

BrowserPage::BrowserPage(QObject *parent) : QWebEnginePage(parent)
{
    connect(this, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (!ok && std::exchange(refused_, false))
            return; // the refused navigation: the old page stays, nothing has happened
        refused_ = false;
        if (ok && !std::exchange(rereading_, false) && rereadAsUtf8())
            return; // the same page comes again, read rightly
        emit navigateComplete(url(), ok);
    });
}

BrowserPage::~BrowserPage() = default;

void BrowserPage::navigate(const QUrl &url)
{
    load(url);
}

bool BrowserPage::rereadAsUtf8()
{
    // Decided by the file alone: a script asked right after a load may take long to answer.
    if (!url().isLocalFile())
        return false;
    QFile file(url().toLocalFile());
    if (!file.open(QIODevice::ReadOnly) || file.size() > ContentLimit)
        return false;
    const QByteArray bytes = file.readAll();
    if (declaresCharset(bytes) || !isUtf8BeyondAscii(bytes))
        return false;
    rereading_ = true;
    // The file's own address stays the document's: its links, pictures and stylesheet resolve as before.
    setContent(bytes, QStringLiteral("text/html;charset=UTF-8"), url());
    return true;
}

bool BrowserPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    if (!isMainFrame || !beforeNavigate)
        return true;
    if (rereading_ && url.scheme() == QLatin1String("data"))
        return true; // not a navigation: the page on display, read again
    const bool go = beforeNavigate(url, type);
    if (!go)
        refused_ = true;
    return go;
}

void BrowserPage::evaluate(const QString &script, Answer then)
{
    if (!then) {
        runJavaScript(script);
        return;
    }
    // The engine calls back from within its own work and, once more, with nothing as the page
    // goes: the answer is passed on from the event loop, and only while the page lives.
    runJavaScript(script, [this, alive = std::weak_ptr<bool>(alive_), then](const QVariant &value) {
        if (!alive.expired())
            QMetaObject::invokeMethod(
                this, [then, value] { then(value); }, Qt::QueuedConnection);
    });
}

QString metaContentScript(const QString &name)
{
    return QStringLiteral("(function () { var e = %1; return e ? String(e.getAttribute('content') || '') : null; })()")
        .arg(elementByNameScript(name));
}

QString innerTextScript(const QString &name)
{
    return QStringLiteral("(function () { var e = %1; return e ? e.innerText : null; })()")
        .arg(elementByNameScript(name));
}

QString setInnerTextScript(const QString &name, const QString &text)
{
    return QStringLiteral("(function () { var e = %1; if (!e) return false; e.innerText = %2; return true; })()")
        .arg(elementByNameScript(name), jsString(text));
}

} // namespace lumifolio
