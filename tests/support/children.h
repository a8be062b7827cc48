#pragma once

#include <QObject>
#include <QtGlobal>

namespace lumifolio {

// The one child of that object name, as a T: tests reach a window's controls by the names the
// window gives them. A control renamed, missing, named twice or of another class stops the run
// with its name, where a null pointer would crash it without one (QFAIL cannot leave a
// function that returns a value).
template <class T> T &child(QObject &parent, const char *objectName)
{
    const QList<QObject *> found = parent.findChildren<QObject *>(QString::fromUtf8(objectName));
    if (found.size() != 1)
        qFatal("%s has %lld children named \"%s\", not one", parent.metaObject()->className(), qlonglong(found.size()),
               objectName);
    T *child = qobject_cast<T *>(found.first());
    if (!child)
        qFatal("\"%s\" of %s is a %s, not a %s", objectName, parent.metaObject()->className(),
               found.first()->metaObject()->className(), T::staticMetaObject.className());
    return *child;
}

} // namespace lumifolio
