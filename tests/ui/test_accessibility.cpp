#include "dialogs/caption_dialog.h"
#include "scripted_dialogs.h"
#include "settings/preferences.h"
#include "support/children.h"
#include "ui/about_box.h"
#include "ui/colour_box.h"
#include "ui/main_window.h"
#include "ui/tips_window.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace lumifolio;

// The windows as a keyboard and a screen reader meet them: every control that Tab reaches says
// what it is, every label leads to its field, and a colour shown only as a background can be
// heard and changed without a mouse.
class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void init();
    void everyTabStopHasAName_data();
    void everyTabStopHasAName();
    void pickersAndColourBoxesHaveDistinctNames();
    void everyLabelNamesTheFieldBesideIt();
    void accessKeysMoveToTheirFields();
    void accessKeysAreUnique();
    void colourBoxTellsItsColour();
    void tabReachesAColourBoxAndAKeyOpensItsDialog_data();
    void tabReachesAColourBoxAndAKeyOpensItsDialog();

private:
    MainWindow &activeWindow();
    QList<QLabel *> fieldLabels();

    QScopedPointer<QTemporaryDir> store_;
    QScopedPointer<ScriptedDialogs> dialogs_;
    QScopedPointer<Preferences> preferences_;
    QScopedPointer<MainWindow> window_;
    qint32 showTips_ = 1;
};

namespace {

QString accessibleText(QWidget *widget, QAccessible::Text kind)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(kind) : QString();
}

QString describe(const QWidget *widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

void showActive(QWidget &window)
{
    window.show();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitForWindowActive(&window))
        qFatal("%s never became active", window.metaObject()->className());
}

// The controls in the order Tab visits them, once round from the one that has the focus.
QList<QWidget *> tabStops()
{
    QList<QWidget *> stops;
    QWidget *first = QApplication::focusWidget();
    for (QWidget *at = first; at && !stops.contains(at); at = QApplication::focusWidget()) {
        stops << at;
        QTest::keyClick(at, Qt::Key_Tab);
    }
    return stops;
}

// The ... buttons, each of which opens a picker.
QList<QPushButton *> pickerButtons(QWidget &window)
{
    QList<QPushButton *> pickers;
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        if (button->text() == QLatin1String("..."))
            pickers << button;
    }
    return pickers;
}

} // namespace

void TestAccessibility::init()
{
    QStandardPaths::setTestModeEnabled(true);
    window_.reset();
    store_.reset(new QTemporaryDir);
    dialogs_.reset(new ScriptedDialogs);
    preferences_.reset(new Preferences(store_->path()));
    showTips_ = 1;
}

MainWindow &TestAccessibility::activeWindow()
{
    if (!window_) {
        window_.reset(new MainWindow(*dialogs_, *preferences_, QCoreApplication::applicationDirPath()));
        showActive(*window_);
    }
    return *window_;
}

// The labels of the window's form: all but the progress row's, which tell the state of a build.
QList<QLabel *> TestAccessibility::fieldLabels()
{
    MainWindow &w = activeWindow();
    const QWidget *progressRow = &child<QWidget>(w, "progressRow");
    QList<QLabel *> labels;
    for (QLabel *label : child<QScrollArea>(w, "scrollArea").widget()->findChildren<QLabel *>()) {
        if (label->parentWidget() != progressRow)
            labels << label;
    }
    return labels;
}

void TestAccessibility::everyTabStopHasAName_data()
{
    QTest::addColumn<QString>("window");
    for (const char *window : {"main", "tips", "about", "caption"})
        QTest::newRow(window) << window;
}

void TestAccessibility::everyTabStopHasAName()
{
    QFETCH(QString, window);
    const std::map<QString, std::function<QWidget *()>> make{
        {"main", [&]() -> QWidget * { return &activeWindow(); }},
        {"tips",
         [&]() -> QWidget * {
             return new TipsWindow(*preferences_, showTips_, QCoreApplication::applicationDirPath() + "/tips.txt");
         }},
        {"about", [&]() -> QWidget * { return new AboutBox(QString()); }},
        {"caption", [&]() -> QWidget * { return new CaptionDialog(QStringLiteral("On the quay")); }},
    };
    QWidget *shown = make.at(window)();
    std::unique_ptr<QWidget> owned(window == "main" ? nullptr : shown);
    showActive(*shown);
    if (!QApplication::focusWidget())
        QTest::keyClick(shown, Qt::Key_Tab);
    const QList<QWidget *> stops = tabStops();
    QVERIFY(stops.size() > 1 || window == "about"); // About has its OK button alone
    QStringList unnamed;
    for (QWidget *stop : stops) {
        if (accessibleText(stop, QAccessible::Name).trimmed().isEmpty())
            unnamed << describe(stop);
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(", ")));
}

void TestAccessibility::pickersAndColourBoxesHaveDistinctNames()
{
    MainWindow &w = activeWindow();
    const QList<QPushButton *> pickers = pickerButtons(w);
    const QList<ColourBox *> boxes = w.findChildren<ColourBox *>();
    QCOMPARE(pickers.size(), 12);
    QCOMPARE(boxes.size(), 7);
    QList<QWidget *> named(pickers.begin(), pickers.end());
    named.append(QList<QWidget *>(boxes.begin(), boxes.end()));
    QMap<QString, QString> owners; // each name and the control that has it
    for (QWidget *control : named) {
        const QString name = accessibleText(control, QAccessible::Name);
        QVERIFY2(!name.isEmpty() && name != QLatin1String("..."), qPrintable(describe(control)));
        QVERIFY2(!owners.contains(name), qPrintable(describe(control) + " and " + owners.value(name) + ": " + name));
        owners.insert(name, describe(control));
    }
    for (QPushButton *picker : pickers)
        QVERIFY2(!picker->toolTip().isEmpty(), qPrintable(describe(picker)));
    QCOMPARE(accessibleText(&child<QPushButton>(w, "photosFolderButton"), QAccessible::Name),
             QString("Choose the photos folder"));
    QCOMPARE(accessibleText(&child<ColourBox>(w, "backgroundColourBox"), QAccessible::Name),
             QString("Page background colour"));
}

// A label leads to the field on its right in the same row, and a screen reader is told so.
void TestAccessibility::everyLabelNamesTheFieldBesideIt()
{
    const QList<QLabel *> labels = fieldLabels();
    QVERIFY(labels.size() >= 14);
    QList<QWidget *> fields;
    for (QLabel *label : labels) {
        QWidget *field = label->buddy();
        QVERIFY2(field, qPrintable(describe(label)));
        QVERIFY2(!fields.contains(field), qPrintable(describe(field) + " has two labels"));
        fields << field;
        const QRect labelPlace(label->mapTo(label->window(), QPoint(0, 0)), label->size());
        const QRect fieldPlace(field->mapTo(field->window(), QPoint(0, 0)), field->size());
        QVERIFY2(fieldPlace.left() >= labelPlace.right() && fieldPlace.top() <= labelPlace.center().y()
                     && fieldPlace.bottom() >= labelPlace.center().y(),
                 qPrintable(describe(label) + " is not beside " + describe(field)));
        QAccessibleInterface *labelFace = QAccessible::queryAccessibleInterface(label);
        const auto labelling = QAccessible::queryAccessibleInterface(field)->relations(QAccessible::Label);
        QVERIFY2(std::any_of(labelling.begin(), labelling.end(), [&](const auto &r) { return r.first == labelFace; }),
                 qPrintable(describe(field) + " is not labelled by " + describe(label)));
    }
}

// Alt and a label's underlined letter moves to its field; no other control of the window
// answers the same letter first.
void TestAccessibility::accessKeysMoveToTheirFields()
{
    int keys = 0;
    for (QLabel *label : fieldLabels()) {
        const QKeySequence key = QKeySequence::mnemonic(label->text());
        if (key.isEmpty())
            continue;
        ++keys;
        child<QWidget>(activeWindow(), "albumTitleEdit").setFocus();
        const QKeyCombination combination = key[0];
        QTest::keyClick(QApplication::focusWidget(), combination.key(), combination.keyboardModifiers());
        QVERIFY2(QApplication::focusWidget() == label->buddy(),
                 qPrintable(key.toString() + " went to " + describe(QApplication::focusWidget()) + ", not to "
                            + describe(label->buddy())));
    }
    QVERIFY(keys > 0);
}

// One letter, one control: a letter that two controls share takes the user to one of them, or
// to each in turn, never at once to the one meant.
void TestAccessibility::accessKeysAreUnique()
{
    MainWindow &w = activeWindow();
    QStringList texts;
    for (const QAction *menu : w.menuBar()->actions())
        texts << menu->text();
    for (const QLabel *label : w.findChildren<QLabel *>())
        texts << label->text();
    for (const QAbstractButton *button : w.findChildren<QAbstractButton *>())
        texts << button->text();
    QMap<QKeySequence, QString> owners;
    for (const QString &text : texts) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (key.isEmpty())
            continue;
        QVERIFY2(!owners.contains(key), qPrintable(key.toString() + ": " + owners.value(key) + " and " + text));
        owners.insert(key, text);
    }
    QVERIFY(owners.size() > 5);
}

void TestAccessibility::colourBoxTellsItsColour()
{
    MainWindow &w = activeWindow();
    ColourBox &link = child<ColourBox>(w, "linkColourBox");
    QCOMPARE(accessibleText(&link, QAccessible::Description), QString("#FF0000")); // stored as 0x00BBGGRR
    dialogs_->answers = {0x00AA0011u};
    child<QPushButton>(w, "linkColourButton").click();
    QCOMPARE(accessibleText(&link, QAccessible::Description), QString("#1100AA"));
    QCOMPARE(accessibleText(&link, QAccessible::Name), QString("Link font colour"));
}

void TestAccessibility::tabReachesAColourBoxAndAKeyOpensItsDialog_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers();
    QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("Enter of the keypad") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

// From the last control of the Paths frame, Tab goes on to the first colour of the Format frame,
// which shows that it has the focus and takes a key for its dialog.
void TestAccessibility::tabReachesAColourBoxAndAKeyOpensItsDialog()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    MainWindow &w = activeWindow();
    ColourBox &box = child<ColourBox>(w, "backgroundColourBox");
    child<QPushButton>(w, "backgroundImageButton").setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(describe(QApplication::focusWidget()), QString("backgroundColourBox"));

    dialogs_->answers = {0x0000FF00u};
    QTest::keyClick(&box, Qt::Key(key), modifiers);
    QCOMPARE(dialogs_->asked.size(), 1);
    QCOMPARE(dialogs_->asked.at(0).kind, QString("colour"));
    QCOMPARE(dialogs_->asked.at(0).message.title, QString("Select Background Colour"));
    QCOMPARE(dialogs_->asked.at(0).proposedColour, 0xFFFFFFu);
    QCOMPARE(box.colour(), 0x00FF00u);
    QCOMPARE(accessibleText(&box, QAccessible::Description), QString("#00FF00"));
    QCOMPARE(QApplication::focusWidget(), &box); // back where the user was
    const QImage focused = box.grab().toImage();
    child<QPushButton>(w, "backgroundColourButton").setFocus();
    QVERIFY2(box.grab().toImage() != focused, "the focus does not show on a colour box");

    QTest::keyClick(&box, Qt::Key_A); // any other key leaves the colour alone
    QCOMPARE(dialogs_->asked.size(), 1);
}

QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
