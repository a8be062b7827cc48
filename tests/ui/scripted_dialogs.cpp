/*
 * Plays the user's part in the program's dialogs. Each override packs its request into an Asked
 * and hands it to next(), which records it, runs onShow and takes the first answer left; the
 * override then converts that answer to its own return type. Answers must therefore be queued in
 * the order the dialogs open.
 */
#include "scripted_dialogs.h"

#include <QTest>

namespace lumifolio {

QStringList ScriptedDialogs::messageTexts() const
{
    QStringList texts;
    for (const Asked &a : asked)
        if (a.kind == QLatin1String("message"))
            texts << a.message.text;
    return texts;
}

QVariant ScriptedDialogs::next(const Asked &a)
{
    // Recorded before the callback and the check for an answer, so a dialog nobody scripted still
    // appears in asked. qFail() notes the failure without leaving the test, so an invalid value
    // has to follow.
    asked << a;
    if (onShow)
        onShow(a);
    if (answers.isEmpty()) {
        QTest::qFail(qPrintable("no answer scripted for a " + a.kind + " dialog: " + a.message.text + a.file.title),
                     __FILE__, __LINE__);
        return QVariant();
    }
    return answers.takeFirst();
}

MessageAnswer ScriptedDialogs::message(QWidget *, const MessageRequest &request)
{
    Asked a{QStringLiteral("message"), request, {}, {}, {}, 0};
    const QVariant answer = next(a);
    return answer.isValid() ? MessageAnswer(answer.toInt()) : MessageAnswer::Ok;
}

std::optional<QString> ScriptedDialogs::chooseFolder(QWidget *, const QString &prompt, const QString &startFolder)
{
    FileRequest start;
    start.initialFolder = startFolder;
    Asked a{QStringLiteral("folder"), {}, start, prompt, {}, 0};
    const QVariant answer = next(a);
    return answer.isValid() ? std::optional<QString>(answer.toString()) : std::nullopt;
}

std::optional<QString> ScriptedDialogs::chooseFile(QWidget *, const FileRequest &request)
{
    Asked a{QStringLiteral("file"), {}, request, {}, {}, 0};
    const QVariant answer = next(a);
    return answer.isValid() ? std::optional<QString>(answer.toString()) : std::nullopt;
}

std::optional<quint32> ScriptedDialogs::chooseColour(QWidget *, const QString &title, quint32 proposed)
{
    // The title goes into message.title, where a test finds it.
    Asked a{QStringLiteral("colour"), {title, {}, {}, {}}, {}, {}, {}, proposed};
    const QVariant answer = next(a);
    // Validity decides, not the value: a scripted 0 is black, not Cancel.
    return answer.isValid() ? std::optional<quint32>(answer.toUInt()) : std::nullopt;
}

QString ScriptedDialogs::inputText(QWidget *, const QString &prompt, const QString &title, const QString &proposed)
{
    Asked a{QStringLiteral("input"), {title, {}, {}, {}}, {}, prompt, proposed, 0};
    return next(a).toString();
}

std::optional<QString> ScriptedDialogs::editCaption(QWidget *, const QString &caption)
{
    Asked a{QStringLiteral("caption"), {}, {}, {}, caption, 0};
    const QVariant answer = next(a);
    return answer.isValid() ? std::optional<QString>(answer.toString()) : std::nullopt;
}

} // namespace lumifolio
